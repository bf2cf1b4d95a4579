/*
 * Tests the message box helpers, the version comparison, the translation switch and the folder
 * lookups. No dialog is shown: a responder installed before each test records every call in mCalls
 * and returns mAnswer, so a test sets the answer first, calls a helper, and then inspects both the
 * return value and the record. The translation test works on the global programTranslator and puts
 * it back to null at its end.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "core/AppPaths.h"
#include "core/MessageHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <QtTest>

class TestMessageHelpers : public QObject
{
    Q_OBJECT
    struct Call {
        // The responder fills a Call by position, so the order of these fields must stay title,
        // text, buttons, default button.
        QString title, text;
        int buttons = 0, defaultButton = 0;
    };
    QList<Call> mCalls;
    int mAnswer = MsgOk;

private slots:
    // Runs before each test function, so the indexes into mCalls start at 0 every time.
    void init()
    {
        mCalls.clear();
        setMessageResponder([this](const QString &title, const QString &text, int buttons, int def) {
            mCalls.append({title, text, buttons, def});
            return mAnswer;
        });
    }
    // The responder holds a pointer to this object, so the common test set-up is run again after
    // each test.
    void cleanup() { testsupport::initTestEnvironment(); }

    void helpersPassTitleAndButtons()
    {
        mAnswer = MsgOk;
        // This helper takes only the text; the title and the single Ok button checked further down
        // are its own.
        QCOMPARE(showProductMessage(QStringLiteral("Exceed maximum screen shapes")), int(MsgOk));
        mAnswer = MsgNo;
        QCOMPARE(showConfirmQuestion(QStringLiteral("Sure?"), MsgYes | MsgNo, MsgYes), int(MsgNo));
        mAnswer = MsgCancel;
        QCOMPARE(showQuestionBox(QStringLiteral("Q"), QStringLiteral("t"), MsgOk | MsgCancel, MsgOk),
                 int(MsgCancel));
        showInformationBox(QStringLiteral("I"), QStringLiteral("t"), MsgOk, MsgOk);
        showMessageBox(QStringLiteral("M"), QStringLiteral("t"), MsgYes, MsgYes);
        QCOMPARE(mCalls.size(), 5);
        QCOMPARE(mCalls[0].title, QStringLiteral("Trelvo"));
        QCOMPARE(mCalls[0].buttons, int(MsgOk));
        QCOMPARE(mCalls[1].title, QStringLiteral("Confirm"));
        QCOMPARE(mCalls[1].buttons, int(MsgYes | MsgNo));
        QCOMPARE(mCalls[2].title, QStringLiteral("Q"));
        QCOMPARE(mCalls[4].defaultButton, int(MsgYes));
    }

    void compareVersion_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        // As text "10" sorts before "9", but as numbers 10 is greater than 9, hence 1.
        QTest::newRow("numeric not text") << "1.2.10" << "1.2.9" << 1;
        QTest::newRow("missing part is zero") << "1.2" << "1.2.0" << 0;
        QTest::newRow("older") << "1.2" << "1.2.1" << -1;
        QTest::newRow("newer") << "1.2.1" << "1.2" << 1;
        // The part "a" counts as 0, so both sides read 1.0.
        QTest::newRow("not a number is zero") << "1.a" << "1.0" << 0;
        // The empty middle part counts as 0, which makes 1.0.3 against 1.0.2.
        QTest::newRow("empty part") << "1..3" << "1.0.2" << 1;
        QTest::newRow("equal") << "2.0.0.1" << "2.0.0.1" << 0;
        QTest::newRow("both empty") << "" << "" << 0;
    }
    void compareVersion()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        // The leading :: is needed because the plain name would find this slot, which takes no
        // arguments.
        QCOMPARE(::compareVersion(a, b), expected);
    }

    void translationSwitchAndFailureKeepsCurrent()
    {
        QVERIFY(!loadTranslation(QStringLiteral("en_US"))); // no translator yet
        programTranslator = new QTranslator(qApp);
        QVERIFY(loadTranslation(QStringLiteral("zh_CN")));
        QTranslator *installed = programTranslator;
        QVERIFY(!installed->isEmpty());
        QVERIFY(!loadTranslation(QStringLiteral("de_DE")));
        // Language names are case sensitive, so "zh_cn" fails although "zh_CN" has just loaded.
        QVERIFY(!loadTranslation(QStringLiteral("zh_cn")));
        // After both failures the same translator object is still in place and still holds its
        // loaded text.
        QCOMPARE(programTranslator, installed);
        QVERIFY(!programTranslator->isEmpty());
        QVERIFY(loadTranslation(QStringLiteral("en_US")));
        QVERIFY(loadTranslation(QStringLiteral("ja_JP")));
        // Taken out of the application before it is deleted, and the global is cleared so that it
        // does not point at freed memory.
        QCoreApplication::removeTranslator(programTranslator);
        delete programTranslator;
        programTranslator = nullptr;
    }

    void platformFolders()
    {
        QVERIFY(QDir(appDataLocation()).exists());
        QVERIFY(!picturesLocation().isEmpty());
        QCOMPARE(appFilePath(QStringLiteral("Models/block.obj")),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/Models/block.obj"));
    }
};

TRELVO_TEST(TestMessageHelpers, "MessageHelpers")
#include "tst_MessageHelpers.moc"

/*
 * Drives the real main window through first start, auto-save, status texts, dock buttons, language
 * switch and shutdown. The functions share the fixture's window, document, dialog answers and home
 * directory, so title, edit count and auto-save file carry over from one function to the next. Qt
 * Test runs the slots in declaration order, and the start-up test comes first because it needs a
 * home with no auto-save file yet. normalEndRemovesAutoSave drops the shared window; the
 * crash-scene rows after it each write a file first and then open a window of their own on it.
 */
#include "testregistry.h"
#include "mainwindowfixture.h"

#include "widgets/TitleWidget.h"
#include "tree/SceneWidget.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplashScreen>

// The real main window under Xvfb: start-up with splash and docks, the
// auto-save, the status readouts, the dock buttons and the language switch.
class TestMainWindow : public QObject, protected MainWindowCase
{
    Q_OBJECT

    QString autoSavePath() const { return mHome.filePath("data/Trelvo/Trelvo/autosaved.json"); }

    static QByteArray readAll(const QString &path) { return testsupport::fileBytes(path); }

    // Fires the auto-save timer now instead of in 10 s.
    void fireAutoSaveTimer()
    {
        // The spy is in place before the timer starts, so this tick's signal cannot be missed.
        // start(0) also changes the timer's stored interval to 0, which lets a caller check that
        // the tick has put the usual one back.
        QSignalSpy spy(mWindow.get(), &MainWindow::sigAutoSavedFile);
        mWindow->autoSaveTimer()->start(0);
        // A failing QVERIFY returns from this helper only; the calling test carries on with its
        // next line.
        QVERIFY(spy.wait(2000));
    }

private slots:
    void initTestCase() { QVERIFY(useOwnHome()); }
    void cleanupTestCase() { closeWindow(); }

    // Every function but the two that start the window themselves finds it
    // open, also when it runs alone.
    void init()
    {
        // Held as a QByteArray so that == compares the text; two plain char pointers would compare
        // addresses.
        const QByteArray function = QTest::currentTestFunction();
        if (function == "startsWithSplashDocksAndStatus" || function == "leftSceneAsksAfterSplash")
            return;
        // An open window is reused with whatever state the previous function left in it.
        if (!mWindow)
            QVERIFY(openWindow());
    }

    // Follows a first start in stages: file and title right after construction, the projector
    // limit on the splash once graphics are up, then docks and status once the splash has gone.
    void startsWithSplashDocksAndStatus()
    {
        QVERIFY(!QFile::exists(autoSavePath()));
        QElapsedTimer shown;
        // The clock is hooked up in the callback, which gets the window before it is returned. The
        // duration check below depends on this signal having fired, since elapsed() means nothing
        // on a timer that was never started.
        mWindow = buildMainWindow(&mDoc, [&shown](MainWindow *window) {
            QObject::connect(window->mainPage(), &MainPage::sigFinishInitGraphicsScene, [&shown] { shown.start(); });
        });
        QVERIFY(mDoc);
        // First start: an empty auto-save file, no question.
        QCOMPARE(readAll(autoSavePath()), QByteArray("{\"Scene\": null}"));
        QCOMPARE(mWindow->windowTitle(), QString("<Project>"));
        QVERIFY(mWindow->splashScreen()->isVisible());

        QVERIFY(waitForGraphics(mWindow.get()));
        // Read only after graphics initialisation and used to build the expected texts, so the
        // test holds for whichever limit within the range is in force.
        const int limit = globalSettings.projectorLimit;
        QVERIFY(limit > 0 && limit <= 256);
        QCOMPARE(mWindow->splashText(), QString("\n\n\n\n\nMax projectors available: %1\n").arg(limit));
        QVERIFY(mWindow->splashScreen()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!mWindow->splashScreen()->isVisible(), 5000);
        // Counted from the end of graphics initialisation, not from the start of the wait: the
        // splash has to stay for about two seconds after it shows the limit.
        QVERIFY2(shown.elapsed() >= 1900, qPrintable(QString::number(shown.elapsed())));
        QVERIFY(mDialogs.messages.isEmpty());

        QVERIFY(findDock("dockWidget_Scene")->isVisible());
        QVERIFY(findDock("dockWidget_Inspector")->isVisible());
        QVERIFY(!findDock("dockWidget_ProjectorList")->isVisible());
        QVERIFY(mWindow->sceneDockButton()->isChecked());
        QVERIFY(mWindow->inspectorDockButton()->isChecked());
        QVERIFY(!mWindow->projectorsDockButton()->isChecked());
        QCOMPARE(mWindow->projectorsDockButton()->text(), QString("Projectors (0)"));
        QCOMPARE(mWindow->windowTitle(), QString("<Project>"));
        QCOMPARE(mWindow->statusLabel()->text(), QString("Ready (0/%1)").arg(limit));
        QVERIFY(mWindow->centralWidget() == mWindow->mainPage());

        // For a person to look at.
        QTest::qWait(300);
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), QStringLiteral("mainwindow.png")));
    }

    // Checks both triggers against one write counter. From n writes: an idle tick leaves n, nine
    // edits leave n, the next tick gives n + 1, and ten more edits give n + 2 without a tick. It
    // relies on no edits being pending at the start.
    void autoSaveWritesAtTickOrTenthEdit()
    {
        const int before = mDoc->writes;
        fireAutoSaveTimer();
        QCOMPARE(mDoc->writes, before); // no edits, no write
        // The helper had set the interval to 0, so 10000 here shows that the tick itself restarted
        // the timer at its normal period.
        QCOMPARE(mWindow->autoSaveTimer()->interval(), 10000);
        QVERIFY(mWindow->autoSaveTimer()->isActive());

        for (int i = 0; i < 9; ++i)
            mWindow->slotIncModifyCount();
        QCOMPARE(mDoc->writes, before);
        QCOMPARE(mWindow->windowTitle(), QString("<Project>*"));
        fireAutoSaveTimer();
        QCOMPARE(mDoc->writes, before + 1);
        QCOMPARE(mWindow->modifyCount(), 0);
        QVERIFY(readAll(autoSavePath()).contains("\"Marker\": \"scene\""));

        // Ten edits are needed again because the tick reset the count. Had the nine carried over,
        // the first of these would have written and nine would still be pending, failing the check
        // for 0.
        for (int i = 0; i < 10; ++i)
            mWindow->slotIncModifyCount();
        QCOMPARE(mDoc->writes, before + 2);
        QCOMPARE(mWindow->modifyCount(), 0);
    }

    // The input position is in metres: 1.234 becomes 123.4 in cm and 1234 in mm. The position text
    // uses 2, 1 and 0 decimals for the three units, while the luminance text keeps one decimal
    // throughout. A luminance of exactly 0 reads NA, but 0.04 is a value and rounds to 0.0.
    void statusReadouts_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QVector3D>("pos");
        QTest::addColumn<QString>("position");
        QTest::addColumn<float>("lum");
        QTest::addColumn<QString>("luminance");
        QTest::newRow("m") << 0 << QVector3D(1.234f, 0.5f, -2.0f) << "pos (1.23, 0.50, -2.00)" << 0.0f
                           << "Luminance (NA nit) at Pos (1.2, 0.5, -2.0)";
        QTest::newRow("cm") << 1 << QVector3D(1.234f, 0.5f, -2.0f) << "pos (123.4, 50.0, -200.0)" << 0.04f
                            << "Luminance (0.0 nit) at Pos (123.4, 50.0, -200.0)";
        QTest::newRow("mm") << 2 << QVector3D(1.234f, 0.5f, -2.0f) << "pos (1234, 500, -2000)" << 812.26f
                            << "Luminance (812.3 nit) at Pos (1234.0, 500.0, -2000.0)";
    }

    // A position becomes the ready text as well as the label; a luminance replaces the label only,
    // so the ready text must be the same before and after it.
    void statusReadouts()
    {
        QFETCH(int, unit);
        QFETCH(QVector3D, pos);
        QFETCH(float, lum);
        lengthUnit = unit;
        mWindow->slotShowPosition(pos);
        QTEST(mWindow->statusLabel()->text(), "position");
        QCOMPARE(mWindow->readyText(), mWindow->statusLabel()->text());
        const QString ready = mWindow->readyText();
        mWindow->slotShowLuminance(lum, pos);
        QTEST(mWindow->statusLabel()->text(), "luminance");
        QCOMPARE(mWindow->readyText(), ready);
        // The unit is a global, so it is put back for the functions that follow.
        lengthUnit = UnitMetre;
    }

    void readyShowsCountAndLimit()
    {
        const int limit = globalSettings.projectorLimit;
        // A fixed limit makes the expected label independent of the machine's graphics.
        globalSettings.projectorLimit = 254;
        // Only the count is read: placeholders stand for three projectors.
        for (int i = 0; i < 3; ++i)
            modelRegistry.projectors.models.append(nullptr);
        mWindow->slotPrjCountChanged();
        const QString label = mWindow->statusLabel()->text();
        const QString button = mWindow->projectorsDockButton()->text();
        const QString dockTitle = findDock("dockWidget_ProjectorList")->windowTitle();
        // The texts are already copied, so registry and limit are restored before the first check:
        // a failing QCOMPARE returns at once and would leave null pointers in the registry.
        modelRegistry.projectors.models.clear();
        globalSettings.projectorLimit = limit;
        QCOMPARE(label, QString("Ready (3/254)"));
        QCOMPARE(button, QString("Projectors (3)"));
        QCOMPARE(dockTitle, QString("Projectors (3)"));
        // Refreshes the texts from the restored registry, so later functions do not see the count
        // of 3.
        mWindow->slotPrjCountChanged();
    }

    // The link works both ways: checking the button shows the dock, and closing from the title bar
    // unchecks the button.
    void dockButtonsFollowDocks()
    {
        QDockWidget *projectors = findDock("dockWidget_ProjectorList");
        mWindow->projectorsDockButton()->setChecked(true);
        QTRY_VERIFY(projectors->isVisible());
        emit mWindow->projectorsTitleBar()->sigClose();
        QTRY_VERIFY(!projectors->isVisible());
        QVERIFY(!mWindow->projectorsDockButton()->isChecked());
        // The same signal toggles: the first one floats the dock, the second docks it again. This
        // works while the dock is hidden.
        emit mWindow->projectorsTitleBar()->sigZoomOut();
        QVERIFY(projectors->isFloating());
        emit mWindow->projectorsTitleBar()->sigZoomOut();
        QVERIFY(!projectors->isFloating());
    }

    void japaneseKeepsTitleCombosAndCount()
    {
        QTemporaryDir dir;
        // The answer is queued before the save asks for it. It has no extension, yet the title is
        // expected to end in scene.json.
        mDialogs.fileAnswers.enqueue(dir.filePath("scene"));
        mWindow->slotSaveProjectAs();
        mWindow->slotIncModifyCount();
        const QString title = dir.filePath("scene.json") + "*";
        QCOMPARE(mWindow->windowTitle(), title);

        auto *combo = new QComboBox(mWindow->findChild<QWidget *>("widget_Inspector"));
        combo->setObjectName("comboBox_Probe");
        combo->addItems({"a", "b", "c"});
        combo->setCurrentIndex(2);
        // Created after the index is set, so it counts only changes caused by the language switch,
        // including one that resets the index and then restores it.
        QSignalSpy edits(combo, QOverload<int>::of(&QComboBox::currentIndexChanged));

        mWindow->slotLangJapanese();
        // The language change reaches the window at once here, while placeholders
        // stand for two projectors; no frame may be drawn with them.
        for (int i = 0; i < 2; ++i)
            modelRegistry.projectors.models.append(nullptr);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(mWindow.get(), &change);
        const QString button = mWindow->projectorsDockButton()->text();
        const QString dockTitle = mWindow->findChild<QDockWidget *>("dockWidget_ProjectorList")->windowTitle();
        const QString barTitle = mWindow->projectorsTitleBar()->findChild<QLabel *>("label_Title")->text();
        // Cleared before events are processed and before any check can return early, as either
        // could otherwise meet the null entries.
        modelRegistry.projectors.models.clear();
        QCoreApplication::processEvents();

        QCOMPARE(QSettings(configFilePath(), QSettings::IniFormat).value("Language").toString(), QString("ja_JP"));
        QCOMPARE(mWindow->windowTitle(), title);
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(edits.count(), 0);
        // Only the ending is compared, because the word in front of the count is translated.
        QVERIFY2(button.endsWith(" (2)"), qPrintable(button));
        QVERIFY2(dockTitle.endsWith(" (2)"), qPrintable(dockTitle));
        QVERIFY2(barTitle.endsWith(" (2)"), qPrintable(barTitle));
        QVERIFY(mWindow->sceneDockButton()->text() != QString("Scene"));

        mWindow->slotLangEnglish();
        QCoreApplication::processEvents();
        QCOMPARE(mWindow->sceneDockButton()->text(), QString("Scene"));
        // English reads the forms through its own catalogue; what is stored keeps its key.
        QCOMPARE(mWindow->sceneWidget()->findChild<QAction *>("actionAddLabel")->toolTip(), QString("Add label"));
        QCOMPARE(QSettings(configFilePath(), QSettings::IniFormat).value("Language").toString(), QString("en_US"));
        // The probe belongs to the inspector of a window that lives on, so it is removed by hand.
        delete combo;
        mWindow->updateWindowTitle(QString(), false);
    }

    void normalEndRemovesAutoSave()
    {
        QVERIFY(QFile::exists(autoSavePath()));
        mWindow->removeAutoSaveFile();
        QVERIFY(!QFile::exists(autoSavePath()));
        // Ends the shared window; the rows that follow each open a fresh one.
        mWindow.reset();
    }

    // A scene left by a crash is offered after the splash; an empty one is not.
    void leftSceneAsksAfterSplash_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("scene, yes") << QByteArray("{\"Scene\": {\"Marker\": 99}}") << int(MsgYes) << true << true;
        QTest::newRow("scene, no") << QByteArray("{\"Scene\": {\"Marker\": 99}}") << int(MsgNo) << true << false;
        // A Yes is queued here too, so a question asked by mistake would be answered and show up
        // as a reload.
        QTest::newRow("empty scene") << QByteArray("{\"Scene\": null}") << int(MsgYes) << false << false;
    }

    void leftSceneAsksAfterSplash()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, reloaded);
        // mkpath also succeeds when the directory exists, so a row can run alone, before any
        // window has created it.
        QDir().mkpath(QFileInfo(autoSavePath()).absolutePath());
        QFile file(autoSavePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the content to disk before the window starts and looks for it.
        file.close();

        mDialogs.clear();
        mDialogs.answers.enqueue(answer);
        QVERIFY(openWindow());
        QVERIFY(mDialogs.messages.isEmpty()); // not before the splash has gone
        QTRY_VERIFY_WITH_TIMEOUT(!mWindow->splashScreen()->isVisible(), 5000);
        const QString question = "Do you want to reload auto-saved scene due to previous unexpected stop?";
        QCOMPARE(mDialogs.messages.contains(question), asked);
        QCOMPARE(mDoc->reads, reloaded ? 1 : 0);
        QCOMPARE(mWindow->isReloadedFromAutoSave(), reloaded);

        // Closing asks only after a reload: Cancel keeps the window.
        mDialogs.clear();
        mDialogs.answers.enqueue(MsgCancel);
        // close() returns whether the window accepted. After a reload the one question gets
        // Cancel, so it returns false with one message; otherwise it returns true with none.
        QCOMPARE(mWindow->close(), !reloaded);
        QCOMPARE(mDialogs.messages.size(), reloaded ? 1 : 0);
        mWindow->removeAutoSaveFile();
        mWindow.reset();
    }
};

TRELVO_TEST(TestMainWindow, "MainWindow")
#include "tst_MainWindow_gl.moc"

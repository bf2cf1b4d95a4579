/*
 * Drives the main window through a whole user session and counts what it logs. addLayOutAndSave()
 * puts its own message handler in place, works through the steps, restores the old handler and
 * returns the recorded lines. One test expects no lines, the other switches the program's
 * categories on and expects many. Both share the window and the save counter, so their order
 * matters.
 */
#include "testregistry.h"
#include "mainwindowfixture.h"

#include "app/ToolBarWidget.h"
#include "panels/screens/LayoutAssistSeams.h"
#include "panels/screens/ScreenPanelBase.h"
#include "tree/InspectorWidget.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QLoggingCategory>
#include <QPushButton>
#include <QToolButton>

namespace {
// The debug and info lines logged while recording, with their category.
QStringList *gLines = nullptr;
// The handler that was active before recording; it still gets every message and is put back
// afterwards.
QtMessageHandler gPrevious = nullptr;

// A message handler is a plain function without user data, which is why the target list and the
// previous handler live in globals.
void recordLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray category(context.category ? context.category : "");
    // Qt's own categories start with "qt." and are left out. A plain qDebug() has the category
    // "default", so it is recorded and fails both tests.
    if (gLines && (type == QtDebugMsg || type == QtInfoMsg) && !category.startsWith("qt."))
        gLines->append(QString::fromLatin1(category) + QStringLiteral(": ") + message);
    if (gPrevious)
        gPrevious(type, context, message);
}
} // namespace

// The real window driven through add screen, add projector, lay out and
// save: the console gets no diagnostic line, until the logging rules ask
// for the program's ("trelvo.*.debug=true").
class TestQuietLog : public QObject, protected MainWindowCase
{
    Q_OBJECT

    QStringList mLines;
    // Numbers the saved files over the whole run: the first session writes hall-1.json, the second
    // hall-2.json.
    int mSaves = 0;

    // What a user does, every step through the window; the lines it logged.
    QStringList addLayOutAndSave()
    {
        mLines.clear();
        // The list is set before the handler goes in, and cleared after the handler is taken out
        // again.
        gLines = &mLines;
        gPrevious = qInstallMessageHandler(recordLine);

        ScreenShapeModel *screen = addFlatScreenInTree();
        if (screen) {
            // The add action works on the current selection, so the projector group is selected
            // first, and the screen itself before its panel is used.
            select(screen->owner->findProjectorGroup());
            mWindow->sceneWidget()->findChild<QAction *>(QStringLiteral("actionAddProjector"))->trigger();
            select(screen->owner);
            if (ScreenPanelBase *panel = mWindow->inspectorWidget()->screenPanel(screen->mShapeType)) {
                // The spy must exist before the click that starts the layout, or a quick finish
                // would be missed and the wait would run its full 60 seconds.
                QSignalSpy finished(mWindow->mainPage(), &MainPage::sigFinishLayoutPrjToScreen);
                panel->findChild<QPushButton *>(QStringLiteral("pushButton_ByDistance"))->click();
                panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance"))->setValue(4.0);
                panel->findChild<QPushButton *>(QStringLiteral("pushButton_DistanceSelPrjModel"))->click();
                finished.wait(60000);
            }
        }
        // The file name is queued before the save is asked for, because the file dialog's answer
        // is taken from this queue.
        mDialogs.fileAnswers.enqueue(mHome.filePath(QStringLiteral("hall-%1.json").arg(++mSaves)));
        emit mWindow->toolBar()->sigSaveProjectAs();

        qInstallMessageHandler(gPrevious);
        gLines = nullptr;
        return mLines;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        // One answer serves both choosers: a fixed model, no lens, and true for accepted, so no
        // selection dialog stops the run.
        const auto answer = [](ScreenShapeModel *, QString *model, QString *lens) {
            *model = QStringLiteral("QZ-N5200U");
            lens->clear();
            return true;
        };
        setLayoutProjectorChooser(answer);
        setProjectorChooser([answer](ScreenShapeModel *screen, const QRect &, QString *model, QString *lens) {
            return answer(screen, model, lens);
        });
    }
    void cleanupTestCase()
    {
        // The tests replace the process-wide logging rules, so the usual test rules are set again
        // for the tests that follow.
        testsupport::useTestLogRules();
        setLayoutProjectorChooser(nullptr);
        setProjectorChooser(nullptr);
        closeWindow();
    }

    void quietByDefault()
    {
        // The program's own rules: none.
        QLoggingCategory::setFilterRules(QString());
        const int projectors = modelRegistry.projectors.size();
        const QStringList lines = addLayOutAndSave();
        // One projector comes from the add action, so the count must grow by more than one to
        // prove that the layout placed some too. Without this check a session that did nothing
        // would also count as quiet.
        QVERIFY2(modelRegistry.projectors.size() > projectors + 1, "the layout placed no projectors");
        QVERIFY(QFile::exists(mHome.filePath(QStringLiteral("hall-1.json"))));
        QVERIFY2(lines.isEmpty(), qPrintable(lines.mid(0, 20).join('\n')));
    }

    void talkativeWhenAsked()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("trelvo.*.debug=true"));
        const QStringList lines = addLayOutAndSave();
        // The number 2 relies on quietByDefault having saved once before; Qt Test runs the slots
        // in the order they are declared.
        QVERIFY(QFile::exists(mHome.filePath(QStringLiteral("hall-2.json"))));
        QVERIFY(lines.size() > 10);
        for (const QString &line : lines)
            QVERIFY2(line.startsWith(QLatin1String("trelvo.")), qPrintable(line));
    }
};

TRELVO_TEST(TestQuietLog, "QuietLog")
#include "tst_QuietLog_gl.moc"

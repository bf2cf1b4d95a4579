/*
 * Opens the projector selection dialog from the scene tree in one language per data row and
 * measures it on screen. The window, the screen and its projector group are made once and reused
 * by the rows. A callback inspects the open dialog, collects complaints as text, saves a picture
 * and cancels; the verdict falls after the dialog has closed.
 */
#include "testregistry.h"
#include "ModalDriver.h"
#include "mainwindowfixture.h"
#include "textfit.h"

#include "core/ModelRegistry.h"
#include "dialogs/SelectProjectorDialog.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

// The projector selection dialog as the scene tree opens it in the real
// window, in each language: every text whole, every column and eight rows
// of both tables in view at its first size.
class TestSelectProjectorLook : public QObject, protected MainWindowCase
{
    Q_OBJECT

    SceneObject *mGroup = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        ScreenShapeModel *screen = addFlatScreenInTree();
        QVERIFY(screen);
        mGroup = screen->owner->findProjectorGroup();
        QVERIFY(mGroup);
    }
    void cleanupTestCase()
    {
        // The language is global to the program, so English is set again before later tests run.
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
        closeWindow();
    }

    void dialogShowsBothTablesWhole_data()
    {
        testsupport::addLanguageRows();
    }
    void dialogShowsBothTablesWhole()
    {
        QFETCH(QString, language);
        QVERIFY(testsupport::useLanguage(language));
        // Complaints are collected instead of verified inside the callback: a failing QVERIFY
        // there would leave just the lambda, before the click that closes the dialog.
        QStringList cut;
        QStringList short_;
        bool ran = false;
        // Set up before the action is triggered, because trigger() does not return until the modal
        // dialog is closed.
        whenModal<SelectProjectorDialog>(
            [&](SelectProjectorDialog *dialog) {
                if (!QTest::qWaitForWindowExposed(dialog))
                    cut << QStringLiteral("the dialog did not show");
                QTest::qWait(200);
                cut << testsupport::cutTexts(dialog);
                for (const char *name : {"tableWidget_Projectors", "tableWidget_Lenses"}) {
                    auto *table = dialog->findChild<QTableWidget *>(QLatin1String(name));
                    // The header's length is the sum of its column widths; if it exceeds the
                    // viewport, some column is cut off or needs scrolling.
                    if (table->horizontalHeader()->length() > table->viewport()->width())
                        short_ << QStringLiteral("%1: columns %2 px in %3").arg(QLatin1String(name))
                                      .arg(table->horizontalHeader()->length()).arg(table->viewport()->width());
                    // Eight rows are reckoned at 20 px each, so the viewport must be at least 160
                    // px high.
                    if (table->viewport()->height() < 8 * 20)
                        short_ << QStringLiteral("%1: %2 px for eight rows").arg(QLatin1String(name))
                                      .arg(table->viewport()->height());
                }
                saveTestFrame(screenFrame(dialog), QStringLiteral("select-projector-dialog-%1.png").arg(language));
                // Ends the modal loop, so that trigger() returns and the checks below can run.
                dialog->findChild<QPushButton *>(QStringLiteral("pushButton_Cancel"))->click();
            },
            &ran);
        // The action adds to the selected object, so the group is selected again for each row.
        mWindow->sceneWidget()->slotSelectSceneObjByView(mGroup);
        mWindow->sceneWidget()->findChild<QAction *>(QStringLiteral("actionAddProjector"))->trigger();
        // Without this check a dialog that never opened would leave both lists empty and pass.
        QVERIFY(ran);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        QVERIFY2(short_.isEmpty(), qPrintable(short_.join('\n')));
    }
};

TRELVO_TEST(TestSelectProjectorLook, "SelectProjectorLook")
#include "tst_SelectProjectorLook_gl.moc"

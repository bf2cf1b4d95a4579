#include "testregistry.h"
#include "textfit.h"

#include "projectorinspector.h"

#include <QCheckBox>
#include <QtTest>

// The projector panel in the real main window's inspector dock, its
// sections open: pictures in build/bin/test-frames for a person to look at,
// no text cut and every switch showing in any language.
class TestProjectorWidgetShot : public QObject
{
    Q_OBJECT

    ProjectorInInspector mScene;

private slots:
    void initTestCase()
    {
        testsupport::initTestEnvironment();
        QVERIFY(mScene.open());
        mScene.openSections();
    }
    void cleanupTestCase()
    {
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
        mScene.close();
    }

    void panelInInspector()
    {
        // With every section open the dock widens until no unit column is cut off.
        QScrollArea *area = mScene.scrollArea();
        QVERIFY(area);
        QTRY_VERIFY_WITH_TIMEOUT(area->widget()->minimumSizeHint().width() <= area->viewport()->width(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!area->horizontalScrollBar()->isVisible(), 5000);
        QTest::qWait(300);
        QVERIFY(saveTestFrame(screenFrame(mScene.window.get()), QStringLiteral("projector-panel-inspector.png")));
    }

    void readableInEveryLanguage_data()
    {
        testsupport::addLanguageRows();
    }
    void readableInEveryLanguage()
    {
        QFETCH(QString, language);
        QVERIFY(testsupport::useLanguage(language));
        QScrollArea *area = mScene.scrollArea();
        QTRY_VERIFY_WITH_TIMEOUT(area->widget()->minimumSizeHint().width() <= area->viewport()->width(), 5000);
        QTest::qWait(100);
        TRELVO_VERIFY_READABLE(mScene.panel);
    }

    // "By projection": a switch the user sees, off and on.
    void byProjectionOffAndOn()
    {
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
        Ui::ProjectorWidget *ui = mScene.panel->form();
        QVERIFY(ui->frame_ByProjection->isVisible());
        mScene.scrollArea()->ensureWidgetVisible(ui->frame_ByProjection, 0, 200);
        for (bool on : {false, true}) {
            ui->checkBox_ByProjection->setChecked(on);
            QCOMPARE(ui->spinBox_ByProjection_Diagonal->isEnabled(), on);
            QTest::qWait(200);
            TRELVO_VERIFY_SWITCHES_SHOW(ui->frame_ByProjection);
            QVERIFY(saveTestFrame(screenFrame(mScene.window.get()),
                                  QStringLiteral("projector-panel-by-projection-%1.png")
                                      .arg(on ? QStringLiteral("on") : QStringLiteral("off"))));
        }
        ui->checkBox_ByProjection->setChecked(false);
    }
};

TRELVO_TEST(TestProjectorWidgetShot, "ProjectorWidgetShot")
#include "tst_ProjectorWidgetShot_gl.moc"

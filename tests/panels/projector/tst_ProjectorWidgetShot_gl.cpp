#include "testregistry.h"

#include "projectorinspector.h"

#include <QtTest>

// The projector panel in the real main window's inspector dock, its
// sections open: a picture in build/bin/test-frames for a person to look at.
class TestProjectorWidgetShot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initTestEnvironment(); }

    void panelInInspector()
    {
        ProjectorInInspector s;
        QVERIFY(s.open());
        s.openSections();
        // With every section open the dock widens until no unit column is cut off.
        QScrollArea *area = s.scrollArea();
        QVERIFY(area);
        QTRY_VERIFY_WITH_TIMEOUT(area->widget()->minimumSizeHint().width() <= area->viewport()->width(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!area->horizontalScrollBar()->isVisible(), 5000);
        QTest::qWait(300);
        QVERIFY(saveTestFrame(screenFrame(s.window.get()), QStringLiteral("projector-panel-inspector.png")));
        s.close();
    }
};

TRELVO_TEST(TestProjectorWidgetShot, "ProjectorWidgetShot")
#include "tst_ProjectorWidgetShot_gl.moc"

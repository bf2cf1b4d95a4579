/*
 * Clicks the view buttons of a real MainPage and compares the global currentViewType, the scene's
 * eye and rotation and the page's last preset with what each button should give. One page serves
 * the whole run, so state carries over from test to test. To even that out, init clicks Reset
 * before each test function and each data row.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "mainpage/MainPage.h"
#include "view3d/OrvixScene.h"
#include "view3d/ViewCamera.h"

#include <QGraphicsView>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The view buttons: presets of the free view, the 2D/3D switch and the
// focus rule, through the form's own buttons.
class TestMainPageViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;

    OrvixScene *scene() const { return mPage->scene(); }
    // Searches all descendants by exact object name and gives null when none matches. The callers
    // use the result at once, so a button renamed in the form must be renamed here too.
    QToolButton *button(const QString &name) const { return mPage->findChild<QToolButton *>(name); }

private slots:
    void initTestCase() { mPage.reset(new MainPage); }

    // A failed check here makes Qt Test skip the test function that would follow.
    void init()
    {
        button(QStringLiteral("toolButton_Perspective_Reset"))->click();
        QCOMPARE(currentViewType, int(ViewScene));
    }

    void cleanupTestCase()
    {
        // The page goes first, so that ViewScene is the value left in the global whatever the page
        // wrote before.
        mPage.reset();
        currentViewType = ViewScene;
    }

    void presetsAndTheirTwoDViews_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("preset");
        // Pitch, yaw and roll in degrees, the order fromEulerAngles takes.
        QTest::addColumn<QVector3D>("angles");
        // Opposite presets share one 2D view: front and back both lead to ViewFront.
        QTest::addColumn<int>("twoD");
        QTest::newRow("front") << "Front" << 1 << QVector3D(0, 0, 0) << int(ViewFront);
        QTest::newRow("back") << "Back" << 2 << QVector3D(0, 180, 0) << int(ViewFront);
        QTest::newRow("top") << "Top" << 3 << QVector3D(90, 0, 0) << int(ViewTop);
        QTest::newRow("bottom") << "Bottom" << 4 << QVector3D(-90, 0, 0) << int(ViewTop);
        QTest::newRow("left") << "Left" << 5 << QVector3D(0, 90, 0) << int(ViewSide);
        QTest::newRow("right") << "Right" << 6 << QVector3D(0, -90, 0) << int(ViewSide);
    }

    void presetsAndTheirTwoDViews()
    {
        QFETCH(QString, name);
        QFETCH(int, preset);
        QFETCH(QVector3D, angles);
        QFETCH(int, twoD);
        button(QStringLiteral("toolButton_Perspective_") + name)->click();
        QCOMPARE(mPage->mLastPreset, preset);
        QCOMPARE(currentViewType, int(ViewScene));
        const QQuaternion expected = QQuaternion::fromEulerAngles(angles);
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between them, so 0.9999 allows about 1.6
        // degrees.
        QVERIFY(qAbs(QQuaternion::dotProduct(scene()->mViewRotation, expected)) > 0.9999f);
        // Kept from before the switch to 2D; the Top click made there must not change what 3D
        // returns to.
        const QVector3D eye = scene()->mEye;
        const QQuaternion rotation = scene()->mViewRotation;

        QToolButton *toggle = button(QStringLiteral("toolButton_2D3D"));
        toggle->click();
        QVERIFY(toggle->isChecked());
        QCOMPARE(currentViewType, twoD);
        QCOMPARE(scene()->mCurrentView, twoD);
        // They are disabled even when one of them chose the current view, as in the "back" row.
        for (const char *disabled : {"Back", "Right", "Bottom"})
            QVERIFY(!button(QStringLiteral("toolButton_Perspective_") + disabled)->isEnabled());
        // A view button in 2D shows its orthogonal view.
        button(QStringLiteral("toolButton_Perspective_Top"))->click();
        QCOMPARE(currentViewType, int(ViewTop));

        toggle->click();
        QCOMPARE(currentViewType, int(ViewScene));
        QCOMPARE(scene()->mEye, eye);
        QVERIFY(qAbs(QQuaternion::dotProduct(scene()->mViewRotation, rotation)) > 0.9999f);
        QVERIFY(button(QStringLiteral("toolButton_Perspective_Back"))->isEnabled());
    }

    void defaultLeavesTwoD()
    {
        QToolButton *toggle = button(QStringLiteral("toolButton_2D3D"));
        // Left sets preset 5, so the 0 expected below can only come from Reset.
        button(QStringLiteral("toolButton_Perspective_Left"))->click();
        toggle->click();
        QCOMPARE(currentViewType, int(ViewSide));
        button(QStringLiteral("toolButton_Perspective_Reset"))->click();
        // The button's checked state and the page's own mode are checked separately, as one could
        // change without the other.
        QVERIFY(!toggle->isChecked());
        QVERIFY(!mPage->isTwoD());
        QCOMPARE(currentViewType, int(ViewScene));
        QCOMPARE(mPage->mLastPreset, 0);
        QCOMPARE(scene()->mEye, QVector3D(0.0f, 8.0f, 10.5f));
        for (const char *name : {"Back", "Right", "Bottom"})
            QVERIFY(button(QStringLiteral("toolButton_Perspective_") + name)->isEnabled());
    }

    void viewButtonsLeaveTheFocusInTheView()
    {
        button(QStringLiteral("toolButton_Perspective_Front"))->click();
        // With NoFocus a click on the button leaves the keyboard focus where it was.
        QCOMPARE(button(QStringLiteral("toolButton_Perspective_Top"))->focusPolicy(), Qt::NoFocus);
        QCOMPARE(mPage->findChild<QPushButton *>(QStringLiteral("pushButton_Camera"))->focusPolicy(), Qt::NoFocus);
        QVERIFY(mPage->graphicsView()->focusPolicy() != Qt::NoFocus);
    }

    void projectFileAccessors()
    {
        mPage->setViewEye(1.0f, 2.0f, 3.0f);
        QCOMPARE(mPage->getViewEye(), QVector3D(1.0f, 2.0f, 3.0f));
        // The stored type reads back as ViewTop while the global stays at ViewScene, so setting it
        // does not switch the view.
        mPage->setViewType(ViewTop);
        QCOMPARE(mPage->getViewType(), int(ViewTop));
        QCOMPARE(currentViewType, int(ViewScene));
        QCOMPARE(mPage->getViewList().size(), 5);
        // Puts the stored type back, since the page is shared.
        mPage->setViewType(ViewScene);
    }
};

TRELVO_TEST(TestMainPageViews, "MainPageViews")
#include "tst_MainPageViews.moc"

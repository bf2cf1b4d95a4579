/*
 * Edits a full dome through its panel and checks that it stays inside the 8 x 4.5 x 10 m room,
 * that the model and the form agree, and that undo restores the former state. init builds the
 * panel without showing a screen, so a test calls showScreen or placeDome before it edits the
 * dome. placeDome unlocks the dome, writes the model and has it shown again. An edit that forces
 * the dome to move logs "size" and then "move", so the undos give back the place first and the
 * shape second.
 */
#include "panelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/Units.h"
#include "panels/screens/FulldomeWidget.h"
#include "shapes/FulldomeModel.h"
#include "ui_FulldomeWidget.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>

// The full-dome panel on its real form against a real main page: what a new
// panel shows, the radius, open-rate, ellipsoid and Fit edits with their
// undo entries, the position lock, and project values out of range.
class TestFulldomeWidget : public QObject, public PanelBench<FulldomeWidget, FulldomeModel, ObjFulldome>
{
    Q_OBJECT

    static bool near(float a, float b, float eps = 1e-3f) { return std::fabs(a - b) < eps; }

    // Finds a widget by its object name at any depth below the panel, which lets a test loop over
    // plain names. Name and type must both match, otherwise the result is null.
    template <class T>
    T *child(const char *name) const
    {
        return mPanel->findChild<T *>(QLatin1String(name));
    }

    // A shown dome at an open rate of 100 % (as high as its radius), free
    // to move, placed at position with radius r.
    void placeDome(const QVector3D &position, float r = 3.0f, float openRate = 100.0f)
    {
        QVERIFY(showScreen());
        ui()->checkBox_PositionLock->setChecked(false);
        mScreen->position = position;
        mScreen->mRadius = r;
        mScreen->mOpenRate = openRate;
        // The fields above were written behind the panel's back. Showing the model again gives
        // ranges and editors that start from them.
        showModelAgain();
    }

private slots:
    void initTestCase() { testsupport::initTestEnvironment(); }

    // Leaves the panel without a screen, because newPanelShowsDefaults checks that state before it
    // shows one.
    void init() { setUpPanel(); }

    void cleanup() { tearDownPanel(); }

    void newPanelShowsDefaults()
    {
        QCOMPARE(ui()->label_ObjType->text(), QStringLiteral("Full Dome"));
        for (QWidget *w : {ui()->frame_PositionEdit, ui()->frame_ShapeEdit, ui()->frame_PropertyEdit,
                           ui()->frame_AnalyzeEdit, ui()->frame_LayoutHost})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        QCOMPARE(ui()->spinBox_Radius->value(), 3.0);
        QCOMPARE(ui()->spinBox_Radius2->value(), 3.0);
        QCOMPARE(ui()->spinBox_OpenRate->value(), 70.0);
        // The second radius is editable only for an ellipsoid, and a new dome is a sphere.
        QVERIFY(!ui()->spinBox_Radius2->isEnabled());
        // The room origin, where a new full dome stands.
        QCOMPARE(ui()->spinBox_PosX->value(), 0.0);
        QCOMPARE(ui()->spinBox_PosZ->value(), 0.0);
        QVERIFY(ui()->pushButton_Fit->isEnabled());
        QVERIFY(!ui()->checkBox_LocateInRoomCenter->isChecked());
        // Fit stays usable on a shown dome: it has no wall to follow.
        QVERIFY(showScreen());
        QVERIFY(ui()->pushButton_Fit->isEnabled());
    }

    void millimetres()
    {
        lengthUnit = UnitMillimetre;
        mPanel->slotLengthUnitChanged(UnitMillimetre);
        for (const char *name : {"spinBox_PosX", "spinBox_Radius", "spinBox_Radius3", "spinBox_LayoutDistance",
                                 "spinBox_StandHeight", "spinBox_LockPjnY"}) {
            auto *spin = child<QDoubleSpinBox>(name);
            // Lengths are whole millimetres, so they need no decimals and move in steps of 10.
            QCOMPARE(spin->decimals(), 0);
            QCOMPARE(spin->singleStep(), 10.0);
        }
        QCOMPARE(child<QDoubleSpinBox>("spinBox_LockPjnZ")->singleStep(), 5.0);
        // 0.1 of the shown unit (whole millimetres show it as 0), not 100 mm.
        QVERIFY(child<QDoubleSpinBox>("spinBox_LayoutDistance")->minimum() < 1.0);
        // Angles and percentages are not lengths and keep their own decimals and steps when the
        // unit changes.
        QCOMPARE(ui()->spinBox_TiltAngle->decimals(), 1);
        QCOMPARE(ui()->spinBox_OpenRate->singleStep(), 1.0);
        QCOMPARE(ui()->label_UnitLen_6->text(), QStringLiteral("mm"));
    }

    void positionRelativeToReference()
    {
        placeDome(QVector3D());
        lengthUnit = UnitCentimetre;
        refPosition = QVector3D(1.0f, 0.0f, 0.0f);
        mPanel->slotLengthUnitChanged(UnitCentimetre);
        // (0 - 1) m * 100 = -100 cm from the reference.
        QCOMPARE(ui()->spinBox_PosX->value(), -100.0);
        typeInto(ui()->spinBox_PosX, QStringLiteral("150"));
        // 150 cm / 100 + 1 m = 2.5 m. With its radius of 3 m the dome now reaches past the side
        // wall at 4 m: a typed position is not pushed back, while a larger radius is.
        QCOMPARE(mScreen->position.x(), 2.5f);
        QCOMPARE(mLog.names, QStringList{"move"});
    }

    // Each step of a radius drag moves and resizes the dome; the release
    // makes one size entry, and one move entry when a step pushed it back.
    void radiusDrag_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("inside the room") << 0.0f << QStringList{"size"};
        // At x = 1 m a radius of 3 m just touches the side wall at 4 m, so any growth has to push
        // the dome towards the centre.
        QTest::newRow("pushed back") << 1.0f << QStringList{"size", "move"};
    }
    void radiusDrag()
    {
        QFETCH(float, x);
        QFETCH(QStringList, entries);
        placeDome(QVector3D(x, 0.0f, 0.0f));
        // The spies are made after placeDome so that they count the signals of the drag alone.
        QSignalSpy transform(mPanel.get(), &ScreenPanelBase::sigScreenTransformChanged);
        QSignalSpy size(mPanel.get(), &ScreenPanelBase::sigScreenSizeChanged);
        const int before = mFix->undoCount();
        dragSlider(ui()->slider_Radius, {80, 90, 99});
        QVERIFY(mScreen->mRadius > 3.8f);
        QCOMPARE(size.count(), 3);
        // A step that also pushes the dome back may report its transform more than once, so only
        // the lower bound is fixed.
        QVERIFY(transform.count() >= 3);
        // Centre plus radius may not pass the side wall. The small margin allows for float
        // rounding.
        QVERIFY(mScreen->position.x() + mScreen->mRadius <= 4.0f + 1e-4f);
        QCOMPARE(mLog.names, entries);
        QCOMPARE(mFix->undoCount(), before + entries.size());
        for (int i = 0; i < entries.size(); ++i)
            mFix->page->undo();
        QCOMPARE(mScreen->mRadius, 3.0f);
        QCOMPARE(mScreen->position.x(), x);
    }

    // Open rate 100 -> 0 doubles the height: the radius is cut to H/2 inside
    // the edit's own entry, the dome goes down to the floor with a move entry.
    void openRateCutsRadius()
    {
        // At 100 % the dome is 3 m high and its top is at 3.5 m, so it fits under the 4.5 m
        // ceiling before the edit.
        placeDome(QVector3D(0.0f, 0.5f, 0.0f));
        typeInto(ui()->spinBox_OpenRate, QStringLiteral("0"));
        // At 0 % the height is twice the radius, 6 m here. The 4.5 m room allows 4.5 / 2 = 2.25 m,
        // and a dome that fills the height can only stand at y = 0.
        QVERIFY(near(mScreen->mRadius, 2.25f));
        QCOMPARE(mScreen->position.y(), 0.0f);
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));
        // The tolerance is wider here because the spin box rounds to the decimals it shows.
        QVERIFY(near(float(ui()->spinBox_Radius->value()), 2.25f, 0.01f));
        mFix->page->undo();
        QCOMPARE(mScreen->position.y(), 0.5f);
        mFix->page->undo();
        // The second undo restores radius and open rate together, as the cut belongs to the entry
        // of the open-rate edit.
        QCOMPARE(mScreen->mRadius, 3.0f);
        QCOMPARE(mScreen->mOpenRate, 100.0f);
    }

    void ellipsoidOffCutsRadius()
    {
        // 5 m is too much for a sphere in a room 8 m wide, but it is kept while the dome is an
        // ellipsoid.
        placeDome(QVector3D(), 5.0f);
        mScreen->mEllipsoid = true;
        // The ranges have to be renewed before the refresh, or the spin box would clamp the radius
        // to the limit of the sphere.
        mPanel->setRanges();
        mPanel->refreshFromModel();
        QVERIFY(ui()->spinBox_Radius3->isEnabled());
        ui()->checkBox_Elliptical->setChecked(false);
        // As a sphere the dome is limited by half the room's width, 8 / 2 = 4 m.
        QCOMPARE(mScreen->mRadius, 4.0f);
        QVERIFY(!mScreen->mEllipsoid);
        QVERIFY(!ui()->slider_Radius2->isEnabled());
        // No move entry follows, because a dome of 4 m at the room's centre already fits.
        QCOMPARE(mLog.names, QStringList{"size"});
        mFix->page->undo();
        QCOMPARE(mScreen->mRadius, 5.0f);
        QVERIFY(mScreen->mEllipsoid);
    }

    void fitPushesBack()
    {
        placeDome(QVector3D(3.0f, 0.0f, 0.0f));
        ui()->pushButton_Fit->click();
        // Half the width is the tightest limit: 4 m against 5 m for half the depth and 4.5 m for
        // the height at 100 %. A dome that wide fits only at x = 0.
        QCOMPARE(mScreen->mRadius, 4.0f);
        QCOMPARE(mScreen->position.x(), 0.0f);
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));
        mFix->page->undo();
        QCOMPARE(mScreen->position.x(), 3.0f);
        mFix->page->undo();
        QCOMPARE(mScreen->mRadius, 3.0f);
    }

    // Locked: position, pan and tilt off; unlocked in the room centre: only
    // pan and tilt on.
    void positionLock()
    {
        placeDome(QVector3D(1.0f, 0.0f, 0.0f));
        const QList<QWidget *> position{ui()->slider_PosX, ui()->spinBox_PosX, ui()->slider_PosY,
                                        ui()->spinBox_PosY, ui()->slider_PosZ, ui()->spinBox_PosZ};
        const QList<QWidget *> turning{ui()->slider_PanAngle, ui()->spinBox_PanAngle, ui()->slider_TiltAngle,
                                       ui()->spinBox_TiltAngle};
        ui()->checkBox_PositionLock->setChecked(true);
        QVERIFY(mScreen->positionLocked);
        for (QWidget *w : position + turning)
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        // The lock stops the position editors but not this check box, which still moves the dome
        // to the origin.
        ui()->checkBox_LocateInRoomCenter->setChecked(true);
        QCOMPARE(mScreen->position, QVector3D());
        // Unlocking does not free the position while the dome is located in the room centre.
        // Turning it leaves it in place, so pan and tilt come back.
        ui()->checkBox_PositionLock->setChecked(false);
        for (QWidget *w : position)
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        for (QWidget *w : turning)
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        // The radius depends on neither the lock nor the centre option.
        QVERIFY(ui()->spinBox_Radius->isEnabled());
    }

    // Values a project may carry: every field shows a finite value in a
    // finite range, the model keeps what it was given.
    void projectValuesOutOfRange_data()
    {
        // A short key that chooses which model field is written below and read back at the end.
        QTest::addColumn<QString>("field");
        QTest::addColumn<float>("value");
        QTest::newRow("radius 0") << "radius" << 0.0f;
        QTest::newRow("radius -2") << "radius" << -2.0f;
        QTest::newRow("open rate 200") << "openRate" << 200.0f;
        QTest::newRow("ellipsoid radius 2 of 0") << "radius2" << 0.0f;
        QTest::newRow("blend 100") << "blend" << 100.0f;
        QTest::newRow("rule 7") << "rule" << 7.0f;
        QTest::newRow("collision direction 5") << "direction" << 5.0f;
    }
    void projectValuesOutOfRange()
    {
        QFETCH(QString, field);
        QFETCH(float, value);
        QVERIFY(showScreen());
        // Reads the field under test from the model at the time of the call. The integer fields go
        // through float, which holds values this small exactly.
        const std::function<float()> read = [this, field]() -> float {
            if (field == "radius")
                return mScreen->mRadius;
            if (field == "openRate")
                return mScreen->mOpenRate;
            if (field == "radius2")
                return mScreen->mRadius2;
            if (field == "blend")
                return mScreen->mBlendV;
            if (field == "rule")
                return float(mScreen->mLayoutRule);
            return float(mScreen->mCollisionDir);
        };
        mScreen->mRadius = field == "radius" ? value : mScreen->mRadius;
        mScreen->mOpenRate = field == "openRate" ? value : mScreen->mOpenRate;
        if (field == "radius2") {
            // The second radius matters only for an ellipsoid, so the flag goes with it.
            mScreen->mEllipsoid = true;
            mScreen->mRadius2 = value;
        }
        if (field == "blend")
            mScreen->mBlendH = mScreen->mBlendV = value;
        if (field == "rule")
            mScreen->mLayoutRule = int(value);
        if (field == "direction")
            mScreen->mCollisionDir = int(value);
        // Taking the object away and setting it again makes the panel read the model from the
        // start, with the odd value already in place.
        mPanel->removeSceneObject(mScreen->owner);
        mPanel->setSceneObject(mScreen->owner);
        // The room itself is unchanged. The call runs the panel's room-size handling on the odd
        // value as well.
        mPanel->slotRoomSizeChanged(nullptr);
        for (QDoubleSpinBox *s : mPanel->findChildren<QDoubleSpinBox *>()) {
            QVERIFY2(std::isfinite(s->value()) && std::isfinite(s->minimum()) && std::isfinite(s->maximum())
                         && s->minimum() <= s->maximum(),
                     qPrintable(s->objectName()));
        }
        // A spin box clamps what it shows and signals the change. That clamped value must not find
        // its way back into the model just because the dome was shown.
        QCOMPARE(read(), value);
    }
};

TRELVO_TEST(TestFulldomeWidget, "FulldomeWidget")
#include "tst_FulldomeWidget.moc"

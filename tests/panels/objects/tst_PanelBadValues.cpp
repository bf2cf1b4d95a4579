/*
 * Types awkward text into the spin boxes of six object panels and checks that the field and the
 * model behind it end up agreeing. A row names a panel, a field, the decimal mode, the text and
 * the value expected. badValue looks up the maker by panel name, builds a fresh scene object with
 * its panel, types the text, then compares the field with the table and the model's value with the
 * field. The makers return getters rather than numbers, so the model is read after the typing.
 */
#include "objpanelfixture.h"
#include "testregistry.h"

#include "core/BlockModel.h"
#include "core/Units.h"
#include "panels/objects/BlockWidget.h"
#include "panels/objects/Custom3DWidget.h"
#include "panels/objects/LabelWidget.h"
#include "projectors/LabelModel.h"

#include <QHash>
#include <QMap>

#include <cmath>
#include <functional>
#include <memory>

// Bad values typed into the object panels' spin boxes, one table for every
// panel: empty text and letters give the previous value, either decimal
// separator reads as one in both modes, and a number beyond the range shown
// is the nearest end of it (one below a positive minimum, still a possible
// prefix while typed, gives the previous value). After each the model holds
// what the field shows, never a value outside the range shown.
//
// A panel joins with a maker in makers() (its object shown, its model's value
// behind each field in display units) and its rows in the _data function.

namespace {

// A panel showing its object, and the model's value behind each field, in
// the field's display units.
struct Subject {
    // Not owned. The getters hold pointers to the panel and its model, so a Subject must not be
    // used once the scene has been cleared.
    ObjectPanelBase *panel;
    QHash<QString, std::function<double()>> values;

    // A field without a getter gives NaN. Comparisons with NaN are false, so the tolerance check
    // in badValue then fails instead of passing unnoticed.
    double modelValue(const QString &field) const
    {
        // QHash returns an empty function for an unknown key, and calling that would throw, hence
        // the test before the call.
        const auto value = values.value(field);
        return value ? value() : qQNaN();
    }
};
using Maker = std::function<Subject(PanelScene &)>;

// Takes the panel's reference off one axis (0 is X, 1 is Y, 2 is Z) and converts to the panel's
// unit. With the reference X at -4, a stored 0 is shown as 4. Reference and unit are read at each
// call, so a later change is followed.
double shownPosition(const ObjectPanelBase *panel, float model, int axis)
{
    return double(metreToUnit(model - panel->referencePosition()[axis], panel->unit()));
}

// For sizes, which have no reference point to take off: just the unit conversion.
double shownLength(const ObjectPanelBase *panel, float model)
{
    return double(metreToUnit(model, panel->unit()));
}

Subject room(PanelScene &scene)
{
    auto *panel = scene.panel<SpaceWidget>(scene.addRoom());
    // Adds the measurement whose second end the spinBox_Ref2_PosX getter reads; without the click
    // there might be no first measure to take.
    panel->findChild<QToolButton *>(QStringLiteral("toolButton_AddMeasure"))->click();
    const SpaceModel *m = panel->model();
    // The ambient value is kept in globalSettings and not in the SpaceModel, so its getter
    // captures nothing.
    return {panel,
            {{"spinBox_Width", [=] { return shownLength(panel, m->width); }},
             {"spinBox_Depth", [=] { return shownLength(panel, m->depth); }},
             {"spinBox_RoomAmbient", [] { return double(globalSettings.customAmbientLux); }},
             {"spinBox_Ref2_PosX",
              [=] { return shownPosition(panel, m->measures.first()->endPoints[1]->position.x(), 0); }}}};
}

Subject camera(PanelScene &scene)
{
    scene.addRoom();
    auto *panel = scene.panel<CameraWidget>(scene.addCamera());
    const CameraModel *m = panel->model();
    // Rotation and field of view are compared as stored; just the position goes through the
    // reference and the unit.
    return {panel,
            {{"spinBox_PosX", [=] { return shownPosition(panel, m->position.x(), 0); }},
             {"spinBox_RotY", [=] { return double(m->rotation.y()); }},
             {"spinBox_FOV", [=] { return double(m->fov); }}}};
}

Subject light(PanelScene &scene)
{
    scene.addRoom();
    auto *panel = scene.panel<LightingSourceWidget>(scene.addLight());
    const LightingSourceModel *m = panel->model();
    return {panel,
            {{"spinBox_LightSourcePosZ", [=] { return shownPosition(panel, m->position.z(), 2); }},
             {"spinBox_LightSourceIntensity", [=] { return double(m->intensity); }}}};
}

Subject block(PanelScene &scene)
{
    scene.addRoom();
    SceneObject *obj = scene.add(QStringLiteral("Block"), ObjBlock);
    const auto *m = dynamic_cast<BlockModel *>(obj->model);
    auto *panel = scene.panel<BlockWidget>(obj);
    return {panel,
            {{"spinBox_Width", [=] { return shownLength(panel, m->boxWidth); }},
             {"spinBox_PosX", [=] { return shownPosition(panel, m->position.x(), 0); }},
             {"spinBox_RotZ", [=] { return double(m->rotation.z()); }}}};
}

Subject label(PanelScene &scene)
{
    scene.addRoom();
    SceneObject *obj = scene.add(QStringLiteral("Label"), ObjLabel);
    // Cleared before the panel takes the label, so that PosY is measured in the room and ends at
    // 4.5, instead of the 2.25 that applies to an offset from a parent.
    obj->model->followsParent = false;
    const auto *m = dynamic_cast<LabelModel *>(obj->model);
    auto *panel = scene.panel<LabelWidget>(obj);
    return {panel,
            {{"spinBox_FontSize", [=] { return shownLength(panel, m->fontSize); }},
             {"spinBox_PosY", [=] { return shownPosition(panel, m->position.y(), 1); }}}};
}

Subject custom3d(PanelScene &scene)
{
    scene.addRoom();
    SceneObject *obj = scene.add(QStringLiteral("Custom"), ObjCustom3D);
    // Unlocked before the panel takes the object, as the spinBox_PosY row types into a position
    // field.
    obj->model->positionLocked = false;
    const auto *m = dynamic_cast<ScreenShapeModel *>(obj->model);
    auto *panel = scene.panel<Custom3DWidget>(obj);
    return {panel,
            {{"spinBox_PosY", [=] { return shownPosition(panel, m->position.y(), 1); }},
             {"spinBox_RotX", [=] { return double(m->rotation.x()); }},
             {"spinBox_Opacity", [=] { return double(m->mOpacity); }}}};
}

// Built on the first call and shared from then on. The keys must match the panel names given to
// row().
const QMap<QString, Maker> &makers()
{
    static const QMap<QString, Maker> map{
        {QStringLiteral("room"), room},
        {QStringLiteral("camera"), camera},
        {QStringLiteral("light"), light},
        {QStringLiteral("block"), block},
        {QStringLiteral("label"), label},
        {QStringLiteral("custom3d"), custom3d},
    };
    return map;
}

} // namespace

class TestPanelBadValues : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelScene> mScene;

    // Rows in both decimal modes.
    static void row(const char *panel, const char *field, const char *what, const QString &typed, double shown)
    {
        // Adds each case twice, so the expected value must hold in both modes. Adding 8 to the
        // field name skips "spinBox_", giving row names such as "room Width empty, comma"; a field
        // without that prefix would get a mangled name.
        for (bool comma : {false, true}) {
            QTest::addRow("%s %s %s, %s", panel, field + 8, what, comma ? "comma" : "point")
                << QString::fromLatin1(panel) << QString::fromLatin1(field) << comma << typed << shown;
        }
    }

private slots:
    void initTestCase() { mScene.reset(new PanelScene); }
    void cleanupTestCase() { mScene.reset(); }
    void cleanup() { mScene->clear(); }

    void badValue_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("shown");

        // For empty text and letters the expected number is the value the new object starts with,
        // so a changed default means changing these rows too.
        row("room", "spinBox_Width", "empty", "", 8.0);
        row("room", "spinBox_Width", "letters", "abc", 8.0);
        row("room", "spinBox_Width", "comma", "12,5", 12.5);
        row("room", "spinBox_Width", "point", "12.5", 12.5);
        row("room", "spinBox_Width", "above", "400", 370.0);
        row("room", "spinBox_Width", "below", "0", 8.0);
        row("room", "spinBox_Depth", "above", "1000", 120.0);
        row("room", "spinBox_RoomAmbient", "above", "500", 300.0);
        row("room", "spinBox_RoomAmbient", "comma", "12,5", 12.5);
        // The reference is at one side of the 8 wide room: 9 is cut to 8, while letters leave the
        // end point at its starting place in the middle, 4.
        row("room", "spinBox_Ref2_PosX", "above", "9", 8.0);
        row("room", "spinBox_Ref2_PosX", "letters", "x", 4.0);

        // This range goes below zero, so -9 stops at its lower end, -4. As a stored position that
        // is -4 plus the reference of -4, or -8.
        row("camera", "spinBox_PosX", "below", "-9", -4.0);
        row("camera", "spinBox_PosX", "point", "1.5", 1.5);
        row("camera", "spinBox_PosX", "comma", "1,5", 1.5);
        row("camera", "spinBox_PosX", "empty", "", 4.0);
        row("camera", "spinBox_RotY", "above", "200", 180.0);
        row("camera", "spinBox_FOV", "above", "180", 170.0);
        // 40 is under a positive minimum, so the field returns to 75 and does not move to that
        // minimum.
        row("camera", "spinBox_FOV", "below", "40", 75.0);
        row("camera", "spinBox_FOV", "letters", "wide", 75.0);

        row("light", "spinBox_LightSourcePosZ", "above", "30", 25.0);
        row("light", "spinBox_LightSourcePosZ", "comma", "2,25", 2.25);
        row("light", "spinBox_LightSourceIntensity", "above", "7", 5.0);
        row("light", "spinBox_LightSourceIntensity", "point", "2.5", 2.5);
        row("light", "spinBox_LightSourceIntensity", "comma", "2,5", 2.5);
        row("light", "spinBox_LightSourceIntensity", "empty", "", 1.0);

        row("block", "spinBox_Width", "empty", "", 0.5);
        row("block", "spinBox_Width", "letters", "wide", 0.5);
        row("block", "spinBox_Width", "comma", "1,25", 1.25);
        row("block", "spinBox_Width", "point", "1.25", 1.25);
        row("block", "spinBox_Width", "above", "9", 8.0);
        row("block", "spinBox_Width", "zero", "0", 0.5);
        // The block's range ends at 7.5, half a metre short of the room's width of 8.
        row("block", "spinBox_PosX", "above", "9", 7.5);
        // Unlike the zero typed into Width, this one is clamped, because the lower end of the
        // range is negative.
        row("block", "spinBox_RotZ", "below", "-200", -180.0);

        row("label", "spinBox_FontSize", "empty", "", 0.3);
        row("label", "spinBox_FontSize", "comma", "0,5", 0.5);
        row("label", "spinBox_FontSize", "point", "0.5", 0.5);
        row("label", "spinBox_FontSize", "above", "3", 2.25);
        row("label", "spinBox_FontSize", "zero", "0", 0.3);
        row("label", "spinBox_PosY", "above", "5", 4.5);

        row("custom3d", "spinBox_Opacity", "above", "150", 100.0);
        row("custom3d", "spinBox_Opacity", "letters", "half", 100.0);
        row("custom3d", "spinBox_Opacity", "point", "40", 40.0);
        row("custom3d", "spinBox_RotX", "comma", "12,5", 12.5);
        row("custom3d", "spinBox_RotX", "point", "12.5", 12.5);
        row("custom3d", "spinBox_RotX", "above", "200", 180.0);
        row("custom3d", "spinBox_PosY", "above", "9", 4.5);
    }
    void badValue()
    {
        QFETCH(QString, panel);
        QFETCH(QString, field);
        QFETCH(bool, comma);
        QFETCH(QString, typed);
        QFETCH(double, shown);

        // The name must be a key of makers(): an unknown one yields an empty function, and calling
        // it throws.
        Subject subject = makers().value(panel)(*mScene);
        // Setting the global does not tell the panel, so the slot call must follow and come before
        // the typing. Each row sets the mode itself and does not depend on the row before it.
        decimalPointComma = comma;
        subject.panel->slotCommaDecimalPointChanged();
        auto *spin = subject.panel->findChild<QDoubleSpinBox *>(field);
        // Stops here if the name matches no spin box, since the pointer is used from the next step
        // on.
        QVERIFY2(spin, qPrintable(field));

        typeInto(spin, typed);

        QCOMPARE(spin->value(), shown);
        // Checked against the range in force after the typing, in case the edit itself moved the
        // ends.
        QVERIFY(spin->value() >= spin->minimum() && spin->value() <= spin->maximum());
        const double model = subject.modelValue(field);
        // Half a unit of the last decimal shown: 0.005 with two decimals, 0.5 with none. The model
        // stores floats while the field rounds, so exact equality would be too strict.
        const double half = 0.5 * std::pow(10.0, -spin->decimals());
        QVERIFY2(qAbs(model - shown) <= half, qPrintable(QStringLiteral("model %1").arg(model)));
    }
};

TRELVO_TEST(TestPanelBadValues, "PanelBadValues")
#include "tst_PanelBadValues.moc"

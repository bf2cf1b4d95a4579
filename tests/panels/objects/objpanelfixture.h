#pragma once
// The object panels' test scene: a real main page without a view, its scene
// tree played by the tree fixture, objects added through the page's own
// slots, and the relay the inspector makes: each panel signal reaches the
// page slot of the same name, and a new reference position is stored
// globally, then handed to every panel wired here.

#include "testsupport.h"
#include "textfit.h"
#include "../../mainpage/mainpagetypes.h"
#include "../../mainpage/treefixture.h"

#include "widgets/ColorDialog.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/LightingSourceModel.h"
#include "core/MeasureObjectModel.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "panels/objects/BlockWidget.h"
#include "panels/objects/CameraWidget.h"
#include "panels/objects/Custom3DWidget.h"
#include "panels/objects/LabelWidget.h"
#include "panels/objects/LightingSourceWidget.h"
#include "panels/objects/SpaceWidget.h"
#include "project/CommandCareTaker.h"
#include "shapes/Custom3DModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <vector>

Q_DECLARE_METATYPE(MeasureModel *)

// What the inspector relays of each panel and the main window connects to
// the page, straight from the panel to the page.
inline void connectToPage(SpaceWidget *p, MainPage *page)
{
    QObject::connect(p, &SpaceWidget::sigRoomAmbientChanged, page, &MainPage::slotRoomAmbientChanged);
    QObject::connect(p, &SpaceWidget::sigRoomSizeChanged, page, &MainPage::slotRoomSizeChanged);
    QObject::connect(p, &SpaceWidget::sigRequestUpdateScene, page, &MainPage::slotRequestUpdateScene);
    QObject::connect(p, &SpaceWidget::sigRefCoordChanged, page, &MainPage::slotRefCoordChanged);
    QObject::connect(p, &SpaceWidget::sigSpacePropertyChanged, page, &MainPage::slotSpacePropertyChanged);
    QObject::connect(p, &SpaceWidget::sigSetUndoRoomSize, page, &MainPage::slotSetUndoRoomSize);
    QObject::connect(p, &SpaceWidget::sigMeasureTransformChanged, page, &MainPage::slotMeasureTransformChanged);
    QObject::connect(p, &SpaceWidget::sigAddMeasure, page, &MainPage::slotAddMeasure);
    QObject::connect(p, &SpaceWidget::sigDelMeasure, page, &MainPage::slotDelMeasure);
}

inline void connectToPage(CameraWidget *p, MainPage *page)
{
    QObject::connect(p, &CameraWidget::sigCameraChanged, page, &MainPage::slotCameraChanged);
    QObject::connect(p, &CameraWidget::sigObjVisibleChanged, page, &MainPage::slotObjVisibleChanged);
    QObject::connect(p, &CameraWidget::sigCameraTransformChanged, page, &MainPage::slotCameraTransformChanged);
    QObject::connect(p, &CameraWidget::sigSetUndoMoveSceneObj, page, &MainPage::slotSetUndoMoveSceneObj);
}

inline void connectToPage(LightingSourceWidget *p, MainPage *page)
{
    QObject::connect(p, &LightingSourceWidget::sigLightSourceChanged, page, &MainPage::slotLightSourceChanged);
    QObject::connect(p, &LightingSourceWidget::sigObjVisibleChanged, page, &MainPage::slotObjVisibleChanged);
    QObject::connect(p, &LightingSourceWidget::sigLightSourceTransformChanged, page,
                     &MainPage::slotLightSourceTransformChanged);
    QObject::connect(p, &LightingSourceWidget::sigSetUndoMoveSceneObj, page, &MainPage::slotSetUndoMoveSceneObj);
}

inline void connectToPage(BlockWidget *p, MainPage *page)
{
    QObject::connect(p, &BlockWidget::sigBlockTransformChanged, page, &MainPage::slotBlockTransformChanged);
    QObject::connect(p, &BlockWidget::sigBlockSizeChanged, page, &MainPage::slotBlockSizeChanged);
    QObject::connect(p, &BlockWidget::sigSetUndoMoveSceneObj, page, &MainPage::slotSetUndoMoveSceneObj);
    QObject::connect(p, &BlockWidget::sigSetUndoBlockSize, page, &MainPage::slotSetUndoBlockSize);
    QObject::connect(p, &BlockWidget::sigRequestUpdateScene, page, &MainPage::slotRequestUpdateScene);
    QObject::connect(p, &BlockWidget::sigSetUndoBlockColor, page, &MainPage::slotSetUndoBlockColor);
    QObject::connect(p, &BlockWidget::sigReloadBlock3D, page, &MainPage::slotReloadBlock3D);
}

inline void connectToPage(LabelWidget *p, MainPage *page)
{
    QObject::connect(p, &LabelWidget::sigLabelTransformChanged, page, &MainPage::slotLabelTransformChanged);
    QObject::connect(p, &LabelWidget::sigLabelSizeChanged, page, &MainPage::slotLabelSizeChanged);
    QObject::connect(p, &LabelWidget::sigRequestUpdateScene, page, &MainPage::slotRequestUpdateScene);
    QObject::connect(p, &LabelWidget::sigSetUndoLabelSize, page, &MainPage::slotSetUndoLabelSize);
    QObject::connect(p, &LabelWidget::sigSetUndoMoveSceneObj, page, &MainPage::slotSetUndoMoveSceneObj);
}

inline void connectToPage(Custom3DWidget *p, MainPage *page)
{
    QObject::connect(p, &Custom3DWidget::sigScreenTransformChanged, page, &MainPage::slotScreenTransformChanged);
    QObject::connect(p, &Custom3DWidget::sigScreenSizeChanged, page, &MainPage::slotScreenSizeChanged);
    QObject::connect(p, &Custom3DWidget::sigScreenOpacityChanged, page, &MainPage::slotRequestUpdateScene);
    QObject::connect(p, &Custom3DWidget::sigRequestUpdateScene, page, &MainPage::slotRequestUpdateScene);
    QObject::connect(p, &Custom3DWidget::sigReloadCustom3D, page, &MainPage::slotReloadCustom3D);
    QObject::connect(p, &Custom3DWidget::sigReplaceCustom3D, page, &MainPage::slotReplaceCustom3D);
    QObject::connect(p, &Custom3DWidget::sigSetUndoOpacity, page, &MainPage::slotSetUndoOpacity);
    QObject::connect(p, &Custom3DWidget::sigSetUndoMoveSceneObj, page, &MainPage::slotSetUndoMoveSceneObj);
    QObject::connect(p, &Custom3DWidget::sigSetUndoCustom3DSize, page, &MainPage::slotSetUndoCustom3DSize);
    QObject::connect(p, &Custom3DWidget::sigAnalyzeActiveChanged, page, &MainPage::slotBrightnessActiveChanged);
    QObject::connect(p, &Custom3DWidget::sigAnalyzeGraphTypeChanged, page, &MainPage::slotAnalyzeGraphTypeChanged);
    QObject::connect(p, &Custom3DWidget::sigScreenGainChanged, page, &MainPage::slotScreenGainChanged);
    QObject::connect(p, &Custom3DWidget::sigSetUndoRoomSize, page, &MainPage::slotSetUndoRoomSize);
    QObject::connect(p, &Custom3DWidget::sigRoomSizeChanged, page, &MainPage::slotRoomSizeChanged);
    QObject::connect(p, &Custom3DWidget::sigRefCoordChanged, page, &MainPage::slotRefCoordChanged);
}

class PanelScene
{
public:
    PanelScene()
    {
        registerMainPageTypes();
        qRegisterMetaType<MeasureModel *>();
        resetGlobals();
        page.reset(new MainPage);
        tree.reset(new TreeFixture(page.get()));
    }

    ~PanelScene()
    {
        made.clear();
        tree.reset();
        page.reset();
        resetGlobals();
    }

    // The program's values at start: metres, decimal point, default room
    // and ambient light.
    static void resetGlobals()
    {
        const GlobalSettings fresh{};
        lengthUnit = UnitMetre;
        decimalPointComma = false;
        globalSettings.roomWidth = fresh.roomWidth;
        globalSettings.roomHeight = fresh.roomHeight;
        globalSettings.roomDepth = fresh.roomDepth;
        globalSettings.ambientType = fresh.ambientType;
        globalSettings.customAmbientLux = fresh.customAmbientLux;
        globalSettings.ambientLux = fresh.ambientLux;
        refPosition = QVector3D(-4.0f, 0.0f, -5.0f);
    }

    // The panels made here, the history, the nodes with their models, the
    // colour picker's answers and the globals, for the next test.
    void clear()
    {
        made.clear();
        ColorDialog::setResponder({});
        tree.reset();
        panels.clear();
        roomObject = nullptr;
        room = nullptr;
        resetGlobals();
        tree.reset(new TreeFixture(page.get()));
    }

    // A bare node under parent (the tree's root when none).
    SceneObject *node(const QString &name, int type, SceneObject *parent = nullptr)
    {
        return tree->node(name, type, parent);
    }

    // An object added as the page adds it, under parent (the room when
    // none), with the history cleared after it.
    SceneObject *add(const QString &name, int type, SceneObject *parent = nullptr)
    {
        SceneObject *obj = node(name, type, parent ? parent : roomObject);
        switch (type) {
        case ObjSpace:
            page->slotAddSpace(obj);
            roomObject = obj;
            room = dynamic_cast<SpaceModel *>(obj->model);
            currentSpace = room;
            break;
        case ObjCamera:
            page->slotAddCamera(obj);
            break;
        case ObjLighting:
            page->slotAddLighting(obj);
            break;
        case ObjBlock:
            page->slotAddBlock(obj);
            break;
        case ObjLabel:
            page->slotAddLabel(obj);
            break;
        case ObjCustom3D:
            page->slotAddCustom3D(obj, QString(), Custom3DDefault);
            break;
        default:
            break;
        }
        page->resetCommandCareTaker();
        return obj;
    }
    SceneObject *addRoom() { return add(QStringLiteral("Space"), ObjSpace); }
    SceneObject *addCamera() { return add(QStringLiteral("Camera"), ObjCamera); }
    SceneObject *addLight() { return add(QStringLiteral("Light"), ObjLighting); }

    int undoCount() const { return page->commandCareTaker()->undoCount(); }

    // Every panel wired here hears the reference position as the inspector relays it.
    void relayReference(ObjectPanelBase *panel) { panels.append(panel); }
    void referenceChanged(const QVector3D &ref)
    {
        refPosition = ref;
        for (ObjectPanelBase *panel : qAsConst(panels)) {
            if (panel)
                panel->slotRefPosChanged(ref);
        }
    }

    // A new panel wired here and showing obj (none when null); the scene
    // deletes it first on clear.
    template <class Panel>
    Panel *panel(SceneObject *obj = nullptr)
    {
        auto *made = new Panel;
        this->made.emplace_back(made);
        wire(made);
        if (obj)
            made->setSceneObject(obj);
        return made;
    }

    // The inspector's relay and the main window's wiring in one: each
    // panel signal to the page slot of its meaning; a new reference to every
    // wired panel; a panel that follows the room size hears its own
    // announcement after the page.
    void wire(ObjectPanelBase *panel)
    {
        relayReference(panel);
        if (auto *p = qobject_cast<SpaceWidget *>(panel))
            connectToPage(p, page.get());
        else if (auto *p = qobject_cast<CameraWidget *>(panel))
            connectToPage(p, page.get());
        else if (auto *p = qobject_cast<LightingSourceWidget *>(panel))
            connectToPage(p, page.get());
        else if (auto *p = qobject_cast<BlockWidget *>(panel))
            connectToPage(p, page.get());
        else if (auto *p = qobject_cast<LabelWidget *>(panel))
            connectToPage(p, page.get());
        else if (auto *p = qobject_cast<Custom3DWidget *>(panel))
            connectToPage(p, page.get());
        auto relay = [this](QVector3D ref) { referenceChanged(ref); };
        if (auto *space = qobject_cast<SpaceWidget *>(panel))
            QObject::connect(space, &SpaceWidget::sigRefPosChanged, space, relay);
        if (auto *custom = qobject_cast<Custom3DWidget *>(panel)) {
            QObject::connect(custom, &Custom3DWidget::sigRefPosChanged, custom, relay);
            QObject::connect(custom, &Custom3DWidget::sigRoomSizeChanged, custom, &Custom3DWidget::slotRoomSizeChanged);
        }
    }

    std::unique_ptr<MainPage> page;
    std::unique_ptr<TreeFixture> tree;
    SceneObject *roomObject = nullptr;
    SpaceModel *room = nullptr;
    QList<QPointer<ObjectPanelBase>> panels;
    std::vector<std::unique_ptr<ObjectPanelBase>> made;
};

// The panel's widget of that name; the test stops when the form has none.
template <class T>
T *child(const QWidget *panel, const char *name)
{
    T *found = panel->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// Rows for placeFields: the unit and reference, then each field's range
// (minimum, maximum) and its text. A camera's and a light's place reach one
// room width either side of the centre, twice the height, and from half the
// depth in front to twice it behind; a new one shows the given texts.
inline void freePlaceRows(const QStringList &frontLeftM, const QStringList &frontLeftCm, const QStringList &centreM)
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QVector3D>("reference");
    QTest::addColumn<QStringList>("ranges");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("front left, m") << int(UnitMetre) << QVector3D(-4, 0, -5)
                                   << QStringList{"-4.00", "12.00", "0.00", "9.00", "0.00", "25.00"} << frontLeftM;
    QTest::newRow("front left, cm") << int(UnitCentimetre) << QVector3D(-4, 0, -5)
                                    << QStringList{"-400.0", "1200.0", "0.0", "900.0", "0.0", "2500.0"}
                                    << frontLeftCm;
    QTest::newRow("centre, m") << int(UnitMetre) << QVector3D(0, 0, 0)
                               << QStringList{"-8.00", "8.00", "0.00", "9.00", "-5.00", "20.00"} << centreM;
}

// The row's reference and unit handed to the panel; then the place fields'
// ranges and texts against the row's.
inline void placeFields(PanelScene &scene, ObjectPanelBase *panel, const QList<QDoubleSpinBox *> &spins)
{
    QFETCH(int, unit);
    QFETCH(QVector3D, reference);
    QFETCH(QStringList, ranges);
    QFETCH(QStringList, shown);
    scene.referenceChanged(reference);
    panel->slotLengthUnitChanged(UnitType(unit));
    QStringList gotRanges;
    QStringList gotShown;
    for (QDoubleSpinBox *s : spins) {
        gotRanges << s->textFromValue(s->minimum()) << s->textFromValue(s->maximum());
        gotShown << s->text();
    }
    QCOMPARE(gotRanges, ranges);
    QCOMPARE(gotShown, shown);
}

// Types text into a spin box as a user does: select all, the keys, Enter.
// An empty text clears the field.
inline void typeInto(QAbstractSpinBox *spin, const QString &text)
{
    spin->selectAll();
    if (text.isEmpty())
        QTest::keyClick(spin, Qt::Key_Backspace);
    else
        QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Return);
}

// One press of the spin box's up arrow.
inline void stepUp(QAbstractSpinBox *spin)
{
    QTest::keyClick(spin, Qt::Key_Up);
}

// A drag of the slider over the given positions: press, steps, release.
inline void dragSlider(QAbstractSlider *slider, const QList<int> &positions)
{
    slider->setSliderDown(true);
    for (int p : positions)
        slider->setValue(p);
    slider->setSliderDown(false);
}

// Shows the panel at the inspector's size, checks in every language that no
// text of it is cut and every switch shows, and writes its picture into the build tree for a
// person to look at.
inline void saveShot(QWidget *panel, const QString &name)
{
    panel->resize(362, 760);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    for (const QString &language : testsupport::interfaceLanguages()) {
        QVERIFY(testsupport::useLanguage(language));
        TRELVO_VERIFY_READABLE(panel);
    }
    QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
    QVERIFY(testsupport::saveTestFrame(panel->grab().toImage(), name));
}

// An OBJ file of one box from min to max, in the test's temp folder.
inline QString writeBoxObj(const QDir &dir, const QString &name, const QVector3D &lo, const QVector3D &hi)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    QByteArray text;
    for (int i = 0; i < 8; ++i) {
        const QVector3D p(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
        text += QStringLiteral("v %1 %2 %3\n").arg(double(p.x())).arg(double(p.y())).arg(double(p.z())).toLatin1();
    }
    // Six faces of two triangles (1-based corner indexes).
    const int faces[12][3] = {{1, 2, 4}, {1, 4, 3}, {5, 7, 8}, {5, 8, 6}, {1, 5, 6}, {1, 6, 2},
                              {3, 4, 8}, {3, 8, 7}, {1, 3, 7}, {1, 7, 5}, {2, 6, 8}, {2, 8, 4}};
    for (const auto &f : faces)
        text += QStringLiteral("f %1 %2 %3\n").arg(f[0]).arg(f[1]).arg(f[2]).toLatin1();
    file.write(text);
    return path;
}

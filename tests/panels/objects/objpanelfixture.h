#pragma once
// A real main page with the room, cameras and lights added through its own
// slots, and the panels' signals wired to the page's slots of the same names
// as the inspector will relay them. The inspector's part of the reference
// position (store it globally, then hand it to every panel) is played here.

#include "../../mainpage/mainpagetypes.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/LightingSourceModel.h"
#include "core/MeasureObjectModel.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "panels/objects/CameraWidget.h"
#include "panels/objects/LightingSourceWidget.h"
#include "panels/objects/SpaceWidget.h"
#include "project/CommandCareTaker.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <vector>

Q_DECLARE_METATYPE(MeasureModel *)

class PanelScene
{
public:
    PanelScene()
    {
        qRegisterMetaType<SceneObject *>();
        qRegisterMetaType<MeasureModel *>();
        resetGlobals();
        page.reset(new MainPage);
    }

    ~PanelScene()
    {
        clear();
        page.reset();
    }

    // The program's values at start: metres, decimal point, default room.
    static void resetGlobals()
    {
        lengthUnit = UnitMetre;
        decimalPointComma = false;
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomHeight = 4.5f;
        globalSettings.roomDepth = 10.0f;
        globalSettings.ambientType = AmbientCustom;
        globalSettings.customAmbientLux = 280.0f;
        globalSettings.ambientLux = 280.0f;
        refPosition = QVector3D(-4.0f, 0.0f, -5.0f);
    }

    // The history first (its entries name the nodes), then models and nodes.
    void clear()
    {
        if (page)
            page->resetCommandCareTaker();
        modelRegistry.clearAll();
        currentSpace = nullptr;
        nodes.clear();
        panels.clear();
        resetGlobals();
    }

    SceneObject *node(const QString &name, int type)
    {
        nodes.emplace_back(new SceneObject(name, type));
        return nodes.back().get();
    }

    SceneObject *addRoom()
    {
        SceneObject *obj = node(QStringLiteral("Space"), ObjSpace);
        page->slotAddSpace(obj);
        return obj;
    }
    SceneObject *addCamera()
    {
        SceneObject *obj = node(QStringLiteral("Camera%1").arg(nodes.size()), ObjCamera);
        page->slotAddCamera(obj);
        return obj;
    }
    SceneObject *addLight()
    {
        SceneObject *obj = node(QStringLiteral("Light%1").arg(nodes.size()), ObjLighting);
        page->slotAddLighting(obj);
        return obj;
    }

    int undoCount() const { return page->commandCareTaker()->undoCount(); }

    // Every panel built here hears the reference position as the inspector relays it.
    void relayReference(ObjectPanelBase *panel) { panels.append(panel); }
    void referenceChanged(const QVector3D &ref)
    {
        refPosition = ref;
        for (ObjectPanelBase *panel : qAsConst(panels)) {
            if (panel)
                panel->slotRefPosChanged(ref);
        }
    }

    void wire(SpaceWidget *w)
    {
        MainPage *p = page.get();
        relayReference(w);
        QObject::connect(w, &SpaceWidget::sigRoomAmbientChanged, p, &MainPage::slotRoomAmbientChanged);
        QObject::connect(w, &SpaceWidget::sigRoomSizeChanged, p, &MainPage::slotRoomSizeChanged);
        QObject::connect(w, &SpaceWidget::sigRequestUpdateScene, p, &MainPage::slotRequestUpdateScene);
        QObject::connect(w, &SpaceWidget::sigRefCoordChanged, p, &MainPage::slotRefCoordChanged);
        QObject::connect(w, &SpaceWidget::sigRefPosChanged, w, [this](QVector3D v) { referenceChanged(v); });
        QObject::connect(w, &SpaceWidget::sigSpacePropertyChanged, p, &MainPage::slotSpacePropertyChanged);
        QObject::connect(w, &SpaceWidget::sigSetUndoRoomSize, p, &MainPage::slotSetUndoRoomSize);
        QObject::connect(w, &SpaceWidget::sigMeasureTransformChanged, p, &MainPage::slotMeasureTransformChanged);
        QObject::connect(w, &SpaceWidget::sigAddMeasure, p, &MainPage::slotAddMeasure);
        QObject::connect(w, &SpaceWidget::sigDelMeasure, p, &MainPage::slotDelMeasure);
    }
    void wire(CameraWidget *w)
    {
        MainPage *p = page.get();
        relayReference(w);
        QObject::connect(w, &CameraWidget::sigCameraChanged, p, &MainPage::slotCameraChanged);
        QObject::connect(w, &CameraWidget::sigObjVisibleChanged, p, &MainPage::slotObjVisibleChanged);
        QObject::connect(w, &CameraWidget::sigCameraTransformChanged, p, &MainPage::slotCameraTransformChanged);
        QObject::connect(w, &CameraWidget::sigSetUndoMoveSceneObj, p, &MainPage::slotSetUndoMoveSceneObj);
    }
    void wire(LightingSourceWidget *w)
    {
        MainPage *p = page.get();
        relayReference(w);
        QObject::connect(w, &LightingSourceWidget::sigLightSourceChanged, p, &MainPage::slotLightSourceChanged);
        QObject::connect(w, &LightingSourceWidget::sigObjVisibleChanged, p, &MainPage::slotObjVisibleChanged);
        QObject::connect(w, &LightingSourceWidget::sigLightSourceTransformChanged, p,
                         &MainPage::slotLightSourceTransformChanged);
        QObject::connect(w, &LightingSourceWidget::sigSetUndoMoveSceneObj, p, &MainPage::slotSetUndoMoveSceneObj);
    }

    std::unique_ptr<MainPage> page;
    std::vector<std::unique_ptr<SceneObject>> nodes;
    QList<QPointer<ObjectPanelBase>> panels;
};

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

// Writes the panel's picture into the build tree for a person to look at.
inline void saveShot(QWidget *panel, const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/test-frames");
    QDir().mkpath(dir);
    panel->resize(362, 760);
    QVERIFY(panel->grab().save(dir + QLatin1Char('/') + name));
}

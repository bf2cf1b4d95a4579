#pragma once
// A screen panel wired to a real main page as the inspector's relay will
// wire it: each panel signal to the page slot of the same name. The test
// plays the scene tree (nodes, add slots) and reads the undo history.

#include "projectors/ProjectorModel.h"
#include "../../mainpage/mainpagetypes.h"

#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/Units.h"
#include "mainpage/MainPage.h"
#include "panels/screens/CurvedScreenWidget.h"
#include "panels/screens/CylinderScreenWidget.h"
#include "panels/screens/FlatScreenWidget.h"
#include "panels/screens/RoundcaveWidget.h"
#include "panels/screens/FulldomeWidget.h"
#include "panels/screens/HalfdomeWidget.h"
#include "panels/screens/HorseshoeWidget.h"
#include "panels/screens/LayoutAssistSeams.h"
#include "panels/screens/PartialdomeWidget.h"
#include "project/CommandCareTaker.h"
#include "shapes/ScreenShapeModel.h"
#include "view3d/OrvixScene.h"

#include <QAbstractSlider>
#include <QDoubleSpinBox>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

// Names of the panel signals in the order they came, for order checks.
struct SignalLog {
    QStringList names;
};

// A receiver that notes name in the log (none when log is null).
inline std::function<void()> noted(SignalLog *log, const char *name)
{
    return [log, name] {
        if (log)
            log->names << QString::fromLatin1(name);
    };
}

// The signals only some panels have, one overload per panel, connected to
// the page slots the inspector's relay feeds. The size entry is noted as
// "size", the fit-to-wall entry as "fit".
inline void connectShape(FlatScreenWidget *panel, MainPage *page, SignalLog *log)
{
    QObject::connect(panel, &FlatScreenWidget::sigSetUndoFlatSize, page, &MainPage::slotSetUndoFlatSize);
    QObject::connect(panel, &FlatScreenWidget::sigSetUndoFlatSize, page, noted(log, "size"));
    QObject::connect(panel, &FlatScreenWidget::sigBrightnessActiveChanged, page, &MainPage::slotBrightnessActiveChanged);
    QObject::connect(panel, &FlatScreenWidget::sigDepthAnalysisActiveChanged, page,
                     &MainPage::slotDepthAnalysisActiveChanged);
    QObject::connect(panel, &FlatScreenWidget::sigSetUndoImgOffset, page, &MainPage::slotSetUndoImgOffset);
    QObject::connect(panel, &FlatScreenWidget::sigSetUndoFitToWall, page, &MainPage::slotSetUndoFitToWall);
    QObject::connect(panel, &FlatScreenWidget::sigSetUndoFitToWall, page, noted(log, "fit"));
}

inline void connectShape(CurvedScreenWidget *panel, MainPage *page, SignalLog *log)
{
    QObject::connect(panel, &CurvedScreenWidget::sigSetUndoCurvedSize, page, &MainPage::slotSetUndoCurvedSize);
    QObject::connect(panel, &CurvedScreenWidget::sigSetUndoCurvedSize, page, noted(log, "size"));
    // The inspector relays it as the brightness switch.
    QObject::connect(panel, &CurvedScreenWidget::sigAnalyzeActiveChanged, page, &MainPage::slotBrightnessActiveChanged);
    QObject::connect(panel, &CurvedScreenWidget::sigSetUndoImgOffset, page, &MainPage::slotSetUndoImgOffset);
    QObject::connect(panel, &CurvedScreenWidget::sigSetUndoFitToWall, page, &MainPage::slotSetUndoFitToWall);
    QObject::connect(panel, &CurvedScreenWidget::sigSetUndoFitToWall, page, noted(log, "fit"));
}

// The round cave, cylinder, partial dome and horseshoe: the analysis switch
// (relayed as the brightness switch), the image offset, the lens list and
// the size entry.
template <class Panel>
void connectShapeSignals(Panel *panel, MainPage *page, SignalLog *log, void (Panel::*sizeUndo)(SceneObject *),
                      void (MainPage::*pageSizeUndo)(SceneObject *))
{
    QObject::connect(panel, sizeUndo, page, pageSizeUndo);
    QObject::connect(panel, sizeUndo, page, noted(log, "size"));
    QObject::connect(panel, &Panel::sigAnalyzeActiveChanged, page, &MainPage::slotBrightnessActiveChanged);
    QObject::connect(panel, &Panel::sigSetUndoImgOffset, page, &MainPage::slotSetUndoImgOffset);
    QObject::connect(panel, &Panel::sigPrjListLensMoved, page, &MainPage::slotPrjListLensMoved);
}

inline void connectShape(RoundcaveWidget *panel, MainPage *page, SignalLog *log)
{
    connectShapeSignals(panel, page, log, &RoundcaveWidget::sigSetUndoRoundcaveSize, &MainPage::slotSetUndoRoundcaveSize);
}

inline void connectShape(CylinderScreenWidget *panel, MainPage *page, SignalLog *log)
{
    connectShapeSignals(panel, page, log, &CylinderScreenWidget::sigSetUndoCylinderSize,
                     &MainPage::slotSetUndoCylinderSize);
}

inline void connectShape(PartialdomeWidget *panel, MainPage *page, SignalLog *log)
{
    connectShapeSignals(panel, page, log, &PartialdomeWidget::sigSetUndoPartialdomeSize,
                     &MainPage::slotSetUndoPartialdomeSize);
}

inline void connectShape(HorseshoeWidget *panel, MainPage *page, SignalLog *log)
{
    connectShapeSignals(panel, page, log, &HorseshoeWidget::sigSetUndoHorseshoeSize, &MainPage::slotSetUndoHorseshoeSize);
    QObject::connect(panel, &HorseshoeWidget::sigSetUndoFitToWall, page, &MainPage::slotSetUndoFitToWall);
    QObject::connect(panel, &HorseshoeWidget::sigSetUndoFitToWall, page, noted(log, "fit"));
}

inline void connectShape(FulldomeWidget *panel, MainPage *page, SignalLog *log)
{
    QObject::connect(panel, &FulldomeWidget::sigSetUndoFulldomeSize, page, &MainPage::slotSetUndoFulldomeSize);
    QObject::connect(panel, &FulldomeWidget::sigSetUndoFulldomeSize, page, noted(log, "size"));
    QObject::connect(panel, &FulldomeWidget::sigBrightnessActiveChanged, page, &MainPage::slotBrightnessActiveChanged);
}

inline void connectShape(HalfdomeWidget *panel, MainPage *page, SignalLog *log)
{
    QObject::connect(panel, &HalfdomeWidget::sigSetUndoHalfdomeSize, page, &MainPage::slotSetUndoHalfdomeSize);
    QObject::connect(panel, &HalfdomeWidget::sigSetUndoHalfdomeSize, page, noted(log, "size"));
    QObject::connect(panel, &HalfdomeWidget::sigAnalyzeActiveChanged, page, &MainPage::slotBrightnessActiveChanged);
}

// The signals every screen panel has, then the panel's own (connectShape).
template <class Panel>
void connectToPage(Panel *panel, MainPage *page, SignalLog *log = nullptr)
{
    using B = ScreenPanelBase;
    QObject::connect(panel, &B::sigScreenTransformChanged, page, &MainPage::slotScreenTransformChanged);
    QObject::connect(panel, &B::sigScreenSizeChanged, page, &MainPage::slotScreenSizeChanged);
    QObject::connect(panel, &B::sigRequestUpdateScene, page, &MainPage::slotRequestUpdateScene);
    QObject::connect(panel, &B::sigStartAutoArrange, page, &MainPage::slotStartAutoArrange);
    QObject::connect(panel, &B::sigScreenEdgeBlendChanged, page, &MainPage::slotScreenEdgeBlendChanged);
    QObject::connect(panel, &B::sigLoadGroupTexture, page, &MainPage::slotLoadGroupTexture);
    QObject::connect(panel, &B::sigScreenGainChanged, page, &MainPage::slotScreenGainChanged);
    QObject::connect(panel, &B::sigPrjPosEditChanged, page, &MainPage::slotPrjPosEditChanged);
    QObject::connect(panel, &B::sigUpdateEdgeBlendTextureBound, page, &MainPage::slotUpdateEdgeBlendTextureBound);
    QObject::connect(panel, &B::sigAnalyzeGraphTypeChanged, page, &MainPage::slotAnalyzeGraphTypeChanged);
    QObject::connect(panel, &B::sigCollisionFreeAuto, page, &MainPage::slotCollisionFreeAuto);
    QObject::connect(panel, &B::sigLayoutPrjToScreen, page, &MainPage::slotLayoutPrjToScreen);
    QObject::connect(panel, &B::sigPrjLensEditChanged, page, &MainPage::slotPrjLensEditChanged);
    QObject::connect(panel, &B::sigSetUndoMoveSceneObj, page, &MainPage::slotSetUndoMoveSceneObj);
    QObject::connect(panel, &B::sigSetUndoMoveSceneObj, page, noted(log, "move"));
    QObject::connect(panel, &B::sigSetUndoOpacity, page, &MainPage::slotSetUndoOpacity);
    QObject::connect(panel, &B::sigSetUndoEdgeBlend, page, &MainPage::slotSetUndoEdgeBlend);
    QObject::connect(panel, &B::sigSetUndoStandH, page, &MainPage::slotSetUndoStandH);
    QObject::connect(panel, &B::sigSetUndoLockPjn, page, &MainPage::slotSetUndoLockPjn);
    QObject::connect(panel, &B::sigSetUndoScreenColor, page, &MainPage::slotSetUndoScreenColor);
    QObject::connect(panel, &B::sigResetCommandCareTaker, page, &MainPage::slotResetCommandCareTaker);
    QObject::connect(panel, &B::sigLoadScreenTexture, page, &MainPage::slotLoadScreenTexture);
    QObject::connect(panel, &B::sigDelScreenTexture, page, &MainPage::slotDelScreenTexture);
    connectShape(panel, page, log);
}

// The page slot that adds a screen of each kind, as the tree's add signal
// reaches it.
struct ScreenKindRow {
    int kind;
    void (MainPage::*add)(SceneObject *);
};
inline const ScreenKindRow *screenKindRow(int kind)
{
    static const ScreenKindRow rows[] = {
        {ObjFlat, &MainPage::slotAddFlatScreen},        {ObjCurved, &MainPage::slotAddCurvedScreen},
        {ObjFulldome, &MainPage::slotAddFulldome},      {ObjHalfdome, &MainPage::slotAddHalfdome},
        {ObjPartialdome, &MainPage::slotAddPartialdome}, {ObjHorseshoe, &MainPage::slotAddHorseshoe},
        {ObjCylinder, &MainPage::slotAddCylinder},      {ObjRoundcave, &MainPage::slotAddRoundcave},
    };
    for (const ScreenKindRow &row : rows) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

class PanelFixture
{
public:
    PanelFixture() : page(new MainPage)
    {
        registerMainPageTypes();
        screens = node(QStringLiteral("MyScreen"), ObjScreenGroup, nullptr);
    }
    ~PanelFixture()
    {
        page->resetCommandCareTaker();
        page->scene()->clearSelectionSlots();
        probeProjectors.clear();
        modelRegistry.clearAll();
        currentSpace = nullptr;
        currentObject = nullptr;
        nodes.clear();
        page.reset();
    }

    SceneObject *node(const QString &name, int type, SceneObject *parent)
    {
        nodes.emplace_back(new SceneObject(name, type));
        if (parent)
            parent->addChild(nodes.back().get());
        return nodes.back().get();
    }

    // A screen as the tree adds one: the node, then the page's add slot.
    template <class Model = ScreenShapeModel>
    Model *addScreen(int type)
    {
        const ScreenKindRow *row = screenKindRow(type);
        if (!row)
            return nullptr;
        SceneObject *obj = node(QStringLiteral("Screen%1").arg(nodes.size()), type, screens);
        (page.get()->*row->add)(obj);
        return dynamic_cast<Model *>(obj->model);
    }

    int undoCount() const { return page->commandCareTaker()->undoCount(); }

    std::unique_ptr<MainPage> page;
    std::vector<std::unique_ptr<SceneObject>> nodes;
    SceneObject *screens = nullptr;
};

// The projector selection dialog answers with model and no lens until
// setLayoutProjectorChooser(nullptr) gives the real dialog back.
inline void answerLayoutProjector(const QString &model)
{
    setLayoutProjectorChooser([model](ScreenShapeModel *, QString *name, QString *lens) {
        *name = model;
        lens->clear();
        return true;
    });
}

// What the user does to a pair.
inline void dragSlider(QAbstractSlider *slider, const QList<int> &positions)
{
    slider->setSliderDown(true);
    for (int p : positions)
        slider->setSliderPosition(p);
    slider->setSliderDown(false);
}

inline void typeInto(QDoubleSpinBox *spin, const QString &text)
{
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Enter);
}

// What each panel test starts from: an 8 x 4.5 x 10 m room in metres, no
// reference offset, point decimals, a fresh page and a fresh panel wired
// to it (connectToPage: the shared signals and the panel's connectShape).
// showScreen adds a screen of the panel's type and shows it. A new panel's
// test derives from PanelBench<Panel, Model, Kind> and adds a connectShape
// overload above.
template <class Panel, class Model, int ScreenType>
class PanelBench
{
protected:
    std::unique_ptr<PanelFixture> mFix;
    std::unique_ptr<Panel> mPanel;
    SignalLog mLog;
    Model *mScreen = nullptr;

    auto *ui() const { return mPanel->form(); }

    void setUpPanel()
    {
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomHeight = 4.5f;
        globalSettings.roomDepth = 10.0f;
        resetEnvironment();
        mFix.reset(new PanelFixture);
        mPanel.reset(new Panel);
        mLog.names.clear();
        connectToPage(mPanel.get(), mFix->page.get(), &mLog);
    }

    void tearDownPanel()
    {
        mPanel.reset();
        mFix.reset();
        resetEnvironment();
    }

    // The shown screen unlocked, out of the room centre, at position; the
    // panel shows it again and the log starts empty.
    void showFreeAt(const QVector3D &position)
    {
        mScreen->positionLocked = false;
        mScreen->mInRoomCenter = false;
        mScreen->position = position;
        showModelAgain();
    }

    // The model was changed behind the panel: it shows it anew, the log empty.
    void showModelAgain()
    {
        mPanel->setRanges();
        mPanel->refreshFromModel();
        mLog.names.clear();
    }

    Model *showScreen()
    {
        mScreen = mFix->addScreen<Model>(ScreenType);
        if (mScreen)
            mPanel->setSceneObject(mScreen->owner);
        return mScreen;
    }

    // A new screen comes locked; this one is shown with its lock off.
    Model *showUnlockedScreen()
    {
        if (showScreen()) {
            mScreen->positionLocked = false;
            mPanel->refreshFromModel();
        }
        return mScreen;
    }

    // From here on the log also notes the change signals beside the
    // entries: "transform" and "resized".
    void logChanges()
    {
        SignalLog *log = &mLog;
        QObject::connect(mPanel.get(), &ScreenPanelBase::sigScreenTransformChanged, mPanel.get(),
                         [log] { log->names << QStringLiteral("transform"); });
        QObject::connect(mPanel.get(), &ScreenPanelBase::sigScreenSizeChanged, mPanel.get(),
                         [log] { log->names << QStringLiteral("resized"); });
        mLog.names.clear();
    }

private:
    static void resetEnvironment()
    {
        lengthUnit = UnitMetre;
        refPosition = QVector3D();
        decimalPointComma = false;
    }
};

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
#include "panels/screens/FlatScreenWidget.h"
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

// The signals only one panel has.
inline void connectShape(FlatScreenWidget *panel, MainPage *page, const std::function<void()> &size)
{
    QObject::connect(panel, &FlatScreenWidget::sigSetUndoFlatSize, page, &MainPage::slotSetUndoFlatSize);
    QObject::connect(panel, &FlatScreenWidget::sigSetUndoFlatSize, page, size);
    QObject::connect(panel, &FlatScreenWidget::sigBrightnessActiveChanged, page, &MainPage::slotBrightnessActiveChanged);
    QObject::connect(panel, &FlatScreenWidget::sigDepthAnalysisActiveChanged, page,
                     &MainPage::slotDepthAnalysisActiveChanged);
}

inline void connectShape(CurvedScreenWidget *panel, MainPage *page, const std::function<void()> &size)
{
    QObject::connect(panel, &CurvedScreenWidget::sigSetUndoCurvedSize, page, &MainPage::slotSetUndoCurvedSize);
    QObject::connect(panel, &CurvedScreenWidget::sigSetUndoCurvedSize, page, size);
    // The inspector relays it as the brightness switch.
    QObject::connect(panel, &CurvedScreenWidget::sigAnalyzeActiveChanged, page, &MainPage::slotBrightnessActiveChanged);
}

template <class Panel>
void connectToPage(Panel *panel, MainPage *page, SignalLog *log = nullptr)
{
    auto note = [log](const char *name) {
        return [log, name] {
            if (log)
                log->names << QString::fromLatin1(name);
        };
    };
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
    QObject::connect(panel, &B::sigSetUndoMoveSceneObj, page, note("move"));
    QObject::connect(panel, &B::sigSetUndoOpacity, page, &MainPage::slotSetUndoOpacity);
    QObject::connect(panel, &B::sigSetUndoEdgeBlend, page, &MainPage::slotSetUndoEdgeBlend);
    QObject::connect(panel, &B::sigSetUndoStandH, page, &MainPage::slotSetUndoStandH);
    QObject::connect(panel, &B::sigSetUndoLockPjn, page, &MainPage::slotSetUndoLockPjn);
    QObject::connect(panel, &B::sigSetUndoScreenColor, page, &MainPage::slotSetUndoScreenColor);
    QObject::connect(panel, &B::sigResetCommandCareTaker, page, &MainPage::slotResetCommandCareTaker);
    QObject::connect(panel, &B::sigLoadScreenTexture, page, &MainPage::slotLoadScreenTexture);
    QObject::connect(panel, &B::sigDelScreenTexture, page, &MainPage::slotDelScreenTexture);
    QObject::connect(panel, &Panel::sigSetUndoImgOffset, page, &MainPage::slotSetUndoImgOffset);
    QObject::connect(panel, &Panel::sigSetUndoFitToWall, page, &MainPage::slotSetUndoFitToWall);
    QObject::connect(panel, &Panel::sigSetUndoFitToWall, page, note("fit"));
    connectShape(panel, page, note("size"));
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
    template <class Model>
    Model *addScreen(int type)
    {
        SceneObject *obj = node(QStringLiteral("Screen%1").arg(nodes.size()), type, screens);
        if (type == ObjFlat)
            page->slotAddFlatScreen(obj);
        else
            page->slotAddCurvedScreen(obj);
        return dynamic_cast<Model *>(obj->model);
    }

    int undoCount() const { return page->commandCareTaker()->undoCount(); }

    std::unique_ptr<MainPage> page;
    std::vector<std::unique_ptr<SceneObject>> nodes;
    SceneObject *screens = nullptr;
};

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
// to it. showScreen adds a screen of the panel's type and shows it.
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

    Model *showScreen()
    {
        mScreen = mFix->addScreen<Model>(ScreenType);
        if (mScreen)
            mPanel->setSceneObject(mScreen->owner);
        return mScreen;
    }

private:
    static void resetEnvironment()
    {
        lengthUnit = UnitMetre;
        refPosition = QVector3D();
        decimalPointComma = false;
    }
};

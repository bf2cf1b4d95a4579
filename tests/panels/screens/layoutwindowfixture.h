#pragma once
// Layouts in the real window: a screen added from the scene tree with its
// layout section open, the room sized in its panel, a rule's model picked,
// a layout waited for and the messages it left read.

#include "../../app/mainwindowfixture.h"
#include "panelfixture.h"

#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "panels/objects/SpaceWidget.h"
#include "panels/screens/ScreenPanelBase.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

class LayoutWindowCase : public MainWindowCase
{
protected:
    MainPage *page() const { return mWindow->mainPage(); }
    InspectorWidget *inspector() const { return mWindow->inspectorWidget(); }

    // A screen added from the tree (its action's name), chosen, its panel
    // shown with the layout section open; null when any of it failed.
    ScreenPanelBase *addScreen(const QString &action, ScreenShapeModel **screenOut)
    {
        *screenOut = nullptr;
        const int before = modelRegistry.screens.size();
        mWindow->sceneWidget()->slotSelectSceneObjByView(screensGroup());
        auto *add = mWindow->sceneWidget()->findChild<QAction *>(action);
        if (!add)
            return nullptr;
        add->trigger();
        if (modelRegistry.screens.size() != before + 1)
            return nullptr;
        ScreenShapeModel *screen = modelRegistry.screens.models.last();
        select(screensGroup());
        select(screen->owner);
        ScreenPanelBase *panel = inspector()->screenPanel(screen->mShapeType);
        if (!panel || !panel->isVisible())
            return nullptr;
        panel->findChild<QToolButton *>(QStringLiteral("toolButton_Layout"))->setChecked(true);
        *screenOut = screen;
        return panel;
    }

    // The layout installation chosen in the panel (0 desk, 1 ceiling), not
    // left as shown: a dome shows Desktop while its rows' record still says
    // Ceiling until the choice is made.
    static bool chooseInstallation(ScreenPanelBase *panel, const ScreenShapeModel *screen, int installation)
    {
        auto *combo = panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"));
        if (!combo)
            return false;
        combo->setCurrentIndex(1 - installation);
        combo->setCurrentIndex(installation);
        return screen->mLayoutInstallation == installation;
    }

    // Collisions resolved (the user's default) or left alone.
    static bool keepBodiesApart(ScreenPanelBase *panel, const ScreenShapeModel *screen, bool apart)
    {
        auto *box = panel->findChild<QCheckBox *>(QStringLiteral("checkBox_CollisionFree"));
        if (!box)
            return false;
        box->setChecked(apart);
        return screen->mCollisionFree == apart;
    }

    // The room's width, height and depth typed into its panel.
    bool sizeRoom(const QVector3D &size)
    {
        select(child(QStringLiteral("Space")));
        SpaceWidget *room = inspector()->spaceWidget();
        const char *fields[3] = {"spinBox_Width", "spinBox_Height", "spinBox_Depth"};
        for (int axis = 0; axis < 3; ++axis) {
            auto *spin = room->findChild<QDoubleSpinBox *>(QLatin1String(fields[axis]));
            if (!spin)
                return false;
            spin->setValue(double(size[axis]));
        }
        return qFuzzyCompare(globalSettings.roomWidth, size.x()) && qFuzzyCompare(globalSettings.roomHeight, size.y())
               && qFuzzyCompare(globalSettings.roomDepth, size.z());
    }

    // The layout ended: it finished, or a message came instead.
    bool layoutEnded(const QSignalSpy &finished) const
    {
        const bool ended =
            QTest::qWaitFor([&] { return finished.count() >= 1 || !mDialogs.messages.isEmpty(); }, 60000);
        // what the settled layout reports comes once its frame is done
        QTest::qWait(100);
        return ended;
    }

    // The messages but the report of bodies outside the room: a layout that
    // finished and tells where its projectors stand was not refused.
    QStringList refusals() const
    {
        QStringList out;
        for (const QString &message : mDialogs.messages) {
            if (!message.startsWith(QLatin1String("These projectors of")))
                out << message;
        }
        return out;
    }

    // The rule's button, then its model as the user picks it; false with
    // the refusal when the layout did not finish.
    bool layOutByRule(ScreenPanelBase *panel, bool byDistance, QString *why)
    {
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        const QString rule = byDistance ? QStringLiteral("Distance") : QStringLiteral("Quantity");
        panel->findChild<QPushButton *>("pushButton_By" + rule)->click();
        panel->findChild<QPushButton *>("pushButton_" + rule + "SelPrjModel")->click();
        const bool ended = layoutEnded(finished);
        *why = ended ? refusals().join('\n') : QStringLiteral("no layout in 60 s");
        return ended && finished.count() >= 1 && why->isEmpty();
    }
};

#pragma once
// The real main window laid out from a screen panel's Layout Assist section,
// as a user does it: the shape added from the scene tree, its panel's edits,
// the installation chosen, the rule's model chosen (which starts the layout)
// and the wait for its end or its refusal.

#include "../../app/mainwindowfixture.h"
#include "../../common/glpagefixture.h"
#include "panelfixture.h"

#include "core/ModelRegistry.h"
#include "mainpage/MainPage.h"
#include "panels/screens/ScreenPanelBase.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <cmath>

// A shape a table lays out: the action that adds it and the edits made in
// its panel before the layout (a spin box's or a line edit's value; a check
// box is ticked when the value is not 0).
struct ShapeCase {
    const char *name;
    const char *action;
    QVector<QPair<const char *, double>> edits;
};

// A test class derives from QObject first and from this second.
class LayoutWindowCase : protected MainWindowCase
{
protected:
    MainPage *page() const { return mWindow->mainPage(); }
    InspectorWidget *inspector() const { return mWindow->inspectorWidget(); }

    // Adds the shape from the scene tree, makes its panel's edits and shows
    // its layout section with the installation chosen.
    ScreenShapeModel *addShape(const ShapeCase &shape, bool ceiling, ScreenPanelBase **panelOut)
    {
        mWindow->sceneWidget()->slotSelectSceneObjByView(screensGroup());
        mWindow->sceneWidget()->findChild<QAction *>(shape.action)->trigger();
        ScreenShapeModel *screen = modelRegistry.screens.models.last();
        if (!screen)
            return nullptr;
        select(screensGroup());
        select(screen->owner);
        ScreenPanelBase *panel = inspector()->screenPanel(screen->mShapeType);
        if (!panel || !panel->isVisible())
            return nullptr;
        panel->findChild<QToolButton *>(QStringLiteral("toolButton_Layout"))->setChecked(true);
        for (const auto &edit : shape.edits) {
            if (auto *box = panel->findChild<QCheckBox *>(edit.first)) {
                if (box->isChecked() != (edit.second != 0.0))
                    box->click();
                if (box->isChecked() != (edit.second != 0.0))
                    return nullptr;
            } else if (auto *line = panel->findChild<QLineEdit *>(edit.first)) {
                line->setText(QString::number(edit.second));
                emit line->editingFinished();
            } else if (auto *spin = panel->findChild<QDoubleSpinBox *>(edit.first)) {
                spin->setValue(edit.second);
                if (std::fabs(spin->value() - edit.second) > 1e-6)
                    return nullptr;
            } else {
                return nullptr;
            }
        }
        auto *installation = panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"));
        if (!installation)
            return nullptr;
        // Chosen, not left as shown: a dome shows Desktop while its rows'
        // record still says Ceiling until the choice is made.
        installation->setCurrentIndex(ceiling ? 0 : 1);
        installation->setCurrentIndex(ceiling ? 1 : 0);
        *panelOut = panel;
        return screen->mLayoutInstallation == (ceiling ? 1 : 0) ? screen : nullptr;
    }

    // Lays the screen out by its panel's rule with the chosen model; false
    // with the refusal when it did not finish.
    bool layOut(ScreenPanelBase *panel, bool byDistance, QString *refused)
    {
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        const QString rule = byDistance ? QStringLiteral("Distance") : QStringLiteral("Quantity");
        panel->findChild<QPushButton *>("pushButton_By" + rule)->click();
        panel->findChild<QPushButton *>("pushButton_" + rule + "SelPrjModel")->click();
        return layoutFinished(finished, refused);
    }
    // The same with a projector count given under the rule by distance.
    bool giveCount(ScreenPanelBase *panel, int count, QString *refused)
    {
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        panel->findChild<QSpinBox *>(QStringLiteral("spinBox_DistanceProjectors"))->setValue(count);
        return layoutFinished(finished, refused);
    }
    bool layoutFinished(QSignalSpy &finished, QString *refused)
    {
        const bool ended =
            QTest::qWaitFor([&] { return finished.count() >= 1 || !mDialogs.messages.isEmpty(); }, 60000);
        QTest::qWait(200);
        // Bodies a finished layout stands outside the room are reported to
        // the user; the layout itself was not refused.
        QStringList refusals;
        for (const QString &message : qAsConst(mDialogs.messages)) {
            if (!message.startsWith(QLatin1String("These projectors of")))
                refusals << message;
        }
        *refused = ended ? refusals.join(' ') : QStringLiteral("no layout in 60 s");
        return refused->isEmpty() && finished.count() >= 1;
    }

    // An analysed frame: the projectors' image centres and edges measured.
    void measureImages()
    {
        page()->scene()->mArrangementFrame = true;
        glpage::drawFrames(page(), 1, true, QStringLiteral("measure"));
    }
};

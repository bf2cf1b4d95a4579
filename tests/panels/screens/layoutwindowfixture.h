#pragma once
// The real main window laid out from a screen panel's Layout Assist section,
// as a user does it: the shape added from the scene tree, its panel's edits,
// the installation chosen, the rule's model chosen (which starts the layout)
// and the wait for its end or its refusal.

#include "../../app/mainwindowfixture.h"
#include "../../common/glpagefixture.h"
#include "panelfixture.h"

#include "app/StartUp.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "panels/objects/SpaceWidget.h"
#include "panels/screens/ScreenPanelBase.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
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

// Where a layout's projectors stand in the screen's frame, and how they
// turn.
struct ProjectorPlaces {
    QList<QVector3D> places;
    QList<QVector3D> turns;

    static ProjectorPlaces of(const ScreenShapeModel &screen)
    {
        ProjectorPlaces out;
        const QMatrix4x4 toScreen = screen.mTransform.inverted();
        for (const ProjectorModel *prj : screen.mLayoutPrjs) {
            out.places << toScreen.map(prj->position);
            out.turns << prj->rotation;
        }
        return out;
    }
    // A line for each: its place, pitch and yaw.
    QString describe() const
    {
        QString out;
        for (int i = 0; i < places.size(); ++i) {
            out += QStringLiteral("  (%1 %2 %3) pitch %4 yaw %5\n")
                       .arg(double(places.at(i).x()), 0, 'f', 3)
                       .arg(double(places.at(i).y()), 0, 'f', 3)
                       .arg(double(places.at(i).z()), 0, 'f', 3)
                       .arg(double(turns.at(i).x()), 0, 'f', 2)
                       .arg(double(turns.at(i).y()), 0, 'f', 2);
        }
        return out;
    }
};

// What a layout left: its projectors' places and turns, and the numbers
// its panel shows.
struct LayoutShot {
    ProjectorPlaces laid;
    QStringList numbers;
    QString describe() const { return numbers.join(' ') + QLatin1Char('\n') + laid.describe(); }
    // The same count, places within a centimetre, the same panel.
    bool sameAs(const LayoutShot &other) const
    {
        if (numbers != other.numbers || laid.places.size() != other.laid.places.size())
            return false;
        for (int i = 0; i < laid.places.size(); ++i) {
            if (laid.places.at(i).distanceToPoint(other.laid.places.at(i)) >= 0.01f
                || (laid.turns.at(i) - other.laid.turns.at(i)).length() >= 0.1f)
                return false;
        }
        return true;
    }
};

// A test class derives from QObject first and from this second.
class LayoutWindowCase : protected MainWindowCase
{
protected:
    MainPage *page() const { return mWindow->mainPage(); }
    InspectorWidget *inspector() const { return mWindow->inspectorWidget(); }

    // The counts the status bar's overlap note gives for the screen: body
    // pairs and images shaded by a body; 0 without a note, -1 for a note
    // of another screen. Bodies outside the room may follow.
    // The status bar's overlap note, empty while it is hidden.
    QString noteText() const
    {
        const QLabel *note = mWindow->overlapLabel();
        return note && !note->isHidden() ? note->text() : QString();
    }
    QPair<int, int> noteCounts(const ScreenShapeModel &screen) const
    {
        const QString text = noteText();
        if (text.isEmpty())
            return {0, 0};
        const QRegularExpression both(QStringLiteral("^Projector overlaps left on (.*?): (\\d+), images shaded by a "
                                                     "projector: (\\d+)(, projectors outside the room: \\d+)?$"));
        const QRegularExpression pairs(
            QStringLiteral("^Projector overlaps left on (.*?): (\\d+)(, projectors outside the room: \\d+)?$"));
        QRegularExpressionMatch m = both.match(text);
        if (m.hasMatch() && m.captured(1) == screen.owner->name)
            return {m.captured(2).toInt(), m.captured(3).toInt()};
        m = pairs.match(text);
        if (m.hasMatch() && m.captured(1) == screen.owner->name)
            return {m.captured(2).toInt(), 0};
        return {-1, -1};
    }

    // Adds the shape from the scene tree, makes its panel's edits and shows
    // its layout section with the installation chosen.
    ScreenShapeModel *addShape(const ShapeCase &shape, bool ceiling, ScreenPanelBase **panelOut)
    {
        mWindow->sceneWidget()->slotSelectSceneObjByView(screensGroup());
        mWindow->sceneWidget()->findChild<QAction *>(shape.action)->trigger();
        ScreenShapeModel *screen = modelRegistry.screens.models.last();
        if (!screen)
            return nullptr;
        ScreenPanelBase *panel = layoutPanelOf(screen);
        if (!panel)
            return nullptr;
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
        // Chosen, not left as shown, as a designer who picks it does.
        installation->setCurrentIndex(ceiling ? 0 : 1);
        installation->setCurrentIndex(ceiling ? 1 : 0);
        *panelOut = panel;
        return screen->mLayoutInstallation == (ceiling ? 1 : 0) ? screen : nullptr;
    }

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
        ScreenPanelBase *panel = layoutPanelOf(screen);
        if (!panel)
            return nullptr;
        *screenOut = screen;
        return panel;
    }

    // The layout installation chosen in the panel (0 desk, 1 ceiling), not
    // left as shown.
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
        // What the settled layout reports (the readouts follow the throws
        // its frame measures) comes once the deferred scene update has
        // drawn its analysed frame; on a loaded machine that takes longer
        // than the update's own delay.
        MainPage *window = page();
        const bool settled = QTest::qWaitFor(
            [window] {
                return !window->deferredUpdateTimer()->isActive() && !window->readoutTimer()->isActive()
                       && !window->scene()->mAnalysisRequested;
            },
            30000);
        if (!settled)
            qWarning("layout: the view did not settle within 30 s");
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
        const bool ended = layoutEnded(finished);
        *refused = ended ? refusals().join(' ') : QStringLiteral("no layout in 60 s");
        return refused->isEmpty() && finished.count() >= 1;
    }

    // An analysed frame: the projectors' image centres and edges measured.
    void measureImages()
    {
        page()->scene()->mArrangementFrame = true;
        glpage::drawFrames(page(), 1, true, QStringLiteral("measure"));
    }

    // The screen chosen in the tree, its panel shown with the layout
    // section open; null when the panel did not show.
    ScreenPanelBase *layoutPanelOf(ScreenShapeModel *screen)
    {
        select(screensGroup());
        select(screen->owner);
        ScreenPanelBase *panel = inspector()->screenPanel(screen->mShapeType);
        if (!panel || !panel->isVisible())
            return nullptr;
        panel->findChild<QToolButton *>(QStringLiteral("toolButton_Layout"))->setChecked(true);
        return panel;
    }

    // The window a layout test starts from: the page's types registered,
    // the centre block off, and the screens it opened with noted, so that
    // the ones a row adds can go. Given a model, the projector chooser
    // answers with it.
    bool openLayoutWindow(const QString &model = QString())
    {
        // The size the program opens at on a screen up to 1000 pixels high:
        // the tables lay out hundreds of times, and each frame the view
        // draws costs in proportion to its pixels on a software rasteriser.
        if (!startWindow([](MainWindow *window) { window->resize(initialWindowSize(1000)); }))
            return false;
        registerMainPageTypes();
        if (!switchOffCentreBlock())
            return false;
        if (!model.isEmpty())
            answerLayoutProjector(model);
        mScreensBefore = modelRegistry.screens.models;
        return true;
    }

    // The real model chooser given back with the window closed.
    void closeLayoutWindow()
    {
        setLayoutProjectorChooser(nullptr);
        closeWindow();
    }

    // Each screen added since the window opened chosen, as a user chooses
    // what to delete: a refused layout leaves its reference projector
    // chosen, and the view's move handles would keep pointing at it once
    // it is gone.
    void chooseAddedScreens()
    {
        for (ScreenShapeModel *screen : modelRegistry.screens.models) {
            if (!mScreensBefore.contains(screen))
                select(screen->owner);
        }
    }

    // The screens added since the window opened dropped; returns the
    // projectors left behind (none when each went with its screen).
    int dropAddedScreens()
    {
        dropScreensAddedSince(mScreensBefore);
        return modelRegistry.projectors.size();
    }

    QList<ScreenShapeModel *> mScreensBefore;
    // What a layout left and what its panel shows.
    static LayoutShot shoot(const ScreenShapeModel *screen, ScreenPanelBase *panel)
    {
        LayoutShot shot;
        shot.laid = ProjectorPlaces::of(*screen);
        for (const char *name : {"spinBox_LayoutDistance", "spinBox_StandHeight", "spinBox_ScreenBlendHori"})
            shot.numbers << QString::number(panel->findChild<QDoubleSpinBox *>(QLatin1String(name))->value());
        for (const char *name : {"spinBox_DistanceProjectors", "spinBox_DistanceRows", "spinBox_QuantityProjectorCount",
                                 "spinBox_QuantityRows"})
            shot.numbers << QString::number(panel->findChild<QSpinBox *>(QLatin1String(name))->value());
        shot.numbers << QString::number(
            panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"))->currentIndex());
        for (const char *name : {"lineEdit_DistancePrjModel", "lineEdit_QuantityModel",
                                 "lineEdit_DistanceCurLuminance", "lineEdit_QuantityCurLuminance",
                                 "lineEdit_QuantityImageSize"})
            shot.numbers << panel->findChild<QLineEdit *>(QLatin1String(name))->text();
        return shot;
    }

    // The numbers a layout is planned with, set before its model is picked.
    static bool presetNumbers(ScreenPanelBase *panel, ScreenShapeModel *screen, float distance, float stand,
                              int installation, float blend)
    {
        panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance"))->setValue(double(distance));
        panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_StandHeight"))->setValue(double(stand));
        panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_ScreenBlendHori"))->setValue(double(blend));
        return chooseInstallation(panel, screen, installation) && keepBodiesApart(panel, screen, true)
               && qFuzzyCompare(screen->mStandHeight, stand) && qFuzzyCompare(screen->mBlendH, blend);
    }

    // The screen fitted to a small room, as its panel offers.
    bool fitToRoom(ScreenPanelBase *panel, ScreenShapeModel *screen)
    {
        auto *fit = panel->findChild<QPushButton *>(QStringLiteral("pushButton_Fit"));
        if (!fit)
            return false;
        fit->click();
        // the shape is built anew for the frame
        glpage::drawFrames(page(), 1, false, QStringLiteral("fitted"));
        return insideRoom(*screen);
    }

    // Every drawn vertex inside the room (the back face a few centimetres
    // behind).
    static bool insideRoom(const ScreenShapeModel &screen)
    {
        constexpr float kWall = 0.05f;
        if (!currentSpace)
            return false;
        const BoundingBox &r = currentSpace->bounds;
        for (const GLVertex &v : screen.mVertices) {
            const QVector3D p = screen.mTransform.map(QVector3D(v.position[0], v.position[1], v.position[2]));
            if (p.x() < r.minX - kWall || p.x() > r.maxX + kWall || p.y() < r.minY - kWall || p.y() > r.maxY + kWall
                || p.z() < r.minZ - kWall || p.z() > r.maxZ + kWall)
                return false;
        }
        return !screen.mVertices.isEmpty();
    }

};

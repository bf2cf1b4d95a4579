#include "testregistry.h"
#include "mainwindowfixture.h"
#include "../mainpage/mainpagetypes.h"

#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/ModelRegistry.h"
#include "core/SpaceModel.h"
#include "projectors/ProjectorModel.h"
#include "tree/SceneWidget.h"
#include "view3d/OrvixScene.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>

// What a finished layout tells the user in the real window: projectors
// standing outside the room in one message, overlaps left in the status bar.
class TestMainWindowLayoutReport : public QObject, protected MainWindowCase
{
    Q_OBJECT

    MainPage *page() const { return mWindow->mainPage(); }
    SceneWidget *tree() const { return mWindow->sceneWidget(); }

    // A widget of the panel the inspector shows.
    template <class W>
    W *panelWidget(const QString &name) const
    {
        auto *pages = mWindow->inspectorWidget()->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        return pages->currentWidget()->template findChild<W *>(name);
    }

    ScreenShapeModel *addScreenInTree(const char *action)
    {
        const int before = modelRegistry.screens.size();
        tree()->slotSelectSceneObjByView(screensGroup());
        tree()->findChild<QAction *>(QLatin1String(action))->trigger();
        return modelRegistry.screens.size() == before + 1 ? modelRegistry.screens.models.last() : nullptr;
    }

    // The body's corners in the room, as the body stands now.
    static bool bodyInRoom(const ProjectorModel *prj)
    {
        const BoundingBox &room = currentSpace->bounds;
        const BoundingBox &b = prj->mBodyBounds;
        for (int i = 0; i < 8; ++i) {
            const QVector3D local(i & 1 ? b.maxX : b.minX, i & 2 ? b.maxY : b.minY, i & 4 ? b.maxZ : b.minZ);
            const QVector3D p = prj->mFrameMatrix.map(local);
            if (p.x() < room.minX - 1e-3f || p.x() > room.maxX + 1e-3f || p.y() < room.minY - 1e-3f
                || p.y() > room.maxY + 1e-3f || p.z() < room.minZ - 1e-3f || p.z() > room.maxZ + 1e-3f)
                return false;
        }
        return true;
    }

    // Whether the body stands in the room once its distance to the ring is
    // `by` metres shorter (the ring lays projectors out on level lines);
    // the projector is put back afterwards.
    static bool inRoomWhenNearer(ProjectorModel *prj, float by)
    {
        const QVector3D at = prj->position;
        QVector3D dir;
        prj->getLightFrame(&dir, nullptr, nullptr);
        prj->position = at + by * QVector3D(dir.x(), 0.0f, dir.z()).normalized();
        prj->updateModelMatrix();
        const bool inside = bodyInRoom(prj);
        prj->position = at;
        prj->updateModelMatrix();
        return inside;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        registerMainPageTypes();
        QVERIFY(switchOffCentreBlock());
    }

    void init() { mDialogs.clear(); }

    void cleanupTestCase() { closeWindow(); }

    // A ring 6 m wide (radius 2 of 3 m) and 8 m deep in the 8 m wide room,
    // arranged at the ring's default distance of 7 m: the projectors that
    // light its sides stand past the side walls. The layout completes, nothing is
    // pulled into the room, and one message names them with the shrink
    // that brings each inside.
    void cylinderPastTheWallsIsReported()
    {
        QCOMPARE(currentSpace->width, 8.0f);
        ScreenShapeModel *screen = addScreenInTree("actionAddCylinder");
        QVERIFY(screen);
        select(screen->owner);
        auto *radius = panelWidget<QDoubleSpinBox>(QStringLiteral("spinBox_Radius2"));
        QVERIFY(radius);
        radius->setValue(3.0);
        QCOMPARE(screen->mRadius1, 4.0f);
        QCOMPARE(screen->mRadius2, 3.0f);
        QCOMPARE(screen->mLayoutDistance, 7.0f);
        tree()->slotAddProjectors(screen->owner, QStringLiteral("QZ-N5200U"), QString(), 1);
        QCOMPARE(screen->mLayoutPrjs.size(), 1);
        select(screen->owner);

        // the panel's Start under the rule by distance, the count decided by the arrangement
        panelWidget<QAbstractButton>(QStringLiteral("pushButton_ByDistance"))->click();
        QCOMPARE(int(screen->mLayoutRule), 2);
        screen->mLayoutAssisted = true;
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        panelWidget<QAbstractButton>(QStringLiteral("pushButton_StartLayoutAssist"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(mDialogs.messages.size(), 1, 5000);
        const QString text = mDialogs.messages.first();
        const QList<ProjectorModel *> prjs = screen->mLayoutPrjs;
        QVERIFY(prjs.size() > 1);
        QCOMPARE(prjs.size(), screen->mNeededPrjCount);
        QVERIFY(!progressOpen());

        // exactly the projectors standing outside are named, each with its shrink
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("These projectors of %1 stand outside the room:").arg(screen->owner->name));
        const QRegularExpression line(QStringLiteral("^(.+): the distance would have to shrink by ([0-9.]+) m$"));
        QStringList named;
        float most = 0.0f;
        for (ProjectorModel *prj : prjs) {
            const bool outside = !bodyInRoom(prj);
            const QString prefix = prj->getName() + QStringLiteral(": ");
            auto it = std::find_if(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(prefix); });
            QCOMPARE(it != lines.end(), outside);
            if (!outside)
                continue;
            const QRegularExpressionMatch m = line.match(*it);
            QVERIFY2(m.hasMatch(), qPrintable(*it));
            const float shrink = m.captured(2).toFloat();
            named << prj->getName();
            most = std::max(most, shrink);
            // the figure, rounded up to the centimetre, brings it inside; less does not
            QVERIFY2(inRoomWhenNearer(prj, shrink), qPrintable(*it));
            QVERIFY2(!inRoomWhenNearer(prj, shrink - 0.015f), qPrintable(*it));
        }
        QVERIFY2(named.size() >= 2, qPrintable(text));
        QCOMPARE(lines.size(), named.size() + 2);
        QCOMPARE(lines.last(), QStringLiteral("Shorten the distance by at least %1 m to bring them all inside.")
                                   .arg(QString::number(double(most), 'f', 2)));
        // the status bar keeps their count once the message is gone
        QLabel *note = mWindow->overlapLabel();
        QVERIFY(note && note->isVisible());
        QVERIFY2(note->text().startsWith(QStringLiteral("Projector overlaps left on %1: ").arg(screen->owner->name)),
                 qPrintable(note->text()));
        QVERIFY2(note->text().endsWith(QStringLiteral(", projectors outside the room: %1").arg(named.size())),
                 qPrintable(note->text()));

        // the picture a user sees, the ring and its projectors in the room
        page()->switchToTopView();
        QTest::qWait(300);
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), QStringLiteral("layout-report-cylinder.png")));
        dropScreen(screen);
        QVERIFY(!note->isVisible());
    }

    // Four bodies in one group are more than the collision step moves: the
    // status bar keeps their count beside the readouts, and the collision
    // button keeps its message. Once only two overlap, they are moved apart
    // and the note goes.
    void overlapsLeftShowInTheStatusBar()
    {
        ScreenShapeModel *screen = addFlatScreenInTree();
        QVERIFY(screen);
        tree()->slotAddProjectors(screen->owner, QStringLiteral("QZ-N5200U"), QString(), 4);
        const QList<ProjectorModel *> prjs = screen->mLayoutPrjs;
        QCOMPARE(prjs.size(), 4);
        auto standAt = [&](const QList<QVector3D> &places) {
            for (int i = 0; i < prjs.size(); ++i) {
                prjs.at(i)->position = places.at(i);
                prjs.at(i)->rotation = QVector3D(0.0f, 0.0f, 0.0f);
                page()->scene()->prjPosEditChanged(prjs.at(i), true);
            }
        };
        // side by side, each a fifth of a metre from the next
        standAt({{-0.3f, 1.5f, -1.0f}, {-0.1f, 1.5f, -1.0f}, {0.1f, 1.5f, -1.0f}, {0.3f, 1.5f, -1.0f}});
        select(screen->owner);
        auto *collisionFree = panelWidget<QCheckBox>(QStringLiteral("checkBox_CollisionFree"));
        QVERIFY(collisionFree);
        auto pressAuto = [&] {
            collisionFree->setChecked(false);
            collisionFree->click();
            QVERIFY(collisionFree->isChecked());
        };
        QLabel *note = mWindow->overlapLabel();
        QVERIFY(note && !note->isVisible());

        pressAuto();
        const QVector3D m = prjs.first()->mBodyMargins;
        QList<QList<int>> groups;
        const int left = findCollisionGroups(prjs, m.x(), m.y(), m.z(), groups);
        QVERIFY(left > 0);
        QCOMPARE(mDialogs.messages.size(), 1);
        QVERIFY2(mDialogs.messages.first().endsWith(QStringLiteral("Cube collision = %1").arg(left)),
                 qPrintable(mDialogs.messages.first()));
        QVERIFY(note->isVisible());
        // bodies this close stand in each other's light too: the note may count the images shaded
        const QRegularExpression noted(QStringLiteral("^Projector overlaps left on %1: %2(, images shaded by a projector: [1-4])?$")
                                           .arg(QRegularExpression::escape(screen->owner->name))
                                           .arg(left));
        QVERIFY2(noted.match(note->text()).hasMatch(), qPrintable(note->text()));
        // a readout does not take it away
        mWindow->slotShowReady();
        QVERIFY(note->isVisible());
        QTest::qWait(300);
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), QStringLiteral("layout-report-overlaps.png")));

        // two of them far off: the pair left is moved apart, the note goes
        standAt({{-3.0f, 1.5f, -1.0f}, {-0.1f, 1.5f, -1.0f}, {0.1f, 1.5f, -1.0f}, {3.0f, 1.5f, -1.0f}});
        mDialogs.clear();
        pressAuto();
        QCOMPARE(findCollisionGroups(prjs, m.x(), m.y(), m.z(), groups), 0);
        QCOMPARE(mDialogs.messages, QStringList{QStringLiteral("Light trace collision = 0\nCube collision = 0")});
        QVERIFY(!note->isVisible());
        dropScreen(screen);
    }

    // A body of another screen's projector overlapping this screen's: the
    // collision step moves only its own bodies, and the note counts the pair.
    void otherScreensBodyOverlapIsCounted()
    {
        ScreenShapeModel *front = addFlatScreenInTree();
        ScreenShapeModel *back = addScreenInTree("actionFlatBack");
        QVERIFY(front && back);
        tree()->slotAddProjectors(front->owner, QStringLiteral("QZ-N5200U"), QString(), 1);
        tree()->slotAddProjectors(back->owner, QStringLiteral("QZ-N5200U"), QString(), 1);
        QCOMPARE(front->mLayoutPrjs.size(), 1);
        QCOMPARE(back->mLayoutPrjs.size(), 1);
        const QList<ProjectorModel *> pair{front->mLayoutPrjs.first(), back->mLayoutPrjs.first()};
        // back to back, each throwing towards its own screen
        for (int i = 0; i < pair.size(); ++i) {
            pair.at(i)->position = QVector3D(0.0f, 1.5f, i == 0 ? -1.0f : -0.4f);
            pair.at(i)->rotation = QVector3D(0.0f, i == 0 ? 0.0f : 180.0f, 0.0f);
            page()->scene()->prjPosEditChanged(pair.at(i), true);
        }
        QVERIFY(!pair.at(0)->lightMeetsBody(*pair.at(1)) && !pair.at(1)->lightMeetsBody(*pair.at(0)));
        const QVector3D m = pair.first()->mBodyMargins;
        QList<QList<int>> groups;
        QCOMPARE(findCollisionGroups(pair, m.x(), m.y(), m.z(), groups), 1);
        select(front->owner);
        auto *collisionFree = panelWidget<QCheckBox>(QStringLiteral("checkBox_CollisionFree"));
        QVERIFY(collisionFree);
        collisionFree->setChecked(false);
        collisionFree->click();
        QCOMPARE(findCollisionGroups(pair, m.x(), m.y(), m.z(), groups), 1);
        QLabel *note = mWindow->overlapLabel();
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("Projector overlaps left on %1: 1").arg(front->owner->name));
        dropScreen(front);
        dropScreen(back);
        QVERIFY(!note->isVisible());
    }

    // Two flat screens on facing walls of the 10 m deep room, each laid out
    // at 9 m: the back screen's desk bodies stand near the front wall, in the
    // light the front screen's ceiling projectors throw down onto it. No
    // body stands in its own layout's light; whichever screen is laid out
    // last, its note counts the front images the other layout's bodies shade,
    // and follows when the other layout's projectors are deleted.
    void otherScreensProjectorsAreCounted_data()
    {
        QTest::addColumn<bool>("frontFirst");
        QTest::addColumn<bool>("deleteOther");
        QTest::newRow("shading layout last") << true << false;
        QTest::newRow("shaded layout last") << false << false;
        QTest::newRow("shaded layout last, shading projectors deleted") << false << true;
    }

    void otherScreensProjectorsAreCounted()
    {
        QFETCH(bool, frontFirst);
        QFETCH(bool, deleteOther);
        QCOMPARE(currentSpace->depth, 10.0f);
        ScreenShapeModel *front = addFlatScreenInTree();
        ScreenShapeModel *back = addScreenInTree("actionFlatBack");
        QVERIFY(front && back);
        QLabel *note = mWindow->overlapLabel();
        auto layOut = [&](ScreenShapeModel *screen, int installation) {
            tree()->slotAddProjectors(screen->owner, QStringLiteral("QZ-N5200U"), QString(), 1);
            QCOMPARE(screen->mLayoutPrjs.size(), 1);
            select(screen->owner);
            panelWidget<QAbstractButton>(QStringLiteral("pushButton_ByDistance"))->click();
            QCOMPARE(int(screen->mLayoutRule), 2);
            panelWidget<QComboBox>(QStringLiteral("comboBox_LayoutInstallation"))->setCurrentIndex(installation);
            QCOMPARE(screen->mLayoutInstallation, installation);
            panelWidget<QDoubleSpinBox>(QStringLiteral("spinBox_LayoutDistance"))->setValue(9.0);
            QCOMPARE(screen->mLayoutDistance, 9.0f);
            screen->mLayoutAssisted = true;
            QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
            panelWidget<QAbstractButton>(QStringLiteral("pushButton_StartLayoutAssist"))->click();
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
            QTRY_VERIFY_WITH_TIMEOUT(!progressOpen(), 5000);
            QCOMPARE(screen->shadedImageCount(), 0);
        };
        ScreenShapeModel *last = frontFirst ? back : front;
        layOut(frontFirst ? front : back, frontFirst ? InstallCeiling : InstallDesktop);
        QVERIFY2(!note->isVisible(), qPrintable(note->text()));
        layOut(last, frontFirst ? InstallDesktop : InstallCeiling);

        // the set-up: each front light meets a back body, no back light a front body
        QCOMPARE(front->mLayoutPrjs.size(), 2);
        for (const ProjectorModel *f : front->mLayoutPrjs) {
            const QList<ProjectorModel *> &backs = back->mLayoutPrjs;
            QVERIFY(std::any_of(backs.begin(), backs.end(),
                                [f](const ProjectorModel *b) { return f->lightMeetsBody(*b); }));
            QVERIFY(std::none_of(backs.begin(), backs.end(),
                                 [f](const ProjectorModel *b) { return b->lightMeetsBody(*f); }));
        }
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("Projector overlaps left on %1: 0, images shaded by a projector: %2")
                                   .arg(last->owner->name)
                                   .arg(front->mLayoutPrjs.size()));
        if (deleteOther) {
            ScreenShapeModel *other = last == front ? back : front;
            const QList<ProjectorModel *> prjs = other->mLayoutPrjs;
            // chosen and deleted, as the Delete key does
            for (ProjectorModel *prj : prjs) {
                select(prj->owner);
                page()->deleteSceneObj(prj->owner);
            }
            QVERIFY(other->mLayoutPrjs.isEmpty());
            QCOMPARE(modelRegistry.projectors.size(), last->mLayoutPrjs.size());
            QTRY_VERIFY2(!note->isVisible(), qPrintable(note->text()));
        }
        dropScreen(front);
        dropScreen(back);
        QVERIFY(!note->isVisible());
    }

    // Every new text has its translation in both languages.
    void newTextsAreTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        const QList<QPair<const char *, const char *>> texts{
            {"MainPage", "These projectors of %1 stand outside the room:"},
            {"MainPage", "%1: the distance would have to shrink by %2"},
            {"MainPage", "%1: no shorter distance brings it inside"},
            {"MainPage", "Shorten the distance by at least %1 to bring them all inside."},
            {"MainWindow", "Projector overlaps left on %1: %2"},
            {"MainWindow", "Projector overlaps left on %1: %2, images shaded by a projector: %3"},
            {"MainWindow", ", projectors outside the room: %1"},
            {"MainPage", "%1: its throw would have to shrink by %2"},
            {"MainPage", "%1: no shorter throw brings it inside"},
            {"MainPage", "No shorter distance brings them all inside: move the screen, or change the installation or the "
                         "stand height."},
            {"MainPage", "No shorter throw brings them all inside: move the screen, or change the installation or the "
                         "stand height."},
            {"MainPage", "Shorten their throw by at least %1 to bring them all inside: lay the screen out with more rows "
                         "or projectors, or with a smaller image size limit."},
            {"MainPage", "%1 stands in the light of the reference projector and takes the image meant for %2: move it, "
                         "or change the distance."},
            {"MainPage", "At this distance the reference projector would stand outside the room, where a wall takes its "
                         "light: shorten the distance."},
            {"MainPage", "%1 reaches outside the room, where a wall takes the reference projector's image: press Fit in "
                         "its panel to fit it to the room, or make it smaller."},
            {"MainPage", "%1 reaches outside the room, where a wall takes the reference projector's image: move it into "
                         "the room."},
            {"MainPage", "%1 reaches outside the room, where a wall takes an image planned for Row %2: press Fit in its "
                         "panel to fit it to the room, or make it smaller."},
            {"MainPage", "%1 reaches outside the room, where a wall takes an image planned for Row %2: move it into the "
                         "room."},
            {"MainPage", "At this stand height the reference projector's body would reach through the ceiling, and no "
                         "shorter distance brings it inside: lower the stand height."},
            {"MainPage", "At this stand height the reference projector's body would reach through the floor, and no "
                         "shorter distance brings it inside: raise the stand height."},
            {"MainPage", "%1 is too small for this projector: at the throw its images need, the projectors would stand "
                         "outside it and light its back. Make the screen larger, choose a model or lens with a shorter "
                         "throw, or lower the image size limit."},
            {"MainPage", "%1 is too small for this projector at this distance: the projectors would stand outside it and "
                         "light its back. Shorten the distance, make the screen larger, or choose a model or lens with a "
                         "shorter throw."},
            {"MainPage", "At this stand height the bodies of the projectors of %1 would reach through the ceiling at "
                         "any distance: lower the stand height to %2 or less."},
            {"MainPage", "At this stand height the arrangement of %1 needs more projectors than the limit (%2): lower "
                         "the stand height to %3."},
            {"MainPage", "At this stand height the bodies of the projectors of %1 crowd together at any distance: "
                         "lower the stand height to %2."},
        };
        for (const char *language : {"zh_CN", "ja_JP"}) {
            for (const auto &text : texts)
                QTest::addRow("%s: %s", language, text.second)
                    << QString::fromLatin1(language) << QString::fromLatin1(text.first)
                    << QString::fromLatin1(text.second);
        }
    }

    void newTextsAreTranslated()
    {
        QFETCH(QString, language);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/Trelvo_%1.qm").arg(language)));
        const QString translated = translator.translate(qPrintable(context), qPrintable(source));
        QVERIFY2(!translated.isEmpty() && translated != source, qPrintable(source));
        // the same places to fill
        for (const QString &place : {QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%3")})
            QCOMPARE(translated.contains(place), source.contains(place));
    }
};

TRELVO_TEST(TestMainWindowLayoutReport, "MainWindowLayoutReport")
#include "tst_MainWindowLayoutReport_gl.moc"

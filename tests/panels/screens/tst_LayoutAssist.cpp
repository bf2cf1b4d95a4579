/*
 * Drives the layout-assist section, alone or inside the screen panels, through its own spin boxes,
 * buttons and sliders, and checks the projectors, messages and undo entries that result. Edits
 * travel by signal: the tree adds projectors, the page deletes and places them, and the page's
 * finish signal returns to the section. Shared state lies in globals (root object, model registry,
 * projector limit, message responder), so init() builds a fresh scene for each test and cleanup()
 * takes it down, while one main page serves them all. Message boxes and handed-over distances are
 * recorded in two lists, which the tests clear just before the step they judge.
 */
#include "../../mainpage/treefixture.h"
#include "panelfixture.h"
#include "testregistry.h"

#include "widgets/ColorDialog.h"
#include "widgets/PanelKit.h"
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/Optics.h"
#include "core/SceneObject.h"
#include "core/Units.h"
#include "mainpage/MainPage.h"
#include "panels/screens/LayoutAssistSeams.h"
#include "panels/screens/CurvedScreenWidget.h"
#include "panels/screens/FlatScreenWidget.h"
#include "panels/screens/HorseshoeWidget.h"
#include "panels/screens/PartialdomeWidget.h"
#include "panels/screens/LayoutAssistSection.h"
#include "project/CommandCareTaker.h"
#include "project/UndoMememto.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorModel.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/RoundcaveModel.h"
#include "tree/SceneWidget.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

// The section on a bare host, its signals connected to the real main page
// and scene tree as the inspector's relay will connect them.
class TestLayoutAssist : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    // Tree and section are rebuilt for each test, whereas the page above lives for the whole run.
    // Qt drops the connections of a destroyed object, so the page gathers no stale ones from
    // earlier tests.
    std::unique_ptr<SceneWidget> mTree;
    // Shows a screen only after setSceneObject(). Tests that use a whole panel leave this one
    // empty and work on the panel's own section instead.
    std::unique_ptr<LayoutAssistSection> mSection;
    // Root of the current test's scene. Screens and projectors hang below it and are freed through
    // it in cleanup(), so tests keep plain pointers to them and delete nothing.
    SceneObject *mRoot = nullptr;
    // Text of each message box since the last clear. Comparing the whole list, not just its first
    // entry, also proves that a refusal speaks once and that putting a spin box back does not
    // trigger a second one.
    QStringList mMessages;
    // Distance of each layout handed to the page. Its size counts the handovers: one per layout,
    // however many projectors the layout has, and none for a refused one.
    QList<float> mPjnDists;
    // The projector limit as found before the first test. Tests lower the global one, so it has to
    // be put back from here.
    int mDefaultLimit = 0;

    // Finds a child of the section by type and object name. A missing widget ends the run through
    // qFatal() with its name, so callers can use the result without a null check; in() below
    // returns null instead.
    template <class T>
    T *w(const char *name) const
    {
        T *widget = mSection->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    // A screen as the tree adds one, with its projectors group.
    template <class Shape>
    Shape *shapeScreen(const QString &name, int kind)
    {
        // The node joins the root first and so belongs to the scene that cleanup() frees. The
        // shape is then built on the node, linked back through model and entered in the registry,
        // and the group that will take the projectors comes last. Without that group
        // findProjectorGroup() has nothing to return for this screen.
        auto *obj = new SceneObject(name, kind);
        mRoot->addChild(obj);
        auto *screen = new Shape(obj);
        obj->model = screen;
        screen->setScreenShape();
        modelRegistry.screens.add(screen);
        obj->addChild(new SceneObject(QStringLiteral("MyProjector"), ObjProjectorGroup));
        return screen;
    }

    FlatScreenModel *flatScreen(const QString &name)
    {
        // The size replaces whatever shapeScreen() built with. 8 x 2.5 m is what the expected
        // image sizes are worked out from: two columns with a 10 % overlap give 8 / 1.9 = 4.21 m
        // wide images, so a change here changes the numbers in the tests.
        auto *screen = shapeScreen<FlatScreenModel>(name, ObjFlat);
        screen->mWidth = 8.0f;
        screen->mHeight = 2.5f;
        screen->setStickToWall(WallFront);
        return screen;
    }

    template <class Shape>
    Shape *frontWallScreen(const QString &name, int kind)
    {
        // Keeps the shape's own default size, so the figures expected of horseshoes and other
        // shapes made here depend on those defaults.
        Shape *screen = shapeScreen<Shape>(name, kind);
        screen->setStickToWall(WallFront);
        return screen;
    }

    // A panel showing screen, its layout signals wired as the relay wires them.
    template <class Panel>
    std::unique_ptr<Panel> hostedPanel(ScreenShapeModel *screen)
    {
        // Only the signals that the hosted tests need are wired. The recorder is connected after
        // the page's slot, and Qt runs slots in the order of connection, so the page has dealt
        // with a layout by the time its distance is noted.
        auto panel = std::make_unique<Panel>();
        MainPage *page = mPage.get();
        connect(panel.get(), &ScreenPanelBase::sigAddProjectors, mTree.get(), &SceneWidget::slotAddProjectors);
        connect(panel.get(), &ScreenPanelBase::sigDeleteSceneObj, page, &MainPage::slotDeleteSceneObj);
        connect(panel.get(), &ScreenPanelBase::sigLayoutPrjToScreen, page, &MainPage::slotLayoutPrjToScreen);
        connect(panel.get(), &ScreenPanelBase::sigLayoutPrjToScreen, this,
                [this](ScreenShapeModel *, ProjectorModel *, float d) { mPjnDists << d; });
        connect(panel.get(), &ScreenPanelBase::sigEndLoadProgressBar, page, &MainPage::sigEndLoadProgressBar);
        connect(page, &MainPage::sigFinishLayoutPrjToScreen, panel.get(), &Panel::slotFinishLayoutPrjToScreen);
        // Comes after the connections so that anything the panel emits while taking the screen
        // already has its receivers. The caller holds the panel in a local, which is destroyed
        // before cleanup() frees the screen it shows.
        panel->setSceneObject(screen->owner);
        return panel;
    }
    template <class T>
    static T *in(QWidget *panel, const char *name)
    {
        // Returns null for an unknown name or a wrong type. The panel's section is searched too,
        // since findChild() goes down through all levels.
        return panel->findChild<T *>(QLatin1String(name));
    }

    // 6 x 2.5 x 9 m, all sides closed, limits 150 inch and 100 nit for the
    // 16:9 model, shown in a section with the round cave's traits.
    RoundcaveModel *shownCave()
    {
        // The cave is given its size after shapeScreen() has already set the shape once, hence the
        // second setScreenShape(). The limits are chosen for the expected grid: two columns across
        // 6 m are 6 / 1.9 = 3.16 m wide, 142.6 inch in diagonal and so just below 150.
        auto *cave = shapeScreen<RoundcaveModel>(QStringLiteral("Round cave (1)"), ObjRoundcave);
        cave->mWidth = 6.0f;
        cave->mHeight = 2.5f;
        cave->mDepth = 9.0f;
        cave->mFrontOpen = cave->mBackOpen = cave->mLeftOpen = cave->mRightOpen = false;
        cave->setScreenShape();
        cave->mQtyImageSizeLimit = 150.0f;
        cave->mQtyLumLimit = 100.0f;
        cave->mQtyModel = QStringLiteral("QZ-C4300H");
        // Traits go in before the screen, so that the section already follows the cave's rules
        // when it first reads the model. The default traits would treat it as another kind of
        // screen.
        mSection->setTraits(LayoutAssistSection::roundcaveTraits());
        mSection->setSceneObject(cave->owner);
        return cave;
    }

    // Layout projectors as the tree adds them.
    void addProjectors(ScreenShapeModel *screen, const QString &model, int count)
    {
        // Goes straight to the tree, past the section: no plan is made and no distance is handed
        // over. A section that already shows the screen is given it again afterwards where the
        // test needs it to see these projectors.
        mTree->slotAddProjectors(screen->owner, model, QString(), count);
    }

    FlatScreenModel *shownScreen(const QString &model = QStringLiteral("QZ-C4300H"))
    {
        // The model is set before the section sees the screen. Without one, a count edit has no
        // image format or throw ratio to plan with.
        FlatScreenModel *screen = flatScreen(QStringLiteral("Screen (1)"));
        screen->mQtyModel = model;
        mSection->setSceneObject(screen->owner);
        return screen;
    }

    // Entries on the page's undo list. Building a layout may leave some there, so tests either
    // reset the history first or compare with an earlier count.
    int undoCount() const { return mPage->commandCareTaker()->undoList().size(); }
    // The dialog may not exist yet, which counts as closed. A layout that ends or is refused must
    // not leave it visible.
    bool progressOpen() const { return mPage->loadProgressDialog() && mPage->loadProgressDialog()->isVisible(); }

private slots:
    void initTestCase()
    {
        // Read before any test can lower the limit.
        mDefaultLimit = globalSettings.projectorLimit;
        // Stands in for the message boxes, which would otherwise wait for a user. Each text is
        // recorded and the default button is returned as the answer. The responder captures this
        // object and stays set for all tests.
        setMessageResponder([this](const QString &, const QString &text, int, int def) {
            mMessages << text;
            return def;
        });
        // Built once. What a test leaves in it, the undo history and the progress dialog, is
        // cleared by cleanup().
        mPage.reset(new MainPage);
    }

    void init()
    {
        // The lists, the limit and the scene start anew here. The global root and current object
        // are set before the tree and the section are created, so neither can meet the previous
        // test's null or freed root.
        mMessages.clear();
        mPjnDists.clear();
        globalSettings.projectorLimit = mDefaultLimit;
        mRoot = new SceneObject(QStringLiteral("Project"), ObjRoot);
        rootObject = mRoot;
        currentObject = mRoot;
        mTree.reset(new SceneWidget);
        // Tree and page share one undo history. With separate ones, undoCount() would miss what
        // the tree records.
        mTree->setCommandCareTaker(mPage->commandCareTaker());
        mSection.reset(new LayoutAssistSection);
        MainPage *page = mPage.get();
        SceneWidget *tree = mTree.get();
        LayoutAssistSection *s = mSection.get();
        // The main window's part.
        connect(tree, &SceneWidget::sigAddProjector, page, &MainPage::slotAddProjector);
        // A deletion passes the page twice: the section asks the page, the page tells the tree,
        // and the tree reports the removed projector back to the page. If one of these links is
        // missing, nodes, registry and layout list no longer agree.
        connect(page, &MainPage::sigDeleteSceneObj, tree, &SceneWidget::slotDeleteSceneObj);
        connect(tree, &SceneWidget::sigDelProjector, page, &MainPage::slotDelProjector);
        // The way back: once the page has placed the projectors the section is told, and it can
        // enable the lens-lock fields and refresh its readouts. quantityTilesTheScreen() checks
        // both.
        connect(page, &MainPage::sigFinishLayoutPrjToScreen, s, &LayoutAssistSection::slotFinishLayoutPrjToScreen);
        // The relay's part.
        connect(s, &LayoutAssistSection::sigAddProjectors, tree, &SceneWidget::slotAddProjectors);
        // sigStartAutoArrange is deliberately not among these connections. Tests of the distance
        // rule watch it with a spy, so a request to arrange is counted but nothing is arranged.
        connect(s, &LayoutAssistSection::sigDeleteSceneObj, page, &MainPage::slotDeleteSceneObj);
        connect(s, &LayoutAssistSection::sigLayoutPrjToScreen, page, &MainPage::slotLayoutPrjToScreen);
        // A second receiver beside the page that only notes the distance. The layout itself still
        // takes place, so one edit can be checked for both its distance and its result.
        connect(s, &LayoutAssistSection::sigLayoutPrjToScreen, this,
                [this](ScreenShapeModel *, ProjectorModel *, float d) { mPjnDists << d; });
        connect(s, &LayoutAssistSection::sigUpdateEdgeBlendTextureBound, page,
                &MainPage::slotUpdateEdgeBlendTextureBound);
        connect(s, &LayoutAssistSection::sigSetUndoEdgeBlend, page, &MainPage::slotSetUndoEdgeBlend);
        connect(s, &LayoutAssistSection::sigSetUndoImgOffset, page, &MainPage::slotSetUndoImgOffset);
        connect(s, &LayoutAssistSection::sigSetUndoStandH, page, &MainPage::slotSetUndoStandH);
        connect(s, &LayoutAssistSection::sigSetUndoLockPjn, page, &MainPage::slotSetUndoLockPjn);
        connect(s, &LayoutAssistSection::sigResetCommandCareTaker, page, &MainPage::slotResetCommandCareTaker);
        connect(s, &LayoutAssistSection::sigBeginLoadProgressBar, page, &MainPage::sigBeginLoadProgressBar);
        connect(s, &LayoutAssistSection::sigUpdateProgressBar, page, &MainPage::sigUpdateProgressBar);
        connect(s, &LayoutAssistSection::sigIncProgressBar, page, &MainPage::sigIncProgressBar);
        connect(s, &LayoutAssistSection::sigEndLoadProgressBar, page, &MainPage::sigEndLoadProgressBar);
        connect(s, &LayoutAssistSection::sigLayoutStep, page, &MainPage::slotLayoutStep);
        connect(s, &LayoutAssistSection::sigLayoutRefused, page, &MainPage::slotLayoutRefused);
    }

    void cleanup()
    {
        // Widgets go first, as they point into the scene. The undo history follows, because its
        // entries name scene nodes; only then are the nodes freed. In another order a widget or an
        // entry could reach a node that no longer exists.
        mSection.reset();
        mTree.reset();
        mPage->resetCommandCareTaker();
        // A test that stops at a failed check may leave the dialog open. Hiding it here keeps the
        // next test's progressOpen() from failing for a foreign reason.
        if (QProgressDialog *dialog = mPage->loadProgressDialog())
            dialog->hide();
        TreeFixture::freeNodes(mRoot);
        // The registries hold bare pointers to the models of the scene just freed. Emptying them
        // stops the next test from counting old projectors towards the limit.
        modelRegistry.projectors.models.clear();
        modelRegistry.screens.models.clear();
        rootObject = nullptr;
        currentObject = nullptr;
        // Needed after refusedLayoutKeepsEverything(), whose chooser holds a reference to a local
        // variable of that function.
        setLayoutProjectorChooser(nullptr);
        globalSettings.projectorLimit = mDefaultLimit;
    }

    // 8 x 2.5 m with a 10 % blend: 4 projectors of a 16:9 model in 2 rows.
    void quantityTilesTheScreen()
    {
        FlatScreenModel *screen = shownScreen();
        QCOMPARE(screen->mBlendH, 10.0f);
        // Rows are set while there are no projectors yet. The single distance found below shows
        // that this edit hands nothing over and that only the count does.
        w<QSpinBox>("spinBox_QuantityRows")->setValue(2);
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(4);

        QCOMPARE(screen->mLayoutPrjs.size(), 4);
        QCOMPARE(modelRegistry.projectors.size(), 4);
        QCOMPARE(screen->mRows, 2);
        QCOMPARE(screen->mCols, 2);
        // Two columns overlapping by 10 % span 1.9 image widths, so 8 / 1.9 = 80 / 19 = 4.21 m. At
        // 16:9 the height is 45 / 19 = 2.37 m, and two such rows span 4.5 m, more than the 2.5 m
        // needed. The diagonal of 4.83 m is the 190.2 inch in the field.
        QVERIFY(qAbs(screen->mLayoutImageSize.width() - 80.0 / 19.0) < 1e-4);
        QVERIFY(qAbs(screen->mLayoutImageSize.height() - 45.0 / 19.0) < 1e-4);
        QCOMPARE(w<QLineEdit>("lineEdit_QuantityImageSize")->text(), QStringLiteral("190.2"));
        ProjectorModel *ref = screen->mLayoutPrjs.first();
        QCOMPARE(mPjnDists.size(), 1);
        // Throw ratio times image width. A ratio of 1.5, for example, would give 1.5 x 4.21 = 6.32
        // m. Four projectors still make one handover, measured on the first of them.
        QVERIFY(qAbs(mPjnDists.first() - float(ref->mThrowRatio) * 80.0f / 19.0f) < 1e-3f);
        // Placed: one image per cell, each projector in front of the screen.
        QSet<QPair<float, float>> cells;
        // Equal pairs collapse in the set, so four entries prove that no two projectors share a
        // cell.
        for (ProjectorModel *prj : screen->mLayoutPrjs) {
            cells.insert(qMakePair(prj->mLayoutWRatio, prj->mLayoutHRatio));
            QVERIFY(prj->position.z() > screen->position.z());
        }
        QCOMPARE(cells.size(), 4);
        QVERIFY(w<QDoubleSpinBox>("spinBox_LockPjnY")->isEnabled());
        QVERIFY(w<QLineEdit>("lineEdit_QuantityCurLuminance")->text() != QStringLiteral("-"));
        QVERIFY(!progressOpen());

        // A new count rebuilds: the old projectors are gone, no entry names them.
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(2);
        QCOMPARE(screen->mLayoutPrjs.size(), 2);
        QCOMPARE(modelRegistry.projectors.size(), 2);
        // Three places must agree after the rebuild: the screen's layout list, the registry and
        // the nodes under the projector group. A leftover in one of them would count towards the
        // limit or show in the tree.
        QCOMPARE(mRoot->children.first()->findProjectorGroup()->children.size(), 2);
        // An entry has to name a node that still hangs under a parent. Undoing an entry of a
        // deleted projector would write to a node that is gone.
        for (UndoMememto *entry : mPage->commandCareTaker()->undoList())
            QVERIFY(entry->mSceneObj && entry->mSceneObj->parent);
    }

    // The limit counts the projectors of the other screens too.
    void quantityLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("others");
        QTest::addColumn<bool>("refused");
        // The edit always goes from 2 to 4 projectors. With 2 on the other screen the total is 6:
        // it passes a limit of 8 and one of 6, and fails at 5. Without others, 4 fails at 3.
        QTest::newRow("within") << 8 << 2 << false;
        QTest::newRow("equal passes") << 6 << 2 << false;
        QTest::newRow("others push it over") << 5 << 2 << true;
        QTest::newRow("own count alone over") << 3 << 0 << true;
    }
    void quantityLimit()
    {
        QFETCH(int, limit);
        QFETCH(int, others);
        QFETCH(bool, refused);
        FlatScreenModel *other = flatScreen(QStringLiteral("Other"));
        // Added through the tree while the default limit still holds. Zero is skipped, so the tree
        // is not asked to add nothing.
        if (others > 0)
            addProjectors(other, QStringLiteral("QZ-C4300H"), others);
        FlatScreenModel *screen = shownScreen();
        w<QSpinBox>("spinBox_QuantityRows")->setValue(2);
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(2);
        QCOMPARE(screen->mLayoutPrjs.size(), 2);
        // The list of pointers is kept, not only its size. Projectors that were deleted and built
        // again in the same number would therefore be noticed.
        const QList<ProjectorModel *> kept = screen->mLayoutPrjs;
        // Lowered only after the first layout stands. The limit is read when the next edit comes,
        // not when the section was set up.
        globalSettings.projectorLimit = limit;
        mMessages.clear();
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(4);
        if (refused) {
            QCOMPARE(mMessages, QStringList{QStringLiteral("Exceed maximum projectors (%1)").arg(limit)});
            QCOMPARE(screen->mLayoutPrjs, kept);
            // The panel shows the layout that stands, not the refused count.
            QCOMPARE(mSection->quantityPrjCount(), 2);
            QCOMPARE(w<QSpinBox>("spinBox_QuantityProjectorCount")->value(), 2);
        } else {
            QVERIFY(mMessages.isEmpty());
            QCOMPARE(screen->mLayoutPrjs.size(), 4);
        }
        // Holds either way: a refusal leaves the 2 projectors of this screen, a success replaces
        // them by 4, and the other screen keeps its own.
        QCOMPARE(modelRegistry.projectors.size(), others + screen->mLayoutPrjs.size());
        QVERIFY(!progressOpen());
    }

    // A refused Best leaves count, rows and spin boxes at the layout that stands.
    void refusedBestKeepsThePlan()
    {
        FlatScreenModel *screen = shownScreen();
        w<QSpinBox>("spinBox_QuantityRows")->setValue(2);
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(2);
        const QList<ProjectorModel *> kept = screen->mLayoutPrjs;
        // Small images: Best asks for more projectors than the other
        // screen leaves room for.
        screen->mQtyImageSizeLimit = 200.0f;
        globalSettings.projectorLimit = 12;
        const QString model = QStringLiteral("QZ-C4300H");
        // The aspect ratio comes from the model's resolution in the database. For a model that is
        // not in it, value() yields 0 x 0 and the ratio would not be a number.
        const QPair<int, int> res = prjModelResolutions[getBrandOfModel(model)].value(model);
        const QPair<int, int> best = screen->calcBestQuantityLayout(float(res.first) / float(res.second), 200.0f,
                                                                    screen->mQtyLumLimit, model, QString());
        // The lower bound makes room for the setup: 2 standing plus 13 - best on the other screen
        // stay within 12 only if best is above 2. The upper bound makes sure that Best alone would
        // fit and that the other screen is what pushes it over.
        QVERIFY2(best.first > 2 && best.first < 12, qPrintable(QString::number(best.first)));
        // Best plus the other screen's share is always 13, one above the limit. If Best asks for
        // 4, for instance, the other screen gets 9. The 2 projectors to be replaced do not count,
        // which is why the sum leaves them out.
        addProjectors(flatScreen(QStringLiteral("Other")), model, 13 - best.first);
        mMessages.clear();
        QTest::mouseClick(w<QPushButton>("pushButton_QuantityLayoutBest"), Qt::LeftButton);
        QCOMPARE(mMessages, QStringList{QStringLiteral("Exceed maximum projectors (12)")});
        QCOMPARE(screen->mLayoutPrjs, kept);
        QCOMPARE(screen->mQtyRows, 2);
        QCOMPARE(mSection->quantityPrjCount(), 2);
        QCOMPARE(w<QSpinBox>("spinBox_QuantityRows")->value(), 2);
        QCOMPARE(w<QSpinBox>("spinBox_QuantityProjectorCount")->value(), 2);
        QVERIFY(!progressOpen());
    }

    // A screen that leaves no area for the images (a project's width of 0)
    // or blends that overlap the images wholly are refused with the reason
    // before a projector is deleted; a re-plan of the standing layout (rows)
    // hands nothing over.
    void noImageAreaDeletesNothing_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("blend");
        QTest::addColumn<QString>("message");
        QTest::newRow("no width") << 0.0f << 10.0f
                                  << "Nothing to lay out: the screen leaves no area for the projector images.";
        QTest::newRow("blend 100 %") << 8.0f << 100.0f
                                     << "Nothing to lay out: an edge blend of 100 % or more leaves the images no room.";
    }
    void noImageAreaDeletesNothing()
    {
        QFETCH(float, width);
        QFETCH(float, blend);
        QFETCH(QString, message);
        FlatScreenModel *screen = shownScreen();
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(2);
        const QList<ProjectorModel *> kept = screen->mLayoutPrjs;
        QCOMPARE(kept.size(), 2);
        const QVector3D place = kept.first()->position;
        // Written to the model directly, behind the section's back, as a loaded project could have
        // it. The next edit has to find the problem itself.
        screen->mWidth = width;
        screen->mBlendH = blend;
        mMessages.clear();
        // A new count would delete and rebuild, so the check has to come before the deletion. The
        // spin box returns to 2 without a second message.
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(3);
        QCOMPARE(mMessages, QStringList{message});
        QCOMPARE(screen->mLayoutPrjs, kept);
        QCOMPARE(modelRegistry.projectors.size(), 2);
        QCOMPARE(w<QSpinBox>("spinBox_QuantityProjectorCount")->value(), 2);
        QVERIFY(!progressOpen());
        mMessages.clear();
        mPjnDists.clear();
        // A row edit keeps the projectors and only plans them again, which is another path than
        // the count edit. It has to refuse as well, without a handover and without moving
        // anything.
        w<QSpinBox>("spinBox_QuantityRows")->setValue(2);
        QCOMPARE(mMessages, QStringList{message});
        QVERIFY(mPjnDists.isEmpty());
        QCOMPARE(kept.first()->position, place);
    }

    // Rows the count leaves one of empty are refused as such (not as a
    // screen without area); the layout and the rows stand.
    void rowsTheCountCannotFill_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("two projectors in three rows") << 2 << 3;
        // Having at least as many projectors as rows is not enough. Six in four rows need two to a
        // row, which uses them up after three rows and leaves the fourth empty.
        QTest::newRow("six projectors in four rows") << 6 << 4;
    }
    void rowsTheCountCannotFill()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        FlatScreenModel *screen = shownScreen();
        // One row takes any count, so the layout that must survive can be built. The count follows
        // once the rows are valid.
        w<QSpinBox>("spinBox_QuantityRows")->setValue(1);
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(count);
        const QList<ProjectorModel *> kept = screen->mLayoutPrjs;
        QCOMPARE(kept.size(), count);
        QCOMPARE(screen->mQtyRows, 1);
        const QVector3D place = kept.first()->position;
        mMessages.clear();
        mPjnDists.clear();
        w<QSpinBox>("spinBox_QuantityRows")->setValue(rows);
        QCOMPARE(mMessages, QStringList{QStringLiteral("Too many rows for the projector count: one of the %1 rows "
                                                       "would get no projector. Choose fewer rows or more projectors.")
                                            .arg(rows)});
        QVERIFY(mPjnDists.isEmpty());
        QCOMPARE(screen->mLayoutPrjs, kept);
        QCOMPARE(kept.first()->position, place);
        QCOMPARE(screen->mQtyRows, 1);
        QCOMPARE(w<QSpinBox>("spinBox_QuantityRows")->value(), 1);
    }

    // Over a lowered limit a distance count or row edit keeps the projectors,
    // says why and shows the values that stand.
    void distanceCountOverLimit_data()
    {
        QTest::addColumn<QString>("spin");
        QTest::newRow("count") << "spinBox_DistanceProjectors";
        QTest::newRow("rows") << "spinBox_DistanceRows";
    }
    void distanceCountOverLimit()
    {
        QFETCH(QString, spin);
        // The column holds the widget's name, and the word "Rows" in it decides both the
        // preparation and the value entered.
        const bool rows = spin.contains(QLatin1String("Rows"));
        FlatScreenModel *screen = shownScreen();
        // Rule 2 lays out by distance, rule 1 by quantity. The screen is shown again after the
        // rule, the model and the projectors are set, so that the section takes them up.
        screen->mLayoutRule = 2;
        screen->mDistModel = QStringLiteral("QZ-C4300H");
        addProjectors(screen, QStringLiteral("QZ-C4300H"), 2);
        mSection->setSceneObject(screen->owner);
        // Three projectors stand when the limit drops to two.
        if (rows)
            w<QSpinBox>("spinBox_DistanceProjectors")->setValue(3);
        // The count case starts at 2 and asks for 3 against a limit of 2. The row case asks for no
        // more projectors, but the 3 that stand are already too many to be arranged again.
        auto *box = mSection->findChild<QSpinBox *>(spin);
        const int shown = box->value();
        const int rowsBefore = screen->mRows;
        const QList<ProjectorModel *> kept = screen->mLayoutPrjs;
        globalSettings.projectorLimit = 2;
        mMessages.clear();
        QSignalSpy arrange(mSection.get(), &LayoutAssistSection::sigStartAutoArrange);
        box->setValue(rows ? 2 : 3);
        QCOMPARE(mMessages, QStringList{QStringLiteral("Exceed maximum projectors (2)")});
        QCOMPARE(screen->mLayoutPrjs, kept);
        QCOMPARE(modelRegistry.projectors.size(), kept.size());
        QCOMPARE(screen->mRows, rowsBefore);
        QCOMPARE(box->value(), shown);
        // No request to arrange may go out: it would move the projectors that the refusal promised
        // to keep.
        QCOMPARE(arrange.count(), 0);
        QVERIFY(!progressOpen());
    }

    // Deleting the quantity rule's projectors and the row colours are saved
    // with the project: each counts a modification.
    void savedEditsCountAModification_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("quantity deletion") << "delete";
        QTest::newRow("row colour") << "colour";
        QTest::newRow("default row colour") << "default";
    }
    void savedEditsCountAModification()
    {
        QFETCH(QString, edit);
        FlatScreenModel *screen = shownScreen();
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(2);
        // Created after the layout, so the modifications that building it counts are left out and
        // exactly one remains for the edit.
        QSignalSpy modified(mSection.get(), &LayoutAssistSection::sigIncModifyCount);
        // Answers the colour dialog in the user's place: it writes the picked colour and returns
        // true for accepted. The lambda captures nothing and so cannot outlive anything it uses.
        ColorDialog::setResponder([](const QColor &, QColor &color) {
            color = QColor(10, 200, 30);
            return true;
        });
        if (edit == QLatin1String("delete")) {
            QTest::mouseClick(w<QToolButton>("toolButton_QuantityDelPrjModel"), Qt::LeftButton);
            QVERIFY(screen->mLayoutPrjs.isEmpty());
        } else if (edit == QLatin1String("colour")) {
            QTest::mouseClick(w<QPushButton>("pushButton_RowColor"), Qt::LeftButton);
            QCOMPARE(screen->mLayoutPrjs.first()->mColor, QColor(10, 200, 30));
        } else {
            // Moves the colour away from the default first, otherwise the button would have
            // nothing to change and the check could not fail.
            screen->mAllRowsProp->color = QColor(10, 200, 30);
            QTest::mouseClick(w<QToolButton>("toolButton_DefaultColor"), Qt::LeftButton);
            QCOMPARE(screen->mAllRowsProp->color, defaultRowColor);
        }
        ColorDialog::setResponder({});
        QCOMPARE(modified.count(), 1);
    }

    // A drag of the distance slider arranges once, on release, with the released value.
    void distanceDragArrangesOnRelease()
    {
        FlatScreenModel *screen = shownScreen();
        screen->mLayoutRule = 2;
        addProjectors(screen, QStringLiteral("QZ-C4300H"), 2);
        mSection->setSceneObject(screen->owner);
        QSignalSpy arrange(mSection.get(), &LayoutAssistSection::sigStartAutoArrange);
        // Three slider positions but a single request: the intermediate values 20 and 30 must not
        // arrange, since every arrangement moves all projectors.
        dragSlider(w<QSlider>("slider_LayoutDistance"), {20, 30, 40});
        QCOMPARE(arrange.count(), 1);
        // The slider's 40 is a position, not a length. It is mapped to the spin box's range and
        // then converted from the display unit, the same way as the value the model should hold.
        QCOMPARE(screen->mLayoutDistance,
                 unitToMetre(PanelKit::sliderToSpin(w<QSlider>("slider_LayoutDistance"), 40, w<QDoubleSpinBox>("spinBox_LayoutDistance")),
                             lengthUnit));
        // A value set in the spin box has no release to wait for, so it arranges at once and the
        // count rises to 2.
        w<QDoubleSpinBox>("spinBox_LayoutDistance")->setValue(6.0);
        QCOMPARE(arrange.count(), 2);
        QCOMPARE(screen->mLayoutDistance, unitToMetre(6.0f, lengthUnit));
    }

    // In the flat panel: under the panel's title row, Start runs the
    // section's, and its signals come out as the panel's own.
    void hostedInFlatPanel()
    {
        FlatScreenModel *screen = flatScreen(QStringLiteral("Screen (1)"));
        FlatScreenWidget panel;
        LayoutAssistSection *section = panel.layoutSection();
        QVERIFY(section);
        // The section must sit in the panel's host frame. Elsewhere it would not fold with the
        // title row.
        QCOMPARE(section->parentWidget(), panel.findChild<QWidget *>(QStringLiteral("frame_LayoutHost")));
        MainPage *page = mPage.get();
        connect(&panel, &ScreenPanelBase::sigAddProjectors, mTree.get(), &SceneWidget::slotAddProjectors);
        connect(&panel, &ScreenPanelBase::sigDeleteSceneObj, page, &MainPage::slotDeleteSceneObj);
        connect(&panel, &ScreenPanelBase::sigLayoutPrjToScreen, page, &MainPage::slotLayoutPrjToScreen);
        connect(&panel, &ScreenPanelBase::sigBeginLoadProgressBar, page, &MainPage::sigBeginLoadProgressBar);
        connect(&panel, &ScreenPanelBase::sigEndLoadProgressBar, page, &MainPage::sigEndLoadProgressBar);
        connect(&panel, &FlatScreenWidget::sigSetUndoImgOffset, page, &MainPage::slotSetUndoImgOffset);
        connect(page, &MainPage::sigFinishLayoutPrjToScreen, &panel, &FlatScreenWidget::slotFinishLayoutPrjToScreen);
        panel.setSceneObject(screen->owner);
        auto *title = panel.findChild<QToolButton *>(QStringLiteral("toolButton_TextLayout"));
        title->setChecked(true);
        // isHidden() and not isVisible(): the panel is never shown, so isVisible() would be false
        // for each of its children whatever the title's state.
        QVERIFY(!section->isHidden());

        // Prepares the answer to the model choice that Start asks for, because this screen has no
        // model yet.
        answerLayoutProjector(QStringLiteral("QZ-C4300H"));
        // The panel and its section each have a button of this name. The one outside the section
        // is the panel's own; pressing the other would not test that the panel passes Start on.
        QList<QPushButton *> starts = panel.findChildren<QPushButton *>(QStringLiteral("pushButton_StartLayoutAssist"));
        QPushButton *start = nullptr;
        for (QPushButton *b : starts) {
            if (!section->isAncestorOf(b))
                start = b;
        }
        QVERIFY(start);
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(screen->mQtyModel, QStringLiteral("QZ-C4300H"));
        QVERIFY(!screen->mLayoutPrjs.isEmpty());
        QCOMPARE(screen->mLayoutPrjs.size(), section->quantityPrjCount());
        QVERIFY(section->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LockPjnY"))->isEnabled());
        QVERIFY(!progressOpen());

        // Drops the entries that the layout left behind, so the one counted next belongs to the
        // offset edit.
        mPage->resetCommandCareTaker();
        section->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_PjnAreaVOffset"))->setValue(0.2);
        QCOMPARE(undoCount(), 1);
        QVERIFY(qAbs(screen->mOffsetV - unitToMetre(0.2f, lengthUnit)) < 1e-4f);

        // A gain typed in the panel shows in the layout's luminance at once.
        auto *nit = section->findChild<QLineEdit *>(QStringLiteral("lineEdit_QuantityCurLuminance"));
        const QString before = nit->text();
        QVERIFY(before != QStringLiteral("-"));
        auto *gain = panel.findChild<QLineEdit *>(QStringLiteral("lineEdit_ScreenGain"));
        // setText() does not emit editingFinished(), which comes from the keyboard or from losing
        // focus. The test emits it to commit the value.
        gain->setText(QStringLiteral("2.0"));
        emit gain->editingFinished();
        QCOMPARE(screen->mScreenGain, 2.0f);
        QVERIFY(nit->text() != before);
    }

    // In the curved panel the reference distance runs along the arc, the
    // third preset reads "20.0 %" and a distance edit re-lays the rule's
    // own projectors instead of asking for an arrangement.
    void hostedInCurvedPanel()
    {
        auto *screen = frontWallScreen<CurvedScreenModel>(QStringLiteral("Curved (1)"), ObjCurved);
        screen->mQtyModel = QStringLiteral("QZ-C4300H");
        auto panelHolder = hostedPanel<CurvedScreenWidget>(screen);
        CurvedScreenWidget &panel = *panelHolder;
        LayoutAssistSection *section = panel.layoutSection();
        QCOMPARE(section->findChild<QComboBox *>(QStringLiteral("comboBox_BlendH"))->itemText(2),
                 QStringLiteral("20.0 %"));
        // The row and image sub-sections go with the section's body.
        for (const char *frame : {"frame_LayoutProperty", "frame_LayoutImage"})
            QVERIFY2(!in<QWidget>(&panel, frame)->isHidden(), frame);
        auto *count = section->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityProjectorCount"));
        QCOMPARE(count->minimum(), 0);
        // Zero is a valid count and leaves the screen empty without a handover: the two projectors
        // set next account for the only distance in the list.
        count->setValue(0);
        QVERIFY(screen->mLayoutPrjs.isEmpty());
        count->setValue(2);
        QCOMPARE(screen->mLayoutPrjs.size(), 2);
        QCOMPARE(mPjnDists.size(), 1);
        QVERIFY(std::isfinite(mPjnDists.first()) && mPjnDists.first() > 0.0f);

        // The layout stands under the quantity rule. The second distance shows that the edit went
        // through as a layout of the same two projectors, while the spy proves that no arrangement
        // was asked for.
        QSignalSpy arrange(&panel, &ScreenPanelBase::sigStartAutoArrange);
        section->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance"))->setValue(4.0);
        QCOMPARE(arrange.count(), 0);
        QCOMPARE(mPjnDists.size(), 2);
        QCOMPARE(screen->mLayoutPrjs.size(), 2);
    }

    // The round cave's best grid (2 rows of 3.16 x 1.78 m images, 142.6
    // inch) spread over its faces: front and back take its 2 columns, each
    // side the 4 images that cover 9 m; open sides take none. A plan that
    // cannot be made says why and leaves faces, counts and projectors.
    void roundcaveBestSplitsFaces_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("faces");
        QTest::addColumn<QString>("refusal");
        // Columns per face in the order front, side, back, side. Two images span 1.9 x 3.16 = 6 m.
        // On the 9 m sides three reach only 2.8 x 3.16 = 8.84 m, so a fourth is needed.
        const QList<int> closed{2, 4, 2, 4};
        QTest::newRow("all sides closed") << "" << closed << "";
        QTest::newRow("front open") << "front" << QList<int>{0, 4, 2, 4} << "";
        QTest::newRow("all sides open") << "all" << closed << "Nothing to lay out: every side of the round cave is open.";
        QTest::newRow("blend 100 %") << "blend" << closed
                                     << "Nothing to lay out: an edge blend of 100 % or more leaves the images no room.";
        // All faces closed need (2 + 4 + 2 + 4) x 2 rows = 24 projectors, over 20. With the front
        // open it would be exactly 20.
        QTest::newRow("limit 20") << "limit" << closed << "Exceed maximum projectors (20)";
    }
    void roundcaveBestSplitsFaces()
    {
        QFETCH(QString, change);
        QFETCH(QList<int>, faces);
        QFETCH(QString, refusal);
        RoundcaveModel *cave = shownCave();
        auto *best = w<QPushButton>("pushButton_QuantityLayoutBest");
        const bool refused = !refusal.isEmpty();
        // A refusal can only be seen to keep something if a layout stands, so those rows press
        // Best once before the cave is changed. The others start from an empty cave.
        if (refused)
            QTest::mouseClick(best, Qt::LeftButton);
        const QList<ProjectorModel *> kept = cave->mLayoutPrjs;
        if (change == QLatin1String("front")) {
            cave->mFrontOpen = true;
        } else if (change == QLatin1String("all")) {
            cave->mFrontOpen = cave->mBackOpen = cave->mLeftOpen = cave->mRightOpen = true;
        } else if (change == QLatin1String("blend")) {
            cave->mBlendH = 100.0f;
        } else if (change == QLatin1String("limit")) {
            globalSettings.projectorLimit = 20;
        }
        mMessages.clear();
        mPjnDists.clear();
        QTest::mouseClick(best, Qt::LeftButton);

        int count = 0;
        // The face counts are columns, so each is doubled for the two rows: 24 with all sides
        // closed, 20 with the front open.
        for (int columns : faces)
            count += columns * 2;
        // These hold for success and refusal alike. For the refused rows they describe the first
        // layout, which the second press must leave as it was.
        QCOMPARE(cave->mFacePrjCounts, faces);
        QCOMPARE(cave->mQtyRows, 2);
        QCOMPARE(mSection->quantityPrjCount(), count);
        QCOMPARE(w<QSpinBox>("spinBox_QuantityProjectorCount")->value(), count);
        QCOMPARE(w<QSpinBox>("spinBox_QuantityRows")->value(), 2);
        QCOMPARE(w<QLineEdit>("lineEdit_QuantityImageSize")->text(), QStringLiteral("142.6"));
        QVERIFY(!progressOpen());
        if (refused) {
            QCOMPARE(mMessages, QStringList{refusal});
            QCOMPARE(cave->mLayoutPrjs, kept);
            QVERIFY(mPjnDists.isEmpty());
            return;
        }
        QVERIFY(mMessages.isEmpty());
        QCOMPARE(cave->mLayoutPrjs.size(), count);
        QCOMPARE(cave->mRows, 2);
        QVERIFY(qAbs(cave->mLayoutImageSize.width() - 3.16) < 0.005);
        QVERIFY(qAbs(cave->mLayoutImageSize.height() - 1.78) < 0.005);
        QCOMPARE(mPjnDists.size(), 1);
        // Each projector has an image of its own on the walls.
        QSet<QPair<float, float>> cells;
        // Positions run over all faces together, so images on different walls must not share a
        // pair either. A duplicate would make the set smaller than the count.
        for (ProjectorModel *prj : cave->mLayoutPrjs)
            cells.insert(qMakePair(prj->mLayoutWRatio, prj->mLayoutHRatio));
        QCOMPARE(cells.size(), count);
    }

    // An offset or blend edit plans the same projectors again (names,
    // keystones and textures stay); Start plans by the best layout.
    void roundcaveEditsKeepProjectors()
    {
        RoundcaveModel *cave = shownCave();
        QTest::mouseClick(w<QPushButton>("pushButton_QuantityLayoutBest"), Qt::LeftButton);
        const QList<ProjectorModel *> kept = cave->mLayoutPrjs;
        QCOMPARE(kept.size(), 24);
        // The ratios are copied, because the edits below write new ones into the same projector
        // objects.
        const QList<QPair<float, float>> before = [&] {
            QList<QPair<float, float>> ratios;
            for (ProjectorModel *prj : kept)
                ratios << qMakePair(prj->mLayoutWRatio, prj->mLayoutHRatio);
            return ratios;
        }();
        mPjnDists.clear();
        w<QDoubleSpinBox>("spinBox_PjnAreaVOffset")->setValue(0.2);
        QCOMPARE(cave->mLayoutPrjs, kept);
        QCOMPARE(mPjnDists.size(), 1);
        QCOMPARE(w<QLineEdit>("lineEdit_QuantityImageSize")->text(), QStringLiteral("142.6"));
        // A vertical offset moves the image up or down only: the height ratio changes and the
        // width ratio stays exactly the same.
        QVERIFY(kept.first()->mLayoutHRatio != before.first().second);
        QCOMPARE(kept.first()->mLayoutWRatio, before.first().first);

        // More overlap needs larger images. Two columns over 6 m take 6 / 1.8 = 3.33 m at 20 %,
        // against 6 / 1.9 = 3.16 m at 10 %, so the readout changes although the projectors stay.
        w<QDoubleSpinBox>("spinBox_ScreenBlendHori")->setValue(20.0);
        QCOMPARE(cave->mLayoutPrjs, kept);
        QCOMPARE(mPjnDists.size(), 2);
        QVERIFY(w<QLineEdit>("lineEdit_QuantityImageSize")->text() != QStringLiteral("142.6"));

        auto *start = w<QPushButton>("pushButton_StartLayoutAssist");
        // Start is the exception to keeping projectors: it plans anew, notices the opened front
        // and gives that face no columns.
        cave->mFrontOpen = true;
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(cave->mFacePrjCounts.first(), 0);
        QCOMPARE(cave->mLayoutPrjs.size(), mSection->quantityPrjCount());
    }

    // On a circular cylinder the reference distance is the throw distance
    // of the image's chord plus the arc's rise over it; a radius of 0 gives
    // a finite distance, taken as on a flat screen.
    void cylinderDistanceAlongTheArc_data()
    {
        QTest::addColumn<float>("radius");
        QTest::newRow("radius 4 m") << 4.0f;
        QTest::newRow("radius 0") << 0.0f;
    }
    void cylinderDistanceAlongTheArc()
    {
        QFETCH(float, radius);
        auto *cylinder = shapeScreen<CylinderScreenModel>(QStringLiteral("Cylinder (1)"), ObjCylinder);
        // The shape is built with a radius of 4 m in both rows. The tested radius is set
        // afterwards without another setScreenShape(), so a 0 reaches the distance formula and not
        // the mesh.
        cylinder->mRadius1 = cylinder->mRadius2 = 4.0f;
        cylinder->setScreenShape();
        cylinder->mRadius1 = radius;
        cylinder->mQtyModel = QStringLiteral("QZ-C4300H");
        mSection->setTraits(LayoutAssistSection::cylinderTraits());
        mSection->setSceneObject(cylinder->owner);
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(4);
        QCOMPARE(cylinder->mLayoutPrjs.size(), 4);
        QCOMPARE(mPjnDists.size(), 1);
        const float d = mPjnDists.first();
        QVERIFY(std::isfinite(d) && d > 0.0f);
        if (radius > 0.0f) {
            // The image width lies along the arc, so half of it over the radius is the half angle.
            // A 4 m wide image at radius 4 gives 0.5 rad, a chord of 8 x sin 0.5 = 3.84 m and a
            // rise of 4 x (1 - cos 0.5) = 0.49 m to add to the throw distance.
            const float theta = float(cylinder->mLayoutImageSize.width()) / 2.0f / radius;
            const float chord = 2.0f * radius * std::sin(theta);
            const float expected =
                float(cylinder->mLayoutPrjs.first()->mThrowRatio) * chord + radius * (1.0f - std::cos(theta));
            QVERIFY2(qAbs(d - expected) < 1e-3f, qPrintable(QStringLiteral("%1 %2").arg(d).arg(expected)));
        }
        // No vertical lens shift is planned on a cylinder, whichever radius the distance was taken
        // with.
        for (ProjectorModel *prj : cylinder->mLayoutPrjs)
            QCOMPARE(prj->mLensShift.shiftV, 0.0f);
    }

    // Horseshoe radius 4, no flat part, 3 m high, legs 5 m (22.57 m
    // unrolled), 10 % blends: 12 images of a 16:9 model in one row are
    // 5.33 x 3.00 m ("240.9" inches), handed over at once at TR x 5.33 m.
    // The count is refused over the limit only (the spin box offers 128).
    void horseshoeQuantityLayout()
    {
        auto *screen = frontWallScreen<HorseshoeModel>(QStringLiteral("Horseshoe (1)"), ObjHorseshoe);
        screen->mQtyModel = QStringLiteral("QZ-C4300H");
        auto panel = hostedPanel<HorseshoeWidget>(screen);
        // Twelve is both the limit and the count that must pass, so reaching the limit is allowed
        // and only 13 exceeds it.
        globalSettings.projectorLimit = 12;
        auto *count = in<QSpinBox>(panel.get(), "spinBox_QuantityProjectorCount");
        QCOMPARE(count->maximum(), 128);
        count->setValue(12);
        QCOMPARE(screen->mLayoutPrjs.size(), 12);
        QCOMPARE(in<QLineEdit>(panel.get(), "lineEdit_QuantityImageSize")->text(), QStringLiteral("240.9"));
        // The height decides here: one row has to cover 3 m, so each image is 3 x 16 / 9 = 5.33 m
        // wide with a diagonal of 6.12 m, or 240.9 inch. The width alone would need only 22.57 /
        // 10.9 = 2.07 m per image.
        QVERIFY(qAbs(screen->mLayoutImageSize.width() - 16.0 / 3.0) < 1e-3);
        QVERIFY(qAbs(screen->mLayoutImageSize.height() - 3.0) < 1e-3);
        QCOMPARE(mPjnDists.size(), 1);
        const float tr = float(screen->mLayoutPrjs.first()->mThrowRatio);
        QVERIFY2(qAbs(mPjnDists.first() - tr * 16.0f / 3.0f) < 1e-3f, qPrintable(QString::number(mPjnDists.first())));
        QVERIFY(!progressOpen());

        const QList<ProjectorModel *> kept = screen->mLayoutPrjs;
        mMessages.clear();
        count->setValue(13);
        QCOMPARE(mMessages, QStringList{QStringLiteral("Exceed maximum projectors (12)")});
        QCOMPARE(screen->mLayoutPrjs, kept);
        QCOMPARE(count->value(), 12);
        // Still the one distance from the accepted count. Neither the refused 13 nor the return of
        // the spin box to 12 hands a layout over.
        QCOMPARE(mPjnDists.size(), 1);
        QVERIFY(!progressOpen());
    }

    // A ring opened to 100 % leaves no width: Best says why and the
    // projectors stay.
    void partialdomeRingOpenBest()
    {
        auto *screen = frontWallScreen<PartialdomeModel>(QStringLiteral("Partial (1)"), ObjPartialdome);
        screen->mQtyModel = QStringLiteral("QZ-C4300H");
        auto panel = hostedPanel<PartialdomeWidget>(screen);
        in<QSpinBox>(panel.get(), "spinBox_QuantityProjectorCount")->setValue(2);
        const QList<ProjectorModel *> kept = screen->mLayoutPrjs;
        QCOMPARE(kept.size(), 2);
        // Opened only after two projectors stand, since no layout could be made on the open ring.
        // setScreenShape() then brings the derived geometry in line with the new opening.
        screen->mRingOpening = 100.0f;
        screen->setScreenShape();
        mMessages.clear();
        QTest::mouseClick(in<QPushButton>(panel.get(), "pushButton_QuantityLayoutBest"), Qt::LeftButton);
        QCOMPARE(mMessages, QStringList{QStringLiteral(
                                "Nothing to lay out: the screen leaves no area for the projector images.")});
        QCOMPARE(screen->mLayoutPrjs, kept);
        QCOMPARE(in<QSpinBox>(panel.get(), "spinBox_QuantityProjectorCount")->value(), 2);
        QVERIFY(!progressOpen());
    }

    // A committed distance on a laid-out screen starts the arrangement; on
    // the partial dome it lets the arrangement choose the count again.
    void committedDistance_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("best");
        QTest::newRow("partial dome") << int(ObjPartialdome) << true;
        QTest::newRow("horseshoe") << int(ObjHorseshoe) << false;
    }
    void committedDistance()
    {
        QFETCH(int, kind);
        QFETCH(bool, best);
        // The two branches have unrelated pointer types, so one is cast to the shared base to give
        // the expression a type.
        ScreenShapeModel *screen = kind == ObjPartialdome
                                       ? static_cast<ScreenShapeModel *>(frontWallScreen<PartialdomeModel>("Dome", kind))
                                       : frontWallScreen<HorseshoeModel>("Horseshoe", kind);
        screen->mLayoutRule = 2;
        screen->mDistModel = QStringLiteral("QZ-C4300H");
        addProjectors(screen, screen->mDistModel, 2);
        std::unique_ptr<ScreenPanelBase> panel;
        if (best)
            panel = hostedPanel<PartialdomeWidget>(screen);
        else
            panel = hostedPanel<HorseshoeWidget>(screen);
        QSignalSpy arrange(panel.get(), &ScreenPanelBase::sigStartAutoArrange);
        // Cleared so that the value read at the end can only come from the edit. Set, it lets the
        // arrangement choose the count; the horseshoe must leave it false and keep its two
        // projectors.
        screen->mLayoutAssisted = false;
        in<QDoubleSpinBox>(panel.get(), "spinBox_LayoutDistance")->setValue(4.0);
        QCOMPARE(screen->mLayoutDistance, 4.0f);
        QCOMPARE(arrange.count(), 1);
        QCOMPARE(screen->mLayoutAssisted, best);
    }

    // Best replaces a projector of another model by one of the rule's model.
    void distanceBestReplacesOtherModel()
    {
        FlatScreenModel *screen = shownScreen();
        screen->mLayoutRule = 2;
        screen->mDistModel = QStringLiteral("QZ-C4300H");
        // A single projector of another model than the rule's. The count stays 1 throughout, so
        // only the model's name shows that it was replaced, while the group and the registry prove
        // that the old one is gone.
        addProjectors(screen, QStringLiteral("QZ-N5200U"), 1);
        mSection->setSceneObject(screen->owner);
        QSignalSpy arrange(mSection.get(), &LayoutAssistSection::sigStartAutoArrange);
        QTest::mouseClick(w<QPushButton>("pushButton_DistanceLayoutBest"), Qt::LeftButton);
        QCOMPARE(screen->mLayoutPrjs.size(), 1);
        QCOMPARE(screen->mLayoutPrjs.first()->mModelName, QStringLiteral("QZ-C4300H"));
        QCOMPARE(mRoot->children.first()->findProjectorGroup()->children.size(), 1);
        QCOMPARE(modelRegistry.projectors.size(), 1);
        QCOMPARE(arrange.count(), 1);
        QVERIFY(screen->mLayoutAssisted);
        // The arrangement's end closes what Best opened.
        mSection->slotFinishLayoutPrjToScreen();
        QVERIFY(!progressOpen());
    }

    // A screen that cannot be laid out as it stands (a horseshoe with a
    // flat front, whose layout has no points to place on; a switched-off
    // screen or a cave with every side open, on which no reference image
    // can be measured) is refused with the reason before anything is
    // deleted or added: scene, undo history and panel stay as they were.
    void refusedLayoutKeepsEverything_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        const QString flatFront = QStringLiteral(
            "A horseshoe with a flat front cannot be laid out automatically: set its flat ratio to 0 %.");
        const QString off = QStringLiteral("The screen is switched off: switch it on to lay projectors out on it.");
        const QString open = QStringLiteral("Nothing to lay out: every side of the round cave is open.");
        // Each kind of screen is paired with the actions that can meet its obstacle. The horseshoe
        // goes through all nine, since its obstacle lies in the shape itself and stops both rules.
        for (const char *action :
             {"count", "rows", "best", "select", "quantity select", "distance best", "distance count", "distance edit",
              "start"})
            QTest::newRow(qPrintable(QStringLiteral("flat front, %1").arg(action))) << "horseshoe" << action << flatFront;
        for (const char *action : {"select", "distance best", "distance count", "start"})
            QTest::newRow(qPrintable(QStringLiteral("switched off, %1").arg(action))) << "off" << action << off;
        for (const char *action : {"count", "best", "select", "quantity select", "start"})
            QTest::newRow(qPrintable(QStringLiteral("cave open, %1").arg(action))) << "cave" << action << open;
    }
    void refusedLayoutKeepsEverything()
    {
        QFETCH(QString, screen);
        QFETCH(QString, action);
        QFETCH(QString, message);
        const QString model = QStringLiteral("QZ-C4300H");
        ScreenShapeModel *shown = nullptr;
        if (screen == QLatin1String("horseshoe")) {
            shown = frontWallScreen<HorseshoeModel>(QStringLiteral("Horseshoe (1)"), ObjHorseshoe);
            mSection->setTraits(LayoutAssistSection::horseshoeTraits());
        } else if (screen == QLatin1String("cave")) {
            shown = shownCave();
        } else {
            shown = flatScreen(QStringLiteral("Screen (1)"));
        }
        shown->mQtyModel = shown->mDistModel = model;
        shown->mLayoutDistance = 5.0f;
        // The layout's model until the refused action picks another.
        QString chosen = model;
        // The chooser returns whatever chosen holds at the time of the call. It starts with the
        // model already in use, so building the first layout changes nothing, and is switched to
        // another model just before the action.
        setLayoutProjectorChooser([&chosen](ScreenShapeModel *, QString *m, QString *l) {
            *m = chosen;
            l->clear();
            return true;
        });
        mSection->setSceneObject(shown->owner);
        // A layout that stands: two projectors in one row.
        w<QSpinBox>("spinBox_QuantityRows")->setValue(1);
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(2);
        // A cave spreads its projectors over the faces, so its total need not be the 2 that was
        // entered. There the section's own count is the measure.
        QCOMPARE(shown->mLayoutPrjs.size(), screen == QLatin1String("cave") ? mSection->quantityPrjCount() : 2);
        // The rule in force has to match the action, because the luminance readout and Start
        // follow it. Start is tried by distance on the horseshoe and the switched-off screen, by
        // quantity on the cave.
        const bool distance = action.startsWith(QLatin1String("distance")) || action == QLatin1String("select")
                              || (action == QLatin1String("start") && screen != QLatin1String("cave"));
        shown->mLayoutRule = distance ? 2 : 1;
        mSection->setSceneObject(shown->owner);
        // The obstacle appears only now, written straight to the model after the layout was made
        // and shown. The panel therefore still displays a valid layout, and the refusal must come
        // from the action itself.
        if (screen == QLatin1String("horseshoe"))
            shown->mFlatRatio = 30.0f;
        else if (screen == QLatin1String("off"))
            shown->owner->active = false;
        else
            shown->mFrontOpen = shown->mBackOpen = shown->mLeftOpen = shown->mRightOpen = true;
        const QList<ProjectorModel *> kept = shown->mLayoutPrjs;
        QList<QVector3D> places;
        // Positions are copied as values. The kept pointers would show the new place if a
        // projector were moved, and the comparison would prove nothing.
        for (ProjectorModel *prj : kept)
            places << prj->position;
        const int undo = undoCount();
        const int count = w<QSpinBox>("spinBox_QuantityProjectorCount")->value();
        const int rows = w<QSpinBox>("spinBox_QuantityRows")->value();
        const int panelCount = mSection->quantityPrjCount();
        const QList<int> faces = shown->mFacePrjCounts;
        // What the panel shows of the layout that stands.
        const auto shownValues = [this] {
            QStringList values;
            for (const char *name : {"lineEdit_QuantityModel", "lineEdit_QuantityLens", "lineEdit_DistancePrjModel",
                                     "lineEdit_DistanceLens", "lineEdit_QuantityCurLuminance",
                                     "lineEdit_DistanceCurLuminance"})
                values << w<QLineEdit>(name)->text();
            for (const char *name : {"spinBox_QuantityProjectorCount", "spinBox_QuantityRows", "spinBox_DistanceProjectors",
                                     "spinBox_DistanceRows"})
                values << QString::number(w<QSpinBox>(name)->value());
            values << QString::number(w<QDoubleSpinBox>("spinBox_LayoutDistance")->value());
            return values;
        };
        const QStringList before = shownValues();
        QCOMPARE(before.at(0), model);
        // the rule's own luminance
        QVERIFY(before.at(distance ? 5 : 4) != QLatin1String("-"));
        const float distanceBefore = shown->mLayoutDistance;
        // From here on a model choice yields another model. If a refused action stored it before
        // checking the screen, the model comparisons further down would fail.
        chosen = QStringLiteral("QZ-N5200U");
        mMessages.clear();
        mPjnDists.clear();
        QSignalSpy arrange(mSection.get(), &LayoutAssistSection::sigStartAutoArrange);
        if (action == QLatin1String("count"))
            w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(count + 1);
        else if (action == QLatin1String("rows"))
            w<QSpinBox>("spinBox_QuantityRows")->setValue(2);
        else if (action == QLatin1String("best"))
            QTest::mouseClick(w<QPushButton>("pushButton_QuantityLayoutBest"), Qt::LeftButton);
        else if (action == QLatin1String("select"))
            QTest::mouseClick(w<QPushButton>("pushButton_DistanceSelPrjModel"), Qt::LeftButton);
        else if (action == QLatin1String("quantity select"))
            QTest::mouseClick(w<QPushButton>("pushButton_QuantitySelPrjModel"), Qt::LeftButton);
        else if (action == QLatin1String("distance edit"))
            typeInto(w<QDoubleSpinBox>("spinBox_LayoutDistance"), QStringLiteral("4.5"));
        else if (action == QLatin1String("distance best"))
            QTest::mouseClick(w<QPushButton>("pushButton_DistanceLayoutBest"), Qt::LeftButton);
        else if (action == QLatin1String("distance count"))
            w<QSpinBox>("spinBox_DistanceProjectors")->setValue(3);
        else
            QTest::mouseClick(w<QPushButton>("pushButton_StartLayoutAssist"), Qt::LeftButton);
        QCOMPARE(mMessages, QStringList{message});
        QCOMPARE(shown->mLayoutPrjs, kept);
        QCOMPARE(modelRegistry.projectors.size(), kept.size());
        for (int i = 0; i < kept.size(); ++i)
            QCOMPARE(kept.at(i)->position, places.at(i));
        // Even a pair of entries that cancel out would fail here: the user must not find an undo
        // step for something that did not happen.
        QCOMPARE(undoCount(), undo);
        QVERIFY(mPjnDists.isEmpty());
        QCOMPARE(arrange.count(), 0);
        QCOMPARE(mSection->quantityPrjCount(), panelCount);
        QCOMPARE(shown->mFacePrjCounts, faces);
        QCOMPARE(w<QSpinBox>("spinBox_QuantityProjectorCount")->value(), count);
        if (action != QLatin1String("rows"))
            QCOMPARE(w<QSpinBox>("spinBox_QuantityRows")->value(), rows);
        // Under either rule the distance count shows the projectors that stand, so after a refused
        // 3 it is back at their number.
        QCOMPARE(w<QSpinBox>("spinBox_DistanceProjectors")->value(), kept.size());
        // The chosen model, the typed number and what follows from them are
        // not taken: models, lenses, counts, distance and luminance as before.
        QCOMPARE(shown->mQtyModel, model);
        QCOMPARE(shown->mDistModel, model);
        QCOMPARE(shown->mLayoutDistance, distanceBefore);
        for (ProjectorModel *prj : kept)
            QCOMPARE(prj->mModelName, model);
        QCOMPARE(shownValues(), before);
        QVERIFY(!progressOpen());
    }

    // Without a usable rule model nothing is deleted, and the user is told why.
    void unusableRuleModelDeletesNothing_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("action");
        QTest::newRow("rows, no model") << QString() << "rows";
        QTest::newRow("count, unknown model") << "NO-SUCH" << "count";
        QTest::newRow("best, unknown model") << "NO-SUCH" << "best";
    }
    void unusableRuleModelDeletesNothing()
    {
        QFETCH(QString, model);
        QFETCH(QString, action);
        FlatScreenModel *screen = shownScreen();
        screen->mLayoutRule = 2;
        screen->mDistModel = model;
        // The projectors themselves are of a valid model. Only the rule's model is missing or
        // unknown, so deleting them would leave the screen empty with nothing to replace them.
        addProjectors(screen, QStringLiteral("QZ-C4300H"), 2);
        mSection->setSceneObject(screen->owner);
        const QList<ProjectorModel *> kept = screen->mLayoutPrjs;
        mMessages.clear();
        QSignalSpy arrange(mSection.get(), &LayoutAssistSection::sigStartAutoArrange);
        if (action == QLatin1String("rows"))
            w<QSpinBox>("spinBox_DistanceRows")->setValue(2);
        else if (action == QLatin1String("count"))
            w<QSpinBox>("spinBox_DistanceProjectors")->setValue(3);
        else
            QTest::mouseClick(w<QPushButton>("pushButton_DistanceLayoutBest"), Qt::LeftButton);
        QCOMPARE(screen->mLayoutPrjs, kept);
        QCOMPARE(modelRegistry.projectors.size(), 2);
        QCOMPARE(arrange.count(), 0);
        QCOMPARE(mMessages.size(), 1);
        // A missing model asks the user to choose one, an unknown model is named in the text.
        QVERIFY(model.isEmpty() ? mMessages.first().contains(QStringLiteral("select projector model"))
                                : mMessages.first().contains(model));
        QVERIFY(!progressOpen());
    }

    // Typed values, drags and arrow steps of the layout pairs: one entry each.
    void undoEntries_data()
    {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("entries");
        // Each pair is a slider and a spin box sharing a name ending. A typed value or a whole
        // drag is one user action and makes one entry, while every arrow press is an action of its
        // own, so three presses make three.
        for (const char *pair : {"PjnAreaHOffset", "ScreenBlendVert", "LockPjnY", "LockPjnZ"}) {
            QTest::newRow(QByteArray(pair) + " typed") << pair << "typed" << 1;
            QTest::newRow(QByteArray(pair) + " drag") << pair << "drag" << 1;
            QTest::newRow(QByteArray(pair) + " arrows") << pair << "arrows" << 3;
        }
    }
    void undoEntries()
    {
        QFETCH(QString, pair);
        QFETCH(QString, how);
        QFETCH(int, entries);
        FlatScreenModel *screen = shownScreen();
        screen->mLayoutRule = 2;
        addProjectors(screen, QStringLiteral("QZ-C4300H"), 2);
        mSection->setSceneObject(screen->owner);
        // Lens-lock ranges as a finished layout leaves them.
        for (QDoubleSpinBox *spin : {w<QDoubleSpinBox>("spinBox_LockPjnY"), w<QDoubleSpinBox>("spinBox_LockPjnZ")})
            spin->setRange(0.0, 1.0);
        auto *slider = mSection->findChild<QSlider *>(QStringLiteral("slider_") + pair);
        auto *spin = mSection->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_") + pair);
        QVERIFY(slider && spin);
        QVERIFY(slider->isEnabled());
        mPage->resetCommandCareTaker();
        const float offsetBefore = screen->mOffsetH;
        if (how == QLatin1String("typed")) {
            // A quarter of the range lies off both ends and off the middle, so the value differs
            // from a default at any of those places. For a range of 0 to 1 it is 0.25.
            spin->setValue(spin->minimum() + (spin->maximum() - spin->minimum()) / 4.0);
        } else if (how == QLatin1String("drag")) {
            dragSlider(slider, {60, 70, 80});
        } else {
            // Starting from 50 leaves room for three steps to the right. The move there may record
            // something itself, so the history is reset again after it.
            slider->setValue(50);
            mPage->resetCommandCareTaker();
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(slider, Qt::Key_Right);
        }
        QCOMPARE(undoCount(), entries);
        // Arrow steps are left out: one undo takes back only the last of three, and the start at
        // 50 had already moved the offset away from the value noted before.
        if (pair == QLatin1String("PjnAreaHOffset") && how != QLatin1String("arrows")) {
            QVERIFY(screen->mOffsetH != offsetBefore);
            mPage->undo();
            QCOMPARE(screen->mOffsetH, offsetBefore);
        }
    }

    // Presets take a "before" of their own: undo gives the blend back.
    void blendPresetUndo()
    {
        FlatScreenModel *screen = shownScreen();
        // 7 % is none of the preset values, so undo cannot give it back by falling to a preset or
        // a default. The screen is shown again to bring the value into the spin box.
        screen->mBlendH = 7.0f;
        mSection->setSceneObject(screen->owner);
        mPage->resetCommandCareTaker();
        w<QComboBox>("comboBox_BlendH")->setCurrentIndex(2);
        QCOMPARE(screen->mBlendH, 20.0f);
        // A preset fixes the value and locks the spin box. The vertical blend keeps its 10 %, as
        // the two presets are independent.
        QVERIFY(!w<QDoubleSpinBox>("spinBox_ScreenBlendHori")->isEnabled());
        QCOMPARE(screen->mBlendV, 10.0f);
        QCOMPARE(undoCount(), 1);
        mPage->undo();
        QCOMPARE(screen->mBlendH, 7.0f);
    }

    // An empty lens-lock range re-aims without touching shift or zoom.
    void emptyLockRangeKeepsLens()
    {
        FlatScreenModel *screen = shownScreen();
        addProjectors(screen, QStringLiteral("QZ-C4300H"), 1);
        ProjectorModel *prj = screen->mLayoutPrjs.first();
        prj->mLensShift.shiftV = 12.0f;
        prj->mZoom = 40.0f;
        // Minimum equals maximum in both fields. A position expressed as a share of such a range
        // would be 0 / 0, which would spread from the lens values into the position; the finite
        // checks at the end look for that.
        w<QDoubleSpinBox>("spinBox_LockPjnY")->setRange(0.3, 0.3);
        w<QDoubleSpinBox>("spinBox_LockPjnZ")->setRange(0.0, 0.0);
        mSection->applyLockPjnY(prj);
        mSection->applyLockPjnZ(prj);
        QCOMPARE(prj->mLensShift.shiftV, 12.0f);
        QCOMPARE(prj->mZoom, 40.0f);
        QVERIFY(std::isfinite(prj->position.x()) && std::isfinite(prj->position.y())
                && std::isfinite(prj->position.z()));
    }

    // Free-text limits: bad entries give the stored value back.
    void limitFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        for (const char *f : {"lineEdit_QuantityExpectedLum", "lineEdit_QuantityLimitImageSize"}) {
            // The stored values are the model's defaults: 300 for the image size, 200 for the
            // luminance. A refused text has to give them back in the field's one-decimal form.
            const QString stored = QString::fromLatin1(f).contains(QLatin1String("Limit")) ? "300.0" : "200.0";
            QTest::newRow(QByteArray(f) + " empty") << f << "" << stored;
            QTest::newRow(QByteArray(f) + " letters") << f << "abc" << stored;
            QTest::newRow(QByteArray(f) + " sign") << f << "-5" << stored;
            // QString's own number conversion would take 1e3 as 1000, so the field must be
            // stricter than that. A comma, on the other hand, counts as a decimal separator.
            QTest::newRow(QByteArray(f) + " exponent") << f << "1e3" << stored;
            QTest::newRow(QByteArray(f) + " two separators") << f << "1.2.3" << stored;
            QTest::newRow(QByteArray(f) + " comma") << f << "12,5" << "12.5";
        }
        // Zero is a usable luminance limit but not a usable image size, so the same entry is
        // judged differently in the two fields.
        QTest::newRow("luminance 0 accepted") << "lineEdit_QuantityExpectedLum" << "0" << "0.0";
        QTest::newRow("image size 0 refused") << "lineEdit_QuantityLimitImageSize" << "0" << "300.0";
        QTest::newRow("distance luminance") << "lineEdit_DistanceExpectedLum" << "150.25" << "150.3";
    }
    void limitFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        FlatScreenModel *screen = shownScreen();
        auto *edit = mSection->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        edit->setText(text);
        emit edit->editingFinished();
        QCOMPARE(edit->text(), shown);
        const float stored = field == QLatin1String("lineEdit_QuantityExpectedLum") ? screen->mQtyLumLimit
                             : field == QLatin1String("lineEdit_DistanceExpectedLum") ? screen->mDistLumLimit
                                                                                    : screen->mQtyImageSizeLimit;
        // The tolerance covers the rounding of the display: 150.25 shows as 150.3, which is 0.05
        // away from the stored value and just inside 0.06.
        QVERIFY(qAbs(stored - shown.toFloat()) < 0.06f);
    }

    // The section's texts in both translations; the screen's readouts survive.
    void translations_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("rowProperty");
        QTest::addColumn<QString>("exceed");
        QTest::addColumn<QString>("noArea");
        QTest::addColumn<QString>("caveOpen");
        QTest::newRow("zh_CN") << "zh_CN" << QString::fromUtf8("行属性") << QString::fromUtf8("超过投影机数量上限 (%1)")
                               << QString::fromUtf8("没有可布局的内容：屏幕上没有可容纳投影画面的区域。")
                               << QString::fromUtf8("没有可布局的内容：环形洞穴屏幕的所有侧面都是打开的。");
        QTest::newRow("ja_JP") << "ja_JP" << QString::fromUtf8("行のプロパティ")
                               << QString::fromUtf8("プロジェクターの上限数を超えています (%1)")
                               << QString::fromUtf8("配置するものがありません：スクリーンに投影画像を置ける領域がありません。")
                               << QString::fromUtf8("配置するものがありません：ラウンドケーブのすべての側面が開いています。");
    }
    void translations()
    {
        QFETCH(QString, language);
        QFETCH(QString, rowProperty);
        QFETCH(QString, exceed);
        QFETCH(QString, noArea);
        QFETCH(QString, caveOpen);
        FlatScreenModel *screen = shownScreen();
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(2);
        // Computed readouts are not part of the translated texts. Setting the texts again on a
        // language change must not put the placeholders back over them.
        const QString size = w<QLineEdit>("lineEdit_QuantityImageSize")->text();
        const QString nit = w<QLineEdit>("lineEdit_QuantityCurLuminance")->text();
        // Leaves the first entry on purpose: refilling a combo box with translated items can reset
        // its index, which would silently change the blend.
        w<QComboBox>("comboBox_BlendV")->setCurrentIndex(2);
        // The global translator may not have been created in a test run. It is owned by the
        // application, so it outlives this test.
        if (!programTranslator)
            programTranslator = new QTranslator(qApp);
        QVERIFY(loadTranslation(language));
        // Widgets learn of a new language through events, so the label may change only after the
        // event loop has run. QTRY_COMPARE keeps processing events until it does.
        QTRY_COMPARE(w<QLabel>("label_55")->text(), rowProperty);
        QCOMPARE(w<QComboBox>("comboBox_BlendV")->currentIndex(), 2);
        QCOMPARE(w<QLineEdit>("lineEdit_QuantityImageSize")->text(), size);
        QCOMPARE(w<QLineEdit>("lineEdit_QuantityCurLuminance")->text(), nit);
        // Looked up by context and exact source text. A message reworded in the section no longer
        // matches its entry, and the lookup then returns the English text.
        QCOMPARE(QCoreApplication::translate("LayoutAssistSection", "Exceed maximum projectors (%1)"), exceed);
        QCOMPARE(QCoreApplication::translate("LayoutAssistSection",
                                             "Nothing to lay out: the screen leaves no area for the projector images."),
                 noArea);
        QCOMPARE(QCoreApplication::translate("LayoutAssistSection",
                                             "Nothing to lay out: every side of the round cave is open."),
                 caveOpen);
        // Every text the refusals add has its translation.
        for (const char *text :
             {"A horseshoe with a flat front cannot be laid out automatically: set its flat ratio to 0 %.",
              "The projectors of this model would stand outside the screen's space: choose a smaller image size "
              "limit or another lens.",
              "No image size lets the projectors of this model stand inside the screen clear of each other's light: "
              "choose a model or lens with a shorter throw, or lay the screen out by distance.",
              "The screen is switched off: switch it on to lay projectors out on it."})
            QVERIFY2(QCoreApplication::translate("LayoutAssistSection", text) != QLatin1String(text), text);
        // Back to English before the test ends, since the other tests compare messages and labels
        // with their English wording.
        QVERIFY(loadTranslation(QStringLiteral("en_US")));
        QTRY_COMPARE(w<QLabel>("label_55")->text(), QStringLiteral("Row property"));
        QCOMPARE(screen->mLayoutPrjs.size(), 2);
    }
};

// The class carries Q_OBJECT but is defined in a source file, so its generated meta-object code
// has to be included after it, at the end; the test slots are found through that code.
TRELVO_TEST(TestLayoutAssist, "LayoutAssist")
#include "tst_LayoutAssist.moc"

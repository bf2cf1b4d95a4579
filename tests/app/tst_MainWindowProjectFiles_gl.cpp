#include "testregistry.h"
#include "mainwindowfixture.h"

#include "glpagefixture.h"
#include "projectorcopies.h"
#include "core/AppPaths.h"
#include "core/ModelRegistry.h"
#include "core/MessageHelpers.h"
#include "core/SceneObjectModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/Custom3DModel.h"
#include "panels/screens/FlatScreenWidget.h"
#include "panels/screens/LayoutAssistSeams.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"
#include "view3d/OrvixScene.h"

#include <QAction>
#include <QPushButton>
#include <QSpinBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

// Project files really written and read by the real main window.
class TestMainWindowProjectFiles : public QObject, protected MainWindowCase
{
    Q_OBJECT

    SceneWidget *tree() const { return mWindow->sceneWidget(); }
    MainPage *page() const { return mWindow->mainPage(); }

    // A screen added from the tree's menu, as the user adds it.
    bool addScreenFromTree(const char *action)
    {
        const int before = modelRegistry.screens.size();
        tree()->slotSelectSceneObj(screensGroup());
        tree()->findChild<QAction *>(QLatin1String(action))->trigger();
        return modelRegistry.screens.size() == before + 1;
    }

    static int treeSize(const SceneObject *node)
    {
        int n = 1;
        for (const SceneObject *c : node->children)
            n += treeSize(c);
        return n;
    }

    // A new project, the changes of the last one dropped.
    void newProject()
    {
        if (mWindow->isModified())
            mDialogs.answers.enqueue(MsgNo);
        mWindow->slotNewProject();
        QVERIFY(mDialogs.answers.isEmpty());
        QVERIFY(modelRegistry.screens.isEmpty());
        mDialogs.clear();
    }

private slots:
    void initTestCase() { QVERIFY(startWindowWithProjectFiles()); }
    void init() { mDialogs.clear(); }
    void cleanupTestCase() { closeWindow(); }

    // The models of custom 3D screens load while a project opens; opening
    // the same file again and again replaces the scene each time.
    void openingAProjectWithModelsAgainAndAgain()
    {
        newProject();
        const QString modelFile = mHome.filePath(QStringLiteral("car.obj"));
        QVERIFY(QFile::copy(defaultCustom3DModelPath(), modelFile) || QFile::exists(modelFile));
        QVERIFY(addScreenFromTree("actionDefault3DModel"));
        mDialogs.fileAnswers.enqueue(modelFile);
        QVERIFY(addScreenFromTree("actionCustom3DModel"));
        QVERIFY(addScreenFromTree("actionDefault3DModel"));
        const QString file = mHome.filePath(QStringLiteral("models.json"));
        QVERIFY(mWindow->saveProjectFile(file));

        // Twenty opens queued at once, as a user's repeated clicks or any
        // timer would come: none may run inside another's load.
        int opened = 0;
        int depth = 0;
        int deepest = 0;
        for (int i = 0; i < 20; ++i) {
            QTimer::singleShot(0, mWindow.get(), [&] {
                deepest = qMax(deepest, ++depth);
                if (mWindow->openProjectFile(file))
                    ++opened;
                --depth;
            });
        }
        QTRY_COMPARE_WITH_TIMEOUT(opened, 20, 60000);
        QCOMPARE(deepest, 1);
        QCOMPARE(modelRegistry.screens.size(), 3);
        for (ScreenShapeModel *screen : modelRegistry.screens.models) {
            auto *custom = dynamic_cast<Custom3DModel *>(screen);
            QVERIFY(custom);
            QVERIFY(custom->getModelBounds());
        }
        QVERIFY(mDialogs.messages.isEmpty());
    }

    // Save and save as write one document to the project file and to the
    // auto-save copy; both name the project after the file, and so does the
    // save offered on closing. A failed save leaves name and copy as they were.
    void savedFileAndAutoSaveCopyAreOneDocument_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written"); // "" when the save fails
        QTest::newRow("first save") << "save" << "road" << "road.json";
        QTest::newRow("save as") << "saveAs" << "other.json" << "other.json";
        QTest::newRow("save on closing") << "close" << "last" << "last.json";
        QTest::newRow("save into a file for a folder") << "save" << "plain/road" << "";
    }
    void savedFileAndAutoSaveCopyAreOneDocument()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(QString, written);
        newProject();
        QVERIFY(addScreenFromTree("actionFlatFront"));
        QTemporaryDir dir;
        QFile plain(dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString rootBefore = rootObject->name;
        const QByteArray copyBefore = testsupport::fileBytes(mWindow->autoSaveFilePath());
        mDialogs.clear();
        mDialogs.fileAnswers.enqueue(dir.filePath(answer));
        if (command == "saveAs") {
            mWindow->slotSaveProjectAs();
        } else if (command == "close") {
            mDialogs.answers.enqueue(MsgYes);
            QCloseEvent event;
            QCoreApplication::sendEvent(mWindow.get(), &event);
            QVERIFY(event.isAccepted());
        } else {
            mWindow->slotSaveProject();
        }

        const QByteArray copy = testsupport::fileBytes(mWindow->autoSaveFilePath());
        if (written.isEmpty()) {
            QCOMPARE(rootObject->name, rootBefore);
            QCOMPARE(copy, copyBefore);
            QVERIFY(mWindow->isModified());
            return;
        }
        const QByteArray saved = testsupport::fileBytes(dir.filePath(written));
        QVERIFY(!saved.isEmpty());
        QCOMPARE(copy, saved);
        const QString name = QFileInfo(written).completeBaseName();
        QCOMPARE(QJsonDocument::fromJson(saved).object().value("Scene").toObject().value("Name").toString(), name);
        QCOMPARE(rootObject->name, name);
        QCOMPARE(mDialogs.messages.last(), QStringLiteral("Save project finish."));
    }

    // A 2 x 2 layout with 10 % blends looks the same after save, new and
    // open: the blend zones are not lit twice.
    void edgeBlendsSurviveReopening()
    {
        newProject();
        QVERIFY(addScreenFromTree("actionFlatFront"));
        ScreenShapeModel *screen = modelRegistry.screens.models.last();
        tree()->slotSelectSceneObj(screen->owner);
        FlatScreenWidget *panel = mWindow->inspectorWidget()->flatScreenWidget();
        QVERIFY(panel->isVisible());
        setLayoutProjectorChooser([](ScreenShapeModel *, QString *model, QString *lens) {
            *model = QStringLiteral("QZ-C4300H");
            lens->clear();
            return true;
        });
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_ByQuantity"))->click();
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_QuantitySelPrjModel"))->click();
        setLayoutProjectorChooser({});
        panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityRows"))->setValue(2);
        panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityProjectorCount"))->setValue(4);
        QCOMPARE(screen->mLayoutPrjs.size(), 4);
        QCOMPARE(screen->mBlendH, 10.0f);
        QCOMPARE(screen->mBlendV, 10.0f);
        for (ProjectorModel *prj : screen->mLayoutPrjs)
            QVERIFY(std::count(prj->mEdgeBlendBounds.cbegin(), prj->mEdgeBlendBounds.cend(), 0) == 2);
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        auto blendState = [](const ScreenShapeModel *s) {
            QList<std::array<int, 4>> bounds;
            for (const ProjectorModel *prj : s->mLayoutPrjs)
                bounds << prj->mEdgeBlendBounds;
            return bounds;
        };
        const auto boundsBefore = blendState(screen);

        // The file keeps positions to the millimetre and angles to a tenth
        // of a degree: the projectors stand there before the first frame.
        auto kept = [](float v, float step) { return std::round(v / step) * step; };
        for (ProjectorModel *prj : screen->mLayoutPrjs) {
            for (int i = 0; i < 3; ++i) {
                prj->position[i] = kept(prj->position[i], 0.001f);
                prj->rotation[i] = kept(prj->rotation[i], 0.1f);
            }
            page()->slotPrjPosEditChanged(prj);
        }
        // Nothing selected: the frames show the scene alone.
        page()->clearSelectionByView();
        tree()->slotSelectSceneObj(rootObject);
        glpage::drawFrames(page(), 3, true);
        const QImage before = glpage::grabView(page(), QStringLiteral("blends-before-save"));

        const QString file = mHome.filePath(QStringLiteral("blends.json"));
        QVERIFY(mWindow->saveProjectFile(file));
        newProject();
        QVERIFY(mWindow->openProjectFile(file));
        QCOMPARE(modelRegistry.projectors.size(), 4);
        // The frames as the file left them, before anything cuts the zones again.
        glpage::drawFrames(page(), 3, true);
        const QImage after = glpage::grabView(page(), QStringLiteral("blends-after-open"));
        const int differing = glpage::differingPixels(before, after, QStringLiteral("blends-reopened-diff"), 4);
        QVERIFY2(differing <= 20, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
        screen = modelRegistry.screens.models.last();
        QCOMPARE(blendState(screen), boundsBefore);
        // A blend edit cuts the zones along the same rows again.
        page()->slotUpdateEdgeBlendTextureBound(screen);
        QCOMPARE(blendState(screen), boundsBefore);
    }

    // A message shown while a project is read runs an event loop, as the
    // real message box does: commands queued meanwhile must not replace the
    // scene the reader is filling.
    void messagesWhileOpeningLeaveTheSceneAlone()
    {
        newProject();
        const QString modelFile = mHome.filePath(QStringLiteral("gone.obj"));
        QVERIFY(QFile::copy(defaultCustom3DModelPath(), modelFile));
        mDialogs.fileAnswers.enqueue(modelFile);
        QVERIFY(addScreenFromTree("actionCustom3DModel"));
        QVERIFY(addScreenFromTree("actionFlatFront"));
        tree()->slotAddProjectors(modelRegistry.screens.models.last()->owner, QStringLiteral("QZ-N5200U"),
                                  QString(), 2);
        QCOMPARE(modelRegistry.projectors.size(), 2);
        const QString file = mHome.filePath(QStringLiteral("messages.json"));
        QVERIFY(mWindow->saveProjectFile(file));
        // One projector of a model no database knows, and the model file gone.
        QByteArray text = testsupport::fileBytes(file);
        const int at = text.lastIndexOf("QZ-N5200U");
        QVERIFY(at > 0);
        text.replace(at, 9, "QZ-GONE-1");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(out.write(text) == text.size());
        out.close();
        QVERIFY(QFile::remove(modelFile));

        int queued = 0;
        QStringList messages;
        setMessageResponder([&](const QString &, const QString &message, int, int def) {
            messages << message;
            // What the modal message box does meanwhile.
            while (queued < 6) {
                ++queued;
                QTest::qWait(5);
            }
            QTest::qWait(20);
            return def;
        });
        int done = 0;
        auto queue = [&](const std::function<void()> &command) {
            QTimer::singleShot(0, mWindow.get(), [&done, command] {
                command();
                ++done;
            });
        };
        queue([&] { QVERIFY(mWindow->openProjectFile(file)); });
        for (int i = 0; i < 3; ++i)
            queue([&] { mWindow->openProjectFile(file); });
        queue([&] { mWindow->slotNewProject(); });
        queue([&] { mWindow->slotResetScene(); });
        QTRY_COMPARE_WITH_TIMEOUT(done, 6, 60000);
        mDialogs.install();

        QVERIFY(messages.contains(QStringLiteral("Projector model \"QZ-GONE-1\" not exist in database!")));
        QVERIFY(messages.filter(QStringLiteral("Read file error")).size() >= 1);
        // The file's scene, whole: both screens and the known projector.
        QCOMPARE(modelRegistry.screens.size(), 2);
        QCOMPARE(modelRegistry.projectors.size(), 1);
        QVERIFY(modelRegistry.projectors.models.first()->owner->parent);
        // Every node alive is in the tree: none of an earlier scene is left.
        QCOMPARE(SceneObject::liveCount(), treeSize(rootObject));
    }

    // A project with more projectors than the view has depth layers: the
    // open makes one depth array for all of them, not one per few read.
    void openMakesOneDepthArray_data()
    {
        QTest::addColumn<int>("more"); // projectors beyond the layers the view has
        QTest::newRow("a few more") << 6;
        QTest::newRow("many more") << 24;
    }
    void openMakesOneDepthArray()
    {
        QFETCH(int, more);
        newProject();
        QVERIFY(addScreenFromTree("actionFlatFront"));
        tree()->slotAddProjectors(modelRegistry.screens.models.last()->owner, QStringLiteral("QZ-N5200U"),
                                  QString(), 1);
        const QString one = mHome.filePath(QStringLiteral("one-projector.json"));
        QVERIFY(mWindow->saveProjectFile(one));
        OrvixScene *scene = page()->scene();
        glpage::drawFrames(page(), 1, false);
        const int count = scene->depthLayers() + more;
        QJsonObject project = QJsonDocument::fromJson(testsupport::fileBytes(one)).object();
        QVERIFY(projectorcopies::withProjectors(project, count));
        const QString many = mHome.filePath(QStringLiteral("many-projectors.json"));
        QFile out(many);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(out.write(QJsonDocument(project).toJson()) > 0);
        out.close();

        const int arrays = scene->depthArrayAllocations();
        QVERIFY(mWindow->openProjectFile(many));
        glpage::drawFrames(page(), 2, true);
        QCOMPARE(modelRegistry.projectors.size(), count);
        QCOMPARE(scene->depthArrayAllocations(), arrays + 1);
        QVERIFY2(scene->depthLayers() >= count, qPrintable(QString::number(scene->depthLayers())));
        // every projector has its map
        for (int i = 0; i < count; ++i)
            QVERIFY(scene->projectorSlot(i) >= 0);
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
    }
};

TRELVO_TEST(TestMainWindowProjectFiles, "MainWindowProjectFiles")
#include "tst_MainWindowProjectFiles_gl.moc"

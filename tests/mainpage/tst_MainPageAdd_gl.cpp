#include "mainpagetypes.h"
#include "glpagefixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
#include "project/CommandCareTaker.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "view3d/OrvixScene.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsView>
#include <QOpenGLWidget>
#include <QScreen>
#include <QtTest>

// A flat screen and a projector added through the page's slots on a real
// view: the projector lights the screen inside its image, and Undo and Redo
// of its addition take the light away and bring it back. The frame is kept
// in build/bin/test-frames/added_screen_lit.png for a person to look at.
class TestMainPageAdd : public QObject
{
    Q_OBJECT

    MainPage *mPage = nullptr;
    SceneObject *mRoot = nullptr;
    SceneObject *mSavedRoot = nullptr;
    QStringList mMessages;

    OrvixScene *scene() const { return mPage->scene(); }

    // What the window shows after an analysed frame and the one after it.
    QImage frame(const QString &name)
    {
        return glpage::frame(mPage, name);
    }

    QPoint pixelOf(const QVector3D &p) const { return glpage::pixelOf(scene(), p); }

    static int brightness(const QImage &image, const QPoint &p)
    {
        const QColor c = image.pixelColor(p);
        return c.red() + c.green() + c.blue();
    }

    SceneObject *child(SceneObject *parent, int type) const
    {
        for (SceneObject *c : parent->children) {
            if (c->type == type)
                return c;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        registerMainPageTypes();
        setMessageResponder([this](const QString &, const QString &text, int, int) {
            mMessages << text;
            return int(MsgYes);
        });
        mSavedRoot = rootObject;
        mRoot = new SceneObject(QStringLiteral("Project"), ObjRoot);
        rootObject = mRoot;
        currentObject = mRoot;
        mPage = new MainPage;
        QVERIFY(glpage::show(mPage, QSize(1280, 800)));
        mPage->slotInitSceneObjects();
        // The tree's part of a deletion: the node leaves its parent and the
        // screen's layout, its model leaves its list.
        connect(mPage, &MainPage::sigDeleteSceneObj, this, [](SceneObject *obj) {
            if (!obj || !obj->parent)
                return;
            obj->parent->removeChild(obj);
            obj->parent = nullptr;
            if (auto *prj = dynamic_cast<ProjectorModel *>(obj->model)) {
                if (prj->mProjScreen)
                    prj->mProjScreen->removeLayoutPrj(prj);
                modelRegistry.projectors.take(prj);
            }
        });
    }

    void cleanupTestCase()
    {
        mPage->resetCommandCareTaker();
        delete mPage;
        mPage = nullptr;
        mRoot->deleteAllChildren();
        delete mRoot;
        rootObject = mSavedRoot;
        currentObject = nullptr;
        currentSpace = nullptr;
        testsupport::initTestEnvironment();
    }

    void addedProjectorLightsTheAddedScreen()
    {
        SceneObject *screens = child(mRoot, ObjScreenGroup);
        QVERIFY(screens);
        auto *screenObj = new SceneObject(QStringLiteral("Flat"), ObjFlat);
        screens->addChild(screenObj);
        mPage->slotAddFlatScreen(screenObj);
        auto *screen = dynamic_cast<ScreenShapeModel *>(screenObj->model);
        QVERIFY(screen);
        auto *group = new SceneObject(QStringLiteral("MyProjector"), ObjProjectorGroup);
        screenObj->addChild(group);
        auto *prjObj = new SceneObject(QStringLiteral("QZ-C3000X"), ObjProjector);
        group->addChild(prjObj);
        currentObject = prjObj;
        mPage->slotAddProjector(screenObj, prjObj, QStringLiteral("QZ-C3000X"), qMakePair(LensSelf, QString()));
        auto *prj = dynamic_cast<ProjectorModel *>(prjObj->model);
        QVERIFY(prj);
        QCOMPARE(prj->mProjScreen, screen);
        // Nearer than its default place, so its image is smaller than the screen.
        prj->position = QVector3D(0.0f, 1.25f, -1.5f);
        prj->mShowLightFrustum = false;
        scene()->prjPosEditChanged(prj, true);

        const QImage lit = frame(QStringLiteral("added_screen_lit"));
        const QVector3D lens = prj->getLensPosition();
        QRectF rect;
        prj->calcImageRect(rect, lens.z() - screen->position.z());
        const float z = screen->position.z() + 0.01f;
        auto world = [&](double fx, double fy) {
            return QVector3D(lens.x() + float(rect.left() + fx * rect.width()),
                             lens.y() + float(rect.top() + fy * rect.height()), z);
        };
        QVERIFY2(rect.width() < screen->mWidth - 1.0, qPrintable(QString::number(rect.width())));
        const QVector3D insidePoint = world(0.5, 0.5);
        const QVector3D outsidePoint = world(-0.25, 0.5);
        const int inside = brightness(lit, pixelOf(insidePoint));
        const int outside = brightness(lit, pixelOf(outsidePoint));
        QVERIFY2(inside > outside + 60, qPrintable(QStringLiteral("%1 %2").arg(inside).arg(outside)));

        // Undo of the addition (answered Yes) takes the light away, Redo brings it back.
        mMessages.clear();
        const int entries = mPage->commandCareTaker()->undoCount();
        mPage->undo();
        QVERIFY(mPage->commandCareTaker()->undoCount() < entries);
        const QImage undone = frame(QStringLiteral("added_screen_undone"));
        QVERIFY2(brightness(undone, pixelOf(insidePoint)) + 60 < inside,
                 qPrintable(QString::number(brightness(undone, pixelOf(insidePoint)))));
        mPage->redo();
        const QImage redone = frame(QStringLiteral("added_screen_redone"));
        QVERIFY(brightness(redone, pixelOf(insidePoint)) > outside + 60);
    }
};

TRELVO_TEST(TestMainPageAdd, "MainPageAdd")
#include "tst_MainPageAdd_gl.moc"

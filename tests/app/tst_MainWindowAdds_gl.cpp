/*
 * Emits the document's add signals one object kind at a time and checks the model found on the
 * object right after the emission. The rows share one window and one document, and the objects
 * they create pile up in mNodes until the final cleanup. No event loop runs between the emission
 * and the checks, so a model attached later would fail the row.
 */
#include "testregistry.h"
#include "mainwindowfixture.h"

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/LightingSourceModel.h"
#include "core/ModelRegistry.h"
#include "core/SpaceModel.h"
#include "projectors/LabelModel.h"
#include "shapes/ScreenShapeModel.h"


#include <memory>
#include <vector>

// Every object the project document announces reaches the main page, which
// gives it its model before the emission returns.
class TestMainWindowAdds : public QObject, protected MainWindowCase
{
    Q_OBJECT

    std::vector<std::unique_ptr<SceneObject>> mNodes;

    // mNodes owns the object and the caller gets a plain pointer. That pointer stays valid when
    // the vector grows, because only the unique_ptr moves, not the object it holds.
    SceneObject *node(const QString &name, int type, SceneObject *parent = nullptr)
    {
        mNodes.emplace_back(new SceneObject(name, type));
        if (parent)
            parent->addChild(mNodes.back().get());
        return mNodes.back().get();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        QVERIFY(mDoc);
    }

    // The window goes first: its models keep an owner pointer to the objects in mNodes, so the
    // objects must outlive it.
    void cleanupTestCase()
    {
        mWindow.reset();
        mNodes.clear();
        closeWindow();
    }

    void documentAddsReachThePage_data()
    {
        QTest::addColumn<int>("kind");
        // The loop relies on the kinds from ObjSpace to ObjCustom3D being consecutive values. A
        // value without a case in the switch would emit nothing and fail on the missing model.
        for (int kind = ObjSpace; kind <= ObjCustom3D; ++kind)
            QTest::newRow(qPrintable(objectTypeNames.value(kind))) << kind;
    }

    void documentAddsReachThePage()
    {
        QFETCH(int, kind);
        SceneObject *obj = node(QStringLiteral("Added"), kind);
        switch (kind) {
        case ObjSpace: emit mDoc->sigAddSpace(obj); break;
        case ObjBlock: emit mDoc->sigAddBlock(obj); break;
        // A projector needs a screen that already has its model, so the screen is announced first.
        // The projector is then hung below a group node under that screen before its own signal
        // goes out.
        case ObjProjector: {
            SceneObject *screen = node(QStringLiteral("Screen"), ObjFlat);
            emit mDoc->sigAddFlatScreen(screen);
            QVERIFY(screen->model);
            node(QStringLiteral("MyProjector"), ObjProjectorGroup, screen)->addChild(obj);
            emit mDoc->sigAddProjector(screen, obj, QStringLiteral("QZ-C3000X"), qMakePair(LensSelf, QString()));
            break;
        }
        case ObjLighting: emit mDoc->sigAddLighting(obj); break;
        case ObjCamera: emit mDoc->sigAddCamera(obj); break;
        case ObjLabel: emit mDoc->sigAddLabel(obj); break;
        case ObjFlat: emit mDoc->sigAddFlatScreen(obj); break;
        case ObjCurved: emit mDoc->sigAddCurvedScreen(obj); break;
        case ObjFulldome: emit mDoc->sigAddFulldome(obj); break;
        case ObjHalfdome: emit mDoc->sigAddHalfdome(obj); break;
        case ObjPartialdome: emit mDoc->sigAddPartialdome(obj); break;
        case ObjHorseshoe: emit mDoc->sigAddHorseshoe(obj); break;
        case ObjCylinder: emit mDoc->sigAddCylinder(obj); break;
        case ObjRoundcave: emit mDoc->sigAddRoundcave(obj); break;
        case ObjCustom3D: emit mDoc->sigAddCustom3D(obj, QString(), Custom3DDefault); break;
        }
        QVERIFY(obj->model);
        QCOMPARE(obj->model->owner, obj);
        bool rightKind = false;
        switch (kind) {
        case ObjSpace: rightKind = dynamic_cast<SpaceModel *>(obj->model); break;
        case ObjBlock: rightKind = dynamic_cast<BlockModel *>(obj->model); break;
        // Looks the model up in the registry as well as casting it, so a projector model that was
        // never registered fails too.
        case ObjProjector: rightKind = modelRegistry.projectors.models.contains(dynamic_cast<ProjectorModel *>(obj->model)); break;
        case ObjLighting: rightKind = dynamic_cast<LightingSourceModel *>(obj->model); break;
        case ObjCamera: rightKind = dynamic_cast<CameraModel *>(obj->model); break;
        case ObjLabel: rightKind = dynamic_cast<LabelModel *>(obj->model); break;
        default: {
            auto *screen = dynamic_cast<ScreenShapeModel *>(obj->model);
            // Maps kind to shape by distance: a kind two past ObjFlat must have the shape two past
            // ShapeFlat. Both enumerations must therefore keep the same order.
            rightKind = screen && screen->mShapeType == kind - ObjFlat + ShapeFlat;
            break;
        }
        }
        QVERIFY(rightKind);
    }
};

TRELVO_TEST(TestMainWindowAdds, "MainWindowAdds")
#include "tst_MainWindowAdds_gl.moc"

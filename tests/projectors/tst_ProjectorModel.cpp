/*
 * Exercises the plain state of ProjectorModel: what the constructor leaves, how enum names map to
 * numbers, and how values move into undo and redo snapshots or into another projector. Most cases
 * work on a stack object with no scene object behind it and read the fields directly. The last
 * case builds a small scene tree by hand and uses CountingModel to see which nodes an update
 * reaches. No OpenGL context is set up, so the covered calls have to work without one.
 */
#include "testregistry.h"

#include "core/SceneObject.h"
#include "core/SceneObjectModel.h"
#include "projectors/ProjectorModel.h"

#include <QtTest>

namespace {
// Counts the model-matrix updates it receives.
class CountingModel : public SceneObjectModel
{
public:
    explicit CountingModel(SceneObject *owner) : SceneObjectModel(owner) {}
    // Does not call the base class, so a visit changes nothing but the counter, which keeps adding
    // up over several walks.
    void updateModelMatrix() override { ++updates; }
    int updates = 0;
};
} // namespace

class TestProjectorModel : public QObject
{
    Q_OBJECT
private slots:
    void newProjectorDefaults()
    {
        ProjectorModel prj(nullptr, QStringLiteral("QZ-1"), QStringLiteral("LZ-1"));
        QCOMPARE(prj.mModelName, QStringLiteral("QZ-1"));
        QCOMPARE(prj.mLensPartName, QStringLiteral("LZ-1"));
        QCOMPARE(prj.position, QVector3D(0.0f, 1.5f, 0.0f));
        QCOMPARE(prj.rotation, QVector3D(0.0f, 0.0f, 0.0f));
        // The field is a plain int, and QCOMPARE wants both sides to have the same type, hence the
        // casts on the enum values here and below.
        QCOMPARE(prj.mInstallation, int(InstallDesktop));
        QCOMPARE(prj.mPanelAspect, int(PrjAR_16_10));
        QCOMPARE(prj.mImageAspect, int(PrjAR_16_10));
        QCOMPARE(prj.mZoom, 100.0f);
        QCOMPARE(prj.mOffset, 50.0f);
        QCOMPARE(prj.mProjDistance, 1.0f);
        QCOMPARE(prj.mLensSource, int(LensSelf));
        QCOMPARE(prj.mResolutionW, -1);
        QCOMPARE(prj.mPrjIndex, -1);
        QVERIFY(prj.mShowLightFrustum && prj.mShowPjnBorder && prj.mShowBody);
        QVERIFY(!prj.mShowPjnData && !prj.mShowNameLabel && !prj.mShowLightTrace);
        // This is 2 * 3120 + 1, where 3120 is the depth map's width plus height. Changing the
        // default depth map size in the global settings changes this figure too.
        QCOMPARE(prj.mMaxOutlineVerts, 6241);
        QCOMPARE(prj.mColor, QColor(180, 180, 180));
        QCOMPARE(prj.mBodyMargins, QVector3D(0.05f, 0.05f, 0.05f));
        QCOMPARE(prj.mLockRangeZ.max, 1.0f);
        QVERIFY(prj.mVideoCapture && prj.mVideoTimer && prj.mMeshCache);
        // The helper objects above exist right after construction, but the OpenGL ones must still
        // be null.
        QVERIFY(!prj.mBodyGLObj && !prj.mProjTexture);
    }

    void keyTablesBothWays()
    {
        // Each name must come back from the reverse table. Two names sharing one number would fail
        // as well, since the reverse lookup can return only one of them.
        for (auto it = prjInstallationIds.cbegin(); it != prjInstallationIds.cend(); ++it)
            QCOMPARE(prjInstallationKeys.value(it.value()), it.key());
        for (auto it = prjAspectRatioIds.cbegin(); it != prjAspectRatioIds.cend(); ++it)
            QCOMPARE(prjAspectRatioKeys.value(it.value()), it.key());
        for (auto it = guideLineModeIds.cbegin(); it != guideLineModeIds.cend(); ++it)
            QCOMPARE(guideLineModeKeys.value(it.value()), it.key());
        for (auto it = prjLensSourceIds.cbegin(); it != prjLensSourceIds.cend(); ++it)
            QCOMPARE(prjLensSourceKeys.value(it.value()), it.key());
        // Pins some actual numbers, because two tables that were renumbered together would still
        // agree. None of the expected values is 0, the result of looking up a missing name.
        QCOMPARE(prjInstallationIds.value(QStringLiteral("Ceiling")), 1);
        QCOMPARE(prjAspectRatioIds.value(QStringLiteral("AR_16_9")), 1);
        QCOMPARE(guideLineModeIds.value(QStringLiteral("Off")), 2);
        QCOMPARE(prjLensSourceIds.value(QStringLiteral("Official")), 1);
    }

    void highlightReportsChange()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        // The return value says whether the state changed: a new projector is not highlighted, so
        // the first call reports true and the repeat false.
        QVERIFY(prj.setHighlighted(true));
        QVERIFY(!prj.setHighlighted(true));
        QVERIFY(prj.setHighlighted(false));
    }

    void verticalFovIncludesItsEdges_data()
    {
        QTest::addColumn<float>("angle");
        QTest::addColumn<bool>("inside");
        // The same float literal is used for the limit, so this row meets the edge exactly and
        // passes only if the comparison is inclusive.
        QTest::newRow("top edge") << 0.3f << true;
        QTest::newRow("bottom edge") << -0.1f << true;
        QTest::newRow("inside") << 0.0f << true;
        QTest::newRow("above") << 0.31f << false;
        QTest::newRow("below") << -0.11f << false;
    }
    void verticalFovIncludesItsEdges()
    {
        QFETCH(float, angle);
        QFETCH(bool, inside);
        ProjectorModel prj(nullptr, QString(), QString());
        // The first two values are the top and bottom limits. The other two differ on purpose:
        // -0.11 would wrongly count as inside if -0.2 were taken for the bottom.
        prj.mProjFovs = {{0.3f, -0.1f, -0.2f, 0.2f}};
        QCOMPARE(prj.isWithinVerticalFov(angle), inside);
    }

    void lensSnapshotKeepsOldValuesInOrder()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mZoom = 40.0f;
        // Different sizes and signs make a swap of the two shifts visible in the snapshot.
        prj.mLensShift.shiftH = 5.0f;
        prj.mLensShift.shiftV = -7.0f;
        // The undo state is taken before the change and the redo state after it, so one must hold
        // 40 and the other 80.
        prj.saveLensUndoState();
        prj.mZoom = 80.0f;
        QCOMPARE(prj.mLensUndo.zoom, 40.0f);
        QCOMPARE(prj.mLensUndo.shiftH, 5.0f);
        QCOMPARE(prj.mLensUndo.shiftV, -7.0f);
        prj.saveLensRedoState();
        QCOMPARE(prj.mLensRedo.zoom, 80.0f);

        prj.mTexturePath = QStringLiteral("a.png");
        prj.mTextureBound = QRectF(0.25, 0.0, 0.5, 1.0);
        prj.saveTextureUndoState();
        prj.mTexturePath = QStringLiteral("b.png");
        QCOMPARE(prj.mTextureUndo.path, QStringLiteral("a.png"));
        QCOMPARE(prj.mTextureUndo.bound, QRectF(0.25, 0.0, 0.5, 1.0));
    }

    void copyTakesStateButNotIdentityOfTheView()
    {
        ProjectorModel src(nullptr, QStringLiteral("QZ-1"), QStringLiteral("LZ-1"));
        src.position = QVector3D(1, 2, 3);
        src.mZoom = 30.0f;
        src.mThrowRatio = 1.8;
        src.mLensShift.setVRange(-50, 50);
        src.mLensShift.shiftV = 12.0f;
        src.mKeystoneH = 10.0f;
        src.mKeystoneV = -5.0f;
        src.mTexturePath = QStringLiteral("pic.png");
        src.mColor = QColor(10, 20, 30);
        src.mLensSource = LensCustom;
        src.mUstFit.rows.append(UstRow());
        // Two opposite corners span the box, which gives the minX of -0.2 and the maxY of 0.1
        // checked on the copy.
        src.mBodyBounds.extend(-0.2f, 0.0f, -0.3f);
        src.mBodyBounds.extend(0.2f, 0.1f, 0.0f);
        // From here on the source gets values that belong to its place in the scene or to the
        // current view. Each differs from the default, so a field copied by mistake shows up
        // below.
        src.mPrjIndex = 4;
        src.mLockPjn = true;
        src.mLockOffset = QVector3D(1, 1, 1);
        src.mHighlighted = true;
        src.mEdgeBlendBounds = {{10, 10, 0, 0}};

        ProjectorModel copy(nullptr, QString(), QString());
        copy.copyFrom(&src);
        QCOMPARE(copy.mModelName, QStringLiteral("QZ-1"));
        QCOMPARE(copy.mLensPartName, QStringLiteral("LZ-1"));
        QCOMPARE(copy.position, QVector3D(1, 2, 3));
        QCOMPARE(copy.mZoom, 30.0f);
        QCOMPARE(copy.mThrowRatio, 1.8);
        QCOMPARE(copy.mLensShift.shiftV, 12.0f);
        QCOMPARE(copy.mLensShift.vMax, 50.0f);
        QCOMPARE(copy.mKeystoneH, 10.0f);
        QCOMPARE(copy.mKeystoneV, -5.0f);
        QCOMPARE(copy.mTexturePath, QStringLiteral("pic.png"));
        QCOMPARE(copy.mColor, QColor(10, 20, 30));
        QCOMPARE(copy.mLensSource, int(LensCustom));
        QCOMPARE(copy.mUstFit.rows.size(), 1);
        QCOMPARE(copy.mBodyBounds.minX, -0.2f);
        QCOMPARE(copy.mBodyBounds.maxY, 0.1f);

        // The copy keeps its own defaults for these fields: no index, no lock, no highlight and an
        // empty blend bound.
        QCOMPARE(copy.mPrjIndex, -1);
        QVERIFY(!copy.mLockPjn);
        QCOMPARE(copy.mLockOffset, QVector3D(0, 0, 0));
        QVERIFY(!copy.mHighlighted);
        QCOMPARE(copy.mEdgeBlendBounds[0], 0);
        QVERIFY(!copy.mBodyGLObj && !copy.mProjTexture);
    }

    void updateChildrenWalksTheSubtree()
    {
        SceneObject root(QStringLiteral("Projector (1)"), ObjProjector);
        CountingModel rootModel(&root);
        // The tree is wired by hand. The counter sits in root.model, so a walk started through prj
        // reports to rootModel.
        root.model = &rootModel;
        ProjectorModel prj(&root, QString(), QString());

        // a node without children updates only its own model
        prj.updateChildren(&root);
        QCOMPARE(rootModel.updates, 1);

        // The group is given no model here, so the walk has to pass through it and still reach the
        // label beneath.
        SceneObject group(QStringLiteral("Group"), ObjProjectorGroup);
        SceneObject label(QStringLiteral("Label"), ObjLabel);
        CountingModel labelModel(&label);
        label.model = &labelModel;
        root.children = {&group};
        group.children = {&label};
        prj.updateChildren(&root);
        // One update from the first walk plus one from this one.
        QCOMPARE(rootModel.updates, 2);
        QCOMPARE(labelModel.updates, 1);
        // A null node must be accepted; the check is simply that the call returns.
        prj.updateChildren(nullptr);
        // The lists point at local objects. The root is declared first and destroyed last, so its
        // list is emptied before the children go out of scope.
        root.children.clear();
        group.children.clear();
    }
};

TRELVO_TEST(TestProjectorModel, "ProjectorModel")
#include "tst_ProjectorModel.moc"

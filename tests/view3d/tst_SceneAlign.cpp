/*
 * Runs the scene's three arranging calls on small hand-placed groups of projectors and checks
 * where each one ends up. One page is built for the whole run in an enlarged room, while the
 * projectors are made per test by makePrj or atX and dropped in cleanup. The tests read results
 * from the models' position and prevPosition fields, and count sigIncModifyCount to see how many
 * projectors an arrangement really moved. The room size lives in the shared globalSettings, so it
 * is saved before the first test and put back after the last.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "view3d/OrvixScene.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

// Lining up projectors against a reference: height, plane across its view,
// equal spacing; each moved projector leaves one undo entry.
class TestSceneAlign : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    // Owns the nodes the models point at. mPrjs is declared after it, so on destruction the models
    // go first, the same order cleanup keeps.
    std::vector<std::unique_ptr<SceneObject>> mNodes;
    std::vector<std::unique_ptr<ProjectorModel>> mPrjs;
    float mSavedRoom[3] = {};

    // The returned pointer is owned by mPrjs and stays valid until cleanup. Node and model are
    // linked both ways: the model gets the node in its constructor, the node gets the model
    // through its model field.
    ProjectorModel *makePrj(const QVector3D &pos, float yaw = 0.0f)
    {
        mNodes.emplace_back(new SceneObject(QStringLiteral("P"), ObjProjector));
        mPrjs.emplace_back(new ProjectorModel(mNodes.back().get(), QString(), QString()));
        ProjectorModel *prj = mPrjs.back().get();
        mNodes.back()->model = prj;
        prj->position = pos;
        prj->rotation = QVector3D(0.0f, yaw, 0.0f);
        return prj;
    }

    // All share height 2 and depth 0, so x alone tells them apart. The list keeps the order of xs,
    // which lets a test pass projectors out of spatial order.
    QList<ProjectorModel *> atX(std::initializer_list<float> xs)
    {
        QList<ProjectorModel *> list;
        for (float x : xs)
            list.append(makePrj(QVector3D(x, 2.0f, 0.0f)));
        return list;
    }

private slots:
    void initTestCase()
    {
        mSavedRoom[0] = globalSettings.roomWidth;
        mSavedRoom[1] = globalSettings.roomHeight;
        mSavedRoom[2] = globalSettings.roomDepth;
        // Wide enough that no alignment here touches a wall.
        globalSettings.roomWidth = 30.0f;
        globalSettings.roomHeight = 6.0f;
        globalSettings.roomDepth = 30.0f;
        mPage.reset(new MainPage);
    }

    // Each model was built on a raw pointer to its node, so the models have to go before the
    // nodes.
    void cleanup()
    {
        mPrjs.clear();
        mNodes.clear();
    }

    void cleanupTestCase()
    {
        mPage.reset();
        globalSettings.roomWidth = mSavedRoom[0];
        globalSettings.roomHeight = mSavedRoom[1];
        globalSettings.roomDepth = mSavedRoom[2];
    }

    void verticalTakesTheReferenceHeight()
    {
        ProjectorModel *a = makePrj(QVector3D(-2.0f, 2.0f, 1.0f));
        ProjectorModel *ref = makePrj(QVector3D(0.0f, 2.5f, 0.0f));
        ProjectorModel *c = makePrj(QVector3D(2.0f, 3.0f, -1.0f));
        QSignalSpy moved(mPage.get(), &MainPage::sigIncModifyCount);
        // The reference is in the list too, yet only a and c may report a move, hence a count of
        // 2.
        mPage->scene()->arrangeVerticalDirection(ref, {a, ref, c});
        QCOMPARE(moved.count(), 2);
        QCOMPARE(a->position, QVector3D(-2.0f, 2.5f, 1.0f));
        QCOMPARE(c->position, QVector3D(2.0f, 2.5f, -1.0f));
        QCOMPARE(ref->position, QVector3D(0.0f, 2.5f, 0.0f));
        // the undo entries restore the old heights
        QCOMPARE(a->prevPosition.y(), 2.0f);
        QCOMPARE(c->prevPosition.y(), 3.0f);
    }

    void lateralLinesUpAcrossTheView_data()
    {
        QTest::addColumn<float>("yaw");
        QTest::newRow("facing -z: same z") << 0.0f;
        QTest::newRow("turned 90: same x") << 90.0f;
    }

    void lateralLinesUpAcrossTheView()
    {
        QFETCH(float, yaw);
        ProjectorModel *a = makePrj(QVector3D(-3.0f, 2.0f, 2.0f));
        ProjectorModel *ref = makePrj(QVector3D(1.0f, 2.5f, -1.0f), yaw);
        ProjectorModel *c = makePrj(QVector3D(4.0f, 3.0f, 3.0f));
        mPage->scene()->arrangeLateralDirection(ref, {a, ref, c});
        // Unturned, z becomes the reference's -1 and x stays; at 90 degrees x becomes its 1 and z
        // stays. Each projector keeps its own height in both cases.
        const QVector3D aWant = yaw == 0.0f ? QVector3D(-3.0f, 2.0f, -1.0f) : QVector3D(1.0f, 2.0f, 2.0f);
        const QVector3D cWant = yaw == 0.0f ? QVector3D(4.0f, 3.0f, -1.0f) : QVector3D(1.0f, 3.0f, 3.0f);
        QVERIFY2((a->position - aWant).length() < 1e-4f, qPrintable(QString::number(a->position.x())));
        QVERIFY((c->position - cWant).length() < 1e-4f);
        QCOMPARE(ref->position, QVector3D(1.0f, 2.5f, -1.0f));
    }

    void equalSpacingMovesOnlyTheMiddleOnes()
    {
        // list order is not the spatial order; the reference is spaced too
        QList<ProjectorModel *> list = atX({5.0f, 0.0f, 6.0f, 1.0f});
        // Sorted by x the list is 0, 1, 5, 6, so the step is 6 / 3 = 2. The reference goes from 1
        // to 2 and the first entry from 5 to 4; the two ends stay, which leaves two moves to
        // count.
        ProjectorModel *ref = list.at(3);
        QSignalSpy moved(mPage.get(), &MainPage::sigIncModifyCount);
        mPage->scene()->arrangeEqualSpacing(ref, list);
        QCOMPARE(list.at(1)->position.x(), 0.0f);
        QCOMPARE(list.at(3)->position.x(), 2.0f);
        QCOMPARE(list.at(0)->position.x(), 4.0f);
        QCOMPARE(list.at(2)->position.x(), 6.0f);
        QCOMPARE(moved.count(), 2);
        QCOMPARE(list.at(0)->prevPosition.x(), 5.0f);
    }

    void equalSpacingAlongATurnedReference()
    {
        QList<ProjectorModel *> list = atX({0.0f, 1.0f, 5.0f, 6.0f});
        ProjectorModel *ref = list.at(1);
        // The yaw is set after placing, so the four still stand along world x while the spacing
        // has to be measured along the turned reference's own x axis.
        ref->rotation.setY(30.0f);
        QSignalSpy moved(mPage.get(), &MainPage::sigIncModifyCount);
        mPage->scene()->arrangeEqualSpacing(ref, list);
        QCOMPARE(moved.count(), 4);
        // Turning world positions by +30 brings them into the reference's frame: a point at x = 5
        // gets x = 5 cos30, about 4.33, and z = -5 sin30 = -2.5.
        const QQuaternion toRef = QQuaternion::fromEulerAngles(0.0f, 30.0f, 0.0f);
        QVector<QVector3D> local;
        for (ProjectorModel *prj : list)
            local.append(toRef.rotatedVector(prj->position));
        const float step = (local[3].x() - local[0].x()) / 3.0f;
        // Guards the loop below, which would also pass if all four had collapsed onto one point.
        QVERIFY(step > 1.0f);
        for (int j = 1; j < 3; ++j)
            QVERIFY(qAbs(local[j].x() - (local[0].x() + j * step)) < 1e-4f);
        // the distance along the reference's view is kept: 0, 1, 5, 6 -> -x sin30
        QVERIFY(qAbs(local[2].z() - (-5.0f * 0.5f)) < 1e-4f);
    }

    // Two projectors have none between them to space out, and a single one is already level with
    // itself, so no call may leave an undo entry.
    void fewProjectorsChangeNothing()
    {
        QList<ProjectorModel *> two = atX({0.0f, 3.0f});
        QSignalSpy moved(mPage.get(), &MainPage::sigIncModifyCount);
        mPage->scene()->arrangeEqualSpacing(two.at(0), two);
        mPage->scene()->arrangeVerticalDirection(two.at(0), {two.at(0)});
        mPage->scene()->arrangeLateralDirection(two.at(0), {two.at(0)});
        QCOMPARE(moved.count(), 0);
        QCOMPARE(two.at(1)->position.x(), 3.0f);
    }
};

TRELVO_TEST(TestSceneAlign, "SceneAlign")
#include "tst_SceneAlign.moc"

/*
 * Checks how a screen cuts one picture into overlapping parts for its layout projectors and how
 * wide the blend is on each inner edge. addProjectors enters each projector both in the global
 * list and in the screen's layout, and the returned indexes go to calcEdgeBlendTexBound, which
 * writes the results into the projectors. Indexes fill the grid row by row from the top left,
 * while a part's y counts from the bottom of the picture. The global list is emptied after every
 * test, so the indexes start at 0 again.
 */
#include "testregistry.h"

#include "core/ModelRegistry.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QtTest>
#include <array>
#include <cmath>

using Edges = std::array<int, 4>;
// Lets Qt Test store the array in a data column. The alias is needed as well, because the comma in
// std::array<int, 4> would split the macro's argument in two. The order is left, right, top,
// bottom.
Q_DECLARE_METATYPE(Edges)

// Group-texture parts and blend edges of the layout projectors; the
// projectors live in the global list, looked up by their index there.
class TestBlendBounds : public QObject
{
    Q_OBJECT

    ScreenShapeModel *mScreen = nullptr;

    // A resolution of -1 can be passed to get projectors without a usable image size.
    QList<int> addProjectors(int count, int resW = 1920, int resH = 1200)
    {
        QList<int> indexes;
        for (int i = 0; i < count; ++i) {
            auto *prj = new ProjectorModel(nullptr, QStringLiteral("Q-1"), QString());
            prj->mResolutionW = resW;
            prj->mResolutionH = resH;
            modelRegistry.projectors.add(prj);
            // The index is the place in the global list, so it can only be read off after the
            // projector has been added.
            prj->mPrjIndex = modelRegistry.projectors.size() - 1;
            mScreen->addLayoutPrj(prj);
            indexes.append(prj->mPrjIndex);
        }
        return indexes;
    }

    static ProjectorModel &prj(int i) { return *modelRegistry.projectors.models.at(i); }

    // Sets values that none of these layouts would produce. They serve two purposes: to prove that
    // nothing was written, or that every old value was replaced.
    static void markUntouched(ProjectorModel &p)
    {
        p.mTextureBound = QRectF(0.25, 0.25, 0.5, 0.5);
        p.mEdgeBlendBounds = {{7, 7, 7, 7}};
        p.mBlendEdgePercents = {{7, 7, 7, 7}};
    }

    static bool untouched(const ProjectorModel &p)
    {
        return p.mTextureBound == QRectF(0.25, 0.25, 0.5, 0.5) && p.mEdgeBlendBounds == Edges{{7, 7, 7, 7}}
               && p.mBlendEdgePercents == (std::array<float, 4>{{7, 7, 7, 7}});
    }

private slots:
    void init() { mScreen = new ScreenShapeModel(nullptr); }
    void cleanup()
    {
        // The screen goes first, while the projectors in its layout are still in the global list.
        delete mScreen;
        mScreen = nullptr;
        modelRegistry.projectors.clear();
    }

    // Four 1920 x 1200 images, 2 x 2, 10 % blends: the whole picture is
    // 3648 x 2280 pixels; each part is 1920 / 3648 = 10/19 of its width.
    void fourInTwoRows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QRectF>("bound");
        QTest::addColumn<Edges>("edges");
        // Neighbours overlap by 192 pixels, so the second part starts at 1920 - 192 = 1728, and
        // 1728 / 3648 = 9/19. The same fractions hold for the height: 1080 / 2280 = 9/19.
        const double a = 10.0 / 19.0, b = 9.0 / 19.0;
        // The upper row has the larger y because y counts from the bottom. Only edges with a
        // neighbour blend: 10 % of 1920 is 192 on the right, 10 % of 1200 is 120 below.
        QTest::newRow("top left") << 0 << QRectF(0, b, a, a) << Edges{{0, 192, 0, 120}};
        QTest::newRow("top right") << 1 << QRectF(b, b, a, a) << Edges{{192, 0, 0, 120}};
        QTest::newRow("bottom left") << 2 << QRectF(0, 0, a, a) << Edges{{0, 192, 120, 0}};
        QTest::newRow("bottom right") << 3 << QRectF(b, 0, a, a) << Edges{{192, 0, 120, 0}};
    }

    void fourInTwoRows()
    {
        QFETCH(int, index);
        QFETCH(QRectF, bound);
        QFETCH(Edges, edges);
        mScreen->mLayoutRule = 1;
        mScreen->mQtyRows = 2;
        QVERIFY(mScreen->calcEdgeBlendTexBound(addProjectors(4)));
        const ProjectorModel &p = prj(index);
        // Dividing the image size by the part's share gives back the size of the whole picture: 2
        // * 1920 - 192 = 3648 and 2 * 1200 - 120 = 2280.
        QVERIFY(std::fabs(1920.0 / p.mTextureBound.width() - 3648.0) < 0.05);
        QVERIFY(std::fabs(1200.0 / p.mTextureBound.height() - 2280.0) < 0.05);
        QVERIFY2(std::fabs(p.mTextureBound.x() - bound.x()) < 1e-6 && std::fabs(p.mTextureBound.y() - bound.y()) < 1e-6
                     && std::fabs(p.mTextureBound.width() - bound.width()) < 1e-6
                     && std::fabs(p.mTextureBound.height() - bound.height()) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(p.mTextureBound.x()).arg(p.mTextureBound.y())
                                .arg(p.mTextureBound.width()).arg(p.mTextureBound.height())));
        QCOMPARE(p.mEdgeBlendBounds, edges);
        for (int e = 0; e < 4; ++e)
            QCOMPARE(p.mBlendEdgePercents[size_t(e)], edges[size_t(e)] ? 10.0f : 0.0f);
    }

    // Five projectors in two rows by distance: three columns; the second
    // row gets the last two and its third place stays empty, so its second
    // projector still blends on the right.
    void fiveInTwoRowsByDistance()
    {
        mScreen->mLayoutRule = 2;
        mScreen->mRows = 2;
        // Under this rule the row count comes from mRows. The different value here would give a
        // single row if the wrong field were read.
        mScreen->mQtyRows = 1;
        mScreen->mBlendH = 20;
        mScreen->mBlendV = 0;
        QVERIFY(mScreen->calcEdgeBlendTexBound(addProjectors(5)));
        // Last column of the first row: 20 % of 1920 is 384 on the left, and nothing on the outer
        // right edge.
        QCOMPARE(prj(2).mEdgeBlendBounds, (Edges{{384, 0, 0, 0}}));
        QCOMPARE(prj(3).mEdgeBlendBounds, (Edges{{0, 384, 0, 0}}));
        QCOMPARE(prj(4).mEdgeBlendBounds, (Edges{{384, 384, 0, 0}}));
        QCOMPARE(prj(4).mBlendEdgePercents, (std::array<float, 4>{{20, 20, 0, 0}}));
        QVERIFY(prj(4).mTextureBound.y() < 1e-6);
        // Without a vertical blend each row takes exactly half the height, and the first row is
        // the upper half, which starts at 0.5.
        QVERIFY(std::fabs(prj(0).mTextureBound.top() - 0.5) < 1e-6);
    }

    // The part ends are sums in single precision that miss 0 and 1 by an
    // ulp for these sizes: the outer edges still never blend.
    void outerEdgesByPosition_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<float>("blend");
        QTest::newRow("2 columns, 15 %: last end below 1") << 2 << 1 << 15.0f;
        QTest::newRow("4 columns, 20 %: last end above 1") << 4 << 1 << 20.0f;
        QTest::newRow("9 columns, 25 %") << 9 << 1 << 25.0f;
        QTest::newRow("4 rows, 20 %") << 1 << 4 << 20.0f;
        QTest::newRow("3 x 3, 13.3 %") << 3 << 3 << 13.3f;
    }

    void outerEdgesByPosition()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(float, blend);
        mScreen->mQtyRows = rows;
        mScreen->mBlendH = blend;
        mScreen->mBlendV = blend;
        const QList<int> indexes = addProjectors(cols * rows);
        // Old values on every edge make sure that the outer ones are really set to zero and not
        // just left alone.
        for (int i : indexes)
            markUntouched(prj(i));
        QVERIFY(mScreen->calcEdgeBlendTexBound(indexes));
        // Blend widths are cut to whole pixels, not rounded: 13.3 % of 1920 is 255.36 and gives
        // 255, of 1200 it is 159.6 and gives 159.
        const int bw = int(1920 * blend / 100), bh = int(1200 * blend / 100);
        for (int k = 0; k < indexes.size(); ++k) {
            const int r = k / cols, c = k % cols;
            // Whether an edge blends follows from the column and row alone, which is why rounding
            // in the part's position cannot switch on an outer edge.
            const Edges want{{c > 0 ? bw : 0, c < cols - 1 ? bw : 0, r > 0 ? bh : 0, r < rows - 1 ? bh : 0}};
            QCOMPARE(prj(indexes.at(k)).mEdgeBlendBounds, want);
            QCOMPARE(prj(indexes.at(k)).mBlendEdgePercents[1], c < cols - 1 ? blend : 0.0f);
        }
    }

    void noBlendClearsEveryEdge()
    {
        mScreen->mQtyRows = 2;
        mScreen->mBlendH = 0;
        mScreen->mBlendV = 0;
        const QList<int> indexes = addProjectors(4);
        for (int i : indexes)
            markUntouched(prj(i));
        // False here means that there is nothing to blend, not that the input was refused: the
        // parts are still assigned, each half as wide as the picture, and old blends are cleared.
        QVERIFY(!mScreen->calcEdgeBlendTexBound(indexes));
        for (int i : indexes) {
            QCOMPARE(prj(i).mEdgeBlendBounds, (Edges{{0, 0, 0, 0}}));
            QCOMPARE(prj(i).mBlendEdgePercents, (std::array<float, 4>{{0, 0, 0, 0}}));
            QVERIFY(std::fabs(prj(i).mTextureBound.width() - 0.5) < 1e-6);
        }
    }

    // Inputs that give no picture to cut are refused and change nothing.
    void refusedInputsChangeNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("no layout projectors") << "none";
        QTest::newRow("zero rows") << "rows";
        QTest::newRow("no resolution") << "resolution";
        // At 300 % two images side by side would overlap by 5760 pixels, which leaves 3840 - 5760
        // = -1920 for the whole picture.
        QTest::newRow("blend beyond the image") << "blend";
    }

    void refusedInputsChangeNothing()
    {
        QFETCH(QString, what);
        QList<int> indexes = addProjectors(2, what == "resolution" ? -1 : 1920);
        for (int i : indexes)
            markUntouched(prj(i));
        // The indexes still lead to existing projectors; it is the screen's own layout that is
        // empty.
        if (what == "none")
            mScreen->clearLayoutPrjs();
        if (what == "rows")
            mScreen->mQtyRows = 0;
        if (what == "blend")
            mScreen->mBlendH = 300;
        // The return value is the same as for a layout without blends, so the untouched fields are
        // what shows that the input was refused.
        QVERIFY(!mScreen->calcEdgeBlendTexBound(indexes));
        for (int i : indexes)
            QVERIFY(untouched(prj(i)));
    }

    // An index with no projector behind it is passed over; the others
    // keep their places in the grid.
    void unknownIndexIsSkipped()
    {
        mScreen->mQtyRows = 1;
        QList<int> indexes = addProjectors(3);
        markUntouched(prj(1));
        // The list is now 0, 42, 2. Projector 1 still exists but is no longer named, so it must
        // keep its old values.
        indexes[1] = 42;
        QVERIFY(mScreen->calcEdgeBlendTexBound(indexes));
        QVERIFY(untouched(prj(1)));
        // Projector 2 stays in the third and last column: it blends on the left with the empty
        // place and not on the right.
        QCOMPARE(prj(2).mEdgeBlendBounds, (Edges{{192, 0, 0, 0}}));
    }
};

TRELVO_TEST(TestBlendBounds, "BlendBounds")
#include "tst_BlendBounds.moc"

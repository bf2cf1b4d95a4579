/*
 * Checks the keystone correction that KeystoneWarp computes for a projector whose image is tilted
 * sideways, up or down. A test sets up a projector, hands it to calcHomoGraphy with the tilt
 * angles, the axis position, the throw ratio and the panel size, then reads what the call leaves
 * in the warp object: corrected corners, homography, node grids and border angles.
 * calcShrinkRatio, mapX, mapY and nodeMasked work on that stored state, so they are called after
 * calcHomoGraphy and describe its latest run. Corners are listed top left, top right, bottom left,
 * bottom right, and panel pixels count downwards in y.
 */
#include "testregistry.h"

#include "projectors/KeystoneWarp.h"
#include "projectors/ProjectorModel.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {
// 16:10 panel, throw ratio 1.5, lens axis at the image's bottom edge.
void keystoneSetupProjector(ProjectorModel &prj)
{
    prj.mThrowRatio = 1.5;
    prj.mPanelAspect = PrjAR_16_10;
    prj.mImageAspect = PrjAR_16_10;
    prj.mOffset = 100.0f;
    // Comes after the ratios, aspects and offset are set, so that the half-angles in mProjFovs
    // belong to them; unwarpedImage compares the border with those angles.
    prj.updateProjectorFovs();
}

bool isIdentity(const QMatrix4x4 &m)
{
    // A default-constructed QMatrix4x4 is the identity, so d holds the deviation from it. Each
    // element may be off by 1e-5, which absorbs float rounding.
    const QMatrix4x4 d = m - QMatrix4x4();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(d(r, c)) > 1e-5f)
                return false;
    return true;
}

// Lists the corners for failure messages, so that a failing row shows the whole computed outline
// and not just the corner that was off.
QString cornersText(const QList<QPointF> &corners)
{
    QStringList parts;
    for (const QPointF &p : corners)
        parts << QString("(%1, %2)").arg(p.x()).arg(p.y());
    return parts.join(", ");
}
} // namespace

// Qt Test runs the private slots as tests and calls a slot once per row of the slot with the same
// name plus _data. The homography helper stands under plain private, so it is not run as a test.
class TestKeystoneWarp : public QObject
{
    Q_OBJECT
private slots:
    void correctedCorners_data()
    {
        QTest::addColumn<float>("h");
        QTest::addColumn<float>("v");
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("mode");
        // Index of the corner the fit holds in place, counted from 0 in the corner order. In the
        // rows that check it, that corner stays on the panel's own corner: "up" has anchor 2, and
        // its bottom left corner remains at (0, 1200).
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QList<QPointF>>("corners");
        QTest::addColumn<float>("shrink");
        using P = QPointF;
        QTest::newRow("none") << 0.0f << 0.0f << 100 << 1 << 0
                              << QList<P>{P(0, 0), P(1920, 0), P(0, 1200), P(1920, 1200)} << 1.0f;
        QTest::newRow("up") << 0.0f << 10.0f << 100 << 3 << 2
                            << QList<P>{P(65, 17), P(1855, 17), P(0, 1200), P(1920, 1200)} << 0.920f;
        QTest::newRow("down") << 0.0f << -10.0f << 100 << 1 << 0
                              << QList<P>{P(0, 0), P(1920, 0), P(65, 1102), P(1855, 1102)} << 0.855f;
        QTest::newRow("right") << 10.0f << 0.0f << 100 << 1 << 0
                               << QList<P>{P(0, 0), P(1794, 0), P(0, 1200), P(1794, 1075)} << 0.895f;
        // Mirror image of "right": its right edge at x = 1794 becomes a left edge at 1920 - 1794 =
        // 126, the short side keeps its height of 1075, and the anchor moves from the top left to
        // the bottom right corner.
        QTest::newRow("left") << -10.0f << 0.0f << 100 << 2 << 3
                              << QList<P>{P(126, 0), P(1920, 0), P(126, 1075), P(1920, 1200)} << 0.895f;
        QTest::newRow("right up") << 10.0f << 10.0f << 100 << 3 << 2
                                  << QList<P>{P(66, 0), P(1767, 49), P(0, 1200), P(1820, 1128)} << 0.841f;
        // Mirrors "right up" in the same way: 1920 - 1767 = 153, 1920 - 66 = 1854 and 1920 - 1820
        // = 100.
        QTest::newRow("left up") << -10.0f << 10.0f << 100 << 4 << 3
                                 << QList<P>{P(153, 49), P(1854, 0), P(100, 1128), P(1920, 1200)} << 0.844f;
        // anchor -1: not checked
        // the top edge slopes down although the image is tilted up
        QTest::newRow("axis above image") << 20.0f << 5.0f << 130 << 1 << -1
                                          << QList<P>{P(33, 23), P(1593, 0), P(0, 1200), P(1612, 963)} << 0.779f;
        // the fit slides to the bottom-right corner's height
        QTest::newRow("partner corner") << 5.0f << 20.0f << 50 << 3 << -1
                                        << QList<P>{P(123, 88), P(1800, 161), P(0, 1175), P(1917, 1200)} << 0.752f;
    }
    void correctedCorners()
    {
        QFETCH(float, h);
        QFETCH(float, v);
        QFETCH(int, axis);
        QFETCH(int, mode);
        QFETCH(int, anchor);
        QFETCH(QList<QPointF>, corners);
        QFETCH(float, shrink);
        ProjectorModel prj(nullptr, QString(), QString());
        keystoneSetupProjector(prj);
        auto warp = std::make_unique<KeystoneWarp>();
        // Axis position and throw ratio go in as arguments. The rows with an axis of 130 or 50
        // therefore leave the projector itself at its offset of 100.
        warp->calcHomoGraphy(&prj, h, v, 0.0f, axis, 1.5f, 1920, 1200);
        QCOMPARE(warp->mFitMode, mode);
        // mFitAnchor counts from 1 while the table counts from 0, so anchor 2 in a row expects 3
        // here.
        if (anchor >= 0)
            QCOMPARE(warp->mFitAnchor, anchor + 1);
        QCOMPARE(warp->mPrjCorners.size(), 4);
        for (int k = 0; k < 4; ++k) {
            // The table holds whole pixels, so a computed corner may lie up to one pixel away in x
            // and in y.
            const QPointF d = warp->mPrjCorners[k] - corners[k];
            QVERIFY2(std::fabs(d.x()) <= 1.0 && std::fabs(d.y()) <= 1.0,
                     qPrintable(QString("corner %1: %2").arg(k).arg(cornersText(warp->mPrjCorners))));
        }
        const float ratio = warp->calcShrinkRatio();
        QVERIFY2(std::fabs(ratio - shrink) <= 0.001f, qPrintable(QString::number(ratio)));

        // the homography takes the panel corners onto the corrected corners
        const QPointF panel[4] = {QPointF(0, 0), QPointF(1920, 0), QPointF(0, 1200), QPointF(1920, 1200)};
        for (int k = 0; k < 4; ++k) {
            // Compared with the computed corners, not with the rounded table, which is why the
            // tolerance can be as tight as 0.05 px. This ties the matrix to the corner list: a
            // change to one without the other fails here.
            const QPointF p = mapPointByHomographyForTest(warp->mHomography, panel[k]);
            QVERIFY2(std::fabs(p.x() - warp->mPrjCorners[k].x()) < 0.05
                         && std::fabs(p.y() - warp->mPrjCorners[k].y()) < 0.05,
                     qPrintable(QString("panel corner %1 -> %2, %3").arg(k).arg(p.x()).arg(p.y())));
        }
    }

    void unwarpedImage()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        keystoneSetupProjector(prj);
        KeystoneWarp warp;
        const QMatrix4x4 m = warp.calcHomoGraphy(&prj, 0.0f, 0.0f, 0.0f, 100, 1.5f, 1920, 1200);
        QVERIFY(isIdentity(m));
        // Grid nodes stand 16 px apart: 1920 / 16 = 120 and 1200 / 16 = 75 nodes on the panel. The
        // scanned area reaches past it, to 128 steps (2048) across and 78 steps (1248) down.
        QCOMPARE(warp.mNodesX, 120);
        QCOMPARE(warp.mNodesY, 75);
        QCOMPARE(warp.mScanW, 2048);
        QCOMPARE(warp.mScanH, 1248);
        // The values that mark a node as outside lie beyond the panel's 1920 x 1200, so they
        // cannot be mistaken for a position on it.
        QCOMPARE(warp.mOutX, 2064.0f);
        QCOMPARE(warp.mOutY, 1232.0f);
        // The top and bottom borders hold one entry per panel column, the left and right ones one
        // per panel row.
        QCOMPARE(warp.mBorderTop.size(), 1920);
        QCOMPARE(warp.mBorderBottom.size(), 1920);
        QCOMPARE(warp.mBorderLeft.size(), 1200);
        QCOMPARE(warp.mBorderRight.size(), 1200);
        // without correction the border runs along the projector's half-angles
        QVERIFY(std::fabs(warp.mBorderTop.first().x() - prj.mProjFovs[2]) < 1e-5);
        // The first top entry is the top left corner and the last right entry the bottom right
        // one. Together they show the order of mProjFovs: top, bottom, left, right.
        QVERIFY(std::fabs(warp.mBorderTop.first().y() - prj.mProjFovs[0]) < 1e-5);
        QVERIFY(std::fabs(warp.mBorderRight.last().x() - prj.mProjFovs[3]) < 1e-5);
        QVERIFY(std::fabs(warp.mBorderRight.last().y() - prj.mProjFovs[1]) < 1e-5);
    }

    void stageZeroCorners_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("bottom");
        QTest::newRow("centred axis") << 50 << 600.0f << -600.0f;
        QTest::newRow("axis at bottom edge") << 100 << 0.0f << -1200.0f;
    }
    void stageZeroCorners()
    {
        QFETCH(int, axis);
        QFETCH(float, top);
        QFETCH(float, bottom);
        ProjectorModel prj(nullptr, QString(), QString());
        keystoneSetupProjector(prj);
        KeystoneWarp warp;
        warp.calcHomoGraphy(&prj, 0.0f, 0.0f, 0.0f, axis, 1.5f, 1920, 1200);
        QCOMPARE(warp.mPlaneCorners.size(), 4);
        // The plane is measured in panel pixels: half the width is 960, and the distance is the
        // throw ratio times the width, 1.5 * 1920 = 2880. The axis setting shifts the plane up or
        // down but keeps its height of 1200: 600 to -600, or 0 to -1200.
        QCOMPARE(warp.mPlaneCorners[0], QVector3D(-960.0f, top, 2880.0f));
        QCOMPARE(warp.mPlaneCorners[3], QVector3D(960.0f, bottom, 2880.0f));
        // no tilt: the fit is the whole image
        for (int k = 0; k < 4; ++k) {
            const QPointF d = warp.mFitCorners[k] - warp.mTiltedCorners[k];
            QVERIFY(std::fabs(d.x()) < 1e-6 && std::fabs(d.y()) < 1e-6);
        }
    }

    void rotationIsIgnored()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        keystoneSetupProjector(prj);
        KeystoneWarp a, b;
        // The two calls differ in the fourth argument alone, 0 against 25 degrees; matrix, corners
        // and shrink ratio must come out the same.
        const QMatrix4x4 ma = a.calcHomoGraphy(&prj, 10.0f, 10.0f, 0.0f, 100, 1.5f, 1920, 1200);
        const QMatrix4x4 mb = b.calcHomoGraphy(&prj, 10.0f, 10.0f, 25.0f, 100, 1.5f, 1920, 1200);
        QCOMPARE(ma, mb);
        QCOMPARE(a.mPrjCorners, b.mPrjCorners);
        QCOMPARE(a.calcShrinkRatio(), b.calcShrinkRatio());
    }

    void inverseMapOutsideImage()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        keystoneSetupProjector(prj);
        KeystoneWarp warp;
        warp.calcHomoGraphy(&prj, -10.0f, 0.0f, 0.0f, 100, 1.5f, 1920, 1200);
        // corrected left edge runs at x = 126: node x = 48 is more than 64 px left of it
        const int row = 30;
        // Node 3 stands at x = 3 * 16 = 48, which is 126 - 48 = 78 px left of the corrected edge.
        // mapX then gives its outside marker, while mapY still gives a row inside the panel, since
        // row 30 (y = 480) is within the image's height.
        QCOMPARE(warp.mapX(3, row), -1024.0f);
        const float v = warp.mapY(3, row);
        QVERIFY2(v > 0.0f && v < 1200.0f, qPrintable(QString::number(v)));
        QVERIFY(warp.nodeMasked(3, row));
        // left and right of the panel stay marked, inside they do not
        QVERIFY(!warp.nodeMasked(60, row));
        // Row 77 stands at y = 77 * 16 = 1232, below the 1200 px panel, so mapY gives its outside
        // marker.
        QCOMPARE(warp.mapY(60, 77), warp.mOutY);

        // The same object is computed again with another tilt, so the nodes read below must hold
        // nothing of the first run.
        warp.calcHomoGraphy(&prj, 0.0f, -10.0f, 0.0f, 100, 1.5f, 1920, 1200);
        // corrected bottom edge lies at row 1102: row node 73 (y = 1168) is below the band
        QCOMPARE(warp.mapY(60, 73), warp.mOutY);
        QVERIFY(warp.nodeMasked(60, 73));
    }

    void largePanelGrids()
    {
        // panels beyond the former fixed grid size are computed in full
        ProjectorModel prj(nullptr, QString(), QString());
        keystoneSetupProjector(prj);
        KeystoneWarp warp;
        warp.calcHomoGraphy(&prj, 0.0f, 0.0f, 0.0f, 100, 1.5f, 7680, 4800);
        QCOMPARE(warp.mPrjCorners.last(), QPointF(7680, 4800));
        // Nodes are 16 px apart, so columns and rows times 16 must reach the end of the scanned
        // area; a smaller grid would leave part of a large panel without nodes.
        QVERIFY(warp.gridColumns() * 16 >= warp.mScanW);
        QVERIFY(warp.gridRows() * 16 >= warp.mScanH);
        QVERIFY(std::fabs(warp.calcShrinkRatio() - 1.0f) < 1e-4f);
        warp.calcHomoGraphy(&prj, 10.0f, 10.0f, 0.0f, 100, 1.5f, 7680, 4800);
        // Kept in a variable because the next calcHomoGraphy call replaces the state the ratio is
        // worked out from. 7680 x 4800 is four times 1920 x 1200 in both directions, so the two
        // ratios are comparable.
        const float large = warp.calcShrinkRatio();
        // the correction does not depend on the panel's pixel count
        warp.calcHomoGraphy(&prj, 10.0f, 10.0f, 0.0f, 100, 1.5f, 1920, 1200);
        QVERIFY2(std::fabs(large - warp.calcShrinkRatio()) < 0.01f, qPrintable(QString::number(large)));
    }

    void degenerateInputFallsBackToIdentity_data()
    {
        QTest::addColumn<float>("h");
        QTest::addColumn<float>("v");
        QTest::addColumn<float>("throwRatio");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // the corrected corners collapse into one point: no homography fits
        QTest::newRow("image tilted edge-on") << 60.0f << -90.0f << 1.5f << 1920 << 1200;
        QTest::newRow("image turned and tilted edge-on") << 90.0f << 90.0f << 1.5f << 1920 << 1200;
        QTest::newRow("zero throw ratio") << 0.0f << 0.0f << 0.0f << 1920 << 1200;
        // The tilt of 10 degrees would give a correction on a real panel; with a size of -1 x -1
        // the result must still be the identity.
        QTest::newRow("no panel resolution") << 10.0f << 0.0f << 1.5f << -1 << -1;
    }
    void degenerateInputFallsBackToIdentity()
    {
        QFETCH(float, h);
        QFETCH(float, v);
        QFETCH(float, throwRatio);
        QFETCH(int, width);
        QFETCH(int, height);
        ProjectorModel prj(nullptr, QString(), QString());
        keystoneSetupProjector(prj);
        KeystoneWarp warp;
        const QMatrix4x4 m = warp.calcHomoGraphy(&prj, h, v, 0.0f, 100, throwRatio, width, height);
        QVERIFY2(isIdentity(m), qPrintable(cornersText(warp.mPrjCorners)));
        // No particular ratio is expected for such input, but it must be a finite number: no
        // division by a zero width, distance or area may leak out.
        const float ratio = warp.calcShrinkRatio();
        QVERIFY(std::isfinite(ratio));
    }

private:
    // Applies the upper left 3x3 part of the matrix to (x, y, 1) and divides by the third
    // component. Without that division a tilted image's corners would land in the wrong place; for
    // the identity the divisor is 1 and the point is unchanged.
    static QPointF mapPointByHomographyForTest(const QMatrix4x4 &m, const QPointF &p)
    {
        const QVector3D r = QVector3D(m(0, 0) * p.x() + m(0, 1) * p.y() + m(0, 2),
                                      m(1, 0) * p.x() + m(1, 1) * p.y() + m(1, 2),
                                      m(2, 0) * p.x() + m(2, 1) * p.y() + m(2, 2));
        return QPointF(r.x() / r.z(), r.y() / r.z());
    }
};

// Q_OBJECT is used in a .cpp here, so the .moc file has to be included below the class; it carries
// the slot table through which Qt Test finds the tests.
TRELVO_TEST(TestKeystoneWarp, "KeystoneWarp")
#include "tst_KeystoneWarp.moc"

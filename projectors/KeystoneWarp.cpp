// Keystone correction. Stages 0 to 3 work in the image plane z = pz (pixel
// units, lens axis at the origin, y up); the corrected corners and all that
// follows are panel pixels with rows downwards.
#include "KeystoneWarp.h"

#include "Optics.h"
#include "ProjectorModel.h"
#include "core/Logging.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {
// Used by stage 1 to turn its tilt angles from degrees into radians.
const double kKeystonePi = 3.14159265358979323846;
// slope standing in for a vertical edge
const double kVerticalSlope = 1e12;
const double kVerticalSlopeBack = 1e10;
// where parallel lines meet: never a limit
const double kNever = 1e20;
// Map value for nodes beyond the left or top margin. It must stay negative, because buildNodeMask
// knows those sides by values below 0.
const float kOutsideMark = -1024.0f;
// Enough halvings to settle the fit: on a side edge 800 units high the last step is 800 / 2^30,
// under a millionth of a pixel.
const int kFitEvaluations = 30;
// Shrinking the rectangle does not scale its perspective image by quite the same factor, so stage
// 3 repeats the correction.
const int kBackPasses = 10;
// Node spacing in panel pixels. The integer divisions by 16 and shifts by 4 that size the grids
// must change together with it.
const float kNodeStep = 16.0f;

struct LineFit {
    double slope;
    double intercept;
};

// Two points with equal x get verticalSlope. Solving the line for x still returns almost that x:
// with a slope of 1e12, a y that is 600 away moves it by only 6e-10.
LineFit lineThrough(const QPointF &p, const QPointF &q, double verticalSlope)
{
    const double slope = p.x() == q.x() ? verticalSlope : (q.y() - p.y()) / (q.x() - p.x());
    return {slope, p.y() - slope * p.x()};
}

// Signed side of point p against the directed line a -> b.
float sideOf(const QPointF &a, const QPointF &b, float px, float py)
{
    // Cross product of the edge and the vector to the point. With rows downwards, an edge running
    // down gives positive values on its left and an edge running right gives them below it;
    // calcInverseMap relies on these signs.
    return float(b.x() - a.x()) * (py - float(a.y())) - float(b.y() - a.y()) * (px - float(a.x()));
}

// Picks the two grid nodes around a node coordinate and the weight of the
// second; outside the grid the outermost pair extrapolates linearly.
void interpolationPair(float value, int last, int *b, float *t)
{
    // Value 40 lies at 2.5, so b = 2 and t = 0.5. With last = 120, value 1920 gives b = 119 and t
    // = 1, so b + 1 does not pass last; -32 gives b = 0 and t = -2.
    const float a = value / kNodeStep;
    if (a < 0.0f) {
        *b = 0;
        *t = a;
    } else if (a >= float(last)) {
        *b = last - 1;
        *t = a - float(last - 1);
    } else {
        *b = int(a);
        *t = a - float(*b);
    }
}
} // namespace

KeystoneWarp::KeystoneWarp() = default;

// Sizes the grids from the scan area, which reaches past the panel: 1920 x 1200 scans 2048 x 1248
// and gets 128 x 78 nodes. mRows is also the stride in index(), so values stored under another
// panel height are meaningless afterwards.
void KeystoneWarp::prepareGrids()
{
    mColumns = (mScanW + 15) / 16;
    mRows = (mScanH + 15) / 16;
    const size_t n = size_t(mColumns) * size_t(mRows);
    // grows with the largest panel seen; the same panel reuses the storage
    for (std::vector<float> *grid : {&mMapX, &mMapY, &mWarpX, &mWarpY, &mNextX, &mNextY})
        grid->assign(n, 0.0f);
    // buildNodeMask only ever sets ones, so the mask has to start from zero.
    mMask.assign(n, 0);
}

// The results stay in the members until the next call. The corner and border lists are emptied
// before the size check, so even the early return leaves none of a previous projector's. A throw
// ratio that is not a number fails the "greater than 0" test and returns early as well.
QMatrix4x4 KeystoneWarp::calcHomoGraphy(ProjectorModel *projector, float hAngle, float vAngle, float rotation,
                                        int axisPos, float throwRatio, int width, int height)
{
    mThrowRatio = throwRatio;
    mProjector = projector;
    mResW = width;
    mResH = height;
    mWidth = width;
    mHeight = height;
    mPlaneCorners.clear();
    mTiltedCorners.clear();
    mFitCorners.clear();
    mPrjCorners.clear();
    mBorderTop.clear();
    mBorderLeft.clear();
    mBorderRight.clear();
    mBorderBottom.clear();

    // a panel smaller than one grid cell, or a throw ratio that puts the image
    // plane on the lens, has no correction to give
    if (width < 16 || height < 16 || !(throwRatio > 0.0f) || !std::isfinite(throwRatio)) {
        qCDebug(lcProjection) << "calcHomoGraphy: no keystone for panel" << width << "x" << height << "throw ratio"
                 << throwRatio;
        // Without cells calcShrinkRatio has nothing to measure and returns 1, which agrees with
        // the identity homography.
        mCellsX = mCellsY = 0;
        mColumns = mRows = 0;
        mHomography.setToIdentity();
        return mHomography;
    }

    mAspect = float(width) / float(height);
    mCellsX = width >> 4;
    mCellsY = height >> 4;
    mNodesX = (width + 15) / 16;
    mNodesY = (height + 15) / 16;
    mHalfW = float(width) / 2.0f;
    mHalfH = float(height) / 2.0f;
    // Last node used for interpolation: 1920 / 16 = 120, inside the 128 columns.
    mGridW = width / 16;
    mGridH = height / 16;
    mScanW = width + 128;
    mScanH = height + 48;
    // Map values for nodes beyond the right and bottom margins, both larger than the panel: 2064
    // and 1232 for 1920 x 1200.
    mOutX = float(width + 144);
    mOutY = float(height + 32);
    prepareGrids();

    // Identity warp: each node starts at its own pixel position, so composing the inverse map with
    // it gives that map back.
    for (int i = 0; i < mColumns; ++i) {
        for (int j = 0; j < mRows; ++j) {
            mWarpX[index(i, j)] = kNodeStep * float(i);
            mWarpY[index(i, j)] = kNodeStep * float(j);
        }
    }

    calcFovByThrowRatio(mThrowAngleH, mThrowAngleV, double(throwRatio), double(mAspect));
    doKeystone(hAngle, vAngle, rotation, axisPos, throwRatio);

    // Only the nodes from 0 to mGridW and mGridH take the composed values; those further out keep
    // what calcInverseMap wrote. The mask is built from this final mix, so it comes last.
    for (int i = 0; i <= mGridW; ++i) {
        for (int j = 0; j <= mGridH; ++j) {
            mMapX[index(i, j)] = mNextX[index(i, j)];
            mMapY[index(i, j)] = mNextY[index(i, j)];
        }
    }
    buildNodeMask();
    return mHomography;
}

// Each stage reads the corner list the one before it filled, so their order is fixed.
void KeystoneWarp::doKeystone(float hAngle, float vAngle, float rotation, int axisPos, float throwRatio)
{
    qCDebug(lcProjection).nospace() << "doKeystone: H ang = " << hAngle << ", V ang = " << vAngle << ", Rot = " << rotation
                       << ", opticalAxisPos = " << axisPos << ", throwRatio = " << throwRatio
                       << ", aspect = " << mAspect;
    // A throw ratio is distance over image width, so at this distance the image is as many units
    // wide as the panel has pixels: 1920 at 1.5 gives 2880.
    mPz = double(mWidth) * double(throwRatio);
    qCDebug(lcProjection) << "calc pz  = " << mPz;
    qCDebug(lcProjection) << "T.R. = " << throwRatio;
    doStage0(axisPos);
    doStage1(hAngle, vAngle);
    doStage2(hAngle, vAngle);
    doStage3(hAngle, vAngle);
    for (int k = 0; k < mPrjCorners.size(); ++k)
        qCDebug(lcProjection).nospace() << "PRJ_P" << k + 1 << ": " << mPrjCorners[k].x() << ", " << mPrjCorners[k].y();
    doStage4();
    calcInverseMap();
    composeWarp();
    // composeWarp reads mWarp while it writes mNext, so the new state is taken over only once it
    // is complete.
    mWarpX = mNextX;
    mWarpY = mNextY;
}

// Sets the corner order top-left, top-right, bottom-left, bottom-right, which later index
// arithmetic depends on. axisPos counts up from the bottom edge: with 1200 rows, 50 gives top 600
// and bottom -600, while 0 gives 1200 and 0.
void KeystoneWarp::doStage0(int axisPos)
{
    const double w = mWidth;
    const double h = mHeight;
    const double left = double(-mWidth / 2);
    const double top = (100.0 - axisPos) / 100.0 * h;
    const double bottom = -axisPos / 100.0 * h;
    mPlaneCorners = {QVector3D(float(left), float(top), float(mPz)), QVector3D(float(w / 2.0), float(top), float(mPz)),
                     QVector3D(float(left), float(bottom), float(mPz)),
                     QVector3D(float(w / 2.0), float(bottom), float(mPz))};
}

// Turns each corner about the x axis by vAngle, then about the y axis by hAngle, and projects it
// back on to the image plane. For 1920 x 1200 with mPz 2880, axis 50, vAngle 10 and hAngle 0,
// (960, 600) lands near (1012, 1150) and (960, -600) near (940, -89): a trapezoid wider at the
// top.
void KeystoneWarp::doStage1(float hAngle, float vAngle)
{
    qCDebug(lcProjection).nospace() << "doStage_1: angH = " << hAngle << ", angV = " << vAngle;
    const double h = hAngle * kKeystonePi / 180.0;
    const double v = vAngle * kKeystonePi / 180.0;
    mTiltedCorners.clear();
    for (const QVector3D &c : mPlaneCorners) {
        const double x = c.x(), y = c.y(), z = c.z();
        const double y1 = y * std::cos(v) + z * std::sin(v);
        const double z1 = -y * std::sin(v) + z * std::cos(v);
        const double x2 = x * std::cos(h) + z1 * std::sin(h);
        const double z2 = -x * std::sin(h) + z1 * std::cos(h);
        // Equals x2 * mPz / z2, and the same for y1, so z2 must not be 0.
        mTiltedCorners.append(QPointF(x2 + (mPz - z2) * x2 / z2, y1 + (mPz - z2) * y1 / z2));
    }
}

// Fits an upright rectangle of the panel's aspect into the tilted quadrilateral. One of its
// corners, the anchor, slides along a side edge while the rectangle grows towards the opposite
// side; the anchor's height is found by halving steps.
void KeystoneWarp::doStage2(float hAngle, float vAngle)
{
    const QList<QPointF> &c = mTiltedCorners;
    const LineFit top = lineThrough(c[0], c[1], kVerticalSlope);
    const LineFit left = lineThrough(c[0], c[2], kVerticalSlope);
    const LineFit right = lineThrough(c[1], c[3], kVerticalSlope);
    const LineFit bottom = lineThrough(c[2], c[3], kVerticalSlope);

    // The left or right half of the mode picks the anchor's side below; the top or bottom half
    // decides in stage 3 which panel edge the image is put against. In the 10 degree example the
    // top edge is level, which gives mode 3.
    if (vAngle > 0.0f) {
        if (hAngle >= 0.0f)
            mFitMode = top.slope < 0.0 ? 1 : 3;
        else
            mFitMode = top.slope > 0.0 ? 2 : 4;
    } else {
        if (hAngle >= 0.0f)
            mFitMode = bottom.slope > 0.0 ? 3 : 1;
        else
            mFitMode = bottom.slope < 0.0 ? 4 : 2;
    }
    // Takes the end of the side edge that lies further in. A left edge with slope >= 0 leans
    // inwards at the top, so corner 0 is used. In the example it runs from (-1012, 1150) to (-940,
    // -89), slope about -17, so corner 2 is used.
    int anchor;
    if (mFitMode == 1 || mFitMode == 3)
        anchor = left.slope >= 0.0 ? 0 : 2;
    else
        anchor = right.slope >= 0.0 ? 3 : 1;
    mFitAnchor = anchor + 1;

    const bool isLeft = anchor == 0 || anchor == 2;
    const bool isTop = anchor == 0 || anchor == 1;
    const LineFit &side = isLeft ? left : right;
    const LineFit &oppSide = isLeft ? right : left;
    const LineFit &oppEdge = isTop ? bottom : top;
    const LineFit &ownEdge = isTop ? top : bottom;
    const double dx = isLeft ? 1.0 : -1.0;
    const double dy = isTop ? -1.0 : 1.0;
    const double w = mWidth;
    const double h = mHeight;
    // Slope of the rectangle's diagonal as seen from the anchor. Each point along it is the far
    // corner of a rectangle with the panel's aspect.
    const double diagSlope = dy / dx * h / w;

    auto xOn = [](const LineFit &l, double y) { return (y - l.intercept) / l.slope; };
    auto yOn = [](const LineFit &l, double x) { return l.slope * x + l.intercept; };
    // Width of the rectangle whose far corner lies where the diagonal from (x0, y0) crosses the
    // line.
    auto diagonalMeets = [&](const LineFit &l, double x0, double y0) {
        if (l.slope == diagSlope)
            return kNever;
        const double x = (l.intercept - (y0 - diagSlope * x0)) / (diagSlope - l.slope);
        return std::fabs(x - x0);
    };

    struct Eval {
        double x, width, heightLimited;
        bool feasible;
    };
    // Widest rectangle with its anchor at height y. It is limited by the opposite side at that
    // height, by the room up to the opposite edge turned into a width, and by the far corner
    // meeting either of them. In the example y = -89 allows about 1880 sideways and 1982 by
    // height, so 1880 wins.
    auto evaluate = [&](double y) {
        Eval e;
        e.x = xOn(side, y);
        e.heightLimited = std::fabs(yOn(oppEdge, e.x) - y) * w / h;
        double width = std::fabs(xOn(oppSide, y) - e.x);
        width = std::min(width, e.heightLimited);
        width = std::min(width, diagonalMeets(oppSide, e.x, y));
        width = std::min(width, diagonalMeets(oppEdge, e.x, y));
        e.width = width;
        // The far end of the rectangle's own edge must fit too: not above the top edge for a top
        // anchor, not below the bottom edge for a bottom one.
        const double farY = yOn(ownEdge, e.x + dx * width);
        e.feasible = isTop ? y <= farY : y >= farY;
        return e;
    };

    const QPointF &corner = c[anchor];
    const QPointF &sideEnd = c[isTop ? anchor + 2 : anchor - 2];
    // moving away from a top corner goes down the side edge
    const double away = isTop ? -1.0 : 1.0;
    // The search starts at the corner itself. If that fits, step stays 0 and the remaining rounds
    // change nothing.
    double y = corner.y();
    double step = 0.0;
    double resX = corner.x(), resY = corner.y(), resW = 0.0;
    Eval last{};
    for (int n = 0; n < kFitEvaluations; ++n) {
        last = evaluate(y);
        if (n == 0) {
            if (last.feasible) {
                resX = last.x;
                resY = y;
                resW = last.width;
            } else {
                // Goes to the middle of the side edge first; on an edge 800 high the moves are
                // then 400, 200, 100 and so on.
                step = std::fabs(corner.y() - sideEnd.y()) / 2.0;
                y += away * step;
            }
            continue;
        }
        step /= 2.0;
        // A wider fit than the last one that fitted sends the search back towards the corner, a
        // narrower one further away. Only heights that fit are stored, so the width is still 0
        // after the loop if none did.
        if (last.feasible) {
            const double prevW = resW;
            resX = last.x;
            resY = y;
            resW = last.width;
            if (resW > prevW)
                y -= away * step;
            else if (resW == prevW)
                step = 0.0;
            else
                y += away * step;
        } else {
            y += away * step;
        }
    }

    // the height allows more: slide to the partner corner's height
    const QPointF &partner = c[anchor ^ 1];
    // anchor ^ 1 is the other end of the same top or bottom edge: 0 pairs with 1, 2 with 3.
    const bool partnerInside = isTop ? partner.y() < corner.y() : partner.y() > corner.y();
    if (last.heightLimited > resW && partnerInside) {
        resY = partner.y();
        resX = xOn(side, resY);
        resW = std::fabs(partner.x() - resX);
    }

    mFitX = resX;
    mFitY = resY;
    mFitW = resW;
    mFitH = resW * h / w;
    rebuildFitCorners();
}

// mFitX and mFitY hold the anchor point, so calling this after reducing mFitW and mFitH shrinks
// the rectangle towards the anchor.
void KeystoneWarp::rebuildFitCorners()
{
    const int anchor = mFitAnchor - 1;
    const bool isLeft = anchor == 0 || anchor == 2;
    const bool isTop = anchor == 0 || anchor == 1;
    const double l = isLeft ? mFitX : mFitX - mFitW;
    const double t = isTop ? mFitY : mFitY + mFitH;
    const double r = l + mFitW;
    const double b = t - mFitH;
    mFitCorners = {QPointF(l, t), QPointF(r, t), QPointF(l, b), QPointF(r, b)};
}

// Undoes stage 1 in reverse order, the horizontal turn first and then the vertical. Only the
// direction of the ray matters, so the point can be taken at z = mPz. In the example (1012, 1150)
// comes back near (960, 600).
QPointF KeystoneWarp::turnBack(const QPointF &corner, float hAngle, float vAngle) const
{
    const double h = hAngle * 6.283 / 360.0;
    const double v = vAngle * 6.283 / 360.0;
    const double x = corner.x(), y = corner.y(), z = mPz;
    const double x1 = x * std::cos(h) - z * std::sin(h);
    const double z1 = x * std::sin(h) + z * std::cos(h);
    const double y2 = y * std::cos(v) - z1 * std::sin(v);
    const double z2 = y * std::sin(v) + z1 * std::cos(v);
    return QPointF(x1 + (mPz - z2) * x1 / z2, y2 + (mPz - z2) * y2 / z2);
}

void KeystoneWarp::doStage3(float hAngle, float vAngle)
{
    qCDebug(lcProjection).nospace() << "doStage_3: AngH = " << hAngle << ", AngV = " << vAngle;
    const double w = mWidth;
    QPointF b[4];
    for (int pass = 0; pass < kBackPasses; ++pass) {
        for (int k = 0; k < 4; ++k)
            b[k] = turnBack(mFitCorners[k], hAngle, vAngle);
        const LineFit left = lineThrough(b[0], b[2], kVerticalSlopeBack);
        const LineFit right = lineThrough(b[1], b[3], kVerticalSlopeBack);
        auto extentAt = [&](double y) {
            return (y - right.intercept) / right.slope - (y - left.intercept) / left.slope;
        };
        // The turned-back side edges may lean, so the width is measured at the highest and the
        // lowest corner and the larger one counts.
        const double yTop = std::max(b[0].y(), b[1].y());
        const double yBottom = std::min(b[2].y(), b[3].y());
        const double extent = std::max(extentAt(yTop), extentAt(yBottom));
        if (extent > w) {
            // One factor for both sizes keeps the aspect: an extent of 2000 on a 1920 panel gives
            // 0.96.
            mFitW *= w / extent;
            mFitH *= w / extent;
        }
        rebuildFitCorners();
    }

    double rx[4], ry[4];
    for (int k = 0; k < 4; ++k) {
        const QPointF p = turnBack(mFitCorners[k], hAngle, vAngle);
        // Rounds to the nearest whole pixel, halves upwards: -3.5 becomes -3.
        rx[k] = std::floor(p.x() + 0.5);
        ry[k] = std::floor(p.y() + 0.5);
    }
    mPrjCorners.clear();
    const double shiftX = double(mWidth / 2);
    // Modes 1 and 2 put the highest corner in row 0, modes 3 and 4 the lowest in row mHeight; both
    // turn y downwards. With bottomY = -600 and 1200 rows, -600 becomes 1200 and 600 becomes 0.
    if (mFitMode == 1 || mFitMode == 2) {
        const double topY = std::max(ry[0], ry[1]);
        for (int k = 0; k < 4; ++k)
            mPrjCorners.append(QPointF(rx[k] + shiftX, topY - ry[k]));
    } else {
        const double bottomY = std::min(ry[2], ry[3]);
        for (int k = 0; k < 4; ++k)
            mPrjCorners.append(QPointF(rx[k] + shiftX, mHeight + bottomY - ry[k]));
    }
}

// The homography takes the full panel to the corrected corners. The panel's border pixels are then
// sent through it to get the ray angles; without a projector the border lists stay empty.
void KeystoneWarp::doStage4()
{
    const float w = float(mWidth);
    const float h = float(mHeight);
    const QVector<QPointF> panel{QPointF(0, 0), QPointF(w, 0), QPointF(0, h), QPointF(w, h)};
    QVector<QVector2D> src, dst;
    for (const QPointF &p : panel)
        src.append(QVector2D(p));
    for (const QPointF &p : mPrjCorners)
        dst.append(QVector2D(p));
    // degenerate corners give no fit: the image is left unwarped (identity)
    mHomography = calcHomography(src, dst);

    if (!mProjector)
        return;
    const float tTop = std::tan(mProjector->mProjFovs[0]);
    const float tBottom = std::tan(mProjector->mProjFovs[1]);
    const float tLeft = std::tan(mProjector->mProjFovs[2]);
    const float tRight = std::tan(mProjector->mProjFovs[3]);
    const float wLast = float(mWidth - 1);
    const float hLast = float(mHeight - 1);
    // Equal steps on a flat image are equal steps of the tangent, not of the angle. Between -30
    // and 30 degrees, a quarter of the way has tangent -0.289, about -16.1 degrees rather than
    // -15.
    auto toAngles = [&](int x, int y) {
        const QPointF p = mapPointByHomography(mHomography, x, y);
        return QPointF(std::atan(tLeft + (tRight - tLeft) * float(p.x()) / wLast),
                       std::atan(tTop - (tTop - tBottom) * float(p.y()) / hLast));
    };
    mBorderTop.reserve(mWidth);
    mBorderBottom.reserve(mWidth);
    mBorderLeft.reserve(mHeight);
    mBorderRight.reserve(mHeight);
    for (int x = 0; x < mWidth; ++x) {
        mBorderTop.append(toAngles(x, 0));
        mBorderBottom.append(toAngles(x, mHeight - 1));
    }
    for (int y = 0; y < mHeight; ++y) {
        mBorderLeft.append(toAngles(0, y));
        mBorderRight.append(toAngles(mWidth - 1, y));
    }
}

// Stores for each node of the corrected image the source pixel that belongs there, so the
// homography runs opposite to stage 4. Nodes within mMargin of the image keep their computed
// values even off the panel, which leaves usable numbers on both sides of its edges.
void KeystoneWarp::calcInverseMap()
{
    const QPointF p1 = mPrjCorners[0], p2 = mPrjCorners[1], p3 = mPrjCorners[2], p4 = mPrjCorners[3];
    const float w = float(mWidth);
    const float h = float(mHeight);
    QVector<QVector2D> src{QVector2D(p1), QVector2D(p2), QVector2D(p3), QVector2D(p4)};
    QVector<QVector2D> dst{QVector2D(0, 0), QVector2D(w, 0), QVector2D(0, h), QVector2D(w, h)};
    const QMatrix4x4 inv = calcHomography(src, dst);

    const float m = float(mMargin);
    const QPointF leftA(p1.x() - m, p1.y()), leftB(p3.x() - m, p3.y());
    const QPointF rightA(p2.x() + m, p2.y()), rightB(p4.x() + m, p4.y());
    const QPointF topA(p1.x(), p1.y() - m), topB(p2.x(), p2.y() - m);
    const QPointF bottomA(p3.x(), p3.y() + m), bottomB(p4.x(), p4.y() + m);

    for (int i = 0; i < mColumns; ++i) {
        const float x = kNodeStep * float(i);
        for (int j = 0; j < mRows; ++j) {
            const float y = kNodeStep * float(j);
            float &outX = mMapX[index(i, j)];
            float &outY = mMapY[index(i, j)];
            if (x > float(mWidth + 15) || y > float(mHeight + 15)) {
                outX = mOutX;
                outY = mOutY;
                continue;
            }
            const bool l = sideOf(leftA, leftB, x, y) > 0.0f;
            const bool r = sideOf(rightA, rightB, x, y) < 0.0f;
            const bool t = sideOf(topA, topB, x, y) < 0.0f;
            const bool b = sideOf(bottomA, bottomB, x, y) > 0.0f;
            // Product with (x, y, 1); the division by ww applies the perspective.
            const float wx = inv(0, 0) * x + inv(0, 1) * y + inv(0, 2);
            const float wy = inv(1, 0) * x + inv(1, 1) * y + inv(1, 2);
            const float ww = inv(2, 0) * x + inv(2, 1) * y + inv(2, 2);
            const float u = wx / ww;
            const float v = wy / ww;
            // The two coordinates are marked separately: a node that is only above the image keeps
            // its u and has just its row marked.
            if (l && t) {
                outX = kOutsideMark;
                outY = kOutsideMark;
            } else if (t && !l && !r && !b) {
                outX = u;
                outY = kOutsideMark;
            } else if (t && r) {
                outX = mOutX;
                outY = kOutsideMark;
            } else if (l && !b) {
                outX = kOutsideMark;
                outY = v;
            } else if (r && !b) {
                outX = mOutX;
                outY = v;
            } else if (l && b) {
                outX = kOutsideMark;
                outY = mOutY;
            } else if (b && !l && !r) {
                outX = u;
                outY = mOutY;
            } else if (r && b) {
                outX = mOutX;
                outY = mOutY;
            } else {
                outX = u;
                outY = v;
            }
        }
    }
}

// Looks up the accumulated warp at the position the inverse map gives for each node, blending the
// four nodes around it.
void KeystoneWarp::composeWarp()
{
    for (int i = 0; i < mColumns; ++i) {
        for (int j = 0; j < mRows; ++j) {
            const float x = mMapX[index(i, j)];
            const float y = mMapY[index(i, j)];
            // A NaN would fail both range tests in interpolationPair and reach an undefined
            // conversion to int, so such values are passed on as they are.
            if (!std::isfinite(x) || !std::isfinite(y)) {
                mNextX[index(i, j)] = x;
                mNextY[index(i, j)] = y;
                continue;
            }
            int bx, by;
            float tx, ty;
            // Marks survive the identity warp through extrapolation. With mGridW = 120, 2064 gives
            // b = 119 and t = 10, and 1904 * -9 + 1920 * 10 is 2064 again.
            interpolationPair(x, mGridW, &bx, &tx);
            interpolationPair(y, mGridH, &by, &ty);
            auto lerp2 = [&](const std::vector<float> &g) {
                const float top = g[index(bx, by)] * (1.0f - tx) + g[index(bx + 1, by)] * tx;
                const float bottom = g[index(bx, by + 1)] * (1.0f - tx) + g[index(bx + 1, by + 1)] * tx;
                return top * (1.0f - ty) + bottom * ty;
            };
            mNextX[index(i, j)] = lerp2(mWarpX);
            mNextY[index(i, j)] = lerp2(mWarpY);
        }
    }
}

// Masks nodes outside the panel but spares the first one past each edge, whose neighbour is still
// inside. In a row -20, -4, 12 only -20 is masked; in 1916, 1932, 1948 on a 1920 panel only 1948
// is.
void KeystoneWarp::buildNodeMask()
{
    auto markLine = [&](int count, float limit, float out, auto value, auto mark) {
        for (int k = 0; k < count; ++k) {
            const float m = value(k);
            bool marked = m == out;
            if (!marked) {
                if (k == 0)
                    marked = m < 0.0f && count > 1 && value(1) < 0.0f;
                else if (k == count - 1)
                    marked = m > limit;
                else
                    marked = (m > limit && value(k - 1) > limit) || (m < 0.0f && value(k + 1) < 0.0f);
            }
            if (marked)
                mark(k);
        }
    };
    const float w = float(mWidth);
    const float h = float(mHeight);
    // Rows check the x values and columns the y values. Both passes set the same mask, so being
    // outside in one direction is enough.
    for (int j = 0; j < mRows; ++j) {
        markLine(
            mColumns, w, mOutX, [&](int i) { return mMapX[index(i, j)]; }, [&](int i) { mMask[index(i, j)] = 1; });
    }
    for (int i = 0; i < mColumns; ++i) {
        markLine(
            mRows, h, mOutY, [&](int j) { return mMapY[index(i, j)]; }, [&](int j) { mMask[index(i, j)] = 1; });
    }
}

// Takes the smallest local scale over the unmasked cells. Where the rows run level and one
// 16-pixel step down covers 20 source pixels, the scale is 16 / 20 = 0.8.
float KeystoneWarp::calcShrinkRatio() const
{
    float ratio = 999999.0f;
    bool measured = false;
    for (int i = 0; i < mCellsX; ++i) {
        for (int j = 0; j < mCellsY; ++j) {
            if (mMask[index(i, j)])
                continue;
            const QVector2D node(mMapX[index(i, j)], mMapY[index(i, j)]);
            const QVector2D across = QVector2D(mMapX[index(i + 1, j)], mMapY[index(i + 1, j)]) - node;
            const QVector2D down = QVector2D(mMapX[index(i, j + 1)], mMapY[index(i, j + 1)]) - node;
            // Rounding can push the cosine slightly past 1, for which acos would return NaN.
            const float cosTheta = std::max(-1.0f, std::min(1.0f, across.normalized().x()));
            const float theta = std::acos(cosTheta);
            const float scale = std::fabs(kNodeStep / (std::tan(-theta) * down.x() + down.y()));
            // A scale that is NaN fails this comparison and is left out.
            if (scale < ratio) {
                ratio = scale;
                measured = true;
            }
        }
    }
    // nothing measured: no correction to shrink the image
    return measured ? ratio : 1.0f;
}

// Where a projector's image lands on one screen, traced in its depth map,
// and the keystone-corrected image's border on whatever it falls.

#include "ProjectorModel.h"

#include "core/GlobalSettings.h"
#include "shapes/ScreenShapeModel.h"
#include "core/Logging.h"

#include <QDebug>

#include <cmath>

namespace {
// The flat outline sits one centimetre, the keystone border five, in front
// of the surface so that the surface does not hide them.
constexpr float kOutlineOffset = -0.01f;
constexpr float kKeystoneOffset = -0.05f;

GLVertex outlineVertex(const QVector3D &p, float r, float g, float b)
{
    GLVertex v(p.x(), p.y(), p.z());
    v.setColor(r, g, b);
    return v;
}

// One growing pixel chain with its vertices.
struct OutlineChain {
    QVector<QPoint> pixels;
    QVector<GLVertex> vertices;

    void add(const QPoint &pixel, const QVector3D &point, float r, float g, float b)
    {
        pixels.append(pixel);
        vertices.append(outlineVertex(point, r, g, b));
    }
    void append(const OutlineChain &other)
    {
        pixels += other.pixels;
        vertices += other.vertices;
    }
    bool isEmpty() const { return pixels.isEmpty(); }
};

QList<QPoint> cornerList(int x0, int y0, int x1, int y1)
{
    return {QPoint(x0, y0), QPoint(x1, y0), QPoint(x1, y1), QPoint(x0, y1)};
}
} // namespace

void ProjectorModel::setPjnScreenOutline(const float *depthMap, ScreenShapeModel *screen)
{
    if (!screen || !isActive())
        return;
    if (screen->mShapeType == ShapeFlat || screen->mShapeType == ShapeRoundcave)
        setPjnFlatScreenOutline(depthMap, screen);
    else
        setPjnNonFlatScreenOutline(depthMap, screen);
}

void ProjectorModel::setPjnFlatScreenOutline(const float *depthMap, ScreenShapeModel *screen)
{
    qCDebug(lcProjection) << "==> setPjnFlatScreenOutline:";
    clearScreenOutlines();
    if (!depthMap || !screen)
        return;
    QPoint leftTop, rightBottom;
    scanPjnBorderPixels(&leftTop, &rightBottom);
    const int leftCx = leftTop.x(), topCy = leftTop.y();
    const int rightCx = rightBottom.x(), botCy = rightBottom.y();
    qCDebug(lcProjection) << "leftCx = " << leftCx << ", topCy = " << topCy << ", rightCx = " << rightCx
             << ", botCy = " << botCy;
    if (!anyPixelOnScreen(depthMap, screen, cornerList(leftCx, topCy, rightCx, botCy))) {
        qCDebug(lcProjection) << "Not Corners inside !!!";
        return;
    }
    qCDebug(lcProjection) << "Corners inside = " << "true";

    const float farPlane = globalSettings.farPlane;
    // A pixel counts when its point just in front of the surface lies on the screen.
    auto tryAdd = [&](OutlineChain &chain, int x, int y) {
        const float L = linearDepthAt(depthMap, x, y);
        if (L == farPlane)
            return false;
        const QVector3D p = depthPixelToWorld(x, y, L + kOutlineOffset);
        if (!screen->isPointOnSurface(p))
            return false;
        chain.add(QPoint(x, y), p, 1.0f, 1.0f, 0.0f);
        return true;
    };

    OutlineChain left, bottom, right, top;

    qCDebug(lcProjection) << "Left Side: cyStart = " << topCy << ", cyEnd = " << botCy << ", lastCx = " << leftCx;
    for (int y = topCy; y <= botCy; ++y) {
        bool found = false;
        for (int x = leftCx; x <= rightCx && !found; ++x)
            found = tryAdd(left, x, y);
        if (!found && !left.isEmpty())
            break;
    }

    const int bottomStartX = left.isEmpty() ? leftCx : left.pixels.last().x();
    int startY = left.isEmpty() ? botCy : left.pixels.last().y();
    qCDebug(lcProjection) << "Bottom Side: cxStart = " << bottomStartX << ", cxEnd = " << rightCx << ", lastCy = " << startY;
    for (int x = bottomStartX; x <= rightCx; ++x) {
        bool found = false;
        for (int y = startY; y >= topCy && !found; --y) {
            if (tryAdd(bottom, x, y)) {
                startY = y;
                found = true;
            }
        }
        if (!found && !bottom.isEmpty())
            break;
    }

    const int rightStartY = bottom.isEmpty() ? botCy : bottom.pixels.last().y();
    const int rightEndY = left.isEmpty() ? topCy : left.pixels.first().y();
    qCDebug(lcProjection) << "Right Side: cyStart = " << rightStartY << ", cyEnd = " << rightEndY;
    for (int y = rightStartY; y >= rightEndY; --y) {
        bool found = false;
        for (int x = rightCx; x >= leftCx && !found; --x)
            found = tryAdd(right, x, y);
    }

    const int topStartX = right.isEmpty() ? rightCx : right.pixels.last().x();
    const int topEndX = left.isEmpty() ? leftCx : left.pixels.first().x();
    startY = right.isEmpty() ? topCy : right.pixels.last().y();
    qCDebug(lcProjection) << "Top Side: cxStart = " << topStartX << ", cxEnd = " << topEndX << ", lastCy = " << startY;
    for (int x = topStartX; x >= topEndX; --x) {
        bool found = false;
        for (int y = startY; y <= botCy && !found; ++y) {
            if (tryAdd(top, x, y)) {
                startY = y;
                found = true;
            }
        }
        if (!found && !top.isEmpty())
            break;
    }

    OutlineChain chain = left;
    chain.append(bottom);
    chain.append(right);
    chain.append(top);
    if (!chain.isEmpty()) {
        mScreenOutlineSegments.append(chain.vertices);
        mScreenOutlinePixelSegments.append(chain.pixels);
    }
    mScreenOutlineCount = mScreenOutlineSegments.size();
}

void ProjectorModel::setPjnNonFlatScreenOutline(const float *depthMap, ScreenShapeModel *screen)
{
    clearScreenOutlines();
    if (!depthMap || !screen)
        return;
    QPoint leftTop, rightBottom;
    scanPjnBorderPixels(&leftTop, &rightBottom);
    const int leftCx = leftTop.x(), topCy = leftTop.y();
    const int rightCx = rightBottom.x(), botCy = rightBottom.y();
    if (!anyPixelOnScreen(depthMap, screen, cornerList(leftCx, topCy, rightCx, botCy)))
        return;

    const int mx = (leftCx + rightCx) / 2;
    const int my = (topCy + botCy) / 2;
    const QRect quadrants[4] = {QRect(QPoint(leftCx, topCy), QPoint(mx, my)),
                                QRect(QPoint(mx, topCy), QPoint(rightCx, my)),
                                QRect(QPoint(leftCx, my), QPoint(mx, botCy)),
                                QRect(QPoint(mx, my), QPoint(rightCx, botCy))};

    // Neighbour steps, rows growing downwards.
    const QPoint left(-1, 0), downLeft(-1, 1), down(0, 1), downRight(1, 1), right(1, 0), upRight(1, -1),
        up(0, -1), upLeft(-1, -1);
    struct Phase {
        QVector<QPoint> going; // moves that continue the phase
        QVector<QPoint> ending; // moves that are the phase's last
        bool endsAtStart;
    };
    // Left edge downwards, bottom edge rightwards, right edge upwards, top edge leftwards.
    const Phase phases[4] = {{{left, downLeft, down}, {downRight, right, upRight}, true},
                             {{down, downRight, right}, {upRight, up}, false},
                             {{right, upRight, up, upLeft}, {left}, false},
                             {{upLeft, left}, {downLeft, down}, true}};

    for (const QRect &quad : quadrants) {
        const int x0 = quad.left(), y0 = quad.top(), x1 = quad.right(), y1 = quad.bottom();
        if (!anyPixelOnScreen(depthMap, screen, cornerList(x0, y0, x1, y1)))
            continue;

        QPoint start(0, 0);
        bool haveStart = false;
        for (int y = y0; y <= y1 && !haveStart; ++y) {
            for (int x = x0; x <= x1 && !haveStart; ++x) {
                if (isPixelOnScreen(x, y, depthMap, screen)) {
                    start = QPoint(x, y);
                    haveStart = true;
                }
            }
        }
        // Without a pixel on the screen no move can be made.
        if (!haveStart)
            continue;

        const QPoint fallbacks[4] = {start, QPoint(x0, y1), QPoint(x1, y1), QPoint(x1, y0)};
        int budget = 2 * ((x1 - x0) + 2 + (y1 - y0));
        OutlineChain segment;
        QPoint current = start;
        bool previousAdded = false;
        for (int i = 0; i < 4 && budget > 0; ++i) {
            const Phase &phase = phases[i];
            if (!previousAdded)
                current = fallbacks[i];
            previousAdded = false;
            while (budget > 0) {
                bool moved = false, last = false;
                QVector3D point;
                const QVector<QPoint> *lists[2] = {&phase.going, &phase.ending};
                for (int k = 0; k < 2 && !moved; ++k) {
                    for (const QPoint &step : *lists[k]) {
                        const QPoint next = current + step;
                        if (!quad.contains(next) || !isPixelOnScreen(next.x(), next.y(), depthMap, screen, &point))
                            continue;
                        current = next;
                        moved = true;
                        last = k == 1;
                        break;
                    }
                }
                if (!moved)
                    break;
                --budget;
                segment.add(current, point, 1.0f, 1.0f, 1.0f);
                previousAdded = true;
                if (last || (phase.endsAtStart && current == start))
                    break;
            }
        }
        if (!segment.isEmpty()) {
            mScreenOutlineSegments.append(segment.vertices);
            mScreenOutlinePixelSegments.append(segment.pixels);
        }
    }
    mScreenOutlineCount = mScreenOutlineSegments.size();
}

void ProjectorModel::createKeystoneBorder(const float *depthMap)
{
    if (!mKeystoneActive || !isActive() || !depthMap) {
        mKeystoneBorderVertices.clear();
        return;
    }
    const float farPlane = globalSettings.farPlane;
    const float nearest = float(mDistanceMin), farthest = float(mDistanceMax);
    GLVertexList border;
    // the depths are measured from the lens, the depth pass's eye
    const QVector3D fromLens = getLensPosition() - position;
    auto add = [&](const QPointF &angles, float L) {
        const QVector3D p = anglesToWorld(L + kKeystoneOffset, float(angles.x()), float(angles.y())) + fromLens;
        const bool inRange = nearest <= L && L <= farthest;
        border.append(outlineVertex(p, inRange ? 0.0f : 1.0f, inRange ? 1.0f : 0.0f, 0.0f));
    };

    // top, right, bottom, left: a loop around the corrected image
    for (int list : {0, 2, 3, 1}) {
        const QVector<QPointF> &pairs = mKeystoneLines[size_t(list)];
        // A run at one depth keeps only its first and last pair.
        bool haveAdded = false, havePending = false;
        int lastAdded = -1, previous = -1;
        float prevDepth = 0.0f, previousDepth = 0.0f, pendingDepth = 0.0f;
        QPointF pending;
        for (int i = 0; i < pairs.size(); ++i) {
            const QPointF &pair = pairs.at(i);
            int x = 0, y = 0;
            anglesToDepthPixel(mProjFovH, mProjFovV, float(pair.x()), float(pair.y()), &x, &y);
            const float L = linearDepthAt(depthMap, x, y);
            if (L == farPlane)
                continue;
            if (!haveAdded) {
                add(pair, L);
                haveAdded = true;
                lastAdded = i;
                prevDepth = L;
            } else if (L == prevDepth) {
                pending = pair;
                pendingDepth = L;
                havePending = true;
            } else {
                if (previous != lastAdded)
                    add(pairs.at(previous), previousDepth);
                add(pair, L);
                havePending = false;
                lastAdded = i;
                prevDepth = L;
            }
            previous = i;
            previousDepth = L;
        }
        if (havePending)
            add(pending, pendingDepth);
    }

    if (!border.isEmpty()) {
        // A large panel on an uneven surface can give more points than the
        // buffer holds: thin them evenly so that the loop stays whole.
        const int capacity = mMaxOutlineVerts;
        const int open = border.size();
        if (open + 1 > capacity && capacity >= 3) {
            GLVertexList thinned;
            const int keep = capacity - 1;
            thinned.reserve(capacity);
            for (int i = 0; i < keep; ++i)
                thinned.append(border.at(int(qint64(i) * (open - 1) / (keep - 1))));
            qCDebug(lcProjection) << "createKeystoneBorder:" << open + 1 << "vertices thinned to" << capacity
                     << "to fit the buffer";
            border = thinned;
        }
        border.append(border.first());
        if (border.size() > capacity) {
            qCDebug(lcProjection) << "createKeystoneBorder:" << border.size() << "vertices cut to" << capacity;
            border.resize(qMax(0, capacity));
        }
    }
    mKeystoneBorderVertices = border;
}

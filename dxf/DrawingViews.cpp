/*
 * Turns the room and the registered blocks, screens and projectors into DXF line and text records
 * for a front, top or side drawing. Each step of a view class forwards to one shared add step with
 * its view type. That step works in room coordinates, sends each point through map or mapPlane to
 * subtract the reference position, and hands the record to the document. The room size and
 * reference must therefore be set before the first step. What is drawn comes from the globals
 * currentSpace and modelRegistry.
 */
#include "DrawingViews.h"

#include "core/ModelColors.h"
#include "QDxf.h"

#include "BlockModel.h"
#include "GlobalSettings.h"
#include "ModelRegistry.h"
#include "ProjectorModel.h"
#include "ScreenShapeModel.h"
#include "SpaceModel.h"
#include "core/Logging.h"

#include <QDebug>

#include <functional>

namespace {

// Layer 1 takes the grid lines and every text, object labels included, because addText has no
// layer argument. Layer 2 takes the room outline and Layer 3 the lines of blocks, screens and
// projectors.
const QString layerGrid = QStringLiteral("Layer 1");
const QString layerRoom = QStringLiteral("Layer 2");
const QString layerModels = QStringLiteral("Layer 3");
const QString textStyle = QStringLiteral("Style 1");

// Rules of the positions along x and z for a reference type; -1 for none.
int xRule(int refType)
{
    switch (refType) {
    case RefCenter:
    case RefFrontCenter:
        return BaseView::GridCentred;
    case RefFrontLeft:
        return BaseView::GridFromLowEdge;
    default:
        return -1;
    }
}

// RefFrontCenter differs between the axes: it is centred along x but counted from the low edge
// along z. A depth of 5 then gives z positions -2.5, -1.5, -0.5, 0.5, 1.5 and 2.5.
int zRule(int refType)
{
    switch (refType) {
    case RefCenter:
        return BaseView::GridCentred;
    case RefFrontLeft:
    case RefFrontCenter:
        return BaseView::GridFromLowEdge;
    default:
        return -1;
    }
}

// The plane of a view: which room sizes span its horizontal and vertical
// axis, and how their positions are enumerated.
struct Plane {
    // These limits are room coordinates, before the reference is subtracted; mapPlane does that
    // later. planeOf fills the struct by position, so the field order matters.
    double hMin, hMax, vMin, vMax;
    int hRule, vRule;
    float hSize, vSize; // the sizes the rules run over
    double hRef, vRef;  // reference coordinates subtracted for the labels
};

void addLine(QDxfDocument *document, const QPointF &a, const QPointF &b, const QString &layer,
             const QColor &color)
{
    document->addLine(new QDxfLine(a, b, layer, color));
}

void addText(QDxfDocument *document, const QPointF &at, const QString &text, double height, int hJust, int vJust,
             const QColor &color, double rotation = 0.0)
{
    auto *record = new QDxfText(at, text, layerGrid, textStyle, height, hJust, vJust, color);
    // DXF places justified text by its second point, so both points get the same position.
    record->alignment = at;
    record->rotation = rotation;
    document->addText(record);
}

} // namespace


BaseView::BaseView() = default;
BaseView::~BaseView() = default;

void BaseView::setSize(float width, float height, float depth)
{
    roomWidth = width;
    roomHeight = height;
    roomDepth = depth;
}

// The base steps draw nothing, so a derived view needs to override only the steps it wants drawn.
void BaseView::outputGridLines(QDxfDocument *) {}
void BaseView::outputGridLabels(QDxfDocument *) {}
void BaseView::outputRoomBound(QDxfDocument *) {}
void BaseView::outputBlocks(QDxfDocument *) {}
void BaseView::outputScreens(QDxfDocument *) {}
void BaseView::outputProjectors(QDxfDocument *) {}

// With size 4.5 the centred rule gives 0, 1, 2, -1, -2, and the low-edge rule gives -2.25, -1.25,
// -0.25, 0.75, 1.75, so the far edge gets a position only when the size is a whole number. A NaN
// size fails each comparison and gives an empty list.
QVector<float> BaseView::gridPositions(GridRule rule, float size)
{
    QVector<float> out;
    const float half = size / 2.0f;
    // Counted with an integer: a float advanced by one stops growing past 2^24.
    auto run = [&out](float start, float step, const std::function<bool(float)> &inside) {
        for (int k = 0;; ++k) {
            const float t = start + step * float(k);
            if (!inside(t))
                return true;
            // The limit is tested after the range, so exactly kMaxGridPositions positions still
            // pass. Both centred runs append to the same list and share the limit, which also ends
            // the loop for an infinite size.
            if (out.size() >= kMaxGridPositions)
                return false;
            out.append(t);
        }
    };
    bool ok = true;
    switch (rule) {
    case GridCentred:
        // The downward run starts at -1 so that 0 is not listed twice.
        ok = run(0.0f, 1.0f, [half](float t) { return t <= half; })
             && run(-1.0f, -1.0f, [half](float t) { return t >= -half; });
        break;
    case GridFromLowEdge:
        ok = run(-half, 1.0f, [half](float t) { return t <= half; });
        break;
    case GridFromZero:
        ok = run(0.0f, 1.0f, [size](float t) { return t <= size; });
        break;
    }
    // Positions gathered before the limit was hit are dropped too, so a grid is drawn whole or not
    // at all.
    if (!ok) {
        qCWarning(lcDxf) << "DXF: more than" << kMaxGridPositions << "grid positions over" << size << "m, none drawn";
        out.clear();
    }
    return out;
}

QPointF BaseView::mapPlane(int viewType, double h, double v) const
{
    // In doubles: the room's floats would write -0.0999999 for -0.1.
    switch (viewType) {
    // Room z grows downwards on the top drawing, hence the negated vertical: z = 2 with refZ = -1
    // lands at -3. The other views keep y pointing up.
    case ViewTop:
        return QPointF(h - double(refX), -(v - double(refZ)));
    case ViewSide:
        return QPointF(h - double(refZ), v - double(refY));
    default:
        return QPointF(h - double(refX), v - double(refY));
    }
}

// The coordinate along the viewing direction is dropped without any hiding or clipping, so points
// that differ only in depth fall on the same spot.
QPointF BaseView::map(int viewType, const QVector3D &p) const
{
    switch (viewType) {
    case ViewTop:
        return mapPlane(viewType, p.x(), p.z());
    case ViewSide:
        return mapPlane(viewType, p.z(), p.y());
    default:
        return mapPlane(viewType, p.x(), p.y());
    }
}

namespace {

Plane planeOf(const BaseView &view, int viewType, int refType)
{
    const double w = double(view.roomWidth) / 2.0, d = double(view.roomDepth) / 2.0, h = double(view.roomHeight);
    const double rx = double(view.refX), ry = double(view.refY), rz = double(view.refZ);
    switch (viewType) {
    case ViewTop:
        return {-w, w, -d, d, xRule(refType), zRule(refType), view.roomWidth, view.roomDepth, rx, rz};
    case ViewSide:
        return {-d, d, 0.0, h, zRule(refType), BaseView::GridFromZero, view.roomDepth, view.roomHeight, rz, ry};
    default:
        return {-w, w, 0.0, h, xRule(refType), BaseView::GridFromZero, view.roomWidth, view.roomHeight, rx, ry};
    }
}

QVector<float> positionsOf(int rule, float size)
{
    // The -1 of an unknown reference has to be caught before the cast, since it is no GridRule
    // value. The empty list makes the callers' loops add nothing.
    if (rule < 0)
        return {};
    return BaseView::gridPositions(BaseView::GridRule(rule), size);
}

} // namespace

void BaseView::addGridLines(QDxfDocument *document, int viewType) const
{
    if (!currentSpace)
        return;
    // The top view draws its grid if either the wall or the floor grids are on; the front and side
    // views look at the wall grids alone.
    const bool shown = viewType == ViewTop ? currentSpace->wallGridsVisible || currentSpace->floorGridsVisible
                                           : currentSpace->wallGridsVisible;
    if (!shown)
        return;
    const Plane pl = planeOf(*this, viewType, currentSpace->refCoordType);
    // Without a known reference the top view has no grid at all.
    if (viewType == ViewTop && (pl.hRule < 0 || pl.vRule < 0))
        return;
    const QColor color(Qt::darkGray);
    // In the front and side views an unknown reference type leaves this list empty, while the
    // height lines of the next loop are still drawn.
    for (float h : positionsOf(pl.hRule, pl.hSize))
        addLine(document, mapPlane(viewType, h, pl.vMin), mapPlane(viewType, h, pl.vMax), layerGrid, color);
    for (float v : positionsOf(pl.vRule, pl.vSize))
        addLine(document, mapPlane(viewType, pl.hMin, v), mapPlane(viewType, pl.hMax, v), layerGrid, color);
}

// Uses the same rules as addGridLines, so each label sits on a grid position. The grid visibility
// settings are not consulted here.
void BaseView::addGridLabels(QDxfDocument *document, int viewType) const
{
    if (!currentSpace)
        return;
    const Plane pl = planeOf(*this, viewType, currentSpace->refCoordType);
    if (viewType == ViewTop && (pl.hRule < 0 || pl.vRule < 0))
        return;
    const bool top = viewType == ViewTop;
    // Negative zero also equals 0.0 and is replaced by plain zero, so its sign cannot reach the
    // label.
    auto label = [](double v) { return QStringLiteral("%1").arg(v == 0.0 ? 0.0 : v); };
    // Width or depth labels below the bottom edge of the outline.
    const double below = top ? pl.vMax + 0.2 : pl.vMin - 0.2;
    for (float h : positionsOf(pl.hRule, pl.hSize))
        addText(document, mapPlane(viewType, h, below), label(double(h) - pl.hRef), 0.2, 1, 2, QColor(Qt::yellow));
    // Height or depth labels beside the right edge (top view: left of the left wall).
    const double beside = top ? pl.hMin - 0.1 : pl.hMax + 0.1;
    // Labels give the distance from the reference in room direction. In the top view this is the
    // opposite sign of the drawing coordinate: z = 1 with reference 0 reads 1 but is drawn at -1.
    for (float v : positionsOf(pl.vRule, pl.vSize))
        addText(document, mapPlane(viewType, beside, v), label(double(v) - pl.vRef), 0.2, top ? 2 : 0, 2,
                QColor(Qt::magenta));
}

void BaseView::addRoomBound(QDxfDocument *document, int viewType) const
{
    document->addLineType(new QDxfLineType(QStringLiteral("RB"), QStringLiteral("Room Bound")));
    // Only the limits are used here, so the reference type passed has no effect and the outline
    // does not depend on currentSpace.
    const Plane pl = planeOf(*this, viewType, RefCenter);
    QPointF corners[4];
    // Both branches start at the upper left of the drawing and go clockwise; the top view begins
    // with vMin because its vertical axis is flipped.
    if (viewType == ViewTop) {
        corners[0] = mapPlane(viewType, pl.hMin, pl.vMin);
        corners[1] = mapPlane(viewType, pl.hMax, pl.vMin);
        corners[2] = mapPlane(viewType, pl.hMax, pl.vMax);
        corners[3] = mapPlane(viewType, pl.hMin, pl.vMax);
    } else {
        corners[0] = mapPlane(viewType, pl.hMin, pl.vMax);
        corners[1] = mapPlane(viewType, pl.hMax, pl.vMax);
        corners[2] = mapPlane(viewType, pl.hMax, pl.vMin);
        corners[3] = mapPlane(viewType, pl.hMin, pl.vMin);
    }
    // The modulo closes the outline by joining corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i)
        addLine(document, corners[i], corners[(i + 1) % 4], layerRoom, roomLineColor);
}

void BaseView::addBlocks(QDxfDocument *document, int viewType) const
{
    const QColor outline(Qt::lightGray);
    for (const BlockModel *block : modelRegistry.blocks.models) {
        const QVector<QVector3D> edges = block->drawnOutlineEdges();
        // Edges are stored as pairs of end points, hence the step of 2; an unpaired last point is
        // ignored.
        for (int i = 0; i + 1 < edges.size(); i += 2)
            addLine(document, map(viewType, edges.at(i)), map(viewType, edges.at(i + 1)), layerModels, outline);
    }
    // Block heights are not labelled from above. In the other views the labels follow in a second
    // pass, after the outlines of all blocks.
    if (viewType == ViewTop)
        return;
    const double rotation = viewType == ViewSide ? -90.0 : 90.0;
    for (const BlockModel *block : modelRegistry.blocks.models) {
        QVector3D anchor;
        if (block->heightLabelAnchor(viewType, &anchor))
            addText(document, map(viewType, anchor), block->getHeightText(), 0.1, 1, 1, QColor(Qt::cyan), rotation);
    }
}

void BaseView::addScreens(QDxfDocument *document, int viewType) const
{
    const QColor color(Qt::lightGray);
    for (ScreenShapeModel *screen : modelRegistry.screens.models) {
        const QVector<GLVertex> &border = screen->getBorderVertices();
        const int n = border.size();
        if (n < 2)
            continue;
        // A strip joins each point to the next, so four points give three lines. Otherwise the
        // points are separate pairs, and four give two lines.
        const bool strip = screen->getBorderPrimitive() == 3;
        const int step = strip ? 1 : 2;
        auto at = [&](int i) {
            const GLVertex &v = border.at(i);
            // Border vertices are local to the screen, so its transform must bring them into the
            // room before the view maps them.
            return map(viewType, screen->mTransform.map(QVector3D(v.position[0], v.position[1], v.position[2])));
        };
        for (int i = 0; i + 1 < n; i += step)
            addLine(document, at(i), at(i + 1), layerModels, color);
    }
}

void BaseView::addProjectors(QDxfDocument *document, int viewType) const
{
    const QList<ProjectorModel *> &projectors = modelRegistry.projectors.models;
    const QColor light(Qt::lightGray);

    // Outlines of every projector come first, then rays, borders and dimensions.
    for (ProjectorModel *prj : projectors) {
        // The points are refreshed just before they are read. They are pairs in the projector's
        // own frame, which mFrameMatrix takes into the room.
        prj->updateOutlinePoints();
        const QVector<QVector3D> &points = prj->mOutlinePoints;
        for (int i = 0; i + 1 < points.size(); i += 2)
            addLine(document, map(viewType, prj->mFrameMatrix.map(points.at(i))),
                    map(viewType, prj->mFrameMatrix.map(points.at(i + 1))), layerModels, light);
    }
    for (ProjectorModel *prj : projectors) {
        if (!prj->mShowLightTrace)
            continue;
        // The image corners are used as room points, without the frame matrix, and each gets one
        // ray from the lens.
        const QPointF lens = map(viewType, prj->getLensPosition());
        for (const QVector3D &corner : prj->mImageCorners)
            addLine(document, lens, map(viewType, corner), layerModels, QColor(Qt::darkGray));
    }
    for (ProjectorModel *prj : projectors) {
        prj->updatePjnBorderPoints();
        const QVector<QVector3D> &points = prj->mProjBorderPoints;
        // Unlike the outline pairs, the border is a connected run of room points, so the step is
        // 1. It is closed only if the last point repeats the first.
        for (int i = 0; i + 1 < points.size(); ++i)
            addLine(document, map(viewType, points.at(i)), map(viewType, points.at(i + 1)), layerModels, light);
    }

    struct Label {
        int position;
        int condition; // 0 none, 1 image edges differ
        int hJust, vJust;
        double rotation;
    };
    // The tables choose which labels a view has and in what order they are added. Position 4
    // depends on the image edges in the front view but is unconditional from above, and the top
    // view leaves out the height positions 1, 3 and 5.
    static const QVector<Label> front = {{2, 0, 1, 1, 0},   {4, 1, 1, 1, 0}, {1, 0, 1, 1, 90}, {3, 1, 1, 1, -90},
                                         {6, 0, 1, 1, 0},   {5, 0, 1, 1, 90}, {8, 0, 1, 2, 0}, {0, 0, 0, 2, 0}};
    static const QVector<Label> top = {{2, 0, 1, 1, 0}, {4, 0, 1, 1, 0}, {6, 0, 1, 1, 0},
                                       {7, 0, 1, 1, 90}, {8, 0, 1, 1, 0}, {0, 0, 0, 1, 0}};
    static const QVector<Label> side = {{1, 0, 1, 1, 90}, {3, 1, 1, 1, 90}, {5, 0, 1, 1, -90},
                                        {7, 0, 1, 1, 0},  {8, 0, 1, 2, 0},  {0, 0, 0, 2, 0}};
    const QVector<Label> &labels = viewType == ViewTop ? top : viewType == ViewSide ? side : front;

    for (ProjectorModel *prj : projectors) {
        // Dimension lines and anchors are placed for this view now, whatever
        // the 3-D view last drew.
        if (prj->visible && prj->mShowPjnData) {
            GLVertexList dims;
            prj->buildPjnDataLines(viewType, dims);
            auto at = [&](int i) {
                const GLVertex &v = dims.at(i);
                return map(viewType, QVector3D(v.position[0], v.position[1], v.position[2]));
            };
            for (int i = 0; i + 1 < dims.size(); i += 2)
                addLine(document, at(i), at(i + 1), layerModels, QColor(Qt::darkCyan));
        }
        const bool edgesDiffer = prj->showBottomWidthText();
        for (const Label &l : labels) {
            if (l.condition == 1 && !edgesDiffer)
                continue;
            QVector3D anchor;
            // The projector decides here whether a label has a place in this view; false skips the
            // label. The visibility test above covers the dimension lines alone.
            if (!prj->pjnDataTextAnchor(l.position, viewType, kPjnDataTextHeight, &anchor))
                continue;
            QString text;
            switch (l.position) {
            case 0: text = prj->getName(); break;
            case 1: text = prj->leftHeightText(); break;
            case 2: text = prj->topWidthText(); break;
            case 3: text = prj->rightHeightText(); break;
            case 4: text = prj->bottomWidthText(); break;
            case 5: text = prj->bottomHeightText(); break;
            case 6: text = prj->leftWallDistanceText(); break;
            case 7: text = prj->backWallDistanceText(); break;
            // Of the positions in the tables, only 8 gets here.
            default: text = prj->pjnDistanceText(); break;
            }
            addText(document, map(viewType, anchor), text, 0.1, l.hJust, l.vJust, QColor(Qt::cyan), l.rotation);
        }
    }
}

// ---------------------------------------------------------------- the three views

#define TRELVO_VIEW_STEPS(Class, type)                                                                   \
    void Class::outputGridLines(QDxfDocument *document) { addGridLines(document, type); }             \
    void Class::outputGridLabels(QDxfDocument *document) { addGridLabels(document, type); }           \
    void Class::outputRoomBound(QDxfDocument *document) { addRoomBound(document, type); }             \
    void Class::outputBlocks(QDxfDocument *document) { addBlocks(document, type); }                   \
    void Class::outputScreens(QDxfDocument *document) { addScreens(document, type); }                 \
    void Class::outputProjectors(QDxfDocument *document) { addProjectors(document, type); }

// The three views differ only in the type they pass on. ViewFront has no case of its own in
// mapPlane, map or planeOf and takes their default branches.
TRELVO_VIEW_STEPS(FrontView, ViewFront)
TRELVO_VIEW_STEPS(TopView, ViewTop)
TRELVO_VIEW_STEPS(SideView, ViewSide)

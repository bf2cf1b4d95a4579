// Projection data of a projector: the value texts, the dimension lines
// around the projector and its image, and the placement of each glyph quad
// of those texts and of the name label.
#include "ProjectorModel.h"

#include "GlobalSettings.h"
#include "Units.h"

#include <QQuaternion>

#include <algorithm>

namespace {

const QColor pjnDistanceTextColor(85, 255, 255);

// Slot in mProjDataTextPos of each label position 0..8.
constexpr int textPosSlot[9] = {8, 2, 0, 3, 1, 5, 4, 6, 7};

QString formatLength(float metres)
{
    // QString::number never localises: the point stays a point.
    return QString::number(double(metreToUnit(metres, lengthUnit)), 'f', lengthUnitDecimals(lengthUnit));
}

QMatrix4x4 eulerRotation(float pitch, float yaw, float roll)
{
    QMatrix4x4 m;
    m.rotate(QQuaternion::fromEulerAngles(pitch, yaw, roll));
    return m;
}

float mid(float a, float b)
{
    return (a + b) / 2.0f;
}

GLVertex lineVertex(const QVector3D &p, const QColor &color)
{
    GLVertex v(p.x(), p.y(), p.z());
    v.setColor(float(color.redF()), float(color.greenF()), float(color.blueF()));
    return v;
}

// Short segment out of the first point, the dimension line, short segment back.
void appendDimensionLine(GLVertexList &list, const QColor &color, const QVector3D &start1,
                         const QVector3D &end1, const QVector3D &end2, const QVector3D &start2)
{
    for (const QVector3D &p : {start1, end1, end1, end2, end2, start2})
        list.append(lineVertex(p, color));
}

} // namespace

QPair<double, double> ProjectorModel::getImageSize() const
{
    const double width = double((mImageCorners[1] - mImageCorners[0]).length());
    const double height = double((mImageCorners[2] - mImageCorners[0]).length());
    return qMakePair(width, height);
}

QString ProjectorModel::topWidthText() const
{
    return formatLength((mImageCorners[1] - mImageCorners[0]).length());
}

QString ProjectorModel::bottomWidthText() const
{
    return formatLength((mImageCorners[3] - mImageCorners[2]).length());
}

QString ProjectorModel::leftHeightText() const
{
    return formatLength((mImageCorners[2] - mImageCorners[0]).length());
}

QString ProjectorModel::rightHeightText() const
{
    return formatLength((mImageCorners[3] - mImageCorners[1]).length());
}

QString ProjectorModel::bottomHeightText() const
{
    return formatLength(position.y() - mDimensions.y() / 2.0f);
}

QString ProjectorModel::leftWallDistanceText() const
{
    return formatLength(globalSettings.roomWidth / 2.0f + position.x());
}

QString ProjectorModel::backWallDistanceText() const
{
    return formatLength(globalSettings.roomDepth / 2.0f - (position.z() + mDimensions.z()));
}

QString ProjectorModel::pjnDistanceText() const
{
    return QString("PD=%1").arg(formatLength(mProjDistance));
}

bool ProjectorModel::showBottomWidthText() const
{
    const auto &c = mImageCorners;
    return (c[1] - c[0]).length() != (c[3] - c[2]).length()
           || (c[2] - c[0]).length() != (c[3] - c[1]).length();
}

bool ProjectorModel::showRightHeightText() const
{
    return showBottomWidthText();
}

QVector3D ProjectorModel::getDimensionsVector() const
{
    return mDimensions;
}

void ProjectorModel::getDimensions(float *width, float *height, float *depth) const
{
    if (width)
        *width = mDimensions.x();
    if (height)
        *height = mDimensions.y();
    if (depth)
        *depth = mDimensions.z();
}

void ProjectorModel::getHdrDimensions(float *a, float *b, float *c) const
{
    if (a)
        *a = mHdrDimensions.x();
    if (b)
        *b = mHdrDimensions.y();
    if (c)
        *c = mHdrDimensions.z();
}

void ProjectorModel::calcNameLabelMatrices(QMatrix4x4 &label, QMatrix4x4 &normal, int viewType, float h) const
{
    label.translate(mDimensions.x() / 2.0f, mDimensions.y() / 2.0f + h, mHdrDimensions.z());
    label.translate(position);
    QMatrix4x4 turn;
    switch (viewType) {
    case ViewThroughCamera:
    case ViewFront:
        turn = eulerRotation(90.0f, 0.0f, 0.0f);
        break;
    case ViewSide:
        turn = eulerRotation(90.0f, -90.0f, 0.0f);
        break;
    default:
        break;
    }
    label *= turn;
    normal *= turn;
    if (viewType == ViewScene) {
        // the free view places the label itself; only its turn is kept
        label = eulerRotation(180.0f, 0.0f, 0.0f);
        normal.setToIdentity();
    }
}

bool ProjectorModel::pjnDataTextAnchor(int labelPos, int viewType, float textHeight, QVector3D *anchor) const
{
    const QVector3D p = position;
    const float halfW = mDimensions.x() / 2.0f, halfH = mDimensions.y() / 2.0f;
    const auto &c = mImageCorners;
    QVector3D at;
    switch (labelPos) {
    case 0: // name
        at = QVector3D(p.x() + halfW, p.y() + halfH + 2.0f * textHeight, p.z() + mHdrDimensions.z());
        break;
    case 1: { // left height
        if (viewType == ViewTop)
            return false;
        const QVector3D &a = c[0], &b = c[2];
        at = viewType == ViewSide
                 ? QVector3D(std::max(a.x(), b.x()), mid(a.y(), b.y()), std::min(a.z(), b.z()) - 0.2f)
                 : QVector3D(std::min(a.x(), b.x()) - 0.3f, mid(a.y(), b.y()), std::min(a.z(), b.z()));
        break;
    }
    case 2: { // top width
        const QVector3D &a = c[0], &b = c[1];
        at = viewType == ViewTop
                 ? QVector3D(mid(a.x(), b.x()), std::max(a.y(), b.y()), mid(a.z(), b.z()) - 0.2f)
                 : QVector3D(mid(a.x(), b.x()), std::max(a.y(), b.y()) + 0.3f, std::min(a.z(), b.z()));
        break;
    }
    case 3: { // right height
        if (viewType == ViewTop)
            return false;
        const QVector3D &a = c[1], &b = c[3];
        at = viewType == ViewSide
                 ? QVector3D(std::max(a.x(), b.x()), mid(a.y(), b.y()), std::max(a.z(), b.z()) + 0.2f)
                 : QVector3D(std::max(a.x(), b.x()) + 0.3f, mid(a.y(), b.y()), std::max(a.z(), b.z()));
        break;
    }
    case 4: { // bottom width
        const QVector3D &a = c[2], &b = c[3];
        at = viewType == ViewTop
                 ? QVector3D(mid(a.x(), b.x()), std::max(a.y(), b.y()), mid(a.z(), b.z()) + 0.2f)
                 : QVector3D(mid(a.x(), b.x()), std::min(a.y(), b.y()) - 0.3f, std::max(a.z(), b.z()));
        break;
    }
    case 5: // underside height
        if (viewType == ViewTop)
            return false;
        at = viewType == ViewSide ? QVector3D(p.x() - halfW, (p.y() - halfH) / 2.0f, p.z() - 0.05f - 0.2f)
                                  : QVector3D(p.x() - halfW - 0.05f - 0.2f, (p.y() - halfH) / 2.0f, p.z());
        break;
    case 6: { // left-wall distance
        const float x = (p.x() - globalSettings.roomWidth / 2.0f) / 2.0f;
        at = viewType == ViewTop ? QVector3D(x, p.y() + halfH, p.z() - 0.05f - 0.2f)
                                 : QVector3D(x, p.y() + halfH + 0.05f + 0.2f, p.z());
        break;
    }
    case 7: { // back-wall distance
        if (viewType == ViewFront)
            return false;
        // halfway between the back of the body and the back wall
        const float mz = ((p.z() + mDimensions.z()) + globalSettings.roomDepth / 2.0f) / 2.0f;
        at = viewType == ViewSide ? QVector3D(p.x() + halfW, p.y() - halfH - 0.05f - 0.2f, mz)
                                  : QVector3D(p.x() + halfW + 0.05f + 0.2f, p.y() - halfH, mz);
        break;
    }
    case 8: { // projection distance
        const float halfD = mDimensions.z() / 2.0f;
        at = p + QVector3D(halfW, halfH + 3.0f * textHeight, -halfD);
        if (viewType == ViewTop)
            at = p + QVector3D(halfW, halfH + 3.0f * textHeight, -halfD - 2.0f * textHeight);
        else if (viewType == ViewFront)
            at = p + QVector3D(halfW, halfH + 4.5f * textHeight, -halfD);
        break;
    }
    default:
        return false;
    }
    if (anchor)
        *anchor = at;
    return true;
}

void ProjectorModel::createPjnDataTextQuad(const QRectF &glyph, int viewType, float textHeight, int position)
{
    if (position < 0 || position > 8)
        return;
    mProjDataTextVertices.clear();
    appendPjnDataTextQuad(glyph, viewType, textHeight, position);
    if (!mProjDataTextVertices.isEmpty())
        uploadPjnDataTextMesh();
}

void ProjectorModel::uploadPjnDataTextMesh()
{
    uploadVertexList(mProjDataTextGLObj, mProjDataTextVertices, mMaxPjnDataTextVerts, "ProjectorModel",
                     "pjnDataText");
}

void ProjectorModel::appendPjnDataTextQuad(const QRectF &glyph, int viewType, float textHeight, int position)
{
    switch (position) {
    case 0: createNameLabelTextQuad(glyph, viewType, textHeight); break;
    case 1: createLeftHeightTextQuad(glyph, viewType, textHeight); break;
    case 2: createTopWidthTextQuad(glyph, viewType, textHeight); break;
    case 3: createRightHeightTextQuad(glyph, viewType, textHeight); break;
    case 4: createBottomWidthTextQuad(glyph, viewType, textHeight); break;
    case 5: createBottomHeightTextQuad(glyph, viewType, textHeight); break;
    case 6: createLeftWallDistanceTextQuad(glyph, viewType, textHeight); break;
    case 7: createBackWallDistanceTextQuad(glyph, viewType, textHeight); break;
    case 8: createPjnDistanceTextQuad(glyph, viewType, textHeight); break;
    default: break;
    }
}

namespace {

// The glyph rectangle as a quad in the label plane y = 0, layout y along z,
// in the order of a triangle strip.
void appendGlyphQuad(GLVertexList &list, const QRectF &glyph, const QMatrix4x4 &m, const QVector3D &normal,
                     const QColor &color, bool upright)
{
    const float x = float(glyph.x()), y = float(glyph.y());
    const float w = float(glyph.width()), h = float(glyph.height());
    struct Corner {
        QVector3D p;
        float s, t;
    };
    const Corner flat[4] = {{{x, 0, y}, 0, 0}, {{x, 0, y + h}, 0, 1}, {{x + w, 0, y}, 1, 0}, {{x + w, 0, y + h}, 1, 1}};
    // the name label in the free view stands in the plane z = 0
    const Corner standing[4] = {
        {{x, y + h, 0}, 0, 1}, {{x, y, 0}, 0, 0}, {{x + w, y + h, 0}, 1, 1}, {{x + w, y, 0}, 1, 0}};
    for (const Corner &c : upright ? standing : flat) {
        const QVector3D p = m.map(c.p);
        GLVertex v(p.x(), p.y(), p.z());
        v.setColor(float(color.redF()), float(color.greenF()), float(color.blueF()));
        v.setNormal(normal.x(), normal.y(), normal.z());
        v.setTexcoord(c.s, c.t);
        list.append(v);
    }
}

// Common tail of the label routines: anchor and turn to one quad.
void placeLabelGlyph(GLVertexList &list, const QRectF &glyph, const QVector3D &anchor, const QMatrix4x4 &turn,
                     const QColor &color)
{
    QMatrix4x4 m;
    m.translate(anchor);
    m *= turn;
    appendGlyphQuad(list, glyph, m, turn.mapVector(QVector3D(0, 1, 0)), color, false);
}

} // namespace

void ProjectorModel::createNameLabelTextQuad(const QRectF &glyph, int viewType, float textHeight)
{
    pjnDataTextAnchor(0, viewType, textHeight, &mProjDataTextPos[textPosSlot[0]]);
    QMatrix4x4 label, normal;
    calcNameLabelMatrices(label, normal, viewType, textHeight);
    appendGlyphQuad(mProjDataTextVertices, glyph, label, normal.mapVector(QVector3D(0, 1, 0)), mNameLabelColor,
                    viewType == ViewScene);
}

void ProjectorModel::createTopWidthTextQuad(const QRectF &glyph, int viewType, float textHeight)
{
    const float g = textHeight + 0.01f;
    QVector3D stored, anchor;
    pjnDataTextAnchor(2, viewType, textHeight, &stored);
    QMatrix4x4 turn;
    if (viewType == ViewTop) {
        anchor = stored - QVector3D(0, 0, g);
    } else {
        anchor = stored + QVector3D(0, g, 0);
        turn = eulerRotation(90, 0, 0);
    }
    mProjDataTextPos[textPosSlot[2]] = stored;
    placeLabelGlyph(mProjDataTextVertices, glyph, anchor, turn, mProjDataColor);
}

void ProjectorModel::createBottomWidthTextQuad(const QRectF &glyph, int viewType, float textHeight)
{
    const float g = textHeight + 0.01f;
    QVector3D stored, anchor;
    pjnDataTextAnchor(4, viewType, textHeight, &stored);
    QMatrix4x4 turn;
    if (viewType == ViewTop) {
        anchor = stored + QVector3D(0, 0, g);
    } else {
        anchor = stored + QVector3D(0, g, 0);
        turn = eulerRotation(90, 0, 0);
    }
    mProjDataTextPos[textPosSlot[4]] = stored;
    placeLabelGlyph(mProjDataTextVertices, glyph, anchor, turn, mProjDataColor);
}

void ProjectorModel::createLeftHeightTextQuad(const QRectF &glyph, int viewType, float textHeight)
{
    const float g = textHeight + 0.01f;
    QVector3D stored, anchor;
    if (!pjnDataTextAnchor(1, viewType, textHeight, &stored))
        return;
    QMatrix4x4 turn;
    if (viewType == ViewSide) {
        anchor = stored - QVector3D(0, 0, g);
        turn = eulerRotation(0, 0, 90);
    } else {
        anchor = stored - QVector3D(g, 0, 0);
        turn = eulerRotation(0, 90, 90);
    }
    mProjDataTextPos[textPosSlot[1]] = stored;
    placeLabelGlyph(mProjDataTextVertices, glyph, anchor, turn, mProjDataColor);
}

void ProjectorModel::createRightHeightTextQuad(const QRectF &glyph, int viewType, float textHeight)
{
    const float g = textHeight + 0.01f;
    QVector3D stored, anchor;
    if (!pjnDataTextAnchor(3, viewType, textHeight, &stored))
        return;
    QMatrix4x4 turn;
    if (viewType == ViewSide) {
        anchor = stored + QVector3D(0, 0, g);
        turn = eulerRotation(180, 0, 90);
    } else {
        anchor = stored + QVector3D(g, 0, 0);
        turn = eulerRotation(180, 90, 90);
    }
    mProjDataTextPos[textPosSlot[3]] = stored;
    placeLabelGlyph(mProjDataTextVertices, glyph, anchor, turn, mProjDataColor);
}

void ProjectorModel::createBottomHeightTextQuad(const QRectF &glyph, int viewType, float textHeight)
{
    const float g = textHeight + 0.01f;
    QVector3D stored, anchor;
    if (!pjnDataTextAnchor(5, viewType, textHeight, &stored))
        return;
    QMatrix4x4 turn;
    if (viewType == ViewSide) {
        anchor = stored + QVector3D(0, 0, g);
        turn = eulerRotation(0, 180, -90);
    } else {
        anchor = stored - QVector3D(g, 0, 0);
        turn = eulerRotation(0, 90, 90);
    }
    mProjDataTextPos[textPosSlot[5]] = stored;
    placeLabelGlyph(mProjDataTextVertices, glyph, anchor, turn, mProjDataColor);
}

void ProjectorModel::createLeftWallDistanceTextQuad(const QRectF &glyph, int viewType, float textHeight)
{
    const float g = textHeight + 0.01f;
    QVector3D stored, anchor;
    pjnDataTextAnchor(6, viewType, textHeight, &stored);
    QMatrix4x4 turn;
    if (viewType == ViewTop) {
        anchor = stored - QVector3D(0, 0, g);
    } else {
        anchor = stored + QVector3D(0, g, 0);
        turn = eulerRotation(90, 0, 0);
    }
    mProjDataTextPos[textPosSlot[6]] = stored;
    placeLabelGlyph(mProjDataTextVertices, glyph, anchor, turn, mProjDataColor);
}

void ProjectorModel::createBackWallDistanceTextQuad(const QRectF &glyph, int viewType, float textHeight)
{
    const float g = textHeight + 0.01f;
    QVector3D stored, anchor;
    if (!pjnDataTextAnchor(7, viewType, textHeight, &stored))
        return;
    QMatrix4x4 turn;
    if (viewType == ViewSide) {
        anchor = stored + QVector3D(0, g, 0);
        turn = eulerRotation(90, -90, 0);
    } else {
        anchor = stored + QVector3D(g, 0, 0);
        turn = eulerRotation(0, -90, 0);
    }
    mProjDataTextPos[textPosSlot[7]] = stored;
    placeLabelGlyph(mProjDataTextVertices, glyph, anchor, turn, mProjDataColor);
}

void ProjectorModel::createPjnDistanceTextQuad(const QRectF &glyph, int viewType, float textHeight)
{
    QVector3D anchor;
    pjnDataTextAnchor(8, viewType, textHeight, &anchor);
    QMatrix4x4 turn;
    switch (viewType) {
    case ViewThroughCamera:
        turn = eulerRotation(90, 0, 0);
        break;
    case ViewTop:
        break;
    case ViewSide:
        turn = eulerRotation(90, -90, 0);
        break;
    case ViewFront:
        turn = eulerRotation(90, 0, 0);
        break;
    default:
        // free view: the label turns with the projector's yaw
        turn = eulerRotation(90, -rotation.y(), 0);
        break;
    }
    mProjDataTextPos[textPosSlot[8]] = anchor;
    placeLabelGlyph(mProjDataTextVertices, glyph, anchor, turn, pjnDistanceTextColor);
}

void ProjectorModel::createPjnDataLines()
{
    mProjDataVertices.clear();
    if (!visible || !mShowPjnData)
        return;
    buildPjnDataLines(currentViewType, mProjDataVertices);
}

void ProjectorModel::buildPjnDataLines(int view, GLVertexList &list) const
{
    const QColor color = mProjDataColor;
    const QVector3D &tl = mImageCorners[0], &tr = mImageCorners[1];
    const QVector3D &bl = mImageCorners[2], &br = mImageCorners[3];
    const QVector3D p = position;
    const float halfW = mDimensions.x() / 2.0f, halfH = mDimensions.y() / 2.0f, depth = mDimensions.z();
    const float wallX = -globalSettings.roomWidth / 2.0f;
    const float wallZ = globalSettings.roomDepth / 2.0f;
    const float floorY = 0.002f; // just above the floor
    const bool showOpposite = showBottomWidthText();

    // top width
    if (view == ViewTop) {
        const float y = std::max(tl.y(), tr.y());
        appendDimensionLine(list, color, tl - QVector3D(0, 0, 0.05f), QVector3D(tl.x(), y, tl.z() - 0.2f),
                            QVector3D(tr.x(), y, tr.z() - 0.2f), tr - QVector3D(0, 0, 0.05f));
    } else {
        const float y = std::max(tl.y(), tr.y()) + 0.3f;
        appendDimensionLine(list, color, tl + QVector3D(0, 0.05f, 0), QVector3D(tl.x(), y, tl.z()),
                            QVector3D(tr.x(), y, tr.z()), tr + QVector3D(0, 0.05f, 0));
    }

    // bottom width
    if (showOpposite) {
        if (view == ViewTop) {
            const float y = std::max(bl.y(), br.y());
            appendDimensionLine(list, color, bl + QVector3D(0, 0, 0.05f), QVector3D(bl.x(), y, bl.z() + 0.2f),
                                QVector3D(br.x(), y, br.z() + 0.2f), br + QVector3D(0, 0, 0.05f));
        } else {
            const float y = std::min(bl.y(), br.y()) - 0.3f;
            appendDimensionLine(list, color, bl - QVector3D(0, 0.05f, 0), QVector3D(bl.x(), y, bl.z()),
                                QVector3D(br.x(), y, br.z()), br - QVector3D(0, 0.05f, 0));
        }
    }

    // left height
    if (view == ViewSide) {
        const float x = std::max(tl.x(), bl.x());
        appendDimensionLine(list, color, tl - QVector3D(0, 0, 0.05f), QVector3D(x, tl.y(), tl.z() - 0.2f),
                            QVector3D(x, bl.y(), bl.z() - 0.2f), bl - QVector3D(0, 0, 0.05f));
    } else if (view != ViewTop) {
        const float x = std::min(tl.x(), bl.x()) - 0.3f;
        appendDimensionLine(list, color, tl - QVector3D(0.05f, 0, 0), QVector3D(x, tl.y(), tl.z()),
                            QVector3D(x, bl.y(), bl.z()), bl - QVector3D(0.05f, 0, 0));
    }

    // right height
    if (showOpposite) {
        if (view == ViewSide) {
            const float x = std::max(tr.x(), br.x());
            appendDimensionLine(list, color, tr + QVector3D(0, 0, 0.05f), QVector3D(x, tr.y(), tr.z() + 0.2f),
                                QVector3D(x, br.y(), br.z() + 0.2f), br + QVector3D(0, 0, 0.05f));
        } else if (view != ViewTop) {
            const float x = std::max(tr.x(), br.x()) + 0.3f;
            appendDimensionLine(list, color, tr + QVector3D(0.05f, 0, 0), QVector3D(x, tr.y(), tr.z()),
                                QVector3D(x, br.y(), br.z()), br + QVector3D(0.05f, 0, 0));
        }
    }

    // underside height above the floor
    const float left = p.x() - halfW, under = p.y() - halfH;
    if (view == ViewSide) {
        const float z1 = p.z() - 0.05f, z2 = p.z() - 0.05f - 0.2f;
        appendDimensionLine(list, color, QVector3D(left, under, z1), QVector3D(left, under, z2),
                            QVector3D(left, floorY, z2), QVector3D(left, floorY, z1));
    } else if (view != ViewTop) {
        const float x1 = left - 0.05f, x2 = left - 0.05f - 0.2f;
        appendDimensionLine(list, color, QVector3D(x1, under, p.z()), QVector3D(x2, under, p.z()),
                            QVector3D(x2, floorY, p.z()), QVector3D(x1, floorY, p.z()));
    }

    // distance to the left wall
    const float top = p.y() + halfH;
    if (view == ViewTop) {
        const float z1 = p.z() - 0.05f, z2 = p.z() - 0.05f - 0.2f;
        appendDimensionLine(list, color, QVector3D(p.x(), top, z1), QVector3D(p.x(), top, z2),
                            QVector3D(wallX, top, z2), QVector3D(wallX, top, z1));
    } else if (view != ViewSide) {
        const float y1 = top + 0.05f, y2 = top + 0.05f + 0.2f;
        appendDimensionLine(list, color, QVector3D(p.x(), y1, p.z()), QVector3D(p.x(), y2, p.z()),
                            QVector3D(wallX, y2, p.z()), QVector3D(wallX, y1, p.z()));
    }

    // distance from the back of the body to the back wall
    const float right = p.x() + halfW, back = p.z() + depth;
    if (view == ViewSide) {
        const float y1 = under - 0.05f, y2 = under - 0.05f - 0.2f;
        appendDimensionLine(list, color, QVector3D(right, y1, back), QVector3D(right, y2, back),
                            QVector3D(right, y2, wallZ), QVector3D(right, y1, wallZ));
    } else if (view != ViewFront) {
        const float x1 = right + 0.05f, x2 = right + 0.05f + 0.2f;
        appendDimensionLine(list, color, QVector3D(x1, under, back), QVector3D(x2, under, back),
                            QVector3D(x2, under, wallZ), QVector3D(x1, under, wallZ));
    }
}

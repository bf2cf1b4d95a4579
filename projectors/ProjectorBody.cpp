// The projector's simple body (box, lens head, folded short-throw head, the
// sloped short-throw model body and the marks), its face polygons for picking,
// the choice and quiet loading of the shipped body model, and the light-trace
// collision test.
#include "ProjectorModel.h"

#include "ProjectorDatabase.h"
#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/MeshCache.h"
#include "core/Optics.h"
#include "shapes/ScreenSurface.h"
#include "core/Logging.h"

#include <QDebug>
#include <QQuaternion>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Models of the first brand whose names pick a body of their own.
const QStringList kConferenceModels{QStringLiteral("QZ-N5200U"), QStringLiteral("QZ-N5800U")};
// Matched as a substring in getBodyModelCode, so a longer name that contains it counts too, while
// the conference names above have to match in full.
const QString kMediumVenueModel = QStringLiteral("QZ-M9000");

// A projector whose colour equals this one gets the two colours below on its sides and front; with
// another colour createBodyMesh derives sides and front as 0.9 and 0.8 shades of it.
const QColor kDefaultBodyColor(180, 180, 180);
const QColor kDefaultSideColor(72, 125, 81);
const QColor kDefaultFrontColor(66, 123, 73);

QVector3D colorVector(const QColor &c)
{
    return QVector3D(float(c.redF()), float(c.greenF()), float(c.blueF()));
}

QVector3D shade(const QColor &c, float factor)
{
    return shadeColorToVector(float(c.redF()), float(c.greenF()), float(c.blueF()), factor);
}

// Appends triangles in body space; every position goes through `place`.
class BodyWriter
{
public:
    // The vertex list is held by reference and must outlive the writer, while the matrix is
    // copied. Several writers with different matrices can therefore append to the same list in
    // turn.
    BodyWriter(GLVertexList &out, const QMatrix4x4 &place) : mOut(out), mPlace(place) {}

    void triangle(const QVector3D &a, const QVector3D &b, const QVector3D &c, const QVector3D &normal,
                  const QVector3D &color)
    {
        for (const QVector3D &p : {a, b, c}) {
            const QVector3D q = mPlace.map(p);
            GLVertex v(q.x(), q.y(), q.z());
            v.setColor(color.x(), color.y(), color.z());
            v.setNormal(normal.x(), normal.y(), normal.z());
            v.setTexcoord(-1.0f, -1.0f);
            mOut.append(v);
        }
    }

    // A six-faced piece from its top and bottom rectangles (left-near,
    // right-near, left-far, right-far); colours top, bottom, left, right,
    // front, back.
    void piece(const Quad3D &top, const Quad3D &bottom, const QVector3D (&colors)[6])
    {
        // The corners of a Quad3D zigzag (0 and 1 near, 2 and 3 far), so triangles 0-1-2 and 1-2-3
        // share the diagonal 1-2 and wind opposite ways. Drawing must rely on the passed normal:
        // culling by winding would drop half of each face. The bound of 6 keeps the index inside
        // colors.
        QVector<Quad3D> faces;
        QVector<QVector3D> normals;
        buildFaceQuadsFromTopBottom(top, bottom, faces, normals);
        for (int i = 0; i < faces.size() && i < 6; ++i) {
            const QVector3D *c = faces.at(i).corners;
            triangle(c[0], c[1], c[2], normals.at(i), colors[i]);
            triangle(c[1], c[2], c[3], normals.at(i), colors[i]);
        }
    }

private:
    GLVertexList &mOut;
    QMatrix4x4 mPlace;
};

// xs and xe are half-widths, so the rectangle is symmetric about x = 0. The start edge comes
// first, giving the corner order that BodyWriter::piece expects.
Quad3D rectangleAtY(float xs, float ys, float zs, float xe, float ye, float ze)
{
    return Quad3D(QVector3D(-xs, ys, zs), QVector3D(xs, ys, zs), QVector3D(-xe, ye, ze), QVector3D(xe, ye, ze));
}

// The folded short-throw lens head: five pieces along -z.
void appendFoldedUstHead(BodyWriter &writer, float hW, float hH, const QColor &c1, const QColor &c2,
                         const QColor &c3)
{
    struct Section {
        float x, top, bottom;
    };
    struct Piece {
        float zs, ze;
        Section start, end;
        // Shade factors: ft for the top and bottom, fs for the left and right, ff for the front
        // and back.
        float ft, fs, ff;
    };
    // Each piece starts at the z where the one before it ends; change one and its neighbour has to
    // follow. The z values are fixed, while widths and heights scale with the head. With hW = 0.4
    // and hH = 0.2 the half-width grows from 0.2 over 0.3 to 0.4 and the top from 0.1 over 0.25 to
    // 0.4, then the last piece narrows to 0.3 and its top falls to 0.225.
    const Piece pieces[5] = {
        {0.0f, -0.09776667f, {hW / 2, hH / 2, -hH / 2}, {hW / 2, hH / 2, -hH / 2}, 0.85f, 0.95f, 0.95f},
        {-0.09776667f, -0.1676f, {hW / 2, hH / 2, -hH / 2}, {0.75f * hW, 1.25f * hH, hH / 4}, 0.95f, 0.9f, 0.9f},
        {-0.1676f, -0.2374333f, {0.75f * hW, 1.25f * hH, hH / 4}, {hW, 2 * hH, hH / 4}, 0.95f, 0.85f, 0.85f},
        {-0.2374333f, -0.27235f, {hW, 2 * hH, hH / 4}, {hW, 2 * hH, hH / 4}, 0.8f, 0.8f, 0.8f},
        {-0.27235f, -0.3072667f, {0.75f * hW, 2 * hH, hH / 4}, {0.75f * hW, 1.125f * hH, hH / 4}, 0.7f, 0.75f,
         0.75f},
    };
    for (const Piece &p : pieces) {
        const Quad3D top = rectangleAtY(p.start.x, p.start.top, p.zs, p.end.x, p.end.top, p.ze);
        const Quad3D bottom = rectangleAtY(p.start.x, p.start.bottom, p.zs, p.end.x, p.end.bottom, p.ze);
        const QVector3D colors[6] = {shade(c3, p.ft), shade(c3, p.ft), shade(c1, p.fs),
                                     shade(c1, p.fs), shade(c2, p.ff), shade(c2, p.ff)};
        writer.piece(top, bottom, colors);
    }
}

} // namespace

// The case numbers are positions in the type list read from the database, so reordering the types
// in that file changes which body a model gets. A type 2 model with mIsUst set gives 3, but a
// conference model gives 4 whatever mIsUst says. A model found under no type takes the default
// branch.
int ProjectorModel::getBodyModelCode(const QString &modelName) const
{
    switch (getModelTypeIndex(modelName)) {
    case 2:
        if (kConferenceModels.contains(modelName))
            return 4;
        return mIsUst ? 3 : 2;
    case 4:
        return mIsUst ? 10 : 8;
    case 3:
        // The name matters only without mIsUst, since both returns give 1 when it is set.
        if (modelName.contains(kMediumVenueModel))
            return mIsUst ? 1 : 9;
        return mIsUst ? 1 : 0;
    default:
        return mIsUst ? 1 : 0;
    }
}

// Works from the stored mBodyModelCode, not from the model name, so the code has to be updated
// first. An empty path means the code has no file; the codes that getBodyModelCode returns all
// have one.
QString ProjectorModel::getBodyModelFile() const
{
    switch (mBodyModelCode) {
    case 0:
        return QStringLiteral("Models/01_LargeVenue.obj");
    case 1:
        return QStringLiteral("Models/02_LargeVenue_UST.obj");
    case 2:
        return QStringLiteral("Models/03_LargeVenue2.obj");
    case 3:
        return QStringLiteral("Models/04_LargeVenue2_UST.obj");
    case 4:
        return QStringLiteral("Models/05_Conference.obj");
    case 8:
        return QStringLiteral("Models/09_PJ_Head.obj");
    case 9:
        return QStringLiteral("Models/10_MediumVenue.obj");
    case 10:
        return QStringLiteral("Models/016_PJ_Head_UST.obj");
    default:
        return QString();
    }
}

void ProjectorModel::load3DModelInQuiet()
{
    const int oldCode = mBodyModelCode;
    // Set before getBodyModelFile is called, because that method reads it. The old code is kept so
    // that a change of model within the same body loads nothing; after a failed load mHasBodyModel
    // is false and the next call tries again.
    mBodyModelCode = getBodyModelCode(mModelName);
    if (mHasBodyModel && mBodyModelCode == oldCode)
        return;

    const QString path = getBodyModelFile();
    // mBodyModel is left as it was here, so mHasBodyModel is what tells whether a body model may
    // be used.
    if (path.isEmpty()) {
        mHasBodyModel = false;
        return;
    }
    // Shared with every projector of the same body; the cache owns it.
    mBodyModel = mMeshCache ? mMeshCache->getPrjMesh(path) : getPrjMesh(path);
    if (mBodyModel) {
        qCDebug(lcProjection) << "load3DModelInQuiet: PASS";
        mHasBodyModel = true;
    } else {
        qCDebug(lcProjection) << "load3DModelInQuiet: NG";
        mHasBodyModel = false;
    }
}

// Rebuilds the drawn vertices, the picking faces and the mark outlines from the current
// dimensions, colour, view type and installation, so it has to run again before a change to these
// shows. In body space the box is centred on x and y and runs from z = 0 at the front to z = D at
// the back; the matrices below then place it.
void ProjectorModel::createBodyMesh()
{
    mBodyVertices.clear();
    // The inner lists are emptied because the corners are appended further down; otherwise a
    // second call would leave eight corners in a face.
    for (QVector<QVector3D> &face : mBodyFaces)
        face.clear();

    const float W = mDimensions.x(), H = mDimensions.y(), D = mDimensions.z();
    // hW and hH are the full width and height of the lens head, not halves, and E is how far it
    // reaches in front of the body.
    const float hW = mHdrDimensions.x(), hH = mHdrDimensions.y(), E = mHdrDimensions.z();

    QColor c1, c2, c3;
    if (mColor == kDefaultBodyColor) {
        c1 = kDefaultSideColor;
        c2 = kDefaultFrontColor;
        c3 = kDefaultBodyColor;
    } else {
        c3 = mColor;
        c1 = shadeColor(c3, 0.9f);
        c2 = shadeColor(c3, 0.8f);
    }
    // Faces seen straight on by the orthographic camera get the plain colour.
    if (currentViewType == 3)
        c1 = c3;
    else if (currentViewType == 4)
        c2 = c3;

    // A half turn about z negates x and y, so (1, 2, 3) becomes (-1, -2, 3); front and back stay
    // where they are.
    QMatrix4x4 R;
    if (mInstallation == InstallCeiling)
        R.rotate(QQuaternion::fromEulerAngles(0.0f, 0.0f, 180.0f));

    // Worked out afresh from the name, so the mesh does not depend on load3DModelInQuiet having
    // run. With mIsUst set the code can be 1, 3, 4 or 10, which leaves mirrored true for 3 and 4.
    const int code = getBodyModelCode(mModelName);
    const bool mirrored = mIsUst && code != 1 && code != 8 && code != 10;
    QMatrix4x4 F;
    if (mirrored) {
        // QMatrix4x4 applies the last call first: a point is flipped in z and then moved. With H =
        // 0.4, an offset height of 0.1 and an offset depth of 0.2, (0, 0.2, 0.5) becomes (0, 0.3,
        // -0.7). Swapping the two calls would turn the depth shift the other way.
        F.translate(0.0f, H / 2 - mLensOffsetHeight, -mLensOffsetDepth);
        F.scale(1.0f, 1.0f, -1.0f);
    }
    // Placement for the sloped body: its back, at z = D in body space, ends up at z = -D.
    QMatrix4x4 Z;
    Z.scale(1.0f, 1.0f, -1.0f);

    const QVector3D p0(-W / 2, H / 2, 0), p1(W / 2, H / 2, 0), p2(-W / 2, -H / 2, 0), p3(W / 2, -H / 2, 0);
    const QVector3D p4(-W / 2, H / 2, D), p5(W / 2, H / 2, D), p6(-W / 2, -H / 2, D), p7(W / 2, -H / 2, D);

    // Face polygons: placed like the body but never turned for a ceiling mount.
    const QMatrix4x4 facePlace = mIsUstModel ? Z : (mirrored ? F : QMatrix4x4());
    // A flip in z reverses the sense in which corners run, so the corners are then taken
    // backwards: p4, p5, p1, p0 is stored as p0, p1, p5, p4. This keeps them counter-clockwise
    // seen from outside.
    const bool faceMirrored = mIsUstModel || mirrored;
    // Top, bottom, left, right, front, back. Unlike in Quad3D, the corners run round the edge.
    // Index 0 has to stay the top, as calcCollisionByLightTrace tests that face.
    const QVector3D faceCorners[6][4] = {{p4, p5, p1, p0}, {p6, p2, p3, p7}, {p2, p6, p4, p0},
                                         {p7, p3, p1, p5}, {p3, p2, p0, p1}, {p6, p7, p5, p4}};
    for (int f = 0; f < 6; ++f) {
        for (int i = 0; i < 4; ++i)
            mBodyFaces[f].append(facePlace.map(faceCorners[f][faceMirrored ? 3 - i : i]));
    }

    const QVector3D v1 = colorVector(c1), v2 = colorVector(c2), v3 = colorVector(c3);
    if (!mIsUstModel) {
        // In R * F the mirroring acts first and the ceiling turn second, so the offsets in F are
        // turned along with the body.
        BodyWriter box(mBodyVertices, mirrored ? R * F : R);
        box.triangle(p0, p4, p1, {0, 1, 0}, v3);
        box.triangle(p4, p1, p5, {0, 1, 0}, v3);
        box.triangle(p5, p1, p7, {1, 0, 0}, v1);
        box.triangle(p1, p7, p3, {1, 0, 0}, v1);
        box.triangle(p3, p1, p2, {0, 0, -1}, v2);
        box.triangle(p1, p2, p0, {0, 0, -1}, v2);
        box.triangle(p0, p2, p4, {-1, 0, 0}, v1);
        box.triangle(p2, p4, p6, {-1, 0, 0}, v1);
        box.triangle(p6, p4, p5, {0, 0, 1}, v2);
        box.triangle(p5, p6, p7, {0, 0, 1}, v2);
        box.triangle(p7, p6, p3, {0, -1, 0}, v3);
        box.triangle(p6, p3, p2, {0, -1, 0}, v3);

        if (!mirrored) {
            // The plain head is a block from z = -E to the front face. These members hold it in
            // body space, before the ceiling turn that the writer below applies.
            mLensHeadTop = {{{-hW / 2, hH / 2, -E}, {hW / 2, hH / 2, -E}, {-hW / 2, hH / 2, 0}, {hW / 2, hH / 2, 0}}};
            mLensHeadBottom = {
                {{-hW / 2, -hH / 2, -E}, {hW / 2, -hH / 2, -E}, {-hW / 2, -hH / 2, 0}, {hW / 2, -hH / 2, 0}}};
            const Quad3D top(mLensHeadTop[0], mLensHeadTop[1], mLensHeadTop[2], mLensHeadTop[3]);
            const Quad3D bottom(mLensHeadBottom[0], mLensHeadBottom[1], mLensHeadBottom[2], mLensHeadBottom[3]);
            const QVector3D front = shade(c2, 1.2f);
            const QVector3D colors[6] = {v3, v3, v1, v1, front, front};
            BodyWriter head(mBodyVertices, R);
            head.piece(top, bottom, colors);
        }
    } else {
        // One slice of the body from z0 to z1, whose top runs straight from top0 to top1 over a
        // bottom that stays at -H/2.
        struct Section {
            float z0, z1, top0, top1;
            QVector3D topColor;
        };
        // Each slice begins at the z and height where the last one ended, so the top has no step.
        // With H = 0.6 and D = 1 it falls from 0.3 to 0.1 over the first third, climbs back to 0.3
        // at z = 0.8 and stays level to the back.
        const Section sections[3] = {{0.0f, D / 3, H / 2, H / 6, shade(c3, 1.2f)},
                                     {D / 3, 0.8f * D, H / 6, H / 2, shade(c3, 1.08f)},
                                     {0.8f * D, D, H / 2, H / 2, v3}};
        BodyWriter body(mBodyVertices, R * Z);
        for (const Section &s : sections) {
            const Quad3D top(QVector3D(-W / 2, s.top0, s.z0), QVector3D(W / 2, s.top0, s.z0),
                             QVector3D(-W / 2, s.top1, s.z1), QVector3D(W / 2, s.top1, s.z1));
            const Quad3D bottom(QVector3D(-W / 2, -H / 2, s.z0), QVector3D(W / 2, -H / 2, s.z0),
                                QVector3D(-W / 2, -H / 2, s.z1), QVector3D(W / 2, -H / 2, s.z1));
            const QVector3D colors[6] = {s.topColor, v3, v1, v1, v2, v2};
            body.piece(top, bottom, colors);
        }
    }
    // Tested apart from the body shape because mirrored does not depend on mIsUstModel. The head
    // is written along -z in body space, and F turns it round together with the box.
    if (mirrored) {
        BodyWriter head(mBodyVertices, R * F);
        appendFoldedUstHead(head, hW, hH, c1, c2, c3);
    }

    // Marks: a direction arrow on top and darker bands on the sides, back and bottom.
    const QMatrix4x4 M = mIsUstModel ? Z : (mirrored ? F : QMatrix4x4());
    BodyWriter marks(mBodyVertices, R * M);
    // The bands cover the lowest quarter of the height: with H = 0.4 they run from -0.2 to -0.1.
    // The 0.002 lifts the marks off the faces, as coplanar triangles would flicker against each
    // other.
    const float a = -H / 2, b = -H / 4, xL = -W / 2 - 0.002f, xR = W / 2 + 0.002f;
    const float yTop = H / 2 + 0.002f;
    // The apex lies at zA and the base at zB, so the arrow points to the front. With D = 1.2 it
    // spans 0.4 to 0.8, or 0.8 to 1.1 on the sloped body, where it sits behind the dip in the top.
    const float zA = mIsUstModel ? 2 * D / 3 : D / 3;
    const float zB = mIsUstModel ? 2 * D / 3 + D / 4 : 2 * D / 3;
    const QVector3D apex(0, yTop, zA), arrowLeft(-W / 6, yTop, zB), arrowRight(W / 6, yTop, zB);
    marks.triangle(apex, arrowLeft, arrowRight, {0, 1, 0}, shade(c3, 0.7f));

    const QVector3D band = shade(c1, 0.7f);
    for (const float x : {xL, xR}) {
        const QVector3D normal(x < 0 ? -1.0f : 1.0f, 0, 0);
        marks.triangle({x, b, D / 5}, {x, a, D / 5}, {x, b, 4 * D / 5}, normal, band);
        marks.triangle({x, a, D / 5}, {x, b, 4 * D / 5}, {x, a, 4 * D / 5}, normal, band);
    }
    const float zBack = D + 0.002f;
    marks.triangle({-W / 4, b, zBack}, {-W / 4, a, zBack}, {W / 4, b, zBack}, {0, 0, 1}, band);
    marks.triangle({-W / 4, a, zBack}, {W / 4, b, zBack}, {W / 4, a, zBack}, {0, 0, 1}, band);
    const float y = -H / 2 - 0.002f;
    const QVector3D down(0, -1, 0);
    // Three strips on the bottom: one H/4 deep along the back edge, and one H/4 wide along each
    // side over the same length as the side bands.
    marks.triangle({-W / 4, y, D}, {-W / 4, y, D - H / 4}, {W / 4, y, D}, down, band);
    marks.triangle({-W / 4, y, D - H / 4}, {W / 4, y, D}, {W / 4, y, D - H / 4}, down, band);
    marks.triangle({-W / 2, y, D / 5}, {-W / 2 + H / 4, y, D / 5}, {-W / 2, y, 4 * D / 5}, down, band);
    marks.triangle({-W / 2 + H / 4, y, D / 5}, {-W / 2, y, 4 * D / 5}, {-W / 2 + H / 4, y, 4 * D / 5}, down, band);
    marks.triangle({W / 2, y, 4 * D / 5}, {W / 2 - H / 4, y, 4 * D / 5}, {W / 2, y, D / 5}, down, band);
    marks.triangle({W / 2 - H / 4, y, 4 * D / 5}, {W / 2, y, D / 5}, {W / 2 - H / 4, y, D / 5}, down, band);

    mBodyMarkPoints.clear();
    const QMatrix4x4 markPlace = R * M;
    // Points are stored in pairs, one pair for each line, already placed like the filled marks. A
    // reader has to take them two at a time.
    auto segment = [&](const QVector3D &from, const QVector3D &to) {
        mBodyMarkPoints << markPlace.map(from) << markPlace.map(to);
    };
    // The arrow is outlined only on a desktop mount, the side bands on every mount: 3 + 8 lines
    // give 22 points on a desktop, otherwise 16.
    if (mInstallation == InstallDesktop) {
        segment(apex, arrowLeft);
        segment(arrowLeft, arrowRight);
        segment(arrowRight, apex);
    }
    for (const float x : {xL, xR}) {
        segment({x, b, D / 5}, {x, a, D / 5});
        segment({x, a, D / 5}, {x, a, 4 * D / 5});
        segment({x, a, 4 * D / 5}, {x, b, 4 * D / 5});
        segment({x, b, 4 * D / 5}, {x, b, D / 5});
    }
}

void ProjectorModel::calcFacesBoundingQuad()
{
    bool any = false;
    qreal minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Quadrangle &quad : mBodyFaceQuads) {
        for (const QPointF &p : quad.corners) {
            // The first corner seeds all four bounds. Starting from the zeros instead would
            // stretch the box to the origin, for example to x = 0 for corners between 200 and 300.
            // With no quads the box collapses to a point at the origin.
            if (!any) {
                minX = maxX = p.x();
                minY = maxY = p.y();
                any = true;
                continue;
            }
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    }
    QPolygonF box;
    box << QPointF(minX, minY) << QPointF(maxX, minY) << QPointF(maxX, maxY) << QPointF(minX, maxY);
    mBodyBoundingQuad.setCorners(box);
}

// Counts the projectors in the list that have a corner of their top face within this one's light
// angles. Only directions are compared, with no limit on distance. The result relies on mProjFovs
// here and on mFrameMatrix and mBodyFaces of the others being up to date.
int ProjectorModel::calcCollisionByLightTrace(const QList<ProjectorModel *> &projectors) const
{
    const QString name = getName();
    qCDebug(lcProjection).noquote() << "calcCollisionByLightTrace: ref = " + name + ", prj count = "
                              + QString::number(projectors.size());
    if (projectors.isEmpty())
        return 0;

    const float pitch = rotation.x(), yaw = rotation.y(), roll = rotation.z();
    QQuaternion q;
    QVector3D right(1, 0, 0), up(0, 1, 0);
    // For a ceiling mount the axes start out reversed, so the half turn in the roll brings them
    // back: with zero angles r is (1, 0, 0) and u is (0, 1, 0), as on a desktop.
    if (mInstallation == InstallCeiling) {
        q = QQuaternion::fromEulerAngles(pitch, -yaw, 180.0f - roll);
        right = QVector3D(-1, 0, 0);
        up = QVector3D(0, -1, 0);
    } else {
        q = turn();
    }
    const QVector3D f = q.rotatedVector(QVector3D(0, 0, -1)).normalized();
    const QVector3D r = q.rotatedVector(right).normalized();
    const QVector3D u = q.rotatedVector(up).normalized();
    const QVector3D origin = getLensPosition();
    // Normals of the planes that split the light into up and down and into right and left. Without
    // rotation f is (0, 0, -1), nU comes out as (0, 1, 0) and nR as (1, 0, 0), so positive values
    // mean up and right.
    const QVector3D nU = QVector3D::crossProduct(r, f);
    const QVector3D nR = QVector3D::crossProduct(f, u);

    auto angle = [&f](const QVector3D &d) {
        // Rounding can push the product of two unit vectors just past 1, where acos gives NaN and
        // each range test would fail; hence the clamp.
        const float c = QVector3D::dotProduct(f, d.normalized());
        return std::acos(std::max(-1.0f, std::min(1.0f, c)));
    };

    int count = 0;
    for (const ProjectorModel *other : projectors) {
        // A projector with this one's name is skipped like the projector itself, so two that share
        // a name do not count each other. Without face corners there is nothing to test.
        if (!other || other == this || other->getName() == name || !other->isActive()
            || other->mBodyFaces[0].isEmpty())
            continue;
        for (const QVector3D &corner : other->mBodyFaces[0]) {
            const QVector3D d = other->mFrameMatrix.map(corner) - origin;
            const float tU = QVector3D::dotProduct(d, nU) / QVector3D::dotProduct(nU, nU);
            // Taking out the upward part leaves the across angle, and taking out the sideways part
            // leaves the up angle. Without rotation d = (1, 2, -1) gives dH = (1, 0, -1), so alpha
            // is 45 degrees, and dV = (0, 2, -1), so beta is about 63. acos has no sign, so tR and
            // tU supply it.
            const QVector3D dH = d - tU * nU;
            const float tR = QVector3D::dotProduct(d, nR) / QVector3D::dotProduct(nR, nR);
            const QVector3D dV = d - tR * nR;
            float alpha = angle(dH);
            if (tR < 0)
                alpha = -alpha;
            float beta = angle(dV);
            if (tU < 0)
                beta = -beta;
            // mProjFovs is ordered top, bottom, left, right and compared in radians. One corner is
            // enough; the break keeps a projector from counting twice.
            if (mProjFovs[2] <= alpha && alpha <= mProjFovs[3] && mProjFovs[1] <= beta && beta <= mProjFovs[0]) {
                ++count;
                break;
            }
        }
    }
    return count;
}

namespace {
using ImagePoint = QPointF; // tangents across (x) and up (y) from the lens axis

// Positive when o, a, b turn counter-clockwise, zero when they lie on a line: (0,0), (1,0), (1,1)
// gives 1.
double turnOf(const ImagePoint &o, const ImagePoint &a, const ImagePoint &b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Counter-clockwise hull of the points (monotone chain).
QVector<ImagePoint> convexHull(QVector<ImagePoint> points)
{
    std::sort(points.begin(), points.end(), [](const ImagePoint &a, const ImagePoint &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    if (points.size() < 3)
        return points;
    QVector<ImagePoint> hull(2 * points.size());
    int k = 0;
    for (int i = 0; i < points.size(); ++i) {
        // With <= rather than <, points on a straight edge and duplicates are dropped as well.
        while (k >= 2 && turnOf(hull[k - 2], hull[k - 1], points[i]) <= 0.0)
            --k;
        hull[k++] = points[i];
    }
    // The way back starts at the last point but one, as the last is already on the hull. low keeps
    // this pass from removing points of the first one.
    for (int i = points.size() - 2, low = k + 1; i >= 0; --i) {
        while (k >= low && turnOf(hull[k - 2], hull[k - 1], points[i]) <= 0.0)
            --k;
        hull[k++] = points[i];
    }
    // The closing point repeats the first and is cut off: the corners of a square leave k = 5 and
    // a hull of 4.
    hull.resize(std::max(0, k - 1));
    return hull;
}

// The part of a convex polygon inside the window [left, right] x [bottom, top].
QVector<ImagePoint> clipToWindow(QVector<ImagePoint> polygon, double left, double right, double bottom, double top)
{
    // Each edge of the window keeps the side where inside() holds.
    auto clip = [&polygon](auto inside, auto cross) {
        // One pass keeps the order of the points, so the next edge can clip its result. An empty
        // polygon stays empty, as the loop and its modulo are then not reached.
        QVector<ImagePoint> out;
        for (int i = 0; i < polygon.size(); ++i) {
            const ImagePoint &a = polygon.at(i);
            const ImagePoint &b = polygon.at((i + 1) % polygon.size());
            const bool ina = inside(a), inb = inside(b);
            if (ina)
                out.append(a);
            // A crossing is computed only when the ends lie on different sides of the edge, so the
            // divisors in atX and atY cannot be zero.
            if (ina != inb)
                out.append(cross(a, b));
        }
        polygon = out;
    };
    auto atX = [](double x) {
        return [x](const ImagePoint &a, const ImagePoint &b) {
            // For the edge from (0, 0) to (4, 2) and x = 1, t is 0.25 and the crossing is (1,
            // 0.5).
            const double t = (x - a.x()) / (b.x() - a.x());
            return ImagePoint(x, a.y() + t * (b.y() - a.y()));
        };
    };
    auto atY = [](double y) {
        return [y](const ImagePoint &a, const ImagePoint &b) {
            const double t = (y - a.y()) / (b.y() - a.y());
            return ImagePoint(a.x() + t * (b.x() - a.x()), y);
        };
    };
    clip([left](const ImagePoint &p) { return p.x() >= left; }, atX(left));
    clip([right](const ImagePoint &p) { return p.x() <= right; }, atX(right));
    clip([bottom](const ImagePoint &p) { return p.y() >= bottom; }, atY(bottom));
    clip([top](const ImagePoint &p) { return p.y() <= top; }, atY(top));
    return polygon;
}
} // namespace

// Cheap tests sort out bodies far from the light first; then rays are sent towards the part of the
// image that the box may cover, and the first one to enter the box before reaching the image
// settles it. Without a surface the image is taken to lie at the throw distance, otherwise where
// the ray meets the surface.
bool ProjectorModel::lightMeetsBody(const ProjectorModel &other, const SurfaceTree *surface) const
{
    const float reach = mProjDistance;
    if (&other == this || !other.isActive() || !std::isfinite(reach) || !(reach > 0.0f))
        return false;
    const BoundingBox box = layoutmath::placedBodyBox(other, 0.0f, 0.0f, 0.0f);
    const QVector3D lo(box.minX, box.minY, box.minZ), hi(box.maxX, box.maxY, box.maxZ);
    // Written as a negated test so that NaN bounds are turned away too, since each comparison with
    // NaN is false.
    if (!(lo.x() <= hi.x() && lo.y() <= hi.y() && lo.z() <= hi.z()))
        return false;
    bool invertible = false;
    const QMatrix4x4 toBox = box.placement.inverted(&invertible);
    if (!invertible)
        return false;
    float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
    calcVerticalFovs(&top, &bottom);
    calcHorizontalFovs(&left, &right);
    // Edges of the light in the same measure as ImagePoint, so corners and rays compare with them
    // directly; 45 degrees gives 1.
    const float tanTop = std::tan(top), tanBottom = std::tan(bottom);
    const float tanLeft = std::tan(left), tanRight = std::tan(right);
    QVector3D dir, rightAxis, upAxis;
    getLightFrame(&dir, &rightAxis, &upAxis);
    const QVector3D lens = getLensPosition();

    // Far from the light's pyramid the box needs no rays: its sphere lies
    // behind the lens, past the image or beside a side plane. A curved
    // surface may take the image's edges farther than the axis's throw.
    const QVector3D centre = box.center();
    // Half the box's diagonal: sides of 0.2, 0.3 and 0.6 give 0.7 / 2 = 0.35.
    const float radius = QVector3D(hi - lo).length() / 2.0f;
    const QVector3D toCentre = centre - lens;
    const float along = QVector3D::dotProduct(toCentre, dir);
    const float farthest = surface ? 2.0f * reach : reach;
    // With a reach of 5 and a radius of 0.35 the centre may lie between -0.35 and 5.35 along the
    // axis, or up to 10.35 with a surface.
    if (along < -radius || along > farthest + radius)
        return false;
    // Outward normals of the light's four side planes. With tanTop = 0.5 a point 2 ahead and 1 up
    // gives 1 - 0.5 * 2 = 0 and lies on the top plane. They are not unit vectors, hence the
    // division by their length below.
    const QVector3D sides[4] = {upAxis - dir * tanTop, dir * tanBottom - upAxis, rightAxis - dir * tanRight,
                                dir * tanLeft - rightAxis};
    for (const QVector3D &outward : sides) {
        const float length = outward.length();
        if (length > 0.0f && QVector3D::dotProduct(toCentre, outward) / length > radius)
            return false;
    }

    // Where the box lies in the image window: its corners seen from the
    // lens span a convex outline, and rays aimed into the part of it inside
    // the window find even a body that only grazes an edge of the light. A
    // box reaching behind the lens has no such outline: the whole window.
    QVector<ImagePoint> corners;
    // The bits of i pick the corner: 5 is high x, low y, high z. The size test ends the loop at
    // the first corner that was not appended, so fewer than 8 corners means the outline cannot be
    // used.
    for (int i = 0; i < 8 && corners.size() == i; ++i) {
        const QVector3D corner = box.placement.map(
            QVector3D(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z()));
        const QVector3D v = corner - lens;
        const float depth = QVector3D::dotProduct(v, dir);
        // Dividing by a depth near zero would blow the tangents up, and a negative one would
        // mirror the corner to the other side.
        if (depth > 1e-4f)
            corners.append(ImagePoint(double(QVector3D::dotProduct(v, rightAxis) / depth),
                                      double(QVector3D::dotProduct(v, upAxis) / depth)));
    }
    QVector<ImagePoint> window{{tanLeft, tanBottom}, {tanRight, tanBottom}, {tanRight, tanTop}, {tanLeft, tanTop}};
    if (corners.size() == 8) {
        window = clipToWindow(convexHull(corners), tanLeft, tanRight, tanBottom, tanTop);
        if (window.isEmpty())
            return false;
    }
    QVector<ImagePoint> aims;
    ImagePoint middle;
    for (const ImagePoint &p : qAsConst(window))
        middle += p / double(window.size());
    aims.append(middle);
    // the outline's corners drawn a little inwards, and a grid over its extent
    double x0 = middle.x(), x1 = x0, y0 = middle.y(), y1 = y0;
    for (const ImagePoint &p : qAsConst(window)) {
        // Rays exactly at a corner would only touch the box, where rounding decides; 2 percent
        // inwards, (1, 0) becomes (0.98, 0) around a middle of (0, 0).
        aims.append(p + (middle - p) * 0.02);
        x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
    }
    // (finer over the whole window)
    const int across = corners.size() == 8 ? 12 : 32, up = corners.size() == 8 ? 8 : 20;
    // 13 x 9 = 117 rays for an outline, 33 x 21 = 693 for the whole window. The grid may leave the
    // outline but not the window, to which the outline was clipped, so no ray lies outside the
    // light.
    for (int i = 0; i <= across; ++i) {
        for (int j = 0; j <= up; ++j)
            aims.append(ImagePoint(x0 + (x1 - x0) * i / across, y0 + (y1 - y0) * j / up));
    }

    // Rays in the box's frame: a ray (dir + tanH right + tanV up) is at the
    // throw distance along the axis at t = reach.
    const QVector3D origin = toBox.map(lens);
    for (const ImagePoint &aim : qAsConst(aims)) {
        const QVector3D world = dir + rightAxis * float(aim.x()) + upAxis * float(aim.y());
        // mapVector leaves out the translation, as this is a direction. Since lens and ray go
        // through the same matrix, t means the same in both frames, and enters can be compared
        // with image.
        const QVector3D ray = toBox.mapVector(world);
        if (!surface) {
            if (rayEntersBox(origin, ray, lo, hi, reach) >= 0.0f)
                return true;
            continue;
        }
        const float enters = rayEntersBox(origin, ray, lo, hi);
        if (enters < 0.0f)
            continue;
        const float image = surface->nearest(lens, world);
        // A ray that does not meet the surface ahead of the lens counts for nothing, even if it
        // enters the box.
        if (image > 0.0f && enters < image)
            return true;
    }
    return false;
}

#pragma once
// What a layout of projectors on one screen is, as the undo history keeps
// it: the screen's layout values and, for every layout projector, its node
// and the settings a layout, an arrangement or a re-plan writes. Taking a
// record reads the models; putting one back writes the values only (the
// nodes themselves are brought in and out by the main page).

#include "projectors/LensShiftRange.h"
#include "projectors/ProjectorModel.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector3D>

#include <array>

class SceneObject;
class ScreenShapeModel;

struct LayoutPrjRecord {
    SceneObject *node = nullptr;
    // Where the node stood: its row in the projector group, its place in
    // the scene's projector list.
    int childIndex = -1;
    int listIndex = -1;
    QString name;
    bool active = true;
    // The settings, each walked by walkProjectorSettings.
    QString modelName;
    QString lensName;
    int lensSource = 0;
    QVector3D position;
    QVector3D rotation;
    int installation = 0;
    int imageAspect = 0;
    float zoom = 0.0f;
    double throwRatio = 0.0;
    LensShiftRange lensShift;
    bool keystoneActive = false;
    float keystoneH = 0.0f;
    float keystoneV = 0.0f;
    float keystoneRot = 0.0f;
    bool lockPjn = false;
    QVector3D lockOffset;
    QVector3D lockBase;
    LockRange lockRangeX;
    LockRange lockRangeY;
    LockRange lockRangeZ;
    bool alignToCenter = false;
    float centerDistance = 0.0f;
    float surfaceDistance = 0.0f;
    float centerAngle = 0.0f;
    float layoutWRatio = 0.0f;
    float layoutHRatio = 0.0f;
    int layoutRow = 0;
    std::array<int, 4> edgeBlendBounds{};
    std::array<float, 4> blendEdgePercents{};
    QColor color;
    QRectF textureBound;
};

// The one list of the projector settings a layout record keeps: walk(record
// member, projector member) for each. Taking, putting back and comparing all
// walk it, so a setting added here is never lost by Undo.
template <class Walk>
void walkProjectorSettings(Walk &&walk)
{
    walk(&LayoutPrjRecord::modelName, &ProjectorModel::mModelName);
    walk(&LayoutPrjRecord::lensName, &ProjectorModel::mLensPartName);
    walk(&LayoutPrjRecord::lensSource, &ProjectorModel::mLensSource);
    walk(&LayoutPrjRecord::position, &ProjectorModel::position);
    walk(&LayoutPrjRecord::rotation, &ProjectorModel::rotation);
    // assigned, not set: the shifts are already those of the installation
    walk(&LayoutPrjRecord::installation, &ProjectorModel::mInstallation);
    walk(&LayoutPrjRecord::imageAspect, &ProjectorModel::mImageAspect);
    walk(&LayoutPrjRecord::zoom, &ProjectorModel::mZoom);
    walk(&LayoutPrjRecord::throwRatio, &ProjectorModel::mThrowRatio);
    walk(&LayoutPrjRecord::lensShift, &ProjectorModel::mLensShift);
    walk(&LayoutPrjRecord::keystoneActive, &ProjectorModel::mKeystoneActive);
    walk(&LayoutPrjRecord::keystoneH, &ProjectorModel::mKeystoneH);
    walk(&LayoutPrjRecord::keystoneV, &ProjectorModel::mKeystoneV);
    walk(&LayoutPrjRecord::keystoneRot, &ProjectorModel::mKeystoneRot);
    walk(&LayoutPrjRecord::lockPjn, &ProjectorModel::mLockPjn);
    walk(&LayoutPrjRecord::lockOffset, &ProjectorModel::mLockOffset);
    walk(&LayoutPrjRecord::lockBase, &ProjectorModel::mLockBase);
    walk(&LayoutPrjRecord::lockRangeX, &ProjectorModel::mLockRangeX);
    walk(&LayoutPrjRecord::lockRangeY, &ProjectorModel::mLockRangeY);
    walk(&LayoutPrjRecord::lockRangeZ, &ProjectorModel::mLockRangeZ);
    walk(&LayoutPrjRecord::alignToCenter, &ProjectorModel::mAlignToCenter);
    walk(&LayoutPrjRecord::centerDistance, &ProjectorModel::mCenterDistance);
    walk(&LayoutPrjRecord::surfaceDistance, &ProjectorModel::mSurfaceDistance);
    walk(&LayoutPrjRecord::centerAngle, &ProjectorModel::mCenterAngle);
    walk(&LayoutPrjRecord::layoutWRatio, &ProjectorModel::mLayoutWRatio);
    walk(&LayoutPrjRecord::layoutHRatio, &ProjectorModel::mLayoutHRatio);
    walk(&LayoutPrjRecord::layoutRow, &ProjectorModel::mLayoutRow);
    walk(&LayoutPrjRecord::edgeBlendBounds, &ProjectorModel::mEdgeBlendBounds);
    walk(&LayoutPrjRecord::blendEdgePercents, &ProjectorModel::mBlendEdgePercents);
    // put back through setColor, which recolours the body
    walk(&LayoutPrjRecord::color, &ProjectorModel::mColor);
    walk(&LayoutPrjRecord::textureBound, &ProjectorModel::mTextureBound);
}

// One row's settings (installation, stand height, colour, lock, pitch).
struct LayoutRowRecord {
    int installation = 0;
    float standHeight = 0.0f;
    QColor color;
    float lockPjnY = 0.0f;
    float lockPjnZ = 0.0f;
    float rowPitch = 0.0f;
};

// One layer of a dome's layout.
struct LayoutLayerRecord {
    int prjCount = 0;
    float theta = 0.0f;
    float pjnDistance = 0.0f;
};

struct ScreenLayoutRecord {
    int rule = 1;
    QString qtyModel;
    QString qtyLens;
    QString distModel;
    QString distLens;
    float layoutDistance = 0.0f;
    int rows = 1;
    int cols = 1;
    int qtyRows = 1;
    QList<int> facePrjCounts;
    QSizeF layoutImageSize;
    bool layoutAssisted = false;
    bool autoArranged = false;
    int typedLayers = 0;
    bool countPlanned = false;
    bool planRowsTyped = false;
    int neededPrjCount = 0;
    float layoutThrowScale = 1.0f;
    int layoutInstallation = 1;
    float standHeight = 0.0f;
    bool sameForAllRows = true;
    LayoutRowRecord allRows;
    QList<LayoutRowRecord> rowRecords;
    QList<LayoutLayerRecord> layers;
    // In the screen's layout order.
    QList<LayoutPrjRecord> projectors;
};

LayoutPrjRecord takeProjectorRecord(const ProjectorModel &prj);
ScreenLayoutRecord takeLayoutRecord(const ScreenShapeModel &screen);

// The settings of the record into the projector (not its node, name or place).
void putProjectorRecord(ProjectorModel &prj, const LayoutPrjRecord &record);
// The screen's layout values (not its projector list).
void putLayoutValues(ScreenShapeModel &screen, const ScreenLayoutRecord &record);

// The same node, name, state and settings (places in the lists aside).
bool sameProjectorRecord(const LayoutPrjRecord &a, const LayoutPrjRecord &b);
// Values and projectors alike (the projectors' places in the lists aside).
bool sameLayout(const ScreenLayoutRecord &a, const ScreenLayoutRecord &b);
// The record's projector nodes.
QList<SceneObject *> layoutNodes(const ScreenLayoutRecord &record);

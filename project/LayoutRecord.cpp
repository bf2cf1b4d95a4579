#include "LayoutRecord.h"

#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/ScreenShapeModel.h"

namespace {

LayoutRowRecord rowRecordOf(const LayoutRowProperty *row)
{
    LayoutRowRecord r;
    if (!row)
        return r;
    r.installation = row->installation;
    r.standHeight = row->standHeight;
    r.color = row->color;
    r.lockPjnY = row->lockPjnY;
    r.lockPjnZ = row->lockPjnZ;
    r.rowPitch = row->rowPitch;
    return r;
}

void putRowRecord(LayoutRowProperty *row, const LayoutRowRecord &r)
{
    if (!row)
        return;
    row->installation = r.installation;
    row->standHeight = r.standHeight;
    row->color = r.color;
    row->lockPjnY = r.lockPjnY;
    row->lockPjnZ = r.lockPjnZ;
    row->rowPitch = r.rowPitch;
}

bool operator==(const LensShiftRange &a, const LensShiftRange &b)
{
    return a.mode == b.mode && a.vMin == b.vMin && a.vMax == b.vMax && a.hMin == b.hMin && a.hMax == b.hMax
           && a.shiftV == b.shiftV && a.shiftH == b.shiftH;
}

bool operator==(const LayoutRowRecord &a, const LayoutRowRecord &b)
{
    return a.installation == b.installation && a.standHeight == b.standHeight && a.color == b.color
           && a.lockPjnY == b.lockPjnY && a.lockPjnZ == b.lockPjnZ && a.rowPitch == b.rowPitch;
}

bool operator==(const LayoutLayerRecord &a, const LayoutLayerRecord &b)
{
    return a.prjCount == b.prjCount && a.theta == b.theta && a.pjnDistance == b.pjnDistance;
}

template <class T, class Same>
bool sameLists(const QList<T> &a, const QList<T> &b, Same same)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!same(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

bool sameProjector(const LayoutPrjRecord &a, const LayoutPrjRecord &b)
{
    return a.node == b.node && a.name == b.name && a.active == b.active && a.modelName == b.modelName
           && a.lensName == b.lensName && a.lensSource == b.lensSource && a.position == b.position
           && a.rotation == b.rotation && a.installation == b.installation && a.imageAspect == b.imageAspect
           && a.zoom == b.zoom && a.throwRatio == b.throwRatio && a.lensShift == b.lensShift
           && a.keystoneActive == b.keystoneActive && a.keystoneH == b.keystoneH && a.keystoneV == b.keystoneV
           && a.keystoneRot == b.keystoneRot && a.lockPjn == b.lockPjn && a.lockOffset == b.lockOffset
           && a.lockBase == b.lockBase && a.lockRanges == b.lockRanges && a.alignToCenter == b.alignToCenter
           && a.centerDistance == b.centerDistance && a.surfaceDistance == b.surfaceDistance
           && a.centerAngle == b.centerAngle && a.layoutWRatio == b.layoutWRatio && a.layoutHRatio == b.layoutHRatio
           && a.layoutRow == b.layoutRow && a.edgeBlendBounds == b.edgeBlendBounds
           && a.blendEdgePercents == b.blendEdgePercents && a.color == b.color && a.textureLeft == b.textureLeft
           && a.textureTop == b.textureTop && a.textureWidth == b.textureWidth && a.textureHeight == b.textureHeight;
}

} // namespace

LayoutPrjRecord takeProjectorRecord(const ProjectorModel &prj)
{
    LayoutPrjRecord r;
    r.node = prj.owner;
    if (SceneObject *node = prj.owner) {
        r.name = node->name;
        r.active = node->active;
        r.childIndex = node->parent ? node->parent->children.indexOf(node) : -1;
    }
    r.listIndex = modelRegistry.projectors.models.indexOf(const_cast<ProjectorModel *>(&prj));
    r.modelName = prj.mModelName;
    r.lensName = prj.mLensPartName;
    r.lensSource = prj.mLensSource;
    r.position = prj.position;
    r.rotation = prj.rotation;
    r.installation = prj.mInstallation;
    r.imageAspect = prj.mImageAspect;
    r.zoom = prj.mZoom;
    r.throwRatio = prj.mThrowRatio;
    r.lensShift = prj.mLensShift;
    r.keystoneActive = prj.mKeystoneActive;
    r.keystoneH = prj.mKeystoneH;
    r.keystoneV = prj.mKeystoneV;
    r.keystoneRot = prj.mKeystoneRot;
    r.lockPjn = prj.mLockPjn;
    r.lockOffset = prj.mLockOffset;
    r.lockBase = prj.mLockBase;
    r.lockRanges = {prj.mLockRangeX.min, prj.mLockRangeX.max, prj.mLockRangeY.min,
                    prj.mLockRangeY.max, prj.mLockRangeZ.min, prj.mLockRangeZ.max};
    r.alignToCenter = prj.mAlignToCenter;
    r.centerDistance = prj.mCenterDistance;
    r.surfaceDistance = prj.mSurfaceDistance;
    r.centerAngle = prj.mCenterAngle;
    r.layoutWRatio = prj.mLayoutWRatio;
    r.layoutHRatio = prj.mLayoutHRatio;
    r.layoutRow = prj.mLayoutRow;
    r.edgeBlendBounds = prj.mEdgeBlendBounds;
    r.blendEdgePercents = prj.mBlendEdgePercents;
    r.color = prj.mColor;
    r.textureLeft = prj.mTextureBound.x();
    r.textureTop = prj.mTextureBound.y();
    r.textureWidth = prj.mTextureBound.width();
    r.textureHeight = prj.mTextureBound.height();
    return r;
}

ScreenLayoutRecord takeLayoutRecord(const ScreenShapeModel &screen)
{
    ScreenLayoutRecord r;
    r.rule = screen.mLayoutRule;
    r.qtyModel = screen.mQtyModel;
    r.qtyLens = screen.mQtyLens;
    r.distModel = screen.mDistModel;
    r.distLens = screen.mDistLens;
    r.layoutDistance = screen.mLayoutDistance;
    r.rows = screen.mRows;
    r.cols = screen.mCols;
    r.qtyRows = screen.mQtyRows;
    r.facePrjCounts = screen.mFacePrjCounts;
    r.layoutImageSize = screen.mLayoutImageSize;
    r.layoutAssisted = screen.mLayoutAssisted;
    r.autoArranged = screen.mAutoArranged;
    r.neededPrjCount = screen.mNeededPrjCount;
    r.layoutInstallation = screen.mLayoutInstallation;
    r.standHeight = screen.mStandHeight;
    r.sameForAllRows = screen.mSameForAllRows;
    r.allRows = rowRecordOf(screen.mAllRowsProp);
    for (const LayoutRowProperty *row : screen.mRowProps)
        r.rowRecords.append(rowRecordOf(row));
    if (auto *dome = dynamic_cast<const FulldomeModel *>(&screen)) {
        for (const LayoutRowInfo &layer : dome->mLayoutRowInfos)
            r.layers.append({layer.prjCount, layer.theta, layer.pjnDistance});
    }
    for (const ProjectorModel *prj : screen.mLayoutPrjs) {
        if (prj)
            r.projectors.append(takeProjectorRecord(*prj));
    }
    return r;
}

void putProjectorRecord(ProjectorModel &prj, const LayoutPrjRecord &r)
{
    prj.position = r.position;
    prj.rotation = r.rotation;
    // Assigned, not set: the shifts below are already those of the installation.
    prj.mInstallation = r.installation;
    prj.mImageAspect = r.imageAspect;
    prj.mZoom = r.zoom;
    prj.mThrowRatio = r.throwRatio;
    prj.mLensShift = r.lensShift;
    prj.mKeystoneActive = r.keystoneActive;
    prj.mKeystoneH = r.keystoneH;
    prj.mKeystoneV = r.keystoneV;
    prj.mKeystoneRot = r.keystoneRot;
    prj.mLockPjn = r.lockPjn;
    prj.mLockOffset = r.lockOffset;
    prj.mLockBase = r.lockBase;
    prj.mLockRangeX = {r.lockRanges[0], r.lockRanges[1]};
    prj.mLockRangeY = {r.lockRanges[2], r.lockRanges[3]};
    prj.mLockRangeZ = {r.lockRanges[4], r.lockRanges[5]};
    prj.mAlignToCenter = r.alignToCenter;
    prj.mCenterDistance = r.centerDistance;
    prj.mSurfaceDistance = r.surfaceDistance;
    prj.mCenterAngle = r.centerAngle;
    prj.mLayoutWRatio = r.layoutWRatio;
    prj.mLayoutHRatio = r.layoutHRatio;
    prj.mLayoutRow = r.layoutRow;
    prj.mEdgeBlendBounds = r.edgeBlendBounds;
    prj.mBlendEdgePercents = r.blendEdgePercents;
    prj.mTextureBound = QRectF(r.textureLeft, r.textureTop, r.textureWidth, r.textureHeight);
    prj.setColor(r.color);
}

void putLayoutValues(ScreenShapeModel &screen, const ScreenLayoutRecord &r)
{
    screen.mLayoutRule = r.rule;
    screen.mQtyModel = r.qtyModel;
    screen.mQtyLens = r.qtyLens;
    screen.mDistModel = r.distModel;
    screen.mDistLens = r.distLens;
    screen.mLayoutDistance = r.layoutDistance;
    screen.mRows = r.rows;
    screen.mCols = r.cols;
    screen.mQtyRows = r.qtyRows;
    screen.mFacePrjCounts = r.facePrjCounts;
    screen.mLayoutImageSize = r.layoutImageSize;
    screen.mLayoutAssisted = r.layoutAssisted;
    screen.mAutoArranged = r.autoArranged;
    screen.mNeededPrjCount = r.neededPrjCount;
    screen.mLayoutInstallation = r.layoutInstallation;
    screen.mStandHeight = r.standHeight;
    screen.mSameForAllRows = r.sameForAllRows;
    putRowRecord(screen.mAllRowsProp, r.allRows);
    for (int i = 0; i < screen.mRowProps.size() && i < r.rowRecords.size(); ++i)
        putRowRecord(screen.mRowProps.at(i), r.rowRecords.at(i));
    if (auto *dome = dynamic_cast<FulldomeModel *>(&screen)) {
        dome->mLayoutRowInfos.clear();
        for (const LayoutLayerRecord &layer : r.layers) {
            LayoutRowInfo info;
            info.prjCount = layer.prjCount;
            info.theta = layer.theta;
            info.pjnDistance = layer.pjnDistance;
            dome->mLayoutRowInfos.append(info);
        }
    }
}

bool sameLayout(const ScreenLayoutRecord &a, const ScreenLayoutRecord &b)
{
    const auto sameRow = [](const LayoutRowRecord &x, const LayoutRowRecord &y) { return x == y; };
    const auto sameLayer = [](const LayoutLayerRecord &x, const LayoutLayerRecord &y) { return x == y; };
    return sameLists(a.projectors, b.projectors, sameProjector) && a.rule == b.rule && a.qtyModel == b.qtyModel && a.qtyLens == b.qtyLens && a.distModel == b.distModel
           && a.distLens == b.distLens && a.layoutDistance == b.layoutDistance && a.rows == b.rows && a.cols == b.cols
           && a.qtyRows == b.qtyRows && a.facePrjCounts == b.facePrjCounts && a.layoutImageSize == b.layoutImageSize
           && a.layoutAssisted == b.layoutAssisted && a.autoArranged == b.autoArranged
           && a.neededPrjCount == b.neededPrjCount && a.layoutInstallation == b.layoutInstallation
           && a.standHeight == b.standHeight && a.sameForAllRows == b.sameForAllRows && a.allRows == b.allRows
           && sameLists(a.rowRecords, b.rowRecords, sameRow) && sameLists(a.layers, b.layers, sameLayer);
}

QList<SceneObject *> layoutNodes(const ScreenLayoutRecord &record)
{
    QList<SceneObject *> nodes;
    for (const LayoutPrjRecord &prj : record.projectors)
        nodes.append(prj.node);
    return nodes;
}

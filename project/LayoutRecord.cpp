/*
 * Copies a screen's layout settings and its projectors' settings into plain records, writes them
 * back and compares two such records. takeLayoutRecord gathers the whole state, using
 * takeProjectorRecord for each projector, while the way back is split: putLayoutValues restores
 * the screen and putProjectorRecord one projector. A field added to the screen's record has to be
 * added by hand to the take, put and same functions, whereas projector settings go through
 * walkProjectorSettings in all three.
 */
#include "LayoutRecord.h"

#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/ScreenShapeModel.h"

namespace {

// A null row gives a default record and putRowRecord ignores a null row, so callers can pass
// mAllRowsProp without checking it.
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

// The comparisons in this namespace use plain == on each field with no tolerance, so the smallest
// difference in a value makes two records differ.
bool operator==(const LensShiftRange &a, const LensShiftRange &b)
{
    return a.mode == b.mode && a.vMin == b.vMin && a.vMax == b.vMax && a.hMin == b.hMin && a.hMax == b.hMax
           && a.shiftV == b.shiftV && a.shiftH == b.shiftH;
}

bool operator==(const LockRange &a, const LockRange &b)
{
    return a.min == b.min && a.max == b.max;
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

// The caller supplies the element test, because QList's own == would not find the operators
// declared in this unnamed namespace. Order matters, and the size check keeps b.at(i) in range;
// two empty lists are the same.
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

} // namespace

// childIndex and listIndex are left out: two records of one node taken at list positions 2 and 4
// still compare equal if the rest matches.
bool sameProjectorRecord(const LayoutPrjRecord &a, const LayoutPrjRecord &b)
{
    bool same = a.node == b.node && a.name == b.name && a.active == b.active;
    // The walk visits the remaining settings even after a mismatch, but same stays false once it
    // has become false.
    walkProjectorSettings([&](auto setting, auto) { same = same && a.*setting == b.*setting; });
    return same;
}

// Without an owner the name, active flag and childIndex keep the record's defaults. A node without
// a parent gets childIndex -1, and listIndex is -1 when the projector is not in the registry.
LayoutPrjRecord takeProjectorRecord(const ProjectorModel &prj)
{
    LayoutPrjRecord r;
    r.node = prj.owner;
    if (SceneObject *node = prj.owner) {
        r.name = node->name;
        r.active = node->active;
        r.childIndex = node->parent ? node->parent->children.indexOf(node) : -1;
    }
    // The const_cast only matches the element type of the list for the search; the projector is
    // not changed.
    r.listIndex = modelRegistry.projectors.models.indexOf(const_cast<ProjectorModel *>(&prj));
    // Each step of the walk pairs a member of the record with the matching member of
    // ProjectorModel; putProjectorRecord uses the same pairs in the other direction.
    walkProjectorSettings([&](auto setting, auto field) { r.*setting = prj.*field; });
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
    r.typedLayers = screen.mTypedLayers;
    r.countPlanned = screen.mCountPlanned;
    r.planRowsTyped = screen.mPlanRowsTyped;
    r.neededPrjCount = screen.mNeededPrjCount;
    r.layoutThrowScale = screen.mLayoutThrowScale;
    r.layoutInstallation = screen.mLayoutInstallation;
    r.standHeight = screen.mStandHeight;
    r.sameForAllRows = screen.mSameForAllRows;
    r.allRows = rowRecordOf(screen.mAllRowsProp);
    for (const LayoutRowProperty *row : screen.mRowProps)
        r.rowRecords.append(rowRecordOf(row));
    if (auto *dome = dynamic_cast<const FulldomeModel *>(&screen)) {
        // The braces fill LayoutLayerRecord by position, so this order must follow the order of
        // its fields.
        for (const LayoutRowInfo &layer : dome->mLayoutRowInfos)
            r.layers.append({layer.prjCount, layer.theta, layer.pjnDistance});
    }
    // Null slots are skipped, so an index in r.projectors need not equal the index in mLayoutPrjs:
    // slots A, null, B are recorded as A, B.
    for (const ProjectorModel *prj : screen.mLayoutPrjs) {
        if (prj)
            r.projectors.append(takeProjectorRecord(*prj));
    }
    return r;
}

// Restores settings only: the node's name, active flag and place among its siblings, and the
// projector's place in the registry, are left to the caller.
void putProjectorRecord(ProjectorModel &prj, const LayoutPrjRecord &r)
{
    walkProjectorSettings([&](auto setting, auto field) { prj.*field = r.*setting; });
    // Runs after the walk, so the setter sees the other settings already restored.
    prj.setColor(r.color);
}

// Leaves mLayoutPrjs and the projectors untouched; r.projectors is not read here.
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
    screen.mTypedLayers = r.typedLayers;
    screen.mCountPlanned = r.countPlanned;
    screen.mPlanRowsTyped = r.planRowsTyped;
    screen.mNeededPrjCount = r.neededPrjCount;
    screen.mLayoutThrowScale = r.layoutThrowScale;
    screen.mLayoutInstallation = r.layoutInstallation;
    screen.mStandHeight = r.standHeight;
    screen.mSameForAllRows = r.sameForAllRows;
    putRowRecord(screen.mAllRowsProp, r.allRows);
    // Rows are neither created nor removed. With 3 rows and 2 records the third row keeps its
    // values, and with 2 rows and 3 records the last record is ignored.
    for (int i = 0; i < screen.mRowProps.size() && i < r.rowRecords.size(); ++i)
        putRowRecord(screen.mRowProps.at(i), r.rowRecords.at(i));
    if (auto *dome = dynamic_cast<FulldomeModel *>(&screen)) {
        // The layers are rebuilt from nothing, so any other field of LayoutRowInfo returns to its
        // default, and a record without layers leaves the dome with none. Other screens ignore
        // r.layers.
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

// Projectors are compared pairwise in list order, so the same projectors in another order count as
// a different layout.
bool sameLayout(const ScreenLayoutRecord &a, const ScreenLayoutRecord &b)
{
    const auto sameRow = [](const LayoutRowRecord &x, const LayoutRowRecord &y) { return x == y; };
    const auto sameLayer = [](const LayoutLayerRecord &x, const LayoutLayerRecord &y) { return x == y; };
    return sameLists(a.projectors, b.projectors, sameProjectorRecord) && a.rule == b.rule && a.qtyModel == b.qtyModel && a.qtyLens == b.qtyLens && a.distModel == b.distModel
           && a.distLens == b.distLens && a.layoutDistance == b.layoutDistance && a.rows == b.rows && a.cols == b.cols
           && a.qtyRows == b.qtyRows && a.facePrjCounts == b.facePrjCounts && a.layoutImageSize == b.layoutImageSize
           && a.layoutAssisted == b.layoutAssisted && a.autoArranged == b.autoArranged && a.typedLayers == b.typedLayers
           && a.countPlanned == b.countPlanned && a.planRowsTyped == b.planRowsTyped
           && a.neededPrjCount == b.neededPrjCount && a.layoutThrowScale == b.layoutThrowScale
           && a.layoutInstallation == b.layoutInstallation
           && a.standHeight == b.standHeight && a.sameForAllRows == b.sameForAllRows && a.allRows == b.allRows
           && sameLists(a.rowRecords, b.rowRecords, sameRow) && sameLists(a.layers, b.layers, sameLayer);
}

// Gives one pointer per projector record, in record order, including a null where the projector
// had no owner.
QList<SceneObject *> layoutNodes(const ScreenLayoutRecord &record)
{
    QList<SceneObject *> nodes;
    for (const LayoutPrjRecord &prj : record.projectors)
        nodes.append(prj.node);
    return nodes;
}

/*
 * Moves a projector's settings between its JSON record and a ProjectorModel. On reading, the model
 * name, lens name and lens source come from the entry alone, so they can be asked for before a
 * model exists. SetupModel then takes the model from the scene object, and the position, property,
 * lens and keystone steps fill it; without a model they do nothing, so SetupModel has to run
 * first. Replacement names have to be set before ParseProperty and ParseLens, which choose between
 * them and the stored ones. writeProjectorRecord builds the same groups from the model.
 */
#include "ProjectorRecord.h"

#include "ProjectValues.h"
#include "TLXProject.h"

#include "core/SceneObject.h"
#include "core/Logging.h"

#include <QDebug>

namespace {
using pv::kPosition;
using pv::kProperty;
// Readers and writer share these keys, so a changed text changes both sides at once, but groups
// saved under the old text are then no longer found.
const QString kLens = QStringLiteral("Lens");
const QString kKeystone = QStringLiteral("Keystone");
const QString kEdgeBlend = QStringLiteral("Edge blend");
// Edges in the order of the projector's blend arrays.
const QString kEdges[4] = {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Top"),
                           QStringLiteral("Bottom")};

// The blend zones the layout gave the projector: without them a reopened
// layout lights its overlaps twice.
QJsonObject edgeBlendGroup(const ProjectorModel *prj)
{
    // All four edges are written, also those with no blend, so reading the record back overwrites
    // each edge of the model instead of leaving an old zone in place.
    QJsonObject group;
    for (size_t e = 0; e < 4; ++e) {
        QJsonObject edge;
        edge.insert(QStringLiteral("Width"), prj->mEdgeBlendBounds[e]);
        edge.insert(QStringLiteral("Percent"), pv::numberValue(prj->mBlendEdgePercents[e]));
        group.insert(kEdges[e], edge);
    }
    return group;
}

// A zone is at most the image's side in pixels, a percent 0 to 100; an edge
// that does not blend has neither.
void readEdgeBlendGroup(const QJsonObject &group, ProjectorModel *prj)
{
    // An edge the group lacks keeps the values the model already has; it is not reset to 0.
    for (size_t e = 0; e < 4; ++e) {
        if (!pv::isPresent(group, kEdges[e]))
            continue;
        const QJsonObject edge = pv::group(group, kEdges[e]);
        // Edges 0 and 1 (Left, Right) are limited by the image width, 2 and 3 by its height. At
        // 1920 x 1200 a stored Width of 1500 stays 1500 for Left and becomes 1200 for Top. The
        // model must therefore have its resolution before this runs: with a side of 0 every width
        // is cut to 0. qMax keeps the upper bound from falling below the lower one, which qBound
        // requires.
        const int side = e < 2 ? prj->mResolutionW : prj->mResolutionH;
        const int width = qBound(0, pv::readInt(edge, QStringLiteral("Width")), qMax(0, side));
        const float percent = float(qBound(0.0, pv::readNumber(edge, QStringLiteral("Percent")), 100.0));
        prj->mEdgeBlendBounds[e] = width;
        // The percent follows the limited width, not the stored one: Width 0 with Percent 40 gives
        // 0 and 0, and so does Width -5.
        prj->mBlendEdgePercents[e] = width > 0 ? percent : 0.0f;
    }
}
} // namespace

ProjectorParser::ProjectorParser(const QJsonObject &entry, SceneObject *sceneObj) : SceneOjectParser(entry, sceneObj)
{
}

// Gives the stored name and takes no notice of a replacement. An empty result can mean a missing
// group, a missing key, a value that is no string or a name stored empty; the caller cannot tell
// these apart.
QString ProjectorParser::ParseModelName() const
{
    if (!pv::isPresent(mEntry, kProperty))
        return QString();
    return pv::readString(pv::group(mEntry, kProperty), QStringLiteral("Model"));
}

QString ProjectorParser::ParseLensName() const
{
    if (!pv::isPresent(mEntry, kLens))
        return QString();
    return pv::readString(pv::group(mEntry, kLens), QStringLiteral("Part name"));
}

// Two fallbacks meet here: without a lens group the source is LensOfficial, while a group with an
// unknown or missing source text gives the enumerator of value 0.
PrjLensSource ProjectorParser::ParseLensSource() const
{
    if (!pv::isPresent(mEntry, kLens))
        return LensOfficial;
    return PrjLensSource(pv::readTextEnum(pv::group(mEntry, kLens), QStringLiteral("Lens source"), prjLensSourceIds));
}

// Only stores the choice; ParseProperty applies it. Any flag other than 0 makes the replacement
// win, even when modelName is empty, whereas a replacement lens counts only when its name is not
// empty.
void ProjectorParser::SetReplacementModel(int flag, const QString &modelName)
{
    mReplaceFlag = flag;
    mReplaceModel = modelName;
}

void ProjectorParser::SetReplacementLens(const QString &lensName)
{
    mReplaceLens = lensName;
}

// The cast gives null when the object has no model or one of another kind, and the Parse steps
// then leave everything untouched. The pointer is not refreshed by itself: if the object gets
// another model, this has to be called again.
void ProjectorParser::SetupModel()
{
    mModel = mSceneObj ? dynamic_cast<ProjectorModel *>(mSceneObj->model) : nullptr;
    qCDebug(lcView3d) << "ProjectorParser::SetupModel-> " << static_cast<void *>(mModel);
}

ProjectorParser &ProjectorParser::ParsePosition()
{
    if (mModel && pv::isPresent(mEntry, kPosition))
        readPositionGroup(pv::group(mEntry, kPosition), mModel, true);
    return *this;
}

// Two rules apply to missing keys. The settings read in the first block are assigned in any case,
// so a missing key resets the field to its default; the guide line, texture, edge blend, colours
// and test pattern are touched only when their key is present and otherwise keep what the model
// has.
ProjectorParser &ProjectorParser::ParseProperty()
{
    if (!mModel || !pv::isPresent(mEntry, kProperty))
        return *this;
    const QJsonObject p = pv::group(mEntry, kProperty);
    const int aspect = pv::readTextEnum(p, QStringLiteral("Aspect ratio"), prjAspectRatioIds);
    const bool nameLabel = pv::readFlag(p, QStringLiteral("Name label"));
    const QString model = pv::readString(p, QStringLiteral("Model"));
    const bool lightTrace = pv::readFlag(p, QStringLiteral("Light trace"));
    const bool lightFrustum = pv::readFlag(p, QStringLiteral("Light frustum"));
    // Unlike the other flags here this one defaults to true, so a record without the key still
    // shows the projector's body.
    const bool shape = pv::readFlag(p, QStringLiteral("Projector shape"), true);
    const int installation = pv::readTextEnum(p, QStringLiteral("Installation"), prjInstallationIds);
    // Four types, 0 to 3; a stored 4 or -1 becomes 0.
    const int frustumType = pv::readEnum(p, QStringLiteral("Frustum type"), 4);
    const bool pjnData = pv::readFlag(p, QStringLiteral("Projection Data"));
    const bool pjnBorder = pv::readFlag(p, QStringLiteral("Projection Border"));
    const bool gridNode = pv::readFlag(p, QStringLiteral("Grid Node"));
    const bool rear = pv::readFlag(p, QStringLiteral("Rear projection"));

    mModel->mImageAspect = aspect;
    mModel->mShowNameLabel = nameLabel;
    mModel->mModelName = mReplaceFlag ? mReplaceModel : model;
    mModel->mShowLightTrace = lightTrace;
    mModel->mShowLightFrustum = lightFrustum;
    mModel->mFrustumType = frustumType;
    mModel->mShowBody = shape;
    mModel->setInstallation(installation);
    mModel->mShowPjnData = pjnData;
    mModel->mShowPjnBorder = pjnBorder;
    mModel->mShowGridNode = gridNode;
    mModel->mRearProjection = rear;

    if (pv::isPresent(p, QStringLiteral("Guide line"))) {
        const QJsonObject guide = pv::group(p, QStringLiteral("Guide line"));
        // The model holds this as a number, the record as a flag: the writer stores true for
        // exactly 1, and true comes back as 1.
        mModel->mGuideLineAlign = pv::readFlag(guide, QStringLiteral("Align to projector")) ? 1 : 0;
        mModel->mGuideLineMode = pv::readTextEnum(guide, QStringLiteral("Mode"), guideLineModeIds);
    }
    if (pv::isPresent(p, QStringLiteral("Texture"))) {
        const QJsonObject texture = pv::group(p, QStringLiteral("Texture"));
        mModel->mTexturePath = pv::readString(texture, QStringLiteral("Path"));
        mModel->mTextureVisible = pv::readFlag(texture, QStringLiteral("Visible"));
        if (pv::isPresent(texture, QStringLiteral("Bound"))) {
            const QJsonObject bound = pv::group(texture, QStringLiteral("Bound"));
            const double left = pv::readNumber(bound, QStringLiteral("Left"));
            const double right = pv::readNumber(bound, QStringLiteral("Right"));
            const double top = pv::readNumber(bound, QStringLiteral("Top"));
            const double bottom = pv::readNumber(bound, QStringLiteral("Bottom"));
            // The record holds four edges, but QRectF takes a corner and a size. Left 10, Right
            // 110, Top 20, Bottom 70 becomes a rectangle at (10, 20), 100 wide and 50 high.
            mModel->mTextureBound = QRectF(left, top, right - left, bottom - top);
        }
    }
    if (pv::isPresent(p, kEdgeBlend))
        readEdgeBlendGroup(pv::group(p, kEdgeBlend), mModel);
    if (pv::isPresent(p, QStringLiteral("Color")))
        mModel->mColor = pv::readColor(p.value(QStringLiteral("Color")));
    if (pv::isPresent(p, QStringLiteral("Name Label Color")))
        mModel->mNameLabelColor = pv::readColor(p.value(QStringLiteral("Name Label Color")));
    if (pv::isPresent(p, QStringLiteral("Name Label BG Color"))) {
        const QJsonValue bg = p.value(QStringLiteral("Name Label BG Color"));
        mModel->mNameLabelBgColor = pv::readColor(bg);
        // The visibility flag sits in the same object as the colour components. toObject gives an
        // empty object for a value of another type, so the flag then reads false.
        mModel->mNameLabelBgVisible = pv::readFlag(bg.toObject(), QStringLiteral("Visible"));
    }
    if (pv::isPresent(p, QStringLiteral("Projection Data Color")))
        mModel->mProjDataColor = pv::readColor(p.value(QStringLiteral("Projection Data Color")));
    if (pv::isPresent(p, QStringLiteral("Projection Border Color")))
        mModel->mProjBorderColor = pv::readColor(p.value(QStringLiteral("Projection Border Color")));
    if (pv::isPresent(p, QStringLiteral("Test Pattern"))) {
        const QJsonObject pattern = pv::group(p, QStringLiteral("Test Pattern"));
        // Three types, 0 to 2; anything else selects 0.
        mModel->mTestPatternType = pv::readEnum(pattern, QStringLiteral("Type"), 3);
        mModel->mTestPatternColor = pv::readColor(pattern.value(QStringLiteral("Color")));
    }
    return *this;
}

// Once the lens group is present, each of its fields is assigned: a missing shift or zoom becomes
// 0 and does not keep the model's value.
ProjectorParser &ProjectorParser::ParseLens()
{
    if (!mModel || !pv::isPresent(mEntry, kLens))
        return *this;
    const QJsonObject lens = pv::group(mEntry, kLens);
    mModel->mLensSource = pv::readTextEnum(lens, QStringLiteral("Lens source"), prjLensSourceIds);
    // The replacement has to win here, since it is the name the custom lens is now stored under;
    // the name in the record may belong to another lens or to none.
    mModel->mLensPartName = mReplaceLens.isEmpty() ? pv::readString(lens, QStringLiteral("Part name")) : mReplaceLens;
    mModel->mLensShift.shiftH = pv::readDecimal(lens, QStringLiteral("Shift H"));
    mModel->mLensShift.shiftV = pv::readDecimal(lens, QStringLiteral("Shift V"));
    mModel->mZoom = pv::readDecimal(lens, QStringLiteral("Zoom"));
    // Comes last so that it runs with the new lens name, shift and zoom already in the model.
    mModel->updateThrowRatio();
    return *this;
}

ProjectorParser &ProjectorParser::ParseKeystone()
{
    if (!mModel || !pv::isPresent(mEntry, kKeystone))
        return *this;
    const QJsonObject keystone = pv::group(mEntry, kKeystone);
    mModel->mKeystoneH = pv::readDecimal(keystone, QStringLiteral("Horizontal"));
    mModel->mKeystoneActive = pv::readFlag(keystone, QStringLiteral("Active"));
    mModel->mKeystoneV = pv::readDecimal(keystone, QStringLiteral("Vertical"));
    return *this;
}

void writeProjectorRecord(const ProjectorModel *prj, QJsonObject &entry)
{
    QJsonObject position;
    writePositionGroup(prj, position, true);
    entry.insert(kPosition, position);

    QJsonObject p;
    p.insert(QStringLiteral("Model"), prj->mModelName);
    // A value the table does not hold is written as an empty text. The reader turns a text it does
    // not know into 0, so such a value does not survive a save and reopen.
    p.insert(QStringLiteral("Installation"), pv::enumText(prj->mInstallation, prjInstallationKeys));
    p.insert(QStringLiteral("Aspect ratio"), pv::enumText(prj->mImageAspect, prjAspectRatioKeys));
    QJsonObject guide;
    guide.insert(QStringLiteral("Mode"), pv::enumText(prj->mGuideLineMode, guideLineModeKeys));
    guide.insert(QStringLiteral("Align to projector"), prj->mGuideLineAlign == 1);
    p.insert(QStringLiteral("Guide line"), guide);
    p.insert(QStringLiteral("Light trace"), prj->mShowLightTrace);
    p.insert(QStringLiteral("Light frustum"), prj->mShowLightFrustum);
    p.insert(QStringLiteral("Frustum type"), prj->mFrustumType);
    p.insert(QStringLiteral("Name label"), prj->mShowNameLabel);
    p.insert(QStringLiteral("Projector shape"), prj->mShowBody);
    p.insert(QStringLiteral("Projection Data"), prj->mShowPjnData);
    p.insert(QStringLiteral("Projection Border"), prj->mShowPjnBorder);
    p.insert(QStringLiteral("Grid Node"), prj->mShowGridNode);
    p.insert(QStringLiteral("Rear projection"), prj->mRearProjection);
    QJsonObject texture;
    texture.insert(QStringLiteral("Path"), prj->mHasTexture ? prj->mTexturePath : QString());
    texture.insert(QStringLiteral("Visible"), prj->mTextureVisible);
    QJsonObject bound;
    const QRectF &r = prj->mTextureBound;
    bound.insert(QStringLiteral("Left"), pv::numberValue(r.x()));
    // Turns the size back into an edge, the reverse of ParseProperty: x 10 and width 100 are
    // written as Left 10 and Right 110.
    bound.insert(QStringLiteral("Right"), pv::numberValue(r.x() + r.width()));
    bound.insert(QStringLiteral("Top"), pv::numberValue(r.y()));
    bound.insert(QStringLiteral("Bottom"), pv::numberValue(r.y() + r.height()));
    texture.insert(QStringLiteral("Bound"), bound);
    p.insert(QStringLiteral("Texture"), texture);
    p.insert(kEdgeBlend, edgeBlendGroup(prj));
    p.insert(QStringLiteral("Color"), pv::colorObject(prj->mColor));
    p.insert(QStringLiteral("Name Label Color"), pv::colorObject(prj->mNameLabelColor));
    QJsonObject bg = pv::colorObject(prj->mNameLabelBgColor);
    // Added beside Red, Green and Blue in the colour's own object, where ParseProperty looks for
    // it.
    bg.insert(QStringLiteral("Visible"), prj->mNameLabelBgVisible);
    p.insert(QStringLiteral("Name Label BG Color"), bg);
    p.insert(QStringLiteral("Projection Data Color"), pv::colorObject(prj->mProjDataColor));
    p.insert(QStringLiteral("Projection Border Color"), pv::colorObject(prj->mProjBorderColor));
    QJsonObject pattern;
    pattern.insert(QStringLiteral("Type"), prj->mTestPatternType);
    pattern.insert(QStringLiteral("Color"), pv::colorObject(prj->mTestPatternColor));
    p.insert(QStringLiteral("Test Pattern"), pattern);
    // insert stores the object as it is at that moment, so a group has to be complete first; a key
    // added to p after this line would not reach entry.
    entry.insert(kProperty, p);

    QJsonObject lens;
    lens.insert(QStringLiteral("Part name"), prj->mLensPartName);
    lens.insert(QStringLiteral("Lens source"), pv::enumText(prj->mLensSource, prjLensSourceKeys));
    // These texts round what is saved: a zoom of 1.26 is written as "1.3", a shift of 12.346 as
    // "12.35". Reading expects text as well, as readDecimal gives 0 for a JSON number.
    lens.insert(QStringLiteral("Zoom"), pv::decimalText(prj->mZoom, 1));
    lens.insert(QStringLiteral("Shift H"), pv::decimalText(prj->mLensShift.shiftH, 2));
    lens.insert(QStringLiteral("Shift V"), pv::decimalText(prj->mLensShift.shiftV, 2));
    entry.insert(kLens, lens);
    // This only adds to the shared list and flag. Two projectors with the same custom lens put its
    // name in twice, and the flag stays set until other code clears it.
    if (prj->mLensSource == LensCustom) {
        customLensInUse = true;
        usedCustomLensNames.append(prj->mLensPartName);
    }

    QJsonObject keystone;
    keystone.insert(QStringLiteral("Active"), prj->mKeystoneActive);
    keystone.insert(QStringLiteral("Horizontal"), pv::decimalText(prj->mKeystoneH, 1));
    keystone.insert(QStringLiteral("Vertical"), pv::decimalText(prj->mKeystoneV, 1));
    entry.insert(kKeystone, keystone);
}

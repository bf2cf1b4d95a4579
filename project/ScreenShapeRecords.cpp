/*
 * Moves the "Position" and "Shape" groups of screen records between JSON and the screen models.
 * Reading starts in readScreenRecord, which picks a parser by kind; runSteps builds it on the
 * stack, reads position and shape into the concrete model, then runs the steps common to all
 * screens. A parser casts the node's model once, in its constructor, so the model must be attached
 * beforehand. A missing group or a model of another class leaves that step without effect. Writing
 * goes the other way through writeParametricScreenShape, which must use the same keys and units as
 * the readers.
 */
#include "ScreenShapeRecords.h"

#include "ProjectValues.h"

#include "core/GlobalSettings.h"
#include "core/SceneObject.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/Custom3DModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/HalfdomeModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/RoundcaveModel.h"

namespace {
using pv::kPosition;
using pv::kShape;
// These keys are shared by the readers and the writer. Changing a text here makes projects already
// saved under the old key lose that setting on reading.
const QString kRear = QStringLiteral("Rear projection");
const QString kWall = QStringLiteral("Stick to wall");
const QString kInCenter = QStringLiteral("In Room Center");

// Lengths and angles are written as decimal text with their own number of places, so a value that
// is read and written again is rounded to that precision.
QString len(float value)
{
    return pv::decimalText(value, pv::kLengthDecimals);
}

// Also used for rates, openings and the flat ratio, not just for angles.
QString ang(float value)
{
    return pv::decimalText(value, pv::kAngleDecimals);
}

// Counterpart of len and ang: one reader serves both, since the number of places matters only when
// writing.
float dec(const QJsonObject &object, const char *key)
{
    return pv::readDecimal(object, QLatin1String(key));
}

// Starts the "Position" group. The caller adds the rotation, pan or placement keys of its kind to
// the returned object before storing it.
QJsonObject xyz(const ScreenShapeModel *screen)
{
    QJsonObject position;
    position.insert(QStringLiteral("X"), len(screen->position.x()));
    position.insert(QStringLiteral("Y"), len(screen->position.y()));
    position.insert(QStringLiteral("Z"), len(screen->position.z()));
    return position;
}

QVector3D readXyz(const QJsonObject &position)
{
    return QVector3D(dec(position, "X"), dec(position, "Y"), dec(position, "Z"));
}

// Flat and curved screens: the wall first, then the stored placement wins.
void readWallPosition(const QJsonObject &entry, ScreenShapeModel *model)
{
    // A record without the group keeps the placement the model already has, instead of being moved
    // to the origin.
    if (!model || !pv::isPresent(entry, kPosition))
        return;
    // Position and rotation are taken into locals first and assigned after setStickToWall, so
    // whatever the setter does to the placement is overwritten by the stored numbers.
    const QJsonObject position = pv::group(entry, kPosition);
    const QVector3D xyzValue = readXyz(position);
    const QVector3D rotation(dec(position, "Rotate X"), dec(position, "Rotate Y"), dec(position, "Rotate Z"));
    if (pv::isPresent(position, kWall))
        model->setStickToWall(StickToWall(pv::readTextEnum(position, kWall, wallKeyIds)));
    // Keep these assignments below the wall call; in the other order a screen that was moved after
    // being stuck to a wall could lose its stored place.
    model->position = xyzValue;
    model->rotation = rotation;
}

// Shared by the flat and the curved parser. The aspect ratio comes in as a pointer because the
// callers reach that field through their concrete model class, while the other fields are reached
// through ScreenShapeModel. The pointer must be valid whenever the model is.
void readFlatShape(const QJsonObject &entry, ScreenShapeModel *model, int *aspect, bool withRadius)
{
    if (!model || !pv::isPresent(entry, kShape))
        return;
    const QJsonObject shape = pv::group(entry, kShape);
    *aspect = pv::readTextEnum(shape, QStringLiteral("Aspect ratio"), aspectRatioKeyIds);
    // A flat record has no "Radius" key, so the flat parser passes false and mRadius keeps its
    // value.
    if (withRadius)
        model->mRadius = dec(shape, "Radius");
    model->mWidth = dec(shape, "Width");
    model->mHeight = dec(shape, "Height");
    model->mRearProjection = pv::readFlag(shape, kRear);
}

// Used by the full and the half dome, which are turned by pan and tilt and have no wall setting.
// With no wall setter involved, the values can be assigned directly in any order.
void readDomePosition(const QJsonObject &entry, ScreenShapeModel *model)
{
    if (!model || !pv::isPresent(entry, kPosition))
        return;
    const QJsonObject position = pv::group(entry, kPosition);
    model->position = readXyz(position);
    model->mPan = dec(position, "Pan");
    model->mTilt = dec(position, "Tilt");
    model->mInRoomCenter = pv::readFlag(position, kInCenter);
}
} // namespace

// Defines the constructors declared by the matching macro in the header. The cast gives null when
// the node has no model or one of another class, and the Parse methods then do nothing. The node
// itself is dereferenced here and must not be null.
#define TRELVO_PARSER_CTOR(Parser, Model)                                  \
    Parser::Parser(const QJsonObject &entry, SceneObject *sceneObj)        \
        : ScreenShapeParser(entry, sceneObj), mModel(dynamic_cast<Model *>(sceneObj->model)) \
    {                                                                      \
    }

// Each pair has to match the pair used in the class declaration, because mModel is initialised
// with the result of this cast.
TRELVO_PARSER_CTOR(FlatScreenParser, FlatScreenModel)
TRELVO_PARSER_CTOR(CurvedScreenParser, CurvedScreenModel)
TRELVO_PARSER_CTOR(FulldomeParser, FulldomeModel)
TRELVO_PARSER_CTOR(HalfdomeParser, HalfdomeModel)
TRELVO_PARSER_CTOR(PartialdomeParser, PartialdomeModel)
TRELVO_PARSER_CTOR(HorseshoeParser, HorseshoeModel)
TRELVO_PARSER_CTOR(CylinderScreenParser, CylinderScreenModel)
TRELVO_PARSER_CTOR(RoundcaveParser, RoundcaveModel)
TRELVO_PARSER_CTOR(Custom3DParser, Custom3DModel)

#undef TRELVO_PARSER_CTOR

FlatScreenParser &FlatScreenParser::ParsePosition()
{
    readWallPosition(mEntry, mModel);
    return *this;
}

FlatScreenParser &FlatScreenParser::ParseShape()
{
    // The test is needed here although readFlatShape has its own: the address of mAspectRatio is
    // formed from mModel before the call.
    if (mModel)
        readFlatShape(mEntry, mModel, &mModel->mAspectRatio, false);
    return *this;
}

CurvedScreenParser &CurvedScreenParser::ParsePosition()
{
    readWallPosition(mEntry, mModel);
    return *this;
}

CurvedScreenParser &CurvedScreenParser::ParseShape()
{
    // Same reading as for the flat screen, with true so that the radius of the curve is taken too.
    if (mModel)
        readFlatShape(mEntry, mModel, &mModel->mAspectRatio, true);
    return *this;
}

FulldomeParser &FulldomeParser::ParsePosition()
{
    readDomePosition(mEntry, mModel);
    return *this;
}

FulldomeParser &FulldomeParser::ParseShape()
{
    if (!mModel || !pv::isPresent(mEntry, kShape))
        return *this;
    const QJsonObject shape = pv::group(mEntry, kShape);
    // The first radius is stored in the common mRadius, while its key is "Radius 1"; the writer
    // maps it back the same way. All three radii are read whatever the ellipsoid flag says, so
    // switching the flag later finds the stored values.
    mModel->mRadius = dec(shape, "Radius 1");
    mModel->mEllipsoid = pv::readFlag(shape, QStringLiteral("Ellipsoid"));
    mModel->mRadius2 = dec(shape, "Radius 2");
    mModel->mRadius3 = dec(shape, "Radius 3");
    mModel->mOpenRate = dec(shape, "Open rate");
    mModel->mRingOpening = dec(shape, "Ring opening");
    mModel->mRearProjection = pv::readFlag(shape, kRear);
    return *this;
}

HalfdomeParser &HalfdomeParser::ParsePosition()
{
    readDomePosition(mEntry, mModel);
    return *this;
}

// Reads the half dome, whose opening is held twice in the model, as mOpenRate and as mCapSize.
// Both have to agree after reading because the writer uses the cap size alone.
HalfdomeParser &HalfdomeParser::ParseShape()
{
    if (!mModel || !pv::isPresent(mEntry, kShape))
        return *this;
    const QJsonObject shape = pv::group(mEntry, kShape);
    mModel->mRadius = dec(shape, "Radius");
    mModel->mOpenRate = dec(shape, "Open rate");
    mModel->mRingOpening = dec(shape, "Ring opening");
    // Open rate and cap size add up to 200: a stored rate of 120 gives a cap of 80, and the writer
    // turns 80 back into 120. Without the key the model keeps its own cap size, rather than one
    // worked out from a value that was not in the file.
    if (pv::isPresent(shape, QStringLiteral("Open rate")))
        mModel->mCapSize = 200.0f - mModel->mOpenRate;
    mModel->mRearProjection = pv::readFlag(shape, kRear);
    return *this;
}

PartialdomeParser &PartialdomeParser::ParsePosition()
{
    if (!mModel || !pv::isPresent(mEntry, kPosition))
        return *this;
    // The partial dome has a wall setting and a pan but no tilt. As with the flat screens, the
    // stored values are read first and assigned after the wall call so that they win.
    const QJsonObject position = pv::group(mEntry, kPosition);
    const QVector3D place = readXyz(position);
    const float pan = dec(position, "Pan");
    if (pv::isPresent(position, kWall))
        mModel->setStickToWall(StickToWall(pv::readTextEnum(position, kWall, wallKeyIds)));
    mModel->position = place;
    mModel->mPan = pan;
    return *this;
}

PartialdomeParser &PartialdomeParser::ParseShape()
{
    if (!mModel || !pv::isPresent(mEntry, kShape))
        return *this;
    const QJsonObject shape = pv::group(mEntry, kShape);
    mModel->mRadius = dec(shape, "Radius");
    mModel->mTopOpening = dec(shape, "Top opening");
    mModel->mBottomOpening = dec(shape, "Bottom opening");
    mModel->mRingOpening = dec(shape, "Ring opening");
    mModel->mRearProjection = pv::readFlag(shape, kRear);
    return *this;
}

HorseshoeParser &HorseshoeParser::ParsePosition()
{
    if (!mModel || !pv::isPresent(mEntry, kPosition))
        return *this;
    // The horseshoe follows the same order: read, stick to the wall, then put the stored place and
    // yaw on top.
    const QJsonObject position = pv::group(mEntry, kPosition);
    const QVector3D place = readXyz(position);
    const float yaw = dec(position, "Rotate Y");
    if (pv::isPresent(position, kWall))
        mModel->setStickToWall(StickToWall(pv::readTextEnum(position, kWall, wallKeyIds)));
    mModel->position = place;
    // Only the turn about Y belongs to this record. The X and Z parts of the rotation stay as the
    // model or the wall call left them.
    mModel->rotation.setY(yaw);
    return *this;
}

HorseshoeParser &HorseshoeParser::ParseShape()
{
    if (!mModel || !pv::isPresent(mEntry, kShape))
        return *this;
    const QJsonObject shape = pv::group(mEntry, kShape);
    mModel->mRadius = dec(shape, "Radius");
    mModel->mHeight = dec(shape, "Height");
    mModel->mLegLength = dec(shape, "Leg length");
    mModel->mFlatRatio = dec(shape, "Flat ratio");
    mModel->mRearProjection = pv::readFlag(shape, kRear);
    return *this;
}

CylinderScreenParser &CylinderScreenParser::ParsePosition()
{
    if (!mModel || !pv::isPresent(mEntry, kPosition))
        return *this;
    const QJsonObject position = pv::group(mEntry, kPosition);
    mModel->position = readXyz(position);
    mModel->mPan = dec(position, "Pan");
    mModel->mInRoomCenter = pv::readFlag(position, kInCenter);
    return *this;
}

CylinderScreenParser &CylinderScreenParser::ParseShape()
{
    if (!mModel || !pv::isPresent(mEntry, kShape))
        return *this;
    const QJsonObject shape = pv::group(mEntry, kShape);
    // The cylinder uses mRadius1 and mRadius2 and leaves the common mRadius alone, unlike the full
    // dome, whose "Radius 1" goes to mRadius.
    mModel->mRadius1 = dec(shape, "Radius 1");
    mModel->mRadius2 = dec(shape, "Radius 2");
    mModel->mHeight = dec(shape, "Height");
    mModel->mRingOpening = dec(shape, "Ring opening");
    mModel->mRearProjection = pv::readFlag(shape, kRear);
    return *this;
}

RoundcaveParser &RoundcaveParser::ParsePosition()
{
    if (!mModel || !pv::isPresent(mEntry, kPosition))
        return *this;
    const QJsonObject position = pv::group(mEntry, kPosition);
    mModel->position = readXyz(position);
    // Only the Y turn is stored for this kind, so X and Z of the rotation are not touched.
    mModel->rotation.setY(dec(position, "Rotate Y"));
    mModel->mInRoomCenter = pv::readFlag(position, kInCenter);
    return *this;
}

RoundcaveParser &RoundcaveParser::ParseShape()
{
    if (!mModel || !pv::isPresent(mEntry, kShape))
        return *this;
    const QJsonObject shape = pv::group(mEntry, kShape);
    mModel->mWidth = dec(shape, "Width");
    mModel->mHeight = dec(shape, "Height");
    mModel->mDepth = dec(shape, "Depth");
    // The four side flags are independent: any combination of open sides can be stored and is read
    // back as it is.
    mModel->mFrontOpen = pv::readFlag(shape, QStringLiteral("Front side open"));
    mModel->mBackOpen = pv::readFlag(shape, QStringLiteral("Back side open"));
    mModel->mLeftOpen = pv::readFlag(shape, QStringLiteral("Left side open"));
    mModel->mRightOpen = pv::readFlag(shape, QStringLiteral("Right side open"));
    mModel->mRearProjection = pv::readFlag(shape, kRear);
    return *this;
}

namespace {
// Runs the steps for one kind. The position and shape steps return the concrete parser and are
// chained first; the common steps return ScreenShapeParser, after which the concrete methods can
// no longer be reached in the chain.
template <class Parser>
void runSteps(const QJsonObject &entry, SceneObject *sceneObj)
{
    Parser parser(entry, sceneObj);
    parser.ParsePosition().ParseShape();
    ScreenShapeParser &common = parser;
    common.ParseProperty().ParseLayoutAssist().ParseAnalyze();
}
} // namespace

void readScreenRecord(int kind, const QJsonObject &entry, SceneObject *sceneObj)
{
    // A kind that is not a screen falls to the default and leaves the node as it is. A new screen
    // kind needs a case here and, if it is parametric, one in the writer below.
    switch (kind) {
    case ObjFlat: runSteps<FlatScreenParser>(entry, sceneObj); break;
    case ObjCurved: runSteps<CurvedScreenParser>(entry, sceneObj); break;
    case ObjFulldome: runSteps<FulldomeParser>(entry, sceneObj); break;
    case ObjHalfdome: runSteps<HalfdomeParser>(entry, sceneObj); break;
    case ObjPartialdome: runSteps<PartialdomeParser>(entry, sceneObj); break;
    case ObjHorseshoe: runSteps<HorseshoeParser>(entry, sceneObj); break;
    case ObjCylinder: runSteps<CylinderScreenParser>(entry, sceneObj); break;
    case ObjRoundcave: runSteps<RoundcaveParser>(entry, sceneObj); break;
    case ObjCustom3D: runSteps<Custom3DParser>(entry, sceneObj); break;
    default: break;
    }
}

// Builds both groups for one kind and stores them in entry at the end, replacing groups of the
// same name. The model must not be null, and its class should fit the kind. The order of the
// inserts has no effect on the file, since QJsonObject keeps its keys sorted.
void writeParametricScreenShape(int kind, const ScreenShapeModel *s, QJsonObject &entry)
{
    QJsonObject position = xyz(s);
    QJsonObject shape;
    switch (kind) {
    case ObjFlat:
    case ObjCurved: {
        position.insert(QStringLiteral("Rotate X"), ang(s->rotation.x()));
        position.insert(QStringLiteral("Rotate Y"), ang(s->rotation.y()));
        position.insert(QStringLiteral("Rotate Z"), ang(s->rotation.z()));
        position.insert(kWall, pv::enumText(s->mStickToWall, wallKeys));
        // Stays at -1 if the model is neither a flat nor a curved screen. The curved test comes
        // second and also adds the radius, which a flat record does not carry.
        int aspect = -1;
        if (auto *flat = dynamic_cast<const FlatScreenModel *>(s))
            aspect = flat->mAspectRatio;
        if (auto *curved = dynamic_cast<const CurvedScreenModel *>(s)) {
            aspect = curved->mAspectRatio;
            shape.insert(QStringLiteral("Radius"), len(s->mRadius));
        }
        shape.insert(QStringLiteral("Width"), len(s->getWidth()));
        shape.insert(QStringLiteral("Height"), len(s->getHeight()));
        shape.insert(QStringLiteral("Aspect ratio"), pv::enumText(aspect, aspectRatioKeys));
        break;
    }
    case ObjFulldome:
    case ObjHalfdome:
        position.insert(QStringLiteral("Pan"), ang(s->mPan));
        position.insert(QStringLiteral("Tilt"), ang(s->mTilt));
        position.insert(kInCenter, s->mInRoomCenter);
        // Both domes share the position keys, but the full dome names its radius "Radius 1" and
        // adds the ellipsoid values, while the half dome uses plain "Radius".
        if (kind == ObjFulldome) {
            shape.insert(QStringLiteral("Radius 1"), len(s->mRadius));
            shape.insert(QStringLiteral("Open rate"), ang(s->mOpenRate));
            shape.insert(QStringLiteral("Ring opening"), ang(s->mRingOpening));
            shape.insert(QStringLiteral("Ellipsoid"), s->mEllipsoid);
            shape.insert(QStringLiteral("Radius 2"), len(s->mRadius2));
            shape.insert(QStringLiteral("Radius 3"), len(s->mRadius3));
        } else {
            shape.insert(QStringLiteral("Radius"), len(s->mRadius));
            // The half dome's open rate always follows its cap size.
            shape.insert(QStringLiteral("Open rate"), ang(200.0f - s->mCapSize));
            shape.insert(QStringLiteral("Ring opening"), ang(s->mRingOpening));
        }
        break;
    case ObjPartialdome:
        position.insert(QStringLiteral("Pan"), ang(s->mPan));
        position.insert(kWall, pv::enumText(s->mStickToWall, wallKeys));
        shape.insert(QStringLiteral("Radius"), len(s->mRadius));
        shape.insert(QStringLiteral("Top opening"), ang(s->mTopOpening));
        shape.insert(QStringLiteral("Bottom opening"), ang(s->mBottomOpening));
        shape.insert(QStringLiteral("Ring opening"), ang(s->mRingOpening));
        break;
    case ObjHorseshoe:
        position.insert(QStringLiteral("Rotate Y"), ang(s->rotation.y()));
        position.insert(kWall, pv::enumText(s->mStickToWall, wallKeys));
        shape.insert(QStringLiteral("Radius"), len(s->mRadius));
        shape.insert(QStringLiteral("Height"), len(s->getHeight()));
        shape.insert(QStringLiteral("Leg length"), len(s->mLegLength));
        shape.insert(QStringLiteral("Flat ratio"), ang(s->mFlatRatio));
        break;
    case ObjCylinder:
        position.insert(QStringLiteral("Pan"), ang(s->mPan));
        position.insert(kInCenter, s->mInRoomCenter);
        shape.insert(QStringLiteral("Radius 1"), len(s->mRadius1));
        shape.insert(QStringLiteral("Radius 2"), len(s->mRadius2));
        shape.insert(QStringLiteral("Height"), len(s->getHeight()));
        shape.insert(QStringLiteral("Ring opening"), ang(s->mRingOpening));
        break;
    case ObjRoundcave:
        position.insert(QStringLiteral("Rotate Y"), ang(s->rotation.y()));
        position.insert(kInCenter, s->mInRoomCenter);
        shape.insert(QStringLiteral("Width"), len(s->getWidth()));
        shape.insert(QStringLiteral("Height"), len(s->getHeight()));
        shape.insert(QStringLiteral("Depth"), len(s->mDepth));
        shape.insert(QStringLiteral("Front side open"), s->mFrontOpen);
        shape.insert(QStringLiteral("Back side open"), s->mBackOpen);
        shape.insert(QStringLiteral("Left side open"), s->mLeftOpen);
        shape.insert(QStringLiteral("Right side open"), s->mRightOpen);
        break;
    default:
        break;
    }
    // Rear projection is common to the parametric kinds, so it is added once after the switch. A
    // kind without a case would still get its X, Y, Z and this flag.
    shape.insert(kRear, s->mRearProjection);
    entry.insert(kPosition, position);
    entry.insert(kShape, shape);
}

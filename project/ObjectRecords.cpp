/*
 * Carries lights, cameras, blocks and labels between their models and a project file's JSON entry.
 * On reading, a parser's constructor finds the model by a cast, and its Parse methods copy named
 * groups of the entry into it; on writing, a free function builds the same groups from the model
 * and inserts them. A group missing from the entry leaves the model's fields alone, while a key
 * missing inside a present group can still reset its field. The key texts are spelled out in both
 * directions and must stay alike, or a saved value is not found on load.
 */
#include "ObjectRecords.h"

#include "ProjectValues.h"

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/LightingSourceModel.h"
#include "core/SceneObject.h"
#include "projectors/LabelModel.h"

namespace {
using pv::kPosition;
using pv::kProperty;
using pv::kShape;

// Turns labelAlignNames (id to text) round, so that reading and writing share one table. If two
// ids had the same text, the higher one would win, since the map is walked in key order and insert
// replaces.
QMap<QString, int> labelAlignIds()
{
    QMap<QString, int> ids;
    for (auto it = labelAlignNames.constBegin(); it != labelAlignNames.constEnd(); ++it)
        ids.insert(it.value(), it.key());
    return ids;
}
} // namespace

// The cast gives null when the object carries another kind of model, and the Parse methods then do
// nothing. sceneObj itself is dereferenced here, so it must not be null. The other three parsers
// are built the same way.
LightingSourceParser::LightingSourceParser(const QJsonObject &entry, SceneObject *sceneObj)
    : SceneOjectParser(entry, sceneObj), mModel(dynamic_cast<LightingSourceModel *>(sceneObj->model))
{
}

LightingSourceParser &LightingSourceParser::ParsePosition()
{
    // The last argument is false for a light and true for the other kinds; writeLightingRecord
    // passes the same value to writePositionGroup, and the two must agree.
    if (mModel && pv::isPresent(mEntry, kPosition))
        readPositionGroup(pv::group(mEntry, kPosition), mModel, false);
    return *this;
}

LightingSourceParser &LightingSourceParser::ParseProperty()
{
    if (!mModel || !pv::isPresent(mEntry, kProperty))
        return *this;
    const QJsonObject property = pv::group(mEntry, kProperty);
    // Once the group is there, a missing or unreadable "Intensity" sets 0 instead of keeping the
    // model's value.
    mModel->intensity = pv::readDecimal(property, QStringLiteral("Intensity"));
    mModel->visible = pv::readFlag(property, QStringLiteral("Visible"));
    return *this;
}

CameraParser::CameraParser(const QJsonObject &entry, SceneObject *sceneObj)
    : SceneOjectParser(entry, sceneObj), mModel(dynamic_cast<CameraModel *>(sceneObj->model))
{
}

CameraParser &CameraParser::ParsePosition()
{
    if (mModel && pv::isPresent(mEntry, kPosition))
        readPositionGroup(pv::group(mEntry, kPosition), mModel, true);
    return *this;
}

CameraParser &CameraParser::ParseProperty()
{
    if (!mModel || !pv::isPresent(mEntry, kProperty))
        return *this;
    const QJsonObject property = pv::group(mEntry, kProperty);
    mModel->fov = pv::readDecimal(property, QStringLiteral("FOV"));
    mModel->visible = pv::readFlag(property, QStringLiteral("Visible"));
    return *this;
}

BlockParser::BlockParser(const QJsonObject &entry, SceneObject *sceneObj)
    : SceneOjectParser(entry, sceneObj), mModel(dynamic_cast<BlockModel *>(sceneObj->model))
{
}

BlockParser &BlockParser::ParsePosition()
{
    // The model is tested alone here because the two groups below are independent: a block without
    // "Position" still gets its colour.
    if (!mModel)
        return *this;
    if (pv::isPresent(mEntry, kPosition))
        readPositionGroup(pv::group(mEntry, kPosition), mModel, true);
    if (pv::isPresent(mEntry, kProperty)) {
        const QJsonObject property = pv::group(mEntry, kProperty);
        // Stored only: the faces follow when the scene renews its models.
        if (pv::isPresent(property, QStringLiteral("Color")))
            mModel->color = pv::readColor(property.value(QStringLiteral("Color")));
    }
    return *this;
}

BlockParser &BlockParser::ParseShape()
{
    if (!mModel || !pv::isPresent(mEntry, kShape))
        return *this;
    const QJsonObject shape = pv::group(mEntry, kShape);
    // Width and height go into locals first because they also stand in for the three optional
    // sizes below.
    const float depth = pv::readDecimal(shape, QStringLiteral("Depth"));
    const float width = pv::readDecimal(shape, QStringLiteral("Width"));
    const float height = pv::readDecimal(shape, QStringLiteral("Height"));
    mModel->boxWidth = width;
    // Stored as a number, of which 0, 1 and 2 are accepted; a 3 or a -1 becomes 0.
    mModel->blockType = pv::readEnum(shape, QStringLiteral("Shape type"), 3);
    mModel->boxHeight = height;
    mModel->boxDepth = depth;
    const QString human = QStringLiteral("Human Height");
    const QString radius = QStringLiteral("Cylinder Radius");
    const QString cylHeight = QStringLiteral("Cylinder Height");
    // Entries without these keys derive them from the box: width "2.0" and height "1.8" give a
    // human height of 1.8, a cylinder radius of 1.0 and a cylinder height of 1.8. A key that is
    // present but unreadable gives 0, not the derived size.
    mModel->humanHeight = pv::isPresent(shape, human) ? pv::readDecimal(shape, human) : height;
    mModel->cylinderRadius = pv::isPresent(shape, radius) ? pv::readDecimal(shape, radius) : width * 0.5f;
    mModel->cylinderHeight = pv::isPresent(shape, cylHeight) ? pv::readDecimal(shape, cylHeight) : height;
    return *this;
}

LabelParser::LabelParser(const QJsonObject &entry, SceneObject *sceneObj)
    : SceneOjectParser(entry, sceneObj), mModel(dynamic_cast<LabelModel *>(sceneObj->model))
{
}

LabelParser &LabelParser::ParsePosition()
{
    if (!mModel || !pv::isPresent(mEntry, kPosition))
        return *this;
    const QJsonObject position = pv::group(mEntry, kPosition);
    // This flag is separate from the "Follow parent" of the "Property" group, which ParseProperty
    // puts into textFollowParent. It is set before the position is read, so the model handed to
    // readPositionGroup already carries it.
    mModel->followsParent = pv::readFlag(position, QStringLiteral("Follow parent"));
    readPositionGroup(position, mModel, true);
    return *this;
}

LabelParser &LabelParser::ParseShape()
{
    if (mModel && pv::isPresent(mEntry, kShape))
        mModel->fontSize = pv::readDecimal(pv::group(mEntry, kShape), QStringLiteral("Font size"));
    return *this;
}

LabelParser &LabelParser::ParseProperty()
{
    if (!mModel || !pv::isPresent(mEntry, kProperty))
        return *this;
    // Built on the first label that gets this far and then shared by later ones, so a change to
    // labelAlignNames after that would not be noticed.
    static const QMap<QString, int> alignIds = labelAlignIds();
    const QJsonObject property = pv::group(mEntry, kProperty);
    mModel->textFollowParent = pv::readFlag(property, QStringLiteral("Follow parent"));
    mModel->text = pv::readString(property, QStringLiteral("Text"));
    // Without this test a missing colour would come back from readColor as black; with it the
    // label keeps the colour it has. The background is treated alike.
    if (pv::isPresent(property, QStringLiteral("Color")))
        mModel->textColor = pv::readColor(property.value(QStringLiteral("Color")));
    if (pv::isPresent(property, QStringLiteral("Background")))
        mModel->backgroundColor = pv::readColor(property.value(QStringLiteral("Background")));
    mModel->transparent = pv::readFlag(property, QStringLiteral("Transparent"));
    // A missing alignment keeps the model's, but a text that is not in the table selects 0.
    if (pv::isPresent(property, QStringLiteral("Align")))
        mModel->alignment = pv::readTextEnum(property, QStringLiteral("Align"), alignIds);
    return *this;
}

void writeLightingRecord(const LightingSourceModel *light, QJsonObject &entry)
{
    QJsonObject position;
    writePositionGroup(light, position, false);
    // QJsonObject is held by value, so a group has to be filled before it is inserted; later
    // changes to the local would not reach the entry. The same order holds in the writers below.
    entry.insert(kPosition, position);
    QJsonObject property;
    property.insert(QStringLiteral("Visible"), light->visible);
    // One decimal is kept, as a string because readDecimal accepts nothing else: 0.84 is saved as
    // "0.8" and loads as 0.8.
    property.insert(QStringLiteral("Intensity"), pv::decimalText(light->intensity, 1));
    entry.insert(kProperty, property);
}

void writeCameraRecord(const CameraModel *camera, QJsonObject &entry)
{
    QJsonObject position;
    writePositionGroup(camera, position, true);
    entry.insert(kPosition, position);
    QJsonObject property;
    property.insert(QStringLiteral("Visible"), camera->visible);
    property.insert(QStringLiteral("FOV"), pv::decimalText(camera->fov, 1));
    entry.insert(kProperty, property);
}

void writeBlockRecord(const BlockModel *block, QJsonObject &entry)
{
    QJsonObject position;
    writePositionGroup(block, position, true);
    entry.insert(kPosition, position);
    QJsonObject shape;
    shape.insert(QStringLiteral("Width"), pv::decimalText(block->boxWidth, pv::kLengthDecimals));
    shape.insert(QStringLiteral("Height"), pv::decimalText(block->boxHeight, pv::kLengthDecimals));
    shape.insert(QStringLiteral("Depth"), pv::decimalText(block->boxDepth, pv::kLengthDecimals));
    // These three are written whatever the block type, so a file saved here does not need the
    // fallbacks in ParseShape, and the sizes of the types not in use survive a save.
    shape.insert(QStringLiteral("Human Height"), pv::decimalText(block->humanHeight, pv::kLengthDecimals));
    shape.insert(QStringLiteral("Cylinder Radius"), pv::decimalText(block->cylinderRadius, pv::kLengthDecimals));
    shape.insert(QStringLiteral("Cylinder Height"), pv::decimalText(block->cylinderHeight, pv::kLengthDecimals));
    // Inserted as a number, not as decimal text, because readEnum takes numbers only.
    shape.insert(QStringLiteral("Shape type"), block->blockType);
    entry.insert(kShape, shape);
    QJsonObject property;
    // Only red, green and blue are stored; readColor returns the colour fully opaque.
    property.insert(QStringLiteral("Color"), pv::colorObject(block->color));
    entry.insert(kProperty, property);
}

void writeLabelRecord(const LabelModel *label, QJsonObject &entry)
{
    QJsonObject position;
    writePositionGroup(label, position, true);
    position.insert(QStringLiteral("Follow parent"), label->followsParent);
    entry.insert(kPosition, position);
    QJsonObject shape;
    shape.insert(QStringLiteral("Font size"), pv::decimalText(label->fontSize, pv::kLengthDecimals));
    entry.insert(kShape, shape);
    QJsonObject property;
    property.insert(QStringLiteral("Follow parent"), label->textFollowParent);
    // The string saved is the result of getDisplayText, and on load ParseProperty puts that string
    // into the text field.
    property.insert(QStringLiteral("Text"), label->getDisplayText());
    // Alignment is saved by name, so the texts in labelAlignNames are part of the file format:
    // renaming one makes labels saved with the old name load with alignment 0.
    property.insert(QStringLiteral("Align"), pv::enumText(label->alignment, labelAlignNames));
    property.insert(QStringLiteral("Transparent"), label->transparent);
    property.insert(QStringLiteral("Color"), pv::colorObject(label->textColor));
    property.insert(QStringLiteral("Background"), pv::colorObject(label->backgroundColor));
    entry.insert(kProperty, property);
}

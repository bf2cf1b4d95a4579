/*
 * Reads and writes the room record. The room size and the ambient light live in the global
 * settings, with the size copied to the SpaceModel, while display options, colours and
 * measurements live in the model alone. SpaceParser takes one group per step, and a step whose
 * group is absent changes nothing; writeSpaceRecord builds the same groups back, taking size and
 * light from the global settings. The room model must be attached to the node before the parser is
 * constructed.
 */
#include "SpaceRecord.h"

#include "ProjectValues.h"

#include "core/GlobalSettings.h"
#include "core/MeasureObjectModel.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "core/Logging.h"

#include <QDebug>

namespace {
// Colours given to a room whose record lacks the matching key. They replace the colour the model
// had, so an older record reads the same whatever the model started with.
const QColor kBackground(44, 44, 44);
const QColor kFloor(20, 20, 20);
const QColor kText(44, 44, 44);
const QColor kGrid(60, 60, 60);

// Stores a measurement end as three decimal texts with the precision used for lengths; readPoint
// is its counterpart.
QJsonObject pointObject(const QVector3D &p)
{
    QJsonObject object;
    object.insert(QStringLiteral("X"), pv::decimalText(p.x(), pv::kLengthDecimals));
    object.insert(QStringLiteral("Y"), pv::decimalText(p.y(), pv::kLengthDecimals));
    object.insert(QStringLiteral("Z"), pv::decimalText(p.z(), pv::kLengthDecimals));
    return object;
}

// The components are read one by one, so each key is looked up independently of the other two.
QVector3D readPoint(const QJsonObject &object)
{
    return QVector3D(pv::readDecimal(object, QStringLiteral("X")), pv::readDecimal(object, QStringLiteral("Y")),
                     pv::readDecimal(object, QStringLiteral("Z")));
}
} // namespace

// The cast gives null for a node with no model or a model of another class, and the steps then
// return at once. The node is dereferenced and must not be null.
SpaceParser::SpaceParser(const QJsonObject &entry, SceneObject *sceneObj)
    : SceneOjectParser(entry, sceneObj), mSpaceModel(dynamic_cast<SpaceModel *>(sceneObj->model))
{
}

SpaceParser &SpaceParser::ParseDimensions()
{
    // The later steps open with the same kind of test, so a record may lack any group and the
    // chain still runs to its end.
    if (!mSpaceModel || !pv::isPresent(mEntry, QStringLiteral("Dimensions")))
        return *this;
    const QJsonObject dims = pv::group(mEntry, QStringLiteral("Dimensions"));
    // The size goes to the global settings first and is copied from there, which keeps both equal.
    // The writer reads the global values, so setting only the model here would save an outdated
    // size.
    globalSettings.roomWidth = pv::readDecimal(dims, QStringLiteral("Width"));
    globalSettings.roomHeight = pv::readDecimal(dims, QStringLiteral("Height"));
    globalSettings.roomDepth = pv::readDecimal(dims, QStringLiteral("Depth"));
    mSpaceModel->width = globalSettings.roomWidth;
    mSpaceModel->height = globalSettings.roomHeight;
    mSpaceModel->depth = globalSettings.roomDepth;
    // Has to follow the three assignments, since the corners depend on the complete size.
    mSpaceModel->calcRoomCorners();
    qCDebug(lcView3d) << "Load project: Room W = " << mSpaceModel->width << ", H = " << mSpaceModel->height
             << ", D = " << mSpaceModel->depth;
    return *this;
}

SpaceParser &SpaceParser::ParseAmbient()
{
    if (!mSpaceModel || !pv::isPresent(mEntry, QStringLiteral("Ambient")))
        return *this;
    const QJsonObject ambient = pv::group(mEntry, QStringLiteral("Ambient"));
    // The custom brightness is read even when another type is chosen, so it is still there when
    // the user switches to the custom type later.
    globalSettings.ambientType = pv::readTextEnum(ambient, QStringLiteral("AmbientType"), ambientTypeIds);
    globalSettings.customAmbientLux = pv::readDecimal(ambient, QStringLiteral("CustBrightness"));
    // The scene is lit as the room panel would light it after choosing the type.
    globalSettings.ambientLux = globalSettings.ambientType == AmbientCustom
                                    ? globalSettings.customAmbientLux
                                    : ambientLuxValues.value(globalSettings.ambientType, globalSettings.customAmbientLux);
    qCDebug(lcView3d) << "Load project: AmbientType = " << ambientTypeNames.value(globalSettings.ambientType)
             << ", CustBrightness = " << globalSettings.customAmbientLux;
    return *this;
}

SpaceParser &SpaceParser::ParseProperty()
{
    if (!mSpaceModel || !pv::isPresent(mEntry, QStringLiteral("Property")))
        return *this;
    const QJsonObject property = pv::group(mEntry, QStringLiteral("Property"));
    // The three line options are taken together. Without this group the model keeps its own
    // settings for them.
    if (pv::isPresent(property, QStringLiteral("AuxLines"))) {
        const QJsonObject aux = pv::group(property, QStringLiteral("AuxLines"));
        mSpaceModel->floorGridsVisible = pv::readFlag(aux, QStringLiteral("Floor grids"));
        mSpaceModel->wallBorderVisible = pv::readFlag(aux, QStringLiteral("Wall border"));
        mSpaceModel->wallGridsVisible = pv::readFlag(aux, QStringLiteral("Wall grids"));
    }
    // Floor text is shown unless the record switches it off, so a record without the key shows it.
    mSpaceModel->floorTextVisible = pv::readFlag(property, QStringLiteral("Floor text"), true);
    if (pv::isPresent(property, QStringLiteral("RefCoord"))) {
        const QJsonObject ref = pv::group(property, QStringLiteral("RefCoord"));
        mSpaceModel->refAxisVisible = pv::readFlag(ref, QStringLiteral("Visible"));
        // Goes through the setter instead of assigning refCoordType, so that the model can react
        // to the new reference origin.
        mSpaceModel->setRefCoordType(pv::readTextEnum(ref, QStringLiteral("Type"), refCoordTypeIds));
    }
    mSpaceModel->backgroundColor = pv::isPresent(property, QStringLiteral("BGColor"))
                                       ? pv::readColor(property.value(QStringLiteral("BGColor")))
                                       : kBackground;
    if (pv::isPresent(property, QStringLiteral("Floor color"))) {
        // One object holds both the floor's colour and its visibility. If the value is not an
        // object, toObject gives an empty one and the floor counts as visible; if the key is
        // absent, only the colour is set and floorVisible stays as it was.
        const QJsonValue floor = property.value(QStringLiteral("Floor color"));
        mSpaceModel->floorColor = pv::readColor(floor);
        mSpaceModel->floorVisible = pv::readFlag(floor.toObject(), QStringLiteral("Visible"), true);
    } else {
        mSpaceModel->floorColor = kFloor;
    }
    mSpaceModel->textColor = pv::isPresent(property, QStringLiteral("Text color"))
                                 ? pv::readColor(property.value(QStringLiteral("Text color")))
                                 : kText;
    mSpaceModel->gridColor = pv::isPresent(property, QStringLiteral("Grid color"))
                                 ? pv::readColor(property.value(QStringLiteral("Grid color")))
                                 : kGrid;
    return *this;
}

// Replaces the room's measurements by those of the record. A present but empty array clears them,
// while an absent group keeps them.
SpaceParser &SpaceParser::ParseMeasures()
{
    if (!mSpaceModel || !pv::isPresent(mEntry, QStringLiteral("Measures")))
        return *this;
    mSpaceModel->clearMeasures();
    const QJsonArray measures = pv::array(mEntry, QStringLiteral("Measures"));
    for (const QJsonValue &value : measures) {
        const QJsonObject element = value.toObject();
        MeasureModel *measure = mSpaceModel->addMeasure();
        // A measurement that could not be added is passed over, and the loop goes on with the next
        // one.
        if (!measure)
            continue;
        measure->name = pv::readString(element, QStringLiteral("Name"));
        measure->visible = pv::readFlag(element, QStringLiteral("Visible"));
        // Each end is tested on its own, so a measurement with one end point still gets the
        // position of that end.
        if (measure->endPoints[0])
            measure->endPoints[0]->position = readPoint(pv::group(element, QStringLiteral("Position 1")));
        if (measure->endPoints[1])
            measure->endPoints[1]->position = readPoint(pv::group(element, QStringLiteral("Position 2")));
    }
    return *this;
}

// The room must not be null. The size and the light come from the global settings, so they
// describe the current room state and not necessarily the one passed in.
void writeSpaceRecord(const SpaceModel *room, QJsonObject &entry)
{
    QJsonObject dims;
    dims.insert(QStringLiteral("Width"), pv::decimalText(globalSettings.roomWidth, pv::kLengthDecimals));
    dims.insert(QStringLiteral("Height"), pv::decimalText(globalSettings.roomHeight, pv::kLengthDecimals));
    dims.insert(QStringLiteral("Depth"), pv::decimalText(globalSettings.roomDepth, pv::kLengthDecimals));
    entry.insert(QStringLiteral("Dimensions"), dims);

    QJsonObject property;
    QJsonObject ref;
    ref.insert(QStringLiteral("Type"), pv::enumText(room->refCoordType, refCoordTypeNames));
    ref.insert(QStringLiteral("Visible"), room->refAxisVisible);
    property.insert(QStringLiteral("RefCoord"), ref);
    property.insert(QStringLiteral("Grid color"), pv::colorObject(room->gridColor));
    property.insert(QStringLiteral("Floor text"), room->floorTextVisible);
    property.insert(QStringLiteral("Text color"), pv::colorObject(room->textColor));
    // The visibility is added to the colour object itself, the form in which ParseProperty looks
    // for it.
    QJsonObject floor = pv::colorObject(room->floorColor);
    floor.insert(QStringLiteral("Visible"), room->floorVisible);
    property.insert(QStringLiteral("Floor color"), floor);
    QJsonObject aux;
    aux.insert(QStringLiteral("Floor grids"), room->floorGridsVisible);
    aux.insert(QStringLiteral("Wall border"), room->wallBorderVisible);
    aux.insert(QStringLiteral("Wall grids"), room->wallGridsVisible);
    property.insert(QStringLiteral("AuxLines"), aux);
    property.insert(QStringLiteral("BGColor"), pv::colorObject(room->backgroundColor));
    entry.insert(QStringLiteral("Property"), property);

    QJsonObject ambient;
    ambient.insert(QStringLiteral("AmbientType"), pv::enumText(globalSettings.ambientType, ambientTypeNames));
    // One decimal place is kept, so 250.25 lux is not stored exactly. The effective brightness is
    // not written; ParseAmbient works it out again from the type and this value.
    ambient.insert(QStringLiteral("CustBrightness"), pv::decimalText(globalSettings.customAmbientLux, 1));
    entry.insert(QStringLiteral("Ambient"), ambient);

    // A room without measurements gets no "Measures" key at all. Because of this return, any new
    // group must be written above it.
    if (room->measures.isEmpty())
        return;
    QJsonArray measures;
    for (const MeasureModel *measure : room->measures) {
        QJsonObject element;
        element.insert(QStringLiteral("Name"), measure->name);
        element.insert(QStringLiteral("Visible"), measure->visible);
        for (int end = 0; end < 2; ++end) {
            // A missing end point is written as the origin, which keeps both position keys present
            // in each element.
            const QVector3D p = measure->endPoints[end] ? measure->endPoints[end]->position : QVector3D();
            element.insert(end == 0 ? QStringLiteral("Position 1") : QStringLiteral("Position 2"), pointObject(p));
        }
        measures.append(element);
    }
    entry.insert(QStringLiteral("Measures"), measures);
}

#pragma once
// The room record: size (kept in the global settings too), reference
// origin, display options, colours, ambient light and measurements.

#include "SceneOjectParser.h"

class SpaceModel;

class SpaceParser : public SceneOjectParser
{
public:
    SpaceParser(const QJsonObject &entry, SceneObject *sceneObj);

    SpaceParser &ParseDimensions();
    SpaceParser &ParseAmbient();
    SpaceParser &ParseProperty();
    SpaceParser &ParseMeasures();

    SpaceModel *mSpaceModel = nullptr;
};

// The room's groups ("Dimensions", "Property", "Ambient", "Measures") into entry.
void writeSpaceRecord(const SpaceModel *room, QJsonObject &entry);

/*
 * Each parser fills the model of one scene object from one JSON entry, and each write function
 * goes the other way. The Parse methods return the parser itself, so calls can be chained, and
 * each reads its own groups without needing another to run first.
 */
#pragma once
// Records of the small kinds: light, camera, block and label.

#include "SceneOjectParser.h"

class BlockModel;
class CameraModel;
class LabelModel;
class LightingSourceModel;

class LightingSourceParser : public SceneOjectParser
{
public:
    LightingSourceParser(const QJsonObject &entry, SceneObject *sceneObj);
    LightingSourceParser &ParsePosition();
    LightingSourceParser &ParseProperty();
    // Null when the scene object's model is of another kind; parsing then changes nothing.
    LightingSourceModel *mModel = nullptr;
};

class CameraParser : public SceneOjectParser
{
public:
    CameraParser(const QJsonObject &entry, SceneObject *sceneObj);
    CameraParser &ParsePosition();
    CameraParser &ParseProperty();
    CameraModel *mModel = nullptr;
};

class BlockParser : public SceneOjectParser
{
public:
    BlockParser(const QJsonObject &entry, SceneObject *sceneObj);
    // "Position", then the colour from "Property".
    BlockParser &ParsePosition();
    BlockParser &ParseShape();
    BlockModel *mModel = nullptr;
};

class LabelParser : public SceneOjectParser
{
public:
    LabelParser(const QJsonObject &entry, SceneObject *sceneObj);
    LabelParser &ParsePosition();
    LabelParser &ParseShape();
    LabelParser &ParseProperty();
    LabelModel *mModel = nullptr;
};

// Groups are inserted into the caller's entry, replacing any of the same name; other keys stay.
void writeLightingRecord(const LightingSourceModel *light, QJsonObject &entry);
void writeCameraRecord(const CameraModel *camera, QJsonObject &entry);
void writeBlockRecord(const BlockModel *block, QJsonObject &entry);
void writeLabelRecord(const LabelModel *label, QJsonObject &entry);

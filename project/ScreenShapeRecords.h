#pragma once
// "Position" and "Shape" of each screen kind: one parser per kind, built on
// ScreenShapeParser, and the writers of the two groups.

#include "ScreenRecord.h"

class Custom3DModel;
class CurvedScreenModel;
class CylinderScreenModel;
class FlatScreenModel;
class FulldomeModel;
class HalfdomeModel;
class HorseshoeModel;
class PartialdomeModel;
class RoundcaveModel;

#define TRELVO_SCREEN_PARSER(Parser, Model)                          \
    class Parser : public ScreenShapeParser                          \
    {                                                                \
    public:                                                          \
        Parser(const QJsonObject &entry, SceneObject *sceneObj);     \
        Parser &ParsePosition();                                     \
        Parser &ParseShape();                                        \
        Model *mModel = nullptr;                                     \
    };

TRELVO_SCREEN_PARSER(FlatScreenParser, FlatScreenModel)
TRELVO_SCREEN_PARSER(CurvedScreenParser, CurvedScreenModel)
TRELVO_SCREEN_PARSER(FulldomeParser, FulldomeModel)
TRELVO_SCREEN_PARSER(HalfdomeParser, HalfdomeModel)
TRELVO_SCREEN_PARSER(PartialdomeParser, PartialdomeModel)
TRELVO_SCREEN_PARSER(HorseshoeParser, HorseshoeModel)
TRELVO_SCREEN_PARSER(CylinderScreenParser, CylinderScreenModel)
TRELVO_SCREEN_PARSER(RoundcaveParser, RoundcaveModel)
TRELVO_SCREEN_PARSER(Custom3DParser, Custom3DModel)

#undef TRELVO_SCREEN_PARSER

// "Position" and "Shape" of the eight parametric kinds.
void writeParametricScreenShape(int kind, const ScreenShapeModel *screen, QJsonObject &entry);
// The whole custom 3D record but the envelope (Custom3DRecord.cpp).
void writeCustom3DRecord(ScreenShapeModel *screen, QJsonObject &entry, bool exportModels, QStringList *missingModels);

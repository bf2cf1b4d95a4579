#pragma once
// Screen records: the groups common to the parametric screens ("Property",
// "Layout assist", "Analyze"), the reader family built on ScreenShapeParser
// and the writer of every screen kind.

#include "SceneOjectParser.h"

#include <QStringList>

class ScreenShapeModel;

class ScreenShapeParser : public SceneOjectParser
{
public:
    ScreenShapeParser(const QJsonObject &entry, SceneObject *sceneObj);

    virtual ScreenShapeParser &ParseProperty();
    virtual ScreenShapeParser &ParseLayoutAssist();
    virtual ScreenShapeParser &ParseAnalyze();

    ScreenShapeModel *mScreenModel = nullptr;

protected:
    ~ScreenShapeParser() = default;
};

// Runs every reading step of the screen kind on entry (the node's model
// must be attached).
void readScreenRecord(int kind, const QJsonObject &entry, SceneObject *sceneObj);

// The screen's groups into entry. With exportModels a custom 3D screen
// embeds its model file; the name of a custom 3D screen that could not
// embed its imported model is appended to missingModels.
void writeScreenRecord(int kind, ScreenShapeModel *screen, QJsonObject &entry, bool exportModels,
                       QStringList *missingModels);

void writeScreenProperty(const ScreenShapeModel *screen, QJsonObject &entry);

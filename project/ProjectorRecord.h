#pragma once
// The projector record: the model name and lens identity the projector is
// built from, then its stored settings ("Position", "Property", "Lens",
// "Keystone"), applied only after the main page has built it.

#include "SceneOjectParser.h"

#include "projectors/ProjectorModel.h"

#include <QString>

class ProjectorParser : public SceneOjectParser
{
public:
    ProjectorParser(const QJsonObject &entry, SceneObject *sceneObj);

    QString ParseModelName() const;
    QString ParseLensName() const;
    PrjLensSource ParseLensSource() const;
    void SetReplacementModel(int flag, const QString &modelName);
    // A custom lens the reader stored under another name.
    void SetReplacementLens(const QString &lensName);
    void SetupModel();

    ProjectorParser &ParsePosition();
    ProjectorParser &ParseProperty();
    ProjectorParser &ParseLens();
    ProjectorParser &ParseKeystone();

    ProjectorModel *mModel = nullptr;
    int mReplaceFlag = 0;
    QString mReplaceModel;
    QString mReplaceLens;
};

// The projector's groups into entry. A custom lens is registered in
// customLensInUse and usedCustomLensNames.
void writeProjectorRecord(const ProjectorModel *projector, QJsonObject &entry);

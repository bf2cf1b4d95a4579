#pragma once
// Fills a projector from the projector databases: panel, body, ranges,
// brightness, lens shift and the data of its own, an optional or a custom lens.
#include "ProjectorModel.h"

#include <QPair>
#include <QString>

// The databases must be loaded. A model of no brand leaves prj unchanged; a
// lens that cannot be found leaves the lens values as the model gave them.
// Members the record does not carry keep their values (a replaced model).
void createProjector(ProjectorModel *prj, const QString &modelName, const QPair<PrjLensSource, QString> &lens);

#pragma once
// Fills a projector from the projector databases: panel, body, ranges,
// brightness, lens shift and the data of its own, an optional or a custom lens.
#include "ProjectorModel.h"

#include <QPair>
#include <QString>

class OptionalLensModel;
struct CustomLens;

// The databases must be loaded. A model of no brand leaves prj unchanged; a
// lens that cannot be found leaves the lens values as the model gave them.
// Members the record does not carry keep their values (a replaced model).
void createProjector(ProjectorModel *prj, const QString &modelName, const QPair<PrjLensSource, QString> &lens);

// Whether every list of a lens database holds an entry at index.
bool isLensIndexValid(const OptionalLensModel *lenses, int index);

// What a database lens gives a projector of modelName: extension, brightness
// ratio, pupils, the ultra-short-throw fit, distances and image sizes. Throw
// ratios, lens shift and offset are left to the caller. index must be valid.
void fitOfficialLens(ProjectorModel *prj, const OptionalLensModel &lenses, int index, const QString &modelName);

// What a custom lens gives a projector: throw ratios, distances, extension,
// brightness ratio and pupils; no ultra-short throw.
void fitCustomLens(ProjectorModel *prj, const CustomLens &lens);

#pragma once
// Fills a projector from the projector databases: panel, body, ranges,
// brightness, lens shift and the data of its own, an optional or a custom lens.
#include "LensShiftRange.h"
#include "ProjectorModel.h"

#include <QPair>
#include <QString>
#include <QVector3D>

class OptionalLensModel;
struct CustomLens;

// What a model and lens give a projector's optics and body, read from the
// databases by the rules createProjector fills a projector with: for plans
// that only measure, with no projector built.
struct ProjectorOptics
{
    int panelAspect = PrjAR_16_10;
    int resolutionW = -1;
    int resolutionH = -1;
    // body width, height and depth (m)
    QVector3D dimensions;
    // Whether the model or its lens gives throw ratios; where neither does,
    // a projector keeps its own.
    bool hasThrowRatio = false;
    // the widest (least) ratio, where a new projector's zoom starts
    double throwRatio = 0.0;
    double throwRatioMax = 0.0;
    // the lens's shift ranges where it has its own, else the model's; shifts at 0
    LensShiftRange lensShift;
    LensShiftRange dbLensShift;

    double panelAspectValue() const;
};

// The databases must be loaded; a model of no brand gives the defaults.
ProjectorOptics readProjectorOptics(const QString &modelName, const QPair<PrjLensSource, QString> &lens);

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

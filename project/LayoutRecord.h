#pragma once
// What a layout of projectors on one screen is, as the undo history keeps
// it: the screen's layout values and, for every layout projector, its node
// and the settings a layout, an arrangement or a re-plan writes. Taking a
// record reads the models; putting one back writes the values only (the
// nodes themselves are brought in and out by the main page).

#include "projectors/LensShiftRange.h"

#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QVector3D>

#include <array>

class ProjectorModel;
class SceneObject;
class ScreenShapeModel;

struct LayoutPrjRecord {
    SceneObject *node = nullptr;
    // Where the node stood: its row in the projector group, its place in
    // the scene's projector list.
    int childIndex = -1;
    int listIndex = -1;
    QString name;
    bool active = true;
    QString modelName;
    QString lensName;
    int lensSource = 0;
    QVector3D position;
    QVector3D rotation;
    int installation = 0;
    int imageAspect = 0;
    float zoom = 0.0f;
    double throwRatio = 0.0;
    LensShiftRange lensShift;
    bool keystoneActive = false;
    float keystoneH = 0.0f;
    float keystoneV = 0.0f;
    float keystoneRot = 0.0f;
    bool lockPjn = false;
    QVector3D lockOffset;
    QVector3D lockBase;
    // x, y, z lock ranges: min, max each
    std::array<float, 6> lockRanges{};
    bool alignToCenter = false;
    float centerDistance = 0.0f;
    float surfaceDistance = 0.0f;
    float centerAngle = 0.0f;
    float layoutWRatio = 0.0f;
    float layoutHRatio = 0.0f;
    int layoutRow = 0;
    std::array<int, 4> edgeBlendBounds{};
    std::array<float, 4> blendEdgePercents{};
    QColor color;
    double textureLeft = 0.0;
    double textureTop = 0.0;
    double textureWidth = 0.0;
    double textureHeight = 0.0;
};

// One row's settings (installation, stand height, colour, lock, pitch).
struct LayoutRowRecord {
    int installation = 0;
    float standHeight = 0.0f;
    QColor color;
    float lockPjnY = 0.0f;
    float lockPjnZ = 0.0f;
    float rowPitch = 0.0f;
};

// One layer of a dome's layout.
struct LayoutLayerRecord {
    int prjCount = 0;
    float theta = 0.0f;
    float pjnDistance = 0.0f;
};

struct ScreenLayoutRecord {
    int rule = 1;
    QString qtyModel;
    QString qtyLens;
    QString distModel;
    QString distLens;
    float layoutDistance = 0.0f;
    int rows = 1;
    int cols = 1;
    int qtyRows = 1;
    QList<int> facePrjCounts;
    QSizeF layoutImageSize;
    bool layoutAssisted = false;
    bool autoArranged = false;
    int neededPrjCount = 0;
    int layoutInstallation = 1;
    float standHeight = 0.0f;
    bool sameForAllRows = true;
    LayoutRowRecord allRows;
    QList<LayoutRowRecord> rowRecords;
    QList<LayoutLayerRecord> layers;
    // In the screen's layout order.
    QList<LayoutPrjRecord> projectors;
};

LayoutPrjRecord takeProjectorRecord(const ProjectorModel &prj);
ScreenLayoutRecord takeLayoutRecord(const ScreenShapeModel &screen);

// The settings of the record into the projector (not its node, name or place).
void putProjectorRecord(ProjectorModel &prj, const LayoutPrjRecord &record);
// The screen's layout values (not its projector list).
void putLayoutValues(ScreenShapeModel &screen, const ScreenLayoutRecord &record);

// Values and projectors alike (the projectors' places in the lists aside).
bool sameLayout(const ScreenLayoutRecord &a, const ScreenLayoutRecord &b);
// The record's projector nodes.
QList<SceneObject *> layoutNodes(const ScreenLayoutRecord &record);

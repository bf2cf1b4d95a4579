/*
 * Gives the enums, the settings struct and the extern tables one shared numbering. Enum numbers
 * serve as map keys and, for some tables, as list positions, so renumbering an enum means changing
 * the tables with it. The settings object and the run-time values can be written from anywhere
 * that includes this header, while the tables are const.
 */
#pragma once
// Program-wide settings, run-time values and the constant key tables that
// every subsystem reads directly.

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector3D>

// Forward declarations are enough, because only pointers to these classes appear here.
class SpaceModel;
class ProjectorModel;

// The numbers double as positions in lengthUnitKeyList.
enum UnitType : int { UnitMetre = 0, UnitCentimetre = 1, UnitMillimetre = 2, UnitInch = 3, UnitFoot = 4 };

enum StickToWall : int {
    WallFree = 0,
    WallFront = 1,
    WallBack = 2,
    WallLeft = 3,
    WallRight = 4,
    WallFloor = 5,
    WallCeiling = 6,
};

// Index 0 is the second brand (files "klv"), 1 the first brand ("QZ").
enum ProjectorBrand : int { BrandKLV = 0, BrandQZ = 1 };

// Keep in step with ambientLuxValues, whose entries follow this order.
enum AmbientType : int {
    AmbientMeetingRoom = 0,
    AmbientClassRoom = 1,
    AmbientEventHall = 2,
    AmbientLivingRoom = 3,
    AmbientTheatreRoom = 4,
    AmbientCustom = 5,
};

// Only the first three values have entries in prjAspectRatios and aspectRatioTexts; the key tables
// cover all seven.
enum AspectRatioType : int {
    AR_4_3 = 0,
    AR_16_9 = 1,
    AR_16_10 = 2,
    AR_17_9 = 3,
    AR_2p35_1 = 4,
    AR_1_1 = 5,
    AR_CUST = 6,
};

enum RefCoordType : int { RefCenter = 0, RefFrontLeft = 1, RefFrontCenter = 2 };

enum ViewType : int { ViewScene = 0, ViewThroughCamera = 1, ViewTop = 2, ViewSide = 3, ViewFront = 4 };

// The member initialisers are the start-up defaults. skyboxVertices has none and gets its contents
// from the constructor.
struct GlobalSettings {
    int viewWidth = 800;
    int viewHeight = 600;
    int defaultPrjBrand = BrandQZ;
    // A perspective projection needs nearPlane above 0 and below farPlane.
    float farPlane = 80.0f;
    float nearPlane = 0.1f;
    // This default, ambientLux and ambientType agree with each other: custom type, 280 lux.
    float customAmbientLux = 280.0f;
    float ambientLux = 280.0f;
    int ambientType = AmbientCustom;
    float roomDepth = 10.0f;
    float roomHeight = 4.5f;
    float roomWidth = 8.0f;
    // Both limits hold their defaults until applyTextureUnitLimit runs; after that they are equal.
    int textureProjectionLimit = 4;
    int projectorLimit = 256;
    float skyboxVertices[108];
    float viewConstant1 = 10.0f;
    float viewConstant2 = 10.0f;
    float viewConstant3 = 10.0f;
    float defaultRoundcaveZ = -5.0f;
    float defaultHorseshoeZ = -5.0f;
    float defaultPartialdomeZ = -5.0f;
    float defaultCurvedZ = -5.0f;
    float curvedRadius = 6.0f;
    float curvedHeight = 2.5f;
    float curvedWidth = 8.0f;
    float flatHeight = 2.5f;
    float flatWidth = 8.0f;
    float defaultCylinderZ = -4.0f;
    float defaultPrjZoom = 100.0f;
    int prjGridSizeX = 11;
    int prjGridSizeY = 11;
    int depthMapHeight = 1200;
    int depthMapWidth = 1920;
    float legendBarLength = 1.8f;
    float legendBarThickness = 0.06f;

    GlobalSettings();
    // At GL start: both limits become min(current, units) - 2.
    void applyTextureUnitLimit(int combinedTextureUnits);
};

// A plain object without locking, so use from several threads needs synchronisation by the
// callers.
extern GlobalSettings globalSettings;

// Run-time values
extern int lengthUnit;
extern bool decimalPointComma;
extern QString language;
extern QVector3D refPosition;
extern int currentViewType;
// May be null, as it is at start-up.
extern SpaceModel *currentSpace;
// The list does not own the projectors it points to.
extern QList<ProjectorModel *> probeProjectors;

// Constant tables
extern const QMap<QString, int> ambientTypeIds;
extern const QMap<int, QString> ambientTypeNames;
extern const QList<float> ambientLuxValues;
extern const QMap<int, double> prjAspectRatios;
extern const QMap<int, QString> aspectRatioTexts;
extern const QMap<int, QString> aspectRatioKeys;
extern const QMap<QString, int> aspectRatioKeyIds;
extern const QMap<int, QString> wallKeys;
extern const QMap<QString, int> wallKeyIds;
extern const QMap<int, QString> lengthUnitKeys;
extern const QStringList lengthUnitKeyList;

extern const QColor defaultScreenColor;
extern const QColor defaultGridLineColor;
extern const QColor defaultBorderColor;
extern const QColor defaultRowColor;

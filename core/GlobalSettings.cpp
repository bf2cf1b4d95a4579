/*
 * Defines the single settings object, the run-time values and the lookup tables that the header
 * declares. The constructor fills the sky box mesh, and applyTextureUnitLimit later trims the
 * projector limits to what the graphics hardware offers. Most tables come in pairs that map an
 * enum number to its text key and back, so a new enum value needs an entry in both directions.
 */
#include "GlobalSettings.h"

#include <algorithm>

GlobalSettings::GlobalSettings()
{
    // 12 triangles of the unit cube, as the sky box draws them
    static const float cube[108] = {
        -1, 1, -1, -1, -1, -1, 1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1,
        -1, -1, 1, -1, -1, -1, -1, 1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1,
        1, -1, -1, 1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, -1, -1,
        -1, -1, 1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, -1, -1, 1,
        -1, 1, -1, 1, 1, -1, 1, 1, 1, 1, 1, 1, -1, 1, 1, -1, 1, -1,
        -1, -1, -1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, -1, 1, 1, -1, 1,
    };
    // 36 vertices of three floats fill the member array exactly; both sizes must change together.
    std::copy(std::begin(cube), std::end(cube), skyboxVertices);
}

void GlobalSettings::applyTextureUnitLimit(int combinedTextureUnits)
{
    // Two units are held back and the result stops at 0: with the default 256 and 32 units the
    // limit becomes 30. The current limit is an input, so a second call with 32 would lower it to
    // 28; call this once per run.
    const int limit = std::max(0, std::min(projectorLimit, combinedTextureUnits) - 2);
    projectorLimit = limit;
    textureProjectionLimit = limit;
}

// Objects in this source file are initialised from top to bottom, but the order relative to other
// source files is not fixed, so static initialisers elsewhere must not read them.
GlobalSettings globalSettings;

int lengthUnit = UnitMetre;
bool decimalPointComma = false;
QString language = QStringLiteral("en_US");
QVector3D refPosition;
int currentViewType = ViewScene;
// Null until a space is assigned, so readers have to check it.
SpaceModel *currentSpace = nullptr;
// Holds plain pointers; removing an entry or clearing the list does not delete the projectors.
QList<ProjectorModel *> probeProjectors;

// QMap::value returns 0 for an unknown key, which equals AmbientMeetingRoom; use contains or an
// explicit default to tell them apart.
const QMap<QString, int> ambientTypeIds = {
    {QStringLiteral("MeetingRoom"), AmbientMeetingRoom}, {QStringLiteral("ClassRoom"), AmbientClassRoom},
    {QStringLiteral("EventHall"), AmbientEventHall},     {QStringLiteral("LivingRoom"), AmbientLivingRoom},
    {QStringLiteral("TheatreRoom"), AmbientTheatreRoom}, {QStringLiteral("Custom"), AmbientCustom},
};
const QMap<int, QString> ambientTypeNames = {
    {AmbientMeetingRoom, QStringLiteral("MeetingRoom")}, {AmbientClassRoom, QStringLiteral("ClassRoom")},
    {AmbientEventHall, QStringLiteral("EventHall")},     {AmbientLivingRoom, QStringLiteral("LivingRoom")},
    {AmbientTheatreRoom, QStringLiteral("TheatreRoom")}, {AmbientCustom, QStringLiteral("Custom")},
};
// Six values in the order of AmbientType, so the theatre room has 20 and the custom entry 280, the
// same as the customAmbientLux default.
const QList<float> ambientLuxValues = {200.0f, 300.0f, 200.0f, 100.0f, 20.0f, 280.0f};

// The keys equal AR_4_3, AR_16_9 and AR_16_10. The other ratios have no entry, and value would
// return 0.0 for them, so check before dividing.
const QMap<int, double> prjAspectRatios = {{0, 4.0 / 3.0}, {1, 16.0 / 9.0}, {2, 1.6}};
const QMap<int, QString> aspectRatioTexts = {
    {0, QStringLiteral("4:3")}, {1, QStringLiteral("16:9")}, {2, QStringLiteral("16:10")}};

const QMap<int, QString> aspectRatioKeys = {
    {AR_4_3, QStringLiteral("AR_4_3")},       {AR_16_9, QStringLiteral("AR_16_9")},
    {AR_16_10, QStringLiteral("AR_16_10")},   {AR_17_9, QStringLiteral("AR_17_9")},
    {AR_2p35_1, QStringLiteral("AR_2p35_1")}, {AR_1_1, QStringLiteral("AR_1_1")},
    {AR_CUST, QStringLiteral("AR_CUST")},
};
const QMap<QString, int> aspectRatioKeyIds = {
    {QStringLiteral("AR_4_3"), AR_4_3},       {QStringLiteral("AR_16_9"), AR_16_9},
    {QStringLiteral("AR_16_10"), AR_16_10},   {QStringLiteral("AR_17_9"), AR_17_9},
    {QStringLiteral("AR_2p35_1"), AR_2p35_1}, {QStringLiteral("AR_1_1"), AR_1_1},
    {QStringLiteral("AR_CUST"), AR_CUST},
};

const QMap<int, QString> wallKeys = {
    {WallFree, QStringLiteral("Free")},   {WallFront, QStringLiteral("Front")},
    {WallBack, QStringLiteral("Back")},   {WallLeft, QStringLiteral("Left")},
    {WallRight, QStringLiteral("Right")}, {WallFloor, QStringLiteral("Floor")},
    {WallCeiling, QStringLiteral("Ceiling")},
};
const QMap<QString, int> wallKeyIds = {
    {QStringLiteral("Free"), WallFree},   {QStringLiteral("Front"), WallFront},
    {QStringLiteral("Back"), WallBack},   {QStringLiteral("Left"), WallLeft},
    {QStringLiteral("Right"), WallRight}, {QStringLiteral("Floor"), WallFloor},
    {QStringLiteral("Ceiling"), WallCeiling},
};

const QMap<int, QString> lengthUnitKeys = {
    {UnitMetre, QStringLiteral("m")},     {UnitCentimetre, QStringLiteral("cm")},
    {UnitMillimetre, QStringLiteral("mm")}, {UnitInch, QStringLiteral("inch")},
    {UnitFoot, QStringLiteral("ft")},
};
// Same order as UnitType, which lets a list position serve as the unit number.
const QStringList lengthUnitKeyList = {QStringLiteral("m"), QStringLiteral("cm"), QStringLiteral("mm"),
                                       QStringLiteral("inch"), QStringLiteral("ft")};

const QColor defaultScreenColor(80, 80, 80);
const QColor defaultGridLineColor(255, 153, 40);
const QColor defaultBorderColor(255, 153, 40);
const QColor defaultRowColor(180, 180, 180);

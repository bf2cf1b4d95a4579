#pragma once
// The user's own lenses: the record, its JSON form and the store kept in
// "customLens.json" in the application-data folder.
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QJsonObject;

// One custom lens; lengths in metres.
struct CustomLens
{
    QString partName = QStringLiteral("Custom Lens");
    float throwRatioMin = 1.73f;
    float throwRatioMax = 2.27f;
    float distanceMin = 1.45f;
    float distanceMax = 24.85f;
    float lensExt = 0.0f;
    float briRatio = 100.0f;
    float pupilWide = 0.0f;
    float pupilTele = 0.0f;
    // set when the values were replaced since the flags were last cleared
    bool changed = false;
};

// Puts the record's six keys (numbers as fixed-point texts) into the map.
// A value the file cannot keep is written as readCustomLens would take it
// (the default pair, or 0): never "inf" or "nan".
void writeCustomLensJson(const CustomLens &lens, QVariantMap &record);
// Fills the nine values of lens from one record; changed stays as it was.
// Numbers are texts; JSON numbers are accepted too. Each value is taken as
// the file keeps it (rounded to the decimals written), so that it comes back
// unchanged after a save. A throw-ratio pair that is not positive once
// rounded or whose min is above its max, and a distance pair that is negative
// or whose min is above its max, keep the values lens had; any other value
// the file cannot keep (beyond the float range, not a number) reads as 0.
void readCustomLens(CustomLens &lens, const QJsonObject &record);
// The same for callers holding a pointer; null is ignored.
void readCustomLens(CustomLens *lens, const QJsonObject &record);

class CustomLensModel : public QObject
{
public:
    // Loads the user's custom lenses from the application-data folder, or from
    // folder when given (a test's temporary folder).
    explicit CustomLensModel(const QString &folder = QString());
    ~CustomLensModel() override;

    // Adds a copy of lens with its values as the file keeps them (rounded to
    // the decimals written). A lens with a value the file cannot keep (see
    // readCustomLens) is refused: false, and nothing is added.
    bool addCustomLens(const CustomLens &lens);
    // Replaces the values of the first lens named name (rename included) and
    // marks it changed, under the same rule; false when nothing changed (an
    // unknown name or a refused lens).
    bool updateCustomLens(const QString &name, const CustomLens &lens);
    // index must be valid
    void removeLens(int index);
    void clearLenses();
    bool containsLens(const QString &name) const;
    int getLensIndex(const QString &name) const;
    // The first lens named name, owned by the model; null when none.
    CustomLens *getLens(const QString &name) const;
    void clearChangedFlags();
    bool isLensChanged(const QString &name) const;

    // Writes "customLens.json"; false when the file could not be written
    // (the folder is missing and cannot be made, or the save did not commit).
    bool saveToAppData();
    // Reads "customLens.json"; false when there is no file or it is not
    // valid JSON (the lenses then stay as they were).
    bool loadFromAppData();
    void writeLensList(QVariantMap &map) const;

    QList<CustomLens *> mLenses;
    QString mFilePath;

private:
    QString folder() const;
    QString mFolder; // empty: the application-data folder
};

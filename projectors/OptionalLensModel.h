#pragma once
// Optional-lens table of one brand: sixteen per-lens lists, all indexed alike
// (index i of every list describes the i-th lens of the file).
#include "LensShiftRange.h"
#include "UstFit.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class QJsonObject;

// (series, brightness ratio in percent) rows of one lens
using BriRatioList = QList<QPair<QString, double>>;
// (min, max)
using DoubleRange = QPair<double, double>;
// (present, length in metres)
using LensExt = QPair<bool, double>;

class OptionalLensModel : public QObject
{
    Q_OBJECT
public:
    // An empty table (no lenses).
    explicit OptionalLensModel(QObject *parent = nullptr);
    // Reads the lens array under rootKey of the file at filePath.
    OptionalLensModel(const QString &filePath, const QString &rootKey, QObject *parent = nullptr);

    // Index of the first lens with this part name (case-sensitive); -1 when absent.
    int getLensIndex(const QString &partName) const;
    int lensCount() const { return mPartNames.size(); }

    QStringList mLensTypes;
    QStringList mPictures;    // ":/" + "Picture"
    QStringList mPartNumbers;
    QStringList mPartNames;   // the lookup key
    QList<DoubleRange> mThrowRatios;
    QList<DoubleRange> mDistances;  // metres
    QList<DoubleRange> mImageSizes; // as stored
    QList<LensExt> mLensExts;
    QList<BriRatioList> mBriRatios;
    QList<DoubleRange> mPupils;     // (wide, tele), metres
    QList<UstFit> mLensUstFits;     // "UST Data" placed directly in the lens
    QList<QList<UstFit>> mUstTables; // "UST Info2"
    QList<bool> mHasLensShift;
    QList<LensShiftRange> mLensShifts;
    QList<bool> mUstFlags;
    QList<float> mOffsets;

private:
    void readOptionalLens(const QString &filePath, const QString &rootKey);
    void appendLens(const QJsonObject &lens);
};

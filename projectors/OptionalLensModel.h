#pragma once
// Optional-lens table of one brand: per-lens lists, all indexed alike.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

// (series, brightness ratio in percent) rows of one lens
using BriRatioList = QList<QPair<QString, double>>;

class OptionalLensModel : public QObject
{
    Q_OBJECT
public:
    explicit OptionalLensModel(QObject *parent = nullptr);

    // Index of the first lens with this part name (case-sensitive); -1 when absent.
    int getLensIndex(const QString &partName) const;

    QStringList mPartNames;
    QList<BriRatioList> mBriRatios;
};

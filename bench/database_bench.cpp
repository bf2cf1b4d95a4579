// Start-up readers of the projector databases on large files: a types file of
// 10,000 to 60,000 model names (120 types, every name under two of them) and a
// models file with as many records. Prints the median of five reads of each
// in milliseconds. See README.md.

#include "projectors/ProjectorDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const int kTypes = 120;
const int kBrand = 1;

QString modelName(int i)
{
    return QStringLiteral("QZ-%1").arg(i, 6, 10, QLatin1Char('0'));
}

bool writeFile(const QString &path, const QJsonObject &root)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) > 0;
}

QJsonObject verInfo()
{
    return QJsonObject{{"version", "1.0.0"}, {"brand", "QZ"}, {"description", "benchmark"}};
}

// names distinct names in kTypes types; type t lists a window of the names
// that overlaps the next type's by half, so every name is under two types.
QJsonObject typesFile(int names)
{
    const int perType = 2 * names / kTypes;
    QJsonArray types;
    for (int t = 0; t < kTypes; ++t) {
        QJsonArray models;
        for (int k = 0; k < perType; ++k)
            models.append(modelName((t * perType / 2 + k) % names));
        types.append(QJsonObject{{"Type", QStringLiteral("T%1").arg(t)}, {"Models", models}});
    }
    return QJsonObject{{"verInfo", verInfo()}, {"projectorTypes", types}};
}

QJsonObject modelsFile(int records)
{
    QJsonArray models;
    for (int i = 0; i < records; ++i) {
        models.append(QJsonObject{{"ModelName", modelName(i)},
                                  {"Resolution", QJsonObject{{"width", 1920}, {"height", 1200}}},
                                  {"Brightness", QJsonObject{{"value", 5000}}},
                                  {"Distance", QJsonObject{{"min", 1.2}, {"max", 9.5}, {"unit", "m"}}},
                                  {"Throw Ratio", QJsonObject{{"min", 1.3}, {"max", 2.1}}}});
    }
    return QJsonObject{{"verInfo", verInfo()}, {"projectorModels", models}};
}

double medianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        out << "no temporary folder\n";
        return 1;
    }
    setPrjDatabaseFolder(dir.path());
    const QString typesPath = prjDatabaseAppDataPath(prjDatabaseFileName(PrjTypesFile, kBrand));
    const QString modelsPath = prjDatabaseAppDataPath(prjDatabaseFileName(PrjModelsFile, kBrand));

    out << "names    types file ms    models file ms\n";
    for (int names : {10000, 20000, 40000, 60000}) {
        if (!writeFile(typesPath, typesFile(names)) || !writeFile(modelsPath, modelsFile(names))) {
            out << "cannot write the files\n";
            return 1;
        }
        const QtMessageHandler previous = qInstallMessageHandler(quiet);
        const double types = medianMs([] { readProjectorTypes(kBrand); });
        const double models = medianMs([] { readProjectorModels(kBrand); });
        qInstallMessageHandler(previous);
        if (getModelsOfType(kBrand, 0).size() != names || prjModelNames[kBrand].size() != names) {
            out << "wrong result for " << names << " names\n";
            return 1;
        }
        out << QString::asprintf("%5d    %13.1f    %14.1f\n", names, types, models);
        clearProjectorTables();
    }
    return 0;
}

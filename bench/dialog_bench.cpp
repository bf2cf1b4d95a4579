// The projector selection dialog's refresh on the shipped databases: every
// model of both brands (optional lens only off), rules 0 to 2, on a flat
// screen and a full dome, with the screens' default layout-assist values and
// with demanding ones (images of at most 60 inches at 2000 nit, which makes
// the layout search try many counts). Prints the median of seven refreshes of each in
// milliseconds. See README.md.

#include "dialogs/SelectProjectorDialog.h"
#include "projectors/OptionalLensModel.h"
#include "projectors/ProjectorDatabase.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

double medianRefresh(SelectProjectorDialog &dialog, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        dialog.refreshTables();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            QTextStream(stderr) << message << '\n';
    });
    QTemporaryDir dir;
    setPrjDatabaseFolder(dir.path());
    if (!syncProjectorDatabase())
        return 1;
    for (int brand : {BrandKLV, BrandQZ}) {
        readProjectorTypes(brand);
        readProjectorModels(brand);
        createOptionalLensModel(brand);
    }
    QTextStream out(stdout);
    out << "screen      values     brand  rule  models  ms per refresh (median of 7)\n";
    double worst = 0.0;
    for (int shape = 0; shape < 4; ++shape) {
        std::unique_ptr<ScreenShapeModel> screen;
        if (shape % 2 == 0)
            screen.reset(new FlatScreenModel(nullptr));
        else
            screen.reset(new FulldomeModel(nullptr));
        const bool demanding = shape >= 2;
        if (demanding) {
            screen->mQtyImageSizeLimit = 60.0f;
            screen->mQtyLumLimit = 2000.0f;
            screen->mDistLumLimit = 2000.0f;
        }
        for (int brand : {BrandKLV, BrandQZ}) {
            for (int rule : {0, 1, 2}) {
                SelectProjectorDialog::sPrjBrand = brand;
                screen->mLayoutRule = rule;
                SelectProjectorDialog dialog(screen.get());
                dialog.mLayoutAssistRule = rule;
                dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_OptionalLens"))->setChecked(false);
                const double ms = medianRefresh(dialog, 7);
                worst = std::max(worst, ms);
                out << QStringLiteral("%1  %2  %3  %4  %5  %6\n")
                           .arg(shape % 2 == 0 ? QStringLiteral("flat     ") : QStringLiteral("full dome"))
                           .arg(demanding ? QStringLiteral("demanding") : QStringLiteral("default  "))
                           .arg(brand, 5)
                           .arg(rule, 4)
                           .arg(getModelsOfType(brand, 0).size(), 6)
                           .arg(ms, 8, 'f', 2);
            }
        }
    }
    out << QStringLiteral("slowest refresh: %1 ms\n").arg(worst, 0, 'f', 2);
    deleteOptionalLensModels();
    clearProjectorTables();
    return 0;
}

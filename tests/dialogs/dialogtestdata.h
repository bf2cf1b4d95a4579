#pragma once
// Databases for the dialog tests: the small fixture of the data folder or
// the program's shipped databases, and pictures of open dialogs.
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "projectors/ProjectorDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

namespace dialogtest {

// The fixture is first-brand only: its models and lenses are those of brand 1.
inline void loadFixtureDatabases()
{
    clearProjectorTables();
    setPrjDatabaseFolder(QStringLiteral(DIALOGS_TEST_DATA));
    readProjectorTypes(BrandQZ);
    readProjectorModels(BrandQZ);
    deleteOptionalLensModels();
    createOptionalLensModel(BrandQZ);
    optionalLensModels[BrandKLV] = nullptr;
}

// The built-in databases of both brands, copied into folder by the start-up sync.
inline bool loadShippedDatabases(const QString &folder)
{
    clearProjectorTables();
    setPrjDatabaseFolder(folder);
    if (!syncProjectorDatabase())
        return false;
    for (int brand : {BrandKLV, BrandQZ}) {
        readProjectorTypes(brand);
        readProjectorModels(brand);
    }
    deleteOptionalLensModels();
    createOptionalLensModel(BrandKLV);
    createOptionalLensModel(BrandQZ);
    return true;
}

inline void unloadDatabases()
{
    clearProjectorTables();
    deleteOptionalLensModels();
    setPrjDatabaseFolder(QString());
}

// Saves a picture of the widget as test-frames/<name>-<language>.png beside the test program.
inline void saveShot(QWidget *widget, const QString &name, const QString &language)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/test-frames");
    QDir().mkpath(dir);
    widget->grab().save(dir + QStringLiteral("/dialog-%1-%2.png").arg(name, language));
}

} // namespace dialogtest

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
#include <QtTest>

#include "testsupport.h"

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

// Shows the widget at its own size and saves its picture as
// test-frames/dialog-<name>-<language>.png beside the test program.
inline bool saveShot(QWidget *widget, const QString &name, const QString &language)
{
    widget->show();
    return QTest::qWaitForWindowExposed(widget)
           && testsupport::saveTestFrame(widget->grab().toImage(),
                                         QStringLiteral("dialog-%1-%2.png").arg(name, language));
}

} // namespace dialogtest

/*
 * Builds paths beside the executable and finds the per-user folders through QStandardPaths, with
 * the home folder standing in for a missing pictures or documents folder.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString appFilePath(const QString &relative)
{
    // applicationDirPath() needs an application object, so without one the current folder is the
    // base.
    const QString base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                      : QDir::currentPath();
    return QDir(base).filePath(relative);
}

QString appDataLocation()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An empty path means no location was found; it is returned as it is and nothing is created.
    if (!path.isEmpty())
        QDir().mkpath(path);
    return path;
}

namespace {
// A standard folder the user has; one that is named but missing counts as none.
QString existingLocation(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    return !path.isEmpty() && QDir(path).exists() ? path : QDir::homePath();
}
} // namespace

QString picturesLocation()
{
    return existingLocation(QStandardPaths::PicturesLocation);
}

QString documentsLocation()
{
    return existingLocation(QStandardPaths::DocumentsLocation);
}

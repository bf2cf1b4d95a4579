/*
 * Finds the per-user settings folder, moves settings between "Config.ini" and the global
 * variables, guards against a second instance and places the first window. Paths are worked out
 * anew on each call from the application name, which therefore has to be set before any of this
 * runs. Loading replaces unusable numbers with defaults, while saving writes one key at once and
 * reports failure.
 */
#include "StartUp.h"

#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/Logging.h"

#include <QDebug>
#include <QDir>
#include <QLockFile>
#include <QSettings>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <unistd.h>
#else
#include <QRegExp>
#endif

QString configDirectory()
{
    // Qt lists the user's writable location first, ahead of the system-wide ones.
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    return locations.isEmpty() ? QString() : locations.first();
}

QString configFilePath()
{
    // With no folder this yields "/Config.ini", so loadConfig and saveConfigValue check the folder
    // first.
    return configDirectory() + QStringLiteral("/Config.ini");
}

QString languageForLocale(const QString &localeName)
{
    if (localeName == QLatin1String("zh_TW") || localeName == QLatin1String("zh_CN"))
        return QStringLiteral("zh_CN");
    if (localeName == QLatin1String("ja_JP"))
        return QStringLiteral("ja_JP");
    return QStringLiteral("en_US");
}

void loadConfig(const QString &localeName)
{
    const QString dir = configDirectory();
    qCDebug(lcApp) << "CONF_DIR = " << dir;
    // Returning here leaves the globals at the values they already had, language included.
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return;
    QSettings settings(configFilePath(), QSettings::IniFormat);
    language = settings.value(QStringLiteral("Language"), languageForLocale(localeName)).toString();
    bool ok = false;
    const int unit = settings.value(QStringLiteral("LengthUnit"), 0).toInt(&ok);
    // Text that is no number clears ok, and a number outside the units, such as -1, fails the
    // range test; both end as metres.
    lengthUnit = ok && unit >= UnitMetre && unit <= UnitFoot ? unit : UnitMetre;
    decimalPointComma = settings.value(QStringLiteral("DecimalPoint"), false).toBool();
    const int brand = settings.value(QStringLiteral("DefPrjBrand"), int(BrandQZ)).toInt(&ok);
    globalSettings.defaultPrjBrand = ok && (brand == BrandKLV || brand == BrandQZ) ? brand : int(BrandQZ);
}

bool saveConfigValue(const QString &key, const QVariant &value)
{
    const QString dir = configDirectory();
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        qCWarning(lcApp) << "saveConfigValue: cannot create" << dir << "for" << key;
        return false;
    }
    QSettings settings(configFilePath(), QSettings::IniFormat);
    settings.setValue(key, value);
    // QSettings normally delays writing; syncing now lets status() show a failed write before the
    // result is returned.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qCWarning(lcApp) << "saveConfigValue: cannot write" << key << "to" << configFilePath();
        return false;
    }
    return true;
}

QString instanceLockPath()
{
#ifdef Q_OS_UNIX
    const QString user = QString::number(getuid());
#else
    QString user = qEnvironmentVariable("USERNAME");
    // Keeps the name usable as part of a file name: "a\b c" becomes "abc".
    user.remove(QRegExp(QStringLiteral("[^A-Za-z0-9_.-]")));
#endif
    return QDir::tempPath() + QStringLiteral("/Trelvo-") + user + QStringLiteral(".lock");
}

int acquireInstanceLock(QLockFile &lock)
{
    // Waits up to 100 ms for the lock, which is held as long as the caller's lock object lives.
    if (lock.tryLock(100))
        return 0;
    showProductMessage(QStringLiteral("Another instance of \"Trelvo\" is running!"));
    return 1;
}

QSize initialWindowSize(int availableHeight)
{
    // A height of 1000 still gets the small size, 1001 the large one.
    return availableHeight <= 1000 ? QSize(1200, 650) : QSize(1400, 860);
}

void placeMainWindow(QWidget *window)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1200, 650);
    window->resize(initialWindowSize(available.height()));
    // Centres the size the window really took after resize, which its minimum size may have
    // enlarged. In an area of 1920 x 1040 at the origin, 1400 x 860 lands at (260, 90).
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), available));
}

#pragma once
// Start-up steps of the program that need no window: the per-user settings
// file "Config.ini", the one-instance lock and the first window size.

#include <QSize>
#include <QString>
#include <QVariant>

class QLockFile;

// The folder of "Config.ini" and the program's other per-user files.
QString configDirectory();
QString configFilePath();

// The interface language a system locale name starts with.
QString languageForLocale(const QString &localeName);
// Reads "Config.ini" into the settings; a missing file is not created.
void loadConfig(const QString &localeName);
// Writes one key to "Config.ini"; false (and a log line) when it could not be stored.
bool saveConfigValue(const QString &key, const QVariant &value);

// One lock per user: a second start by the same user is refused, other users are not.
QString instanceLockPath();
// Takes the lock; when another instance holds it, says so and returns 1, else 0.
int acquireInstanceLock(QLockFile &lock);

// The main window's first size for the available screen height.
QSize initialWindowSize(int availableHeight);

class QWidget;
// Sizes the window for the default screen's available area and centres it there.
void placeMainWindow(QWidget *window);

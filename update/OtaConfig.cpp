/*
 * Builds the configuration the program runs with: the service address comes from the settings, the
 * two callbacks start a detached process and create the real dialog, and the other fields keep
 * their declared defaults.
 */
#include "OtaConfig.h"

#include "ProgressDialogView.h"

#include <QProcess>
#include <QSettings>

const char kDefaultUpdateBaseUrl[] = "https://update.trelvo.example/OTA_STAGING/LOB2/download";

OtaConfig OtaConfig::fromSettings()
{
    OtaConfig config;
    QSettings settings;
    // The default steps in only when the key is absent, not when its stored value is empty.
    config.baseUrl = settings.value(QStringLiteral("updateBaseUrl"), QString::fromLatin1(kDefaultUpdateBaseUrl))
                         .toString();
    // the path is the program itself, never a command line to split
    config.startProcess = [](const QString &path) { return QProcess::startDetached(path, QStringList()); };
    config.createProgressView = []() -> std::unique_ptr<UpdateProgressView> {
        return std::make_unique<ProgressDialogView>();
    };
    return config;
}

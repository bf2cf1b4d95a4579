#pragma once
// Where the update check connects to and what it trusts, where it puts the
// files, and the seams that keep windows and processes out of tests.
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <functional>
#include <memory>

class UpdateProgressView;

struct OtaConfig
{
    // Update service folder holding both update lists; https only.
    QString baseUrl;
    // Certificate authorities the service's certificate must chain to;
    // empty: the system's.
    QList<QSslCertificate> caCertificates;
    // A transfer that receives nothing for this long fails.
    int transferTimeoutMs = 30000;
    // Installers go here; empty: the platform's first download folder.
    QString downloadFolder;
    // Database files go here; empty: the folder the start-up sync reads.
    QString dataFolder;
    // Starts a downloaded installer; empty: a detached process.
    std::function<bool(const QString &path)> startProcess;
    // Creates the progress window on the first check.
    std::function<std::unique_ptr<UpdateProgressView>()> createProgressView;

    // The service address from the settings ("updateBaseUrl"), else the default.
    static OtaConfig fromSettings();
};

// "https://update.trelvo.example/OTA_STAGING/LOB2/download"
extern const char kDefaultUpdateBaseUrl[];

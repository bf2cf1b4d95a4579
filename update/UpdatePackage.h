#pragma once
// One entry of an update list: an installer of the program or a projector
// database file, with its version, address, size and SHA-256 hash.
#include <QByteArray>
#include <QString>
#include <QUrl>

class UpdatePackage
{
public:
    UpdatePackage() = default;

    // Fills the four numbers from a dotted text (missing or non-numeric parts
    // count 0, parts after the fourth are ignored) and keeps the text.
    void setVersion(const QString &text);
    bool isNewerThan(int major, int minor, int patch, int build) const;
    QString versionString() const;

    QString name;
    int major = 0;
    int minor = 0;
    int build = 0;
    int patch = 0;
    QUrl url;
    QString versionText;
    qint64 size = 0;      // bytes; 0 when the list gave none
    QByteArray sha256;    // lower-case hex as listed; checked before any download
};

// Package order: a before b when a's version is smaller.
bool lessUpdatePackage(const UpdatePackage &a, const UpdatePackage &b);

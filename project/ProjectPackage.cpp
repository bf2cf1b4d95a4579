// The portable export's import: the models a ".trv" file embeds become
// files in a folder the user picks, and a plain project file beside them
// points to them.

#include "TLXProject.h"

#include "ProjectValues.h"

#include "core/MessageHelpers.h"
#include "core/SceneObject.h"
#include "mainpage/DialogSeams.h"
#include "core/Logging.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

namespace {
using pv::kChildren;
using pv::kShape;
using pv::kImportData;

// Room left in a file name of at most 255 bytes for " (NNN)" and ".json".
constexpr int kMaxStemBytes = 200;

// Windows reserves these names in any letter case and also with an extension, so "con" and
// "COM1.bak" match while "console" does not.
bool isDeviceName(const QString &stem)
{
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(stem).hasMatch();
}

// Counts UTF-8 bytes rather than characters, since the limit on a file name is in bytes: 150 times
// "é" is 300 bytes and is cut to 100 characters for a limit of 200. A surrogate pair is removed as
// a whole, so no half character is left at the end.
QString cutToBytes(QString text, int maxBytes)
{
    while (!text.isEmpty() && text.toUtf8().size() > maxBytes)
        text.chop(text.at(text.size() - 1).isLowSurrogate() && text.size() > 1 ? 2 : 1);
    return text;
}

// The stem itself, then "stem (2)", "stem (3)" ...
QString numberedStem(const QString &stem, int n)
{
    return n == 1 ? stem : QStringLiteral("%1 (%2)").arg(stem).arg(n);
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // A short write counts as a failure too. The error text is fetched before the write is
    // cancelled.
    if (file.write(bytes) != bytes.size()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
} // namespace

// One plain file name from any text: no separators, no characters that a
// file system refuses, no "." or "..", no trailing dot or space, no device
// name, not too long; "Model" when nothing is left.
QString plainFileStem(const QString &name)
{
    QString stem;
    stem.reserve(name.size());
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == 0x7f || QStringLiteral("/\\:*?<>|\"").contains(c))
            stem.append(QLatin1Char('_'));
        else
            stem.append(c);
    }
    // Cutting comes before trimming because the cut can expose a dot or space at the new end. The
    // test for an empty stem follows, as a name such as "..." is trimmed away completely.
    stem = cutToBytes(stem, kMaxStemBytes);
    while (!stem.isEmpty() && (stem.endsWith(QLatin1Char('.')) || stem.endsWith(QLatin1Char(' '))))
        stem.chop(1);
    if (stem.isEmpty())
        stem = QStringLiteral("Model");
    // Done last, on the final text. The extra byte fits in the room that kMaxStemBytes leaves.
    if (isDeviceName(stem))
        stem.prepend(QLatin1Char('_'));
    return stem;
}

// Reads and parses the export, asks for the target folder and leaves the writing to unpackProject.
// A failure or a cancelled dialog gives an empty path.
QString TLXProject::importProject(const QString &fileName)
{
    QByteArray bytes;
    QFile file(fileName);
    // A file that cannot be opened leaves bytes empty; the parser then refuses it, and the user
    // gets the same message as for broken JSON.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Text ends at the first zero byte; whatever follows would make the parser reject the
    // document.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull()) {
        showProductMessage(tr("Json is null, err = %1").arg(error.errorString()));
        return QString();
    }
    FileDialogRequest request;
    request.mode = FileDialogMode::Directory;
    request.caption = QCoreApplication::translate("QObject", "Select Directory");
    request.directory = QFileInfo(fileName).absolutePath();
    const QString folder = askFileName(nullptr, request);
    if (folder.isEmpty())
        return QString();
    // baseName stops at the first dot, so "show.v2.trv" becomes the project "show.json".
    return unpackProject(document, folder, QFileInfo(fileName).baseName());
}

// Settles the project's name and checks the document before anything is written. The models come
// next and the project file last, because it has to hold the paths the models were given.
QString TLXProject::unpackProject(const QJsonDocument &document, const QString &folder, const QString &baseName)
{
    // A file written through a link would change one outside the folder:
    // the project takes the next name that is not a link.
    const QString projectStem = plainFileStem(baseName);
    QString projectPath;
    for (int n = 1;; ++n) {
        projectPath = folder + QLatin1Char('/') + numberedStem(projectStem, n) + QStringLiteral(".json");
        if (!QFileInfo(projectPath).isSymLink())
            break;
    }
    // Unlike a link, an ordinary existing file is not passed over for the next number: the user is
    // asked, and a No ends the import.
    if (QFileInfo::exists(projectPath)) {
        const int answer =
            showQuestionBox(tr("Confirm"),
                            tr("The project file %1 already exist\nDo you want to overwrite it?").arg(projectPath),
                            MsgYes | MsgNo, MsgYes);
        if (answer != MsgYes)
            return QString();
    }
    QJsonObject project = document.object();
    QString refusal;
    if (!checkProjectDocument(project, &refusal)) {
        showProductMessage(refusal);
        return QString();
    }
    QJsonObject scene = project.value(QStringLiteral("Scene")).toObject();
    QJsonArray top = scene.value(kChildren).toArray();

    QStringList written;
    QSet<QString> usedNames;
    // Used for failures once writing has begun: it reports the path, removes the model files
    // listed in written and returns the empty path for the caller to pass on.
    auto fail = [&written](const QString &path, const QString &reason) {
        showProductMessage(tr("The file %1 could not be written:\n%2").arg(QDir::toNativeSeparators(path), reason));
        for (const QString &done : qAsConst(written))
            QFile::remove(done);
        return QString();
    };

    for (int i = 0; i < top.size(); ++i) {
        QJsonObject group = top.at(i).toObject();
        // The -1 keeps an unknown type text from being taken for the type with id 0.
        if (objectTypeIds.value(group.value(QStringLiteral("ObjType")).toString(), -1) != ObjScreenGroup)
            continue;
        QJsonArray screens = pv::array(group, kChildren);
        bool changed = false;
        for (int j = 0; j < screens.size(); ++j) {
            QJsonObject entry = screens.at(j).toObject();
            if (objectTypeIds.value(entry.value(QStringLiteral("ObjType")).toString(), -1) != ObjCustom3D
                || !pv::isPresent(entry, kShape))
                continue;
            QJsonObject shape = pv::group(entry, kShape);
            if (!pv::isPresent(shape, kImportData))
                continue;
            const QByteArray model = QByteArray::fromBase64(shape.value(kImportData).toString().toLatin1());

            // One file per screen, directly in the folder; nothing of the
            // user's is replaced without a Yes, and never through a link.
            const QString stem = plainFileStem(pv::readString(entry, QStringLiteral("ObjName")));
            QString path;
            for (int n = 1;; ++n) {
                const QString name = numberedStem(stem, n);
                path = folder + QLatin1Char('/') + name + QStringLiteral(".obj");
                // Compared in lower case because some file systems ignore case: with screens
                // "Dome" and "dome" the second becomes "dome (2)". Tested before the disk, or the
                // user would be asked about a file this import has just written.
                if (usedNames.contains(name.toLower()))
                    continue;
                const QFileInfo info(path);
                // Links and folders of that name are skipped without a question.
                if (info.isSymLink() || (info.exists() && !info.isFile()))
                    continue;
                if (info.exists()) {
                    const int answer = showQuestionBox(
                        tr("Confirm"),
                        tr("The model file %1 already exists.\nDo you want to replace it?").arg(path), MsgYes | MsgNo,
                        MsgNo);
                    // A No moves on to the next number and the import continues.
                    if (answer != MsgYes)
                        continue;
                }
                usedNames.insert(name.toLower());
                break;
            }
            QString error;
            if (!writeWholeFile(path, model, &error)) {
                qCDebug(lcView3d) << "Failed to open file:" << path;
                return fail(path, error);
            }
            written.append(path);
            // The path takes the place of the embedded data, so the written project refers to the
            // file instead of carrying the model.
            shape.insert(QStringLiteral("Import"), path);
            shape.remove(kImportData);
            // The JSON values are copies, so each changed one must be put back into its holder:
            // shape, entry, screens, group, top, scene and project in turn. A missed step would
            // lose the new paths.
            entry.insert(kShape, shape);
            screens.replace(j, entry);
            changed = true;
        }
        if (changed) {
            group.insert(kChildren, screens);
            top.replace(i, group);
        }
    }
    scene.insert(kChildren, top);
    project.insert(QStringLiteral("Scene"), scene);

    QString error;
    if (!writeWholeFile(projectPath, QJsonDocument(project).toJson(QJsonDocument::Indented), &error))
        return fail(projectPath, error);
    return projectPath;
}

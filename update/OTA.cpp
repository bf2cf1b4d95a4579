/*
 * Asks a server for a newer installer and newer projector data files, downloads what the user
 * accepts and puts it in place once size and SHA-256 match the list. sendRequest tags each reply
 * with what is expected, onReadyRead collects its bytes, and onReplyFinished passes the result to
 * the step for that tag, which may send the next request. The steps share mState, mDownloadReply,
 * mSaveFile, mHash and mReceived, so beginDownload must come before the sendRequest for a file.
 * The data check follows when the package step ends without a download or a failure.
 */
#include "OTA.h"

#include "UpdateProgressView.h"

#include "core/AppVersion.h"
#include "core/MessageHelpers.h"
#include "projectors/ProjectorDatabase.h"
#include "core/Logging.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QSaveFile>
#include <QSet>
#include <QSslConfiguration>
#include <QStandardPaths>

#include <algorithm>
#include <climits>

namespace {

const char kPackageListName[] = "Trelvo_QZ_PackageUpdate.json";
const char kDataListName[] = "TLX-Pro_QZ_DataUpdate.json";
// a verified data file waits under this suffix until all are in; the old
// copy is kept aside under the other until every new one is in place
const char kStagedSuffix[] = ".new";
const char kAsideSuffix[] = ".old";

void logLine(const QString &text)
{
    qCDebug(lcUpdate).noquote() << text;
}

QString jsonText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

// Anything but a whole number in int range becomes 0: 3.0 gives 3, while 3.5, 1e12 and the string
// "3" give 0. The range test must come before the cast, because converting a double that does not
// fit into int is undefined.
int jsonWhole(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    if (!(d >= double(INT_MIN) && d <= double(INT_MAX)))
        return 0;
    const int i = int(d);
    return double(i) == d ? i : 0;
}

// A byte count: a whole JSON number above 0 that a double holds exactly.
qint64 jsonSize(const QJsonValue &value)
{
    // The 0 returned for a missing or unusable size is what checkListEntries later reports as "has
    // no size". A value of 0.5 fails the range test, and 10.5 fails the comparison after the cast.
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    if (!(d >= 1.0 && d <= 9007199254740992.0))
        return 0;
    const qint64 i = qint64(d);
    return double(i) == d ? i : 0;
}

// Lower case matters twice: isSha256Hex accepts no capitals, and verifyDownload compares with
// toHex, which writes small letters. A hash given in capitals therefore still matches.
QByteArray jsonHash(const QJsonValue &value)
{
    return jsonText(value).toLatin1().toLower();
}

bool isSha256Hex(const QByteArray &hash)
{
    if (hash.size() != 64)
        return false;
    for (const char c : hash) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// The code points of a text; half of a surrogate pair standing alone is
// one of them.
QVector<uint> codePoints(const QString &text)
{
    QVector<uint> points;
    points.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A full pair takes two QChars but gives one point, so the extra step skips the second
        // half. A text of "a" and one character beyond the first plane has size 3 and yields 2
        // points. The length test keeps at(i + 1) in range when the text ends in a high half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            points.append(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            points.append(c.unicode());
        }
    }
    return points;
}

// Characters that do not show as themselves: control and format characters
// (a right-to-left override shows "a\u202Etxt.exe" as "aexe.txt") and lone
// surrogates.
bool isHiddenCharacter(uint c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format
           || category == QChar::Other_Surrogate;
}

// Names from the update lists become file names inside our folders: no
// folder part, no way up, nothing hidden or unprintable.
bool isPlainFileName(const QString &name)
{
    // The leading dot rules out "." and dot files. Two dots in a row are refused at any place, so
    // "a..b" fails as well as "../b".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1String("..")))
        return false;
    for (const uint c : codePoints(name)) {
        // Both slashes are refused on each platform, because Windows accepts either as a folder
        // separator. A colon there can name a drive or a second data stream of a file.
        if (c == '/' || c == '\\' || c == ':' || isHiddenCharacter(c))
            return false;
    }
    return true;
}

// Text from the update service as a message shows it: every hidden
// character as \uXXXX (\U00XXXXXX beyond the first plane); with quoted,
// between double quotes, a quote or backslash of its own escaped too.
QString shownText(const QString &text, bool quoted = false)
{
    QString shown;
    if (quoted)
        shown += QLatin1Char('"');
    for (const uint c : codePoints(text)) {
        if (isHiddenCharacter(c)) {
            const QString hex = QString::number(c, 16).toUpper();
            shown += c > 0xffff ? QStringLiteral("\\U") + hex.rightJustified(8, QLatin1Char('0'))
                                : QStringLiteral("\\u") + hex.rightJustified(4, QLatin1Char('0'));
        } else if (quoted && (c == '"' || c == '\\')) {
            shown += QLatin1Char('\\') + QChar(c);
        } else {
            shown += QString::fromUcs4(&c, 1);
        }
    }
    if (quoted)
        shown += QLatin1Char('"');
    return shown;
}

QString quotedName(const QString &name)
{
    return shownText(name, true);
}

QString shownUrl(const QUrl &url)
{
    return shownText(url.toString());
}

// Reply bytes up to the first zero byte, as UTF-8.
QString replyText(const QByteArray &data)
{
    const int zero = data.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? data : data.left(zero));
}

QJsonDocument parseJson(const QString &json, bool &ok)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    // ok says that the text is JSON, not that it has the expected shape. A bare [] passes, and the
    // callers then find no array under their key and carry on with an empty list.
    ok = !doc.isNull();
    if (!ok)
        logLine(QStringLiteral("Json is null, err = ") + error.errorString());
    return doc;
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

OTA::OTA(QObject *parent, OtaConfig config)
    : QObject(parent)
    , mConfig(std::move(config))
    , mParent(parent)
{
    // Errors are shown by the object's own slot, so each emit of checkUpdateError closes the
    // progress view and then shows the message.
    connect(this, &OTA::checkUpdateError, this, &OTA::slotCheckUpdateError);
}

OTA::~OTA()
{
    // The reply goes first, while its manager still exists; dropReply also disconnects it, so the
    // abort calls no handler of an object that is being destroyed.
    dropReply();
    if (mSaveFile)
        mSaveFile->cancelWriting();
    discardStaged();
    // The manager's parent is mParent and not this object, so it would otherwise outlive the OTA.
    delete mNetManager;
}

bool OTA::isRunning() const
{
    // CheckUpdate_Done counts as running, because onReplyFinished sets it just before it starts
    // the data check. Idle, Cancelled and Failed are the states from which a new check may start.
    return mState != CheckUpdate_Idle && mState != CheckUpdate_Cancelled && mState != CheckUpdate_Failed;
}

void OTA::startCheckUpdate()
{
    // A second start during a run only brings the progress view up again; a new request would
    // replace mDownloadReply and the shared download state.
    if (isRunning()) {
        if (mOtaProgress)
            mOtaProgress->showView();
        return;
    }
    const QUrl url(QStringLiteral("%1/%2").arg(mConfig.baseUrl, QLatin1String(kPackageListName)));
    logLine(QStringLiteral("otaFileUpdateUrl = ") + url.toString());
    if (!mNetManager) {
        mNetManager = new QNetworkAccessManager(mParent);
        // Connected once, when the manager is created. Connecting at each check would add each
        // problem to mSslProblems several times.
        connect(mNetManager, &QNetworkAccessManager::sslErrors, this, &OTA::slotSslErrors);
    }

    ensureProgressView();
    setProgressText(tr("Updating in progress..."));
    resetBar(QStringLiteral("%p%"));
    if (mOtaProgress)
        mOtaProgress->showView();

    const QUrl base(mConfig.baseUrl);
    // Tested after the view is shown, so the refusal takes the normal way through fail, which
    // closes the view again. checkListEntries later holds each entry to this address's host and
    // port.
    if (!base.isValid() || base.scheme() != QLatin1String("https") || base.host().isEmpty()) {
        fail(tr("The update address \"%1\" is not a secure (https) address and was refused.").arg(mConfig.baseUrl));
        return;
    }
    mState = CheckUpdate_WaitingList;
    sendRequest(url, Expect::PackageList);
}

// Relies on startCheckUpdate having run: the network manager is created there and the base address
// is checked there, and neither is repeated here.
void OTA::startCheckDataUpdate()
{
    logLine(QStringLiteral("startCheckDataUpdate:"));
    const QUrl url(QStringLiteral("%1/%2").arg(mConfig.baseUrl, QLatin1String(kDataListName)));
    logLine(QStringLiteral("otaDataUpdateUrl = ") + url.toString());
    mState = CheckDataUpdate_WaitingList;
    sendRequest(url, Expect::DataList);
    setProgressText(tr("Updating in progress..."));
    resetBar(QString());
}

QNetworkReply *OTA::sendRequest(const QUrl &url, Expect expect)
{
    QNetworkRequest request(url);
    // With redirects left to the caller, a 3xx answer ends up in replyFailure, which names the
    // target. Following it would fetch from an address that checkListEntries has not compared with
    // the base server.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // bytes as sent: a compressed reply would be inflated before any size
    // limit saw it
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(mConfig.transferTimeoutMs);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    // Configured certificates replace the default list rather than extend it, so the server must
    // then chain to one of them.
    if (!mConfig.caCertificates.isEmpty())
        ssl.setCaCertificates(mConfig.caCertificates);
    request.setSslConfiguration(ssl);

    // These three describe the reply in flight. Left over from the last one, they would mix two
    // lists, skip the status check or blame old certificate problems for a new failure.
    mReplyBody.clear();
    mStatusChecked = false;
    mSslProblems.clear();
    QNetworkReply *reply = mNetManager->get(request);
    // From here on an earlier reply no longer equals mDownloadReply, and the comparison in each
    // handler turns its late signals into no-ops.
    mDownloadReply = reply;
    // each reply is bound to its own handlers: one that is no longer the
    // reply in flight (cancelled, failed, superseded) changes nothing
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, expect] { onReadyRead(reply, expect); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, expect] { onReplyFinished(reply, expect); });
    // Progress is followed for files alone; the lists are small and leave the bar as resetBar set
    // it.
    if (expect == Expect::Installer || expect == Expect::DataFile) {
        connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
            if (reply == mDownloadReply)
                slotDownloadProgress(received, total);
        });
    }
    return reply;
}

void OTA::onReadyRead(QNetworkReply *reply, Expect expect)
{
    if (reply != mDownloadReply)
        return;
    // Checked at the first bytes, before anything is stored. For another status the flag stays
    // false, so later chunks are thrown away as well.
    if (!mStatusChecked) {
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
            // the body of another status is never content; the reply's end
            // reports the status
            reply->readAll();
            return;
        }
        mStatusChecked = true;
    }
    const QByteArray chunk = reply->readAll();
    if (expect == Expect::PackageList || expect == Expect::DataList) {
        mReplyBody += chunk;
        // Tested after each chunk, so a list that never ends is cut off soon after it passes the
        // limit instead of filling memory.
        if (mReplyBody.size() > kMaxListSize)
            fail(tr("The update list %1 is larger than 1 MiB and was refused.").arg(shownUrl(reply->url())));
        return;
    }

    // mDownloadIndex points at the file being fetched until procDownloadDataFile moves it on, so
    // the entry belongs to this reply.
    const UpdatePackage &entry =
        expect == Expect::Installer ? mCurrentPackage : mDownloadList.at(mDownloadIndex);
    // Tested before the chunk is hashed or written. With a listed size of 1000 and 900 bytes
    // received, a chunk of 200 would make 1100, so the download stops and none of the chunk
    // reaches the file. A chunk of 100 fits exactly and passes.
    if (mReceived + chunk.size() > entry.size) {
        fail(tr("%1 is larger than the update list says (%2 bytes); the download was stopped and nothing was changed.")
                 .arg(quotedName(entry.name))
                 .arg(entry.size));
        return;
    }
    mHash.addData(chunk);
    mReceived += chunk.size();
    // A short write counts as a failure too. After fail both mSaveFile and mDownloadReply are
    // empty, so this function must not touch the file again.
    if (mSaveFile->write(chunk) != chunk.size()) {
        logLine(QStringLiteral("file.write fail: ") + mSaveFile->errorString());
        fail(QStringLiteral("Can not write into local location"));
    }
}

void OTA::onReplyFinished(QNetworkReply *reply, Expect expect)
{
    // Scheduled before the comparison, so that a reply that was superseded is freed as well.
    reply->deleteLater();
    if (reply != mDownloadReply)
        return;

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        logLine(QStringLiteral("status code=") + QString::number(status.toInt()));
        if (isRedirect(status.toInt()))
            logLine(QStringLiteral("redirectUrl = ")
                    + reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl().toString());
    }
    logLine(QStringLiteral("reason=") + reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    // Both tests are needed: a transfer can break after a 200 status, and a redirect that is not
    // followed can finish without a network error.
    if (reply->error() != QNetworkReply::NoError || status.toInt() != 200) {
        fail(replyFailure(reply));
        return;
    }
    // bytes that no readyRead has delivered yet
    if (reply->bytesAvailable() > 0) {
        // This last piece goes through the same size checks and can fail. In that case fail has
        // cleared mDownloadReply, and the comparison below stops the processing of a dead
        // download.
        onReadyRead(reply, expect);
        if (reply != mDownloadReply)
            return;
    }
    // Cleared before the switch because the steps below may send the next request; clearing it
    // afterwards would forget that new reply.
    mDownloadReply = nullptr;

    switch (expect) {
    case Expect::PackageList:
        logLine(QStringLiteral("CheckUpdate_WaitingList -> CheckUpdate_ProcList"));
        mState = CheckUpdate_ProcList;
        // False alone does not mean go on. After "no new package" or a declined offer the state is
        // still ProcList and the data check follows; after a refused list it is Failed, and after
        // a cancel Cancelled, and the run ends.
        if (!procCheckUpdate(mReplyBody) && mState == CheckUpdate_ProcList) {
            mState = CheckUpdate_Done;
            startCheckDataUpdate();
        }
        break;
    case Expect::Installer:
        logLine(QStringLiteral("CheckUpdate_WaitingFiles -> CheckUpdate_ProcFiles"));
        mState = CheckUpdate_ProcFiles;
        procDownloadFile();
        break;
    case Expect::DataList:
        logLine(QStringLiteral("CheckDataUpdate_WaitingList -> CheckDataUpdate_ProcList"));
        mState = CheckDataUpdate_ProcList;
        procCheckDataUpdate(mReplyBody);
        break;
    case Expect::DataFile:
        logLine(QStringLiteral("CheckDataUpdate_WaitingFiles -> CheckDataUpdate_ProcFiles"));
        mState = CheckDataUpdate_ProcFiles;
        procDownloadDataFile();
        break;
    }
}

// The order runs from the most specific cause to the least. An HTTP error status also sets
// reply->error(), so the status must be looked at first or the message would lose the server's own
// answer.
QString OTA::replyFailure(QNetworkReply *reply) const
{
    const QString url = shownUrl(reply->url());
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && isRedirect(status.toInt())) {
        return tr("The update service redirected %1 to %2; redirects are not followed.")
            .arg(url, shownUrl(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl()));
    }
    if (status.isValid() && status.toInt() != 200) {
        return tr("The update service answered %1 %2 for %3.")
            .arg(status.toInt())
            .arg(shownText(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()), url);
    }
    // A failed handshake has no HTTP status, so the collected certificate problems are what
    // explains it; the general error text follows further down.
    if (!mSslProblems.isEmpty())
        return tr("The secure connection to %1 failed:\n%2").arg(reply->url().host(), mSslProblems.join('\n'));
    // we never abort the reply in flight ourselves before forgetting it, so a
    // cancellation here is the transfer time-out
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return tr("%1 sent no data for %2 s; the transfer was stopped.")
            .arg(url)
            .arg(mConfig.transferTimeoutMs / 1000.0, 0, 'g', 3);
    if (reply->error() != QNetworkReply::NoError)
        return tr("%1 could not be fetched: %2").arg(url, reply->errorString());
    return tr("The update service gave no answer for %1.").arg(url);
}

void OTA::dropReply()
{
    QNetworkReply *reply = mDownloadReply;
    // Cleared before the abort, because abort emits finished at once. With the pointer already
    // null, nothing treats the dropped reply as the current one.
    mDownloadReply = nullptr;
    if (!reply)
        return;
    reply->disconnect(this);
    // a reply that has its error already is finishing by itself
    if (reply->isRunning() && reply->error() == QNetworkReply::NoError)
        reply->abort();
    reply->deleteLater();
}

void OTA::fail(const QString &message)
{
    // Everything is cleaned up and the state is Failed before the signal goes out, so a receiver
    // that starts a new check from it finds isRunning false and no leftovers.
    dropReply();
    if (mSaveFile) {
        mSaveFile->cancelWriting();
        mSaveFile.reset();
    }
    // Removes files verified earlier in the same run: if the third of three data files fails, the
    // first two are not kept either.
    discardStaged();
    logLine(QStringLiteral("Failed: ") + message);
    mState = CheckUpdate_Failed;
    emit checkUpdateError(message);
}

void OTA::slotCheckUpdateError(QString errMsg)
{
    closeProgress();
    showProductMessage(errMsg);
}

// The same cleanup as fail, but without the error signal, so the user sees no message for their
// own choice. The state Cancelled lets a new check start.
void OTA::slotCheckUpdateCancel()
{
    if (mDownloadReply)
        logLine(QStringLiteral(" Abort Network Reply."));
    dropReply();
    if (mSaveFile) {
        mSaveFile->cancelWriting();
        mSaveFile.reset();
    }
    discardStaged();
    resetBar(QString());
    mState = CheckUpdate_Cancelled;
    logLine(QStringLiteral("checkUpdateCancel"));
}

void OTA::slotSslErrors(QNetworkReply *reply, QList<QSslError> errors)
{
    // never ignored: the request fails and the message names the problems
    for (const QSslError &error : qAsConst(errors)) {
        logLine(QStringLiteral("SSL error: ") + error.errorString());
        // Problems of a reply that is no longer current are logged but not kept, so they cannot
        // turn up in the message for another request.
        if (reply == mDownloadReply)
            mSslProblems.append(error.errorString());
    }
}

void OTA::slotDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    if (!mProgressBar)
        return;
    const double received = double(bytesReceived) / 1024 / 1024;
    if (bytesTotal <= 0) {
        // the size is not known: a busy bar and what arrived so far
        mProgressBar->setRange(0, 0);
        mProgressBar->setFormat(QStringLiteral("Size : %1 MB").arg(received, 0, 'f', 2));
        return;
    }
    const double total = double(bytesTotal) / 1024 / 1024;
    // Example: 5242880 of 20971520 bytes gives 25 percent and the text "25.00 %.    Size : 5.00 /
    // 20.00 MB", with MB counted as 1024 times 1024 bytes.
    const double percent = double(bytesReceived) / double(bytesTotal) * 100;
    // Brings the bar back from the busy range, whose maximum is 0, once the total is known.
    if (mProgressBar->maximum() != 100)
        mProgressBar->setRange(0, 100);
    // The fraction is cut off, so at 99.9 percent the bar stands at 99 and reaches 100 with the
    // last byte.
    mProgressBar->setValue(int(percent));
    mProgressBar->setFormat(QStringLiteral("%1 %.    Size : %2 / %3 MB")
                                .arg(QString::number(percent, 'f', 2), QString::number(received, 'f', 2),
                                     QString::number(total, 'f', 2)));
}

// False means that the text is not JSON. Entries with missing or wrong fields are still added,
// with empty texts and zeros, so that checkListEntries can refuse the list and name the entry;
// {"major": 2} alone reads as version 2.0.0.0.
bool OTA::parsePackageList(const QString &json)
{
    mPackageList.clear();
    bool ok = false;
    const QJsonDocument doc = parseJson(json, ok);
    if (!ok)
        return false;
    const QJsonArray array = doc.object().value(QLatin1String("Packages")).toArray();
    logLine(QStringLiteral("jarray: size = %1").arg(array.size()));
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        const QJsonObject version = object.value(QLatin1String("Version")).toObject();
        UpdatePackage package;
        package.name = jsonText(object.value(QLatin1String("Name")));
        package.major = jsonWhole(version.value(QLatin1String("major")));
        package.minor = jsonWhole(version.value(QLatin1String("minor")));
        package.patch = jsonWhole(version.value(QLatin1String("patch")));
        package.build = jsonWhole(version.value(QLatin1String("build")));
        package.url = QUrl(jsonText(object.value(QLatin1String("URL"))), QUrl::TolerantMode);
        package.size = jsonSize(object.value(QLatin1String("Size")));
        package.sha256 = jsonHash(object.value(QLatin1String("SHA256")));
        mPackageList.append(package);
    }
    if (!mPackageList.isEmpty()) {
        // procCheckUpdate offers the last entry, so the order given by lessUpdatePackage decides
        // which package that is.
        std::sort(mPackageList.begin(), mPackageList.end(), lessUpdatePackage);
        logLine(QStringLiteral("After sort:"));
        for (const UpdatePackage &package : qAsConst(mPackageList)) {
            logLine(QStringLiteral("Name: ") + package.name);
            logLine(QStringLiteral("Version:") + package.versionString());
            logLine(QStringLiteral("URL : ") + package.url.toString());
        }
    }
    return true;
}

// Keeps the order of the list, unlike parsePackageList, since each entry is a separate file and
// not a version of the same one.
bool OTA::parseDataList(const QString &json)
{
    mUpdatePackageList.clear();
    bool ok = false;
    const QJsonDocument doc = parseJson(json, ok);
    if (!ok)
        return false;
    const QJsonArray array = doc.object().value(QLatin1String("Data")).toArray();
    logLine(QStringLiteral("jarray: size = %1").arg(array.size()));
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        UpdatePackage package;
        package.name = jsonText(object.value(QLatin1String("name")));
        package.setVersion(jsonText(object.value(QLatin1String("verInfo")).toObject().value(QLatin1String("version"))));
        package.url = QUrl(jsonText(object.value(QLatin1String("url"))), QUrl::TolerantMode);
        package.size = jsonSize(object.value(QLatin1String("size")));
        package.sha256 = jsonHash(object.value(QLatin1String("sha256")));
        logLine(QStringLiteral("Name: ") + package.name);
        logLine(QStringLiteral("Version:") + package.versionText);
        logLine(QStringLiteral("URL : ") + package.url.toString());
        mUpdatePackageList.append(package);
    }
    logLine(QStringLiteral("mUpdatePackageList.count() = %1").arg(mUpdatePackageList.size()));
    return true;
}

// One bad entry refuses the whole list, and the first problem found is the one reported. An empty
// result means that each entry passed. With data set, the name must also be a known database file
// and occur once, because it decides which local file gets replaced.
QString OTA::checkListEntries(const QList<UpdatePackage> &list, const QString &listName, bool data) const
{
    // Entries must share the host and port of this address. A missing port counts as 443, so
    // leaving it out and writing it make no difference, while port 8443 is another server.
    const QUrl base(mConfig.baseUrl);
    QSet<QString> seen;
    for (int i = 0; i < list.size(); ++i) {
        const UpdatePackage &entry = list.at(i);
        QString why;
        if (!isPlainFileName(entry.name))
            why = tr("has a name that is not a plain file name");
        else if (data && !prjDatabaseFileBrands.contains(entry.name))
            why = tr("is not a projector database file");
        else if (data && seen.contains(entry.name))
            why = tr("is listed more than once");
        else if (!entry.url.isValid() || entry.url.scheme() != QLatin1String("https"))
            why = tr("has an address that is not https");
        else if (entry.url.host().compare(base.host(), Qt::CaseInsensitive) != 0
                 || entry.url.port(443) != base.port(443))
            why = tr("has an address on another server");
        else if (entry.size <= 0)
            why = tr("has no size");
        else if (!isSha256Hex(entry.sha256))
            why = tr("has no valid SHA-256 hash");
        if (!why.isEmpty()) {
            // An entry without a name is shown by its place, counted from 1. For packages that is
            // the place after sorting, not the one in the received text.
            const QString label = entry.name.isEmpty() ? QStringLiteral("#%1").arg(i + 1) : quotedName(entry.name);
            return tr("The update list %1 was refused: its entry %2 %3.").arg(listName, label, why);
        }
        seen.insert(entry.name);
    }
    return QString();
}

// True means that the installer path has taken over, be it with a running download or a failure;
// false means that there is no installer to fetch. onReplyFinished reads the state along with it.
bool OTA::procCheckUpdate(const QByteArray &data)
{
    const QString text = replyText(data);
    logLine(QStringLiteral("procCheckUpdate data: ") + text);
    if (!parsePackageList(text)) {
        // the projector data has a list of its own: the data phase follows
        emit checkUpdateError(tr("Parsing JSON file fail."));
        return false;
    }
    const QString refused = checkListEntries(mPackageList, QLatin1String(kPackageListName), false);
    if (!refused.isEmpty()) {
        mPackageList.clear();
        fail(refused);
        return false;
    }
    if (mPackageList.isEmpty()) {
        showMessageBox(tr("Information"), tr("No new package to be updated"), MsgOk, MsgOk);
        return false;
    }
    UpdatePackage app;
    app.setVersion(QString::fromLatin1(kAppVersion));
    logLine(QStringLiteral("APP VER = ") + app.versionString());
    mCurrentPackage = mPackageList.last();
    if (!mCurrentPackage.isNewerThan(app.major, app.minor, app.patch, app.build)) {
        showMessageBox(tr("Information"), tr("No new package to be updated"), MsgOk, MsgOk);
        return false;
    }
    // Declining returns false with the state unchanged, so the projector data is still checked.
    if (showQuestionBox(tr("Check file update"), tr("An update package is available, do you want to download it?"),
                        MsgOk | MsgCancel, MsgOk)
        != MsgOk)
        return false;

    const QString folder = installerFolder();
    logLine(QStringLiteral("Download path = ") + folder);
    if (folder.isEmpty()) {
        fail(QStringLiteral("Can not get local path to download into"));
        return true;
    }
    mState = CheckUpdate_WaitingFiles;
    logLine(QStringLiteral("Can update package: ver = ") + mCurrentPackage.versionString() + QStringLiteral(", URL = ")
            + mCurrentPackage.url.toString());
    // The file must be open before the request goes out, since onReadyRead writes to mSaveFile
    // without testing it.
    if (!beginDownload(folder + QLatin1Char('/') + mCurrentPackage.name)) {
        fail(QStringLiteral("Can not write into local location"));
        return true;
    }
    sendRequest(mCurrentPackage.url, Expect::Installer);
    setProgressText(QStringLiteral("Updating %1").arg(mCurrentPackage.name));
    return true;
}

bool OTA::beginDownload(const QString &path)
{
    // QSaveFile collects the bytes in a temporary file and replaces path at commit. Until the
    // checks have passed, a file already there stays as it was.
    mSaveFile = std::make_unique<QSaveFile>(path);
    if (!mSaveFile->open(QIODevice::WriteOnly)) {
        logLine(QStringLiteral("file.open fail: ") + mSaveFile->errorString());
        mSaveFile.reset();
        return false;
    }
    // Hash and count cover a single file; carried over, they would make the second file of a run
    // fail its check.
    mHash.reset();
    mReceived = 0;
    return true;
}

QString OTA::verifyDownload(const UpdatePackage &entry) const
{
    // Too many bytes are already stopped in onReadyRead, so this catches a transfer that ended
    // early. The callers check before commit, which is what makes "nothing was changed" true.
    if (mReceived != entry.size)
        return tr("%1 has %2 bytes instead of the %3 the update list gives; nothing was changed.")
            .arg(quotedName(entry.name))
            .arg(mReceived)
            .arg(entry.size);
    if (mHash.result().toHex() != entry.sha256)
        return tr("%1 does not match its SHA-256 hash in the update list; nothing was changed.")
            .arg(quotedName(entry.name));
    return QString();
}

bool OTA::procDownloadFile()
{
    const QString refused = verifyDownload(mCurrentPackage);
    if (!refused.isEmpty()) {
        fail(refused);
        return false;
    }
    // Data still in the buffer can fail to reach the disk here, for instance when it is full, so
    // both results are tested before the file counts as saved.
    if (!mSaveFile->flush() || !mSaveFile->commit()) {
        logLine(QStringLiteral("file.commit fail: ") + mSaveFile->errorString());
        fail(QStringLiteral("Can not write into local location"));
        return false;
    }
    // The name has to be read before the reset below. Native separators are used because the path
    // is handed to the process starter and shown to the user.
    const QString path = QDir::toNativeSeparators(mSaveFile->fileName());
    mSaveFile.reset();
    logLine(QStringLiteral("procDownloadFile: write filePath = ") + path);
    closeProgress();
    // The run is over before the question appears, so a check started later is not taken for one
    // still in progress.
    mState = CheckUpdate_Idle;
#ifdef Q_OS_WIN
    if (showQuestionBox(tr("Update Files"),
                        tr("Updater will close it in order to process the installation.Do you want to continue now?"),
                        MsgYes | MsgNo, MsgYes)
        == MsgYes) {
        logLine(QStringLiteral("Start installation process."));
        // Without a configured starter the installer counts as not started, and the user is told
        // where it lies. The program quits only after a successful start.
        if (mConfig.startProcess && mConfig.startProcess(path)) {
            logLine(QStringLiteral("startDetached: filePath = ") + path);
            QCoreApplication::quit();
        } else {
            showProductMessage(tr("The installer could not be started. It was saved as:\n%1").arg(path));
        }
    }
#else
    // installers of this platform are not run by the program itself
    showProductMessage(tr("The update package was downloaded and checked. It was saved as:\n%1").arg(path));
#endif
    return true;
}

bool OTA::procCheckDataUpdate(const QByteArray &data)
{
    if (!parseDataList(replyText(data))) {
        fail(tr("Parsing JSON file fail."));
        return false;
    }
    const QString refused = checkListEntries(mUpdatePackageList, QLatin1String(kDataListName), true);
    if (!refused.isEmpty()) {
        mUpdatePackageList.clear();
        fail(refused);
        return false;
    }
    // Rebuilt from the entries that are newer than the local copy; mDownloadIndex and mStagedPaths
    // refer to this list and not to the full one.
    mDownloadList.clear();
    for (const UpdatePackage &entry : qAsConst(mUpdatePackageList)) {
        const QString local = prjDatabaseFileVersions.value(entry.name);
        logLine(QStringLiteral("name = ") + entry.name);
        logLine(QStringLiteral("curVer = ") + local + QStringLiteral(", ota ver = ") + entry.versionText);
        if (compareVersion(entry.versionText, local) > 0) {
            logLine(QStringLiteral("Add ") + entry.name);
            mDownloadList.append(entry);
        }
    }
    logLine(QStringLiteral("download list count = %1").arg(mDownloadList.size()));
    if (mDownloadList.isEmpty()) {
        closeProgress();
        mState = CheckUpdate_Idle;
        showMessageBox(tr("Information"), tr("No new projector data to be updated"), MsgOk, MsgOk);
        return false;
    }
    if (showQuestionBox(tr("Check file update"), tr("New projector data is available, do you want to download it?"),
                        MsgOk | MsgCancel, MsgOk)
        != MsgOk) {
        closeProgress();
        mState = CheckUpdate_Idle;
        return false;
    }
    // Tested before the first request, because requestDataFile builds its path from this folder
    // without checking it.
    if (dataFolder().isEmpty()) {
        fail(QStringLiteral("Can not get local path to download into"));
        return false;
    }
    mDownloadIndex = 0;
    logLine(QStringLiteral("Can update package: ver = ") + mDownloadList.first().versionText
            + QStringLiteral(", URL = ") + mDownloadList.first().url.toString());
    requestDataFile();
    return true;
}

void OTA::requestDataFile()
{
    const UpdatePackage &entry = mDownloadList.at(mDownloadIndex);
    mState = CheckDataUpdate_WaitingFiles;
    // The staged file lies in the data folder itself, so that putting it in place is a rename
    // within one folder. "a.json" is fetched as "a.json.new" while the program's copy stays
    // untouched.
    if (!beginDownload(dataFolder() + QLatin1Char('/') + entry.name + QLatin1String(kStagedSuffix))) {
        fail(QStringLiteral("Can not write into local location"));
        return;
    }
    sendRequest(entry.url, Expect::DataFile);
    setProgressText(QStringLiteral("Updating %1").arg(entry.name));
}

bool OTA::procDownloadDataFile()
{
    const UpdatePackage &entry = mDownloadList.at(mDownloadIndex);
    logLine(QStringLiteral("Index %1").arg(mDownloadIndex));
    logLine(QStringLiteral("Download file : ") + entry.name);
    const QString refused = verifyDownload(entry);
    if (!refused.isEmpty()) {
        fail(refused);
        return false;
    }
    // Taken before mSaveFile is reset, as the path is needed for the staged list and for reading
    // the file back.
    const QString staged = mSaveFile->fileName();
    if (!mSaveFile->flush() || !mSaveFile->commit()) {
        logLine(QStringLiteral("file.commit fail: ") + mSaveFile->errorString());
        fail(QStringLiteral("Can not write into local location"));
        return false;
    }
    mSaveFile.reset();
    // Recorded before the content is checked, so that a file refused below is removed by the
    // cleanup in fail.
    mStagedPaths.append(staged);

    // the start-up sync would skip a file that is not a database of its
    // brand and version after the user was told to restart
    QFile file(staged);
    // Stays empty if the file cannot be read or is not a JSON object; the brand and version taken
    // from it are then empty and go through the same comparison.
    QJsonObject root;
    if (file.open(QIODevice::ReadOnly))
        root = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject verInfo = root.value(QLatin1String("verInfo")).toObject();
    const QString brand = prjDatabaseFileBrands.value(entry.name);
    if (verInfo.value(QLatin1String("brand")).toString() != brand
        || verInfo.value(QLatin1String("version")).toString() != entry.versionText) {
        fail(tr("%1 is not a projector database of brand %2 with version %3; nothing was changed.")
                 .arg(quotedName(entry.name), brand, shownText(entry.versionText)));
        return false;
    }
    // the sync would put the built-in copy back: the version falls back and
    // the same file is offered again at every check
    if (!prjDatabaseHasUsableRecord(entry.name, root)) {
        fail(tr("%1 holds no record the program can use; nothing was changed.").arg(quotedName(entry.name)));
        return false;
    }

    // Moved on after the last check, so it equals the number of staged files, and staged path i
    // belongs to download entry i.
    ++mDownloadIndex;
    if (mDownloadIndex < mDownloadList.size()) {
        requestDataFile();
        return true;
    }
    // Reached when each file of the run is staged and checked, so the installed set changes as a
    // whole and not file by file.
    installDataFiles();
    return true;
}

// Works in three passes: move each old copy aside and put the new one in its place, undo
// everything if one step failed, and delete the old copies after full success.
void OTA::installDataFiles()
{
    struct Step {
        QString target;
        QString aside;
        bool movedAside = false;
        bool placed = false;
    };
    const QString folder = dataFolder();
    QVector<Step> steps;
    bool ok = true;
    for (int i = 0; i < mDownloadList.size() && ok; ++i) {
        Step step;
        step.target = folder + QLatin1Char('/') + mDownloadList.at(i).name;
        step.aside = step.target + QLatin1String(kAsideSuffix);
        if (QFile::exists(step.target)) {
            // QFile::rename does not overwrite, so a copy left from an earlier run would block the
            // move. For the same reason the old file must be out of the way before the new one is
            // renamed to its name.
            QFile::remove(step.aside);
            step.movedAside = QFile::rename(step.target, step.aside);
            ok = step.movedAside;
        }
        if (ok) {
            step.placed = QFile::rename(mStagedPaths.at(i), step.target);
            ok = step.placed;
        }
        // The failed step is recorded too: its old copy may already be aside while the new file
        // was not placed, and the undo must bring that copy back.
        steps.append(step);
    }
    if (!ok) {
        // put every old copy back where it was
        for (int i = steps.size() - 1; i >= 0; --i) {
            // The new file has to go first, or the old one could not get its name back. Example: A
            // is replaced, then B is moved aside but its new file cannot be placed. The undo
            // renames B's old copy back, then removes the new A and restores the old one.
            if (steps.at(i).placed)
                QFile::remove(steps.at(i).target);
            if (steps.at(i).movedAside)
                QFile::rename(steps.at(i).aside, steps.at(i).target);
        }
        // fail also deletes the staged files that were not placed. Paths already renamed no longer
        // exist, and removing them has no effect.
        fail(tr("The new projector data could not be put in place; the previous files were kept."));
        return;
    }
    // The old copies are given up here and no earlier, since until the loop above has succeeded
    // for each file they are needed for the undo.
    for (const Step &step : qAsConst(steps)) {
        if (step.movedAside)
            QFile::remove(step.aside);
    }
    // The files now bear their final names, so there is nothing left for discardStaged to remove.
    mStagedPaths.clear();
    logLine(QStringLiteral("mOtaProgress close"));
    closeProgress();
    mState = CheckUpdate_Idle;
    showMessageBox(tr("Update Files"), tr("Please restart your application to take updated data effect."), MsgOk,
                   MsgOk);
}

// Called on failure, on cancel and on destruction. The list is emptied afterwards, so calling it
// again does nothing.
void OTA::discardStaged()
{
    for (const QString &path : qAsConst(mStagedPaths))
        QFile::remove(path);
    mStagedPaths.clear();
}

QString OTA::installerFolder() const
{
    if (!mConfig.downloadFolder.isEmpty())
        return mConfig.downloadFolder;
    // value(0) gives an empty string when the system names no download folder, where first() would
    // not be allowed; procCheckUpdate turns that into an error.
    return QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0);
}

QString OTA::dataFolder() const
{
    return mConfig.dataFolder.isEmpty() ? prjDatabaseFolder() : mConfig.dataFolder;
}

void OTA::ensureProgressView()
{
    // The view is created once and used again by later checks. Without a factory the update runs
    // with no view, which is why the other functions test the pointers first.
    if (mOtaProgress || !mConfig.createProgressView)
        return;
    mOtaProgress = mConfig.createProgressView();
    if (!mOtaProgress)
        return;
    mOtaProgress->setCancelHandler([this] { slotCheckUpdateCancel(); });
    // The bar belongs to the view and may be missing; resetBar and slotDownloadProgress then do
    // nothing.
    mProgressBar = mOtaProgress->progressBar();
    if (mProgressBar)
        mProgressBar->setTextVisible(true);
}

void OTA::setProgressText(const QString &text)
{
    if (mOtaProgress)
        mOtaProgress->setText(text);
}

void OTA::resetBar(const QString &format)
{
    if (!mProgressBar)
        return;
    // The range is set again as well, because an earlier download of unknown size may have left
    // the bar busy.
    mProgressBar->setRange(0, 100);
    mProgressBar->setValue(0);
    mProgressBar->setFormat(format);
}

void OTA::closeProgress()
{
    // mOtaProgress is not reset here, so the next check can show the same view again.
    if (mOtaProgress)
        mOtaProgress->closeView();
}

#pragma once
// The update check: asks the update service for a newer program package and
// newer projector databases, downloads what the user accepts, checks every
// byte against the update list and puts the result in place. Whatever fails,
// nothing on disk changes and the user reads one message.
#include "OtaConfig.h"
#include "UpdatePackage.h"

#include <QCryptographicHash>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QSaveFile;
class UpdateProgressView;

class OTA : public QObject
{
    Q_OBJECT

public:
    enum State : int {
        CheckUpdate_Idle = 0,
        CheckUpdate_WaitingList = 1,
        CheckUpdate_ProcList = 2,
        CheckUpdate_WaitingFiles = 3,
        CheckUpdate_ProcFiles = 4,
        CheckUpdate_Cancelled = 5,
        CheckUpdate_Failed = 7,
        CheckUpdate_Done = 8,
        CheckDataUpdate_WaitingList = 9,
        CheckDataUpdate_ProcList = 10,
        CheckDataUpdate_WaitingFiles = 11,
        CheckDataUpdate_ProcFiles = 12,
    };

    explicit OTA(QObject *parent, OtaConfig config = OtaConfig::fromSettings());
    ~OTA() override;

    // Starts a check; while one runs, only brings its window to the front.
    void startCheckUpdate();
    int state() const { return mState; }
    bool isRunning() const;

    // Read an update list into mPackageList (sorted) / mUpdatePackageList;
    // false when the text is not JSON.
    bool parsePackageList(const QString &json);
    bool parseDataList(const QString &json);
    const QList<UpdatePackage> &packageList() const { return mPackageList; }
    const QList<UpdatePackage> &dataList() const { return mUpdatePackageList; }

    static constexpr qint64 kMaxListSize = 1024 * 1024;

signals:
    void checkUpdateError(QString errMsg);

private slots:
    void slotDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void slotCheckUpdateCancel();
    void slotCheckUpdateError(QString errMsg);
    void slotSslErrors(QNetworkReply *reply, QList<QSslError> errors);

private:
    enum class Expect { PackageList, Installer, DataList, DataFile };

    void startCheckDataUpdate();
    QNetworkReply *sendRequest(const QUrl &url, Expect expect);
    void onReadyRead(QNetworkReply *reply, Expect expect);
    void onReplyFinished(QNetworkReply *reply, Expect expect);
    // Forgets the reply in flight; aborts it when still running.
    void dropReply();
    // Ends the check as failed: nothing kept, window closed, message shown.
    void fail(const QString &message);
    QString replyFailure(QNetworkReply *reply) const;

    bool procCheckUpdate(const QByteArray &data);
    bool procDownloadFile();
    bool procCheckDataUpdate(const QByteArray &data);
    bool procDownloadDataFile();

    QString checkListEntries(const QList<UpdatePackage> &list, const QString &listName, bool data) const;
    bool beginDownload(const QString &path);
    // Size and hash of the finished download; an empty text when both match.
    QString verifyDownload(const UpdatePackage &entry) const;
    void requestDataFile();
    void installDataFiles();
    void discardStaged();
    QString installerFolder() const;
    QString dataFolder() const;
    void ensureProgressView();
    void setProgressText(const QString &text);
    void resetBar(const QString &format);
    void closeProgress();

    OtaConfig mConfig;
    QObject *mParent = nullptr;
    int mState = CheckUpdate_Idle;
    QNetworkAccessManager *mNetManager = nullptr;
    QNetworkReply *mDownloadReply = nullptr;   // the one request in flight
    QList<UpdatePackage> mPackageList;
    UpdatePackage mCurrentPackage;
    QList<UpdatePackage> mUpdatePackageList;
    QVector<UpdatePackage> mDownloadList;
    int mDownloadIndex = 0;
    std::unique_ptr<UpdateProgressView> mOtaProgress;
    QProgressBar *mProgressBar = nullptr;

    // the reply in flight
    QByteArray mReplyBody;                 // update lists only
    bool mStatusChecked = false;
    QStringList mSslProblems;
    // the download in flight
    std::unique_ptr<QSaveFile> mSaveFile;
    QCryptographicHash mHash{QCryptographicHash::Sha256};
    qint64 mReceived = 0;
    QString mWriteError;
    // data files verified and waiting to be put in place together
    QStringList mStagedPaths;
};

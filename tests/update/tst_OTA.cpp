/*
 * Runs update checks against the loopback HTTPS server and compares the messages, files and states
 * they leave behind. init() builds new data and download folders and installs a responder that
 * records messages and answers the offers, while config() ties an OTA to the server, those folders
 * and a fake progress view. A typical test registers routes, starts the check, waits for its end
 * and then looks at mShown, mStarted, the folders and the server's hit counts. Refusals and
 * failures share one case table, and a few tests of version order and list parsing need no server.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "httpstestserver.h"

#include "core/AppVersion.h"
#include "core/MessageHelpers.h"
#include "projectors/ProjectorDatabase.h"
#include "update/OTA.h"
#include "update/ProgressDialogView.h"
#include "widgets/ProgressDialog.h"
#include "update/UpdateProgressView.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <zlib.h>

// Not file-local: TestOTA holds one, and GCC warns of a member whose type is
// file-local when a unity build includes this file.
class FakeProgressView : public UpdateProgressView
{
public:
    void setText(const QString &t) override { text = t; }
    // The bar is a member of the view and dies with it, so a caller must not delete it.
    QProgressBar *progressBar() override { return &bar; }
    void showView() override
    {
        visible = true;
        // Counted rather than just flagged, so that a test can see a second click bring up the
        // same view again.
        ++shown;
    }
    void closeView() override { visible = false; }
    void setCancelHandler(std::function<void()> handler) override { onCancel = std::move(handler); }
    // what the Cancel button does: the window hides, then the check hears of it
    void cancel()
    {
        visible = false;
        // Calling an empty std::function throws, so a test may cancel only after the check has set
        // its handler.
        onCancel();
    }

    QProgressBar bar;
    QString text;
    bool visible = false;
    int shown = 0;
    std::function<void()> onCancel;
};

namespace {

// Both list paths begin with the folder in HttpsTestServer::baseUrl(). If one changes without the
// other, the lists answer 404.
const QString kPackagePath = QStringLiteral("/OTA_STAGING/LOB2/download/Trelvo_QZ_PackageUpdate.json");
const QString kDataPath = QStringLiteral("/OTA_STAGING/LOB2/download/TLX-Pro_QZ_DataUpdate.json");
// This title tells the offers from the other messages, both in the responder and in notices().
const QString kCheckTitle = QStringLiteral("Check file update");

QByteArray sha256Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads like an empty one; the comparisons with known contents
    // still fail for it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under dir (hidden ones too) with a hash of its bytes.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative paths in sorted order, so comparing two snapshots with == finds added,
        // removed and changed files alike.
        files.insert(QDir(dir).relativeFilePath(path), sha256Hex(readFile(path)));
    }
    return files;
}

// Size and hash come from bytes, so the entry describes exactly these bytes. A test makes a
// mismatch by serving something else at url. Version parts left out of the list become 0.
QJsonObject packageEntry(const QString &name, const QList<int> &version, const QString &url, const QByteArray &bytes)
{
    return QJsonObject{{"Name", name},
                       {"Version", QJsonObject{{"major", version.value(0)},
                                               {"minor", version.value(1)},
                                               {"patch", version.value(2)},
                                               {"build", version.value(3)}}},
                       {"URL", url},
                       {"Size", bytes.size()},
                       {"SHA256", QString::fromLatin1(sha256Hex(bytes))}};
}

// The counterpart for the data list, which has lower-case keys and gives its version as one text
// instead of four numbers.
QJsonObject dataEntry(const QString &name, const QString &version, const QString &url, const QByteArray &bytes)
{
    return QJsonObject{{"name", name},
                       {"verInfo", QJsonObject{{"version", version}}},
                       {"url", url},
                       {"size", bytes.size()},
                       {"sha256", QString::fromLatin1(sha256Hex(bytes))}};
}

QByteArray packageList(const QJsonArray &entries)
{
    return QJsonDocument(QJsonObject{{"Packages", entries}}).toJson();
}

QByteArray dataList(const QJsonArray &entries)
{
    return QJsonDocument(QJsonObject{{"Data", entries}}).toJson();
}

// A built-in database file under another version (and brand), optionally
// with one more projector model.
QByteArray databaseFile(const QString &name, const QString &version, const QString &brand = QString(),
                        const QString &addedModel = QString())
{
    // Starting from the built-in file keeps its records, so that only the version, brand or model
    // chosen here differs.
    QJsonObject root = QJsonDocument::fromJson(readFile(prjDatabaseResourcePath(name))).object();
    QJsonObject verInfo = root.value("verInfo").toObject();
    verInfo.insert("version", version);
    if (!brand.isEmpty())
        verInfo.insert("brand", brand);
    root.insert("verInfo", verInfo);
    if (!addedModel.isEmpty()) {
        QJsonArray models = root.value("projectorModels").toArray();
        // The new model takes over the first one's fields, so the file must hold at least one. Its
        // aliases are emptied to keep the two from sharing any.
        QJsonObject model = models.first().toObject();
        model.insert("ModelName", addedModel);
        model.insert("Aliases", QJsonArray());
        models.append(model);
        root.insert("projectorModels", models);
    }
    return QJsonDocument(root).toJson();
}

// 12 bytes repeated 4096 times make 49152, the size that the messages in the case table quote.
const QByteArray kInstaller = QByteArray("#!installer\n").repeated(4096);

// bytes as a gzip stream
QByteArray gzip(const QByteArray &bytes)
{
    z_stream stream{};
    // 15 asks for the largest window, and the added 16 makes zlib write a gzip header and trailer
    // instead of its own.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    // deflateBound() is the worst case for the input, so a single deflate() call with Z_FINISH has
    // room to complete.
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))) + 64, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    // The buffer was made for the worst case and is cut to the bytes really written.
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return done ? out : QByteArray();
}

// A message shows no character that hides itself or reorders the text.
bool showsOnlyVisibleText(const QString &text)
{
    // Works on whole code points. In UTF-16 a character such as U+E0001 is two surrogates, whose
    // category is neither control nor format, and it would pass unnoticed.
    const QVector<uint> points = text.toUcs4();
    return std::none_of(points.begin(), points.end(), [](uint c) {
        // A line break is a control character too, but messages may contain it.
        return c != '\n'
               && (QChar::category(c) == QChar::Other_Control || QChar::category(c) == QChar::Other_Format);
    });
}

// One check against the test server, as the case table describes it.
struct UpdateCase
{
    // What the test does while the check is running; None just waits for the end.
    enum Action { None, CancelDuringData, SecondClick };
    // Gets the started server, because list entries need its origin and the port is not known
    // earlier.
    std::function<void(HttpsTestServer &)> serve;
    bool acceptPackage = true;
    bool acceptData = true;
    // The number of notices must match exactly, while each text needs only to contain its part. An
    // empty list means that no notice may appear.
    QStringList notices;       // expected message texts (parts of), in order
    bool untrusted = false;    // trust another CA than the server's
    int timeoutMs = 5000;
    QString baseUrl;           // instead of the server's
    Action action = None;
};

} // namespace

// Lets an UpdateCase travel through a test data column. The macro has to stand at global scope,
// hence after the namespace is closed.
Q_DECLARE_METATYPE(UpdateCase)

class TestOTA : public QObject
{
    Q_OBJECT

private:
    struct Shown {
        QString title;
        QString text;
    };

    // Made in init() and deleted in cleanup(), so each row of a data-driven test starts with
    // folders of its own.
    QTemporaryDir *mRoot = nullptr;
    QString mDataDir;
    QString mDownloadDir;
    QList<Shown> mShown;
    QStringList mStarted;
    bool mAcceptPackage = true;
    bool mAcceptData = true;
    // Borrowed: the unique_ptr returned in config() owns the view. Use it only while the OTA of
    // the test is alive.
    FakeProgressView *mView = nullptr;

    OtaConfig config(const HttpsTestServer &server, int timeoutMs = 5000, bool untrusted = false)
    {
        OtaConfig c;
        c.baseUrl = server.baseUrl();
        // With the other CA, the server's certificate has no issuer the client trusts, and the
        // connection fails before a request is sent.
        c.caCertificates = QSslCertificate::fromPath(
            testCertPath(untrusted ? QStringLiteral("other-ca.pem") : QStringLiteral("ca.pem")));
        c.transferTimeoutMs = timeoutMs;
        c.downloadFolder = mDownloadDir;
        // Only records the path, so a test can prove that no installer was started. The callbacks
        // capture this object, which must outlive the OTA.
        c.startProcess = [this](const QString &path) {
            mStarted.append(path);
            return true;
        };
        c.createProgressView = [this]() -> std::unique_ptr<UpdateProgressView> {
            auto view = std::make_unique<FakeProgressView>();
            // The raw pointer is kept before ownership moves to the caller.
            mView = view.get();
            return view;
        };
        return c;
    }

    // The recorded texts without the offers, in the order they were shown.
    QStringList notices() const
    {
        QStringList texts;
        for (const Shown &s : mShown) {
            if (s.title != kCheckTitle)
                texts.append(s.text);
        }
        return texts;
    }

    // Counts the messages titled kCheckTitle: three shown messages with two notices among them
    // leave one question.
    int questions() const { return mShown.size() - notices().size(); }

    // qWait() runs the event loop that both the client and the test server depend on. The deadline
    // turns a check that hangs into a failed test, not an endless one.
    static bool waitForEnd(const OTA &ota, int ms = 10000)
    {
        QDeadlineTimer deadline(ms);
        while (ota.isRunning() && !deadline.hasExpired())
            QTest::qWait(5);
        return !ota.isRunning();
    }

private slots:
    void init()
    {
        mRoot = new QTemporaryDir;
        QVERIFY(mRoot->isValid());
        mDataDir = mRoot->filePath("data");
        mDownloadDir = mRoot->filePath("downloads");
        QVERIFY(QDir().mkpath(mDataDir) && QDir().mkpath(mDownloadDir));
        for (const QString &name : prjDatabaseFileBrands.keys())
        {
            QVERIFY(QFile::copy(prjDatabaseResourcePath(name), mDataDir + "/" + name));
            // A copy takes over the permissions of its source, so the owner is given write access
            // here whatever the source allowed.
            QFile(mDataDir + "/" + name).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        // Stands for a file of the user's. The folder comparisons notice if it is lost or changed,
        // and it has to be counted when a test counts the files in the folder.
        QFile keep(mDownloadDir + "/keep.txt");
        QVERIFY(keep.open(QIODevice::WriteOnly) && keep.write("mine") == 4);
        keep.close();
        setPrjDatabaseFolder(mDataDir);
        // Gives the known files the same starting version, against which listed data is judged:
        // 1.0.1 is then newer, 1.0 is not.
        for (auto it = prjDatabaseFileVersions.begin(); it != prjDatabaseFileVersions.end(); ++it)
            it.value() = QStringLiteral("1.0.0");

        mShown.clear();
        mStarted.clear();
        mView = nullptr;
        // Set again for each row, since a row may have declined the offers.
        mAcceptPackage = mAcceptData = true;
        setMessageResponder([this](const QString &title, const QString &text, int, int defaultButton) {
            mShown.append({title, text});
            // An offer is answered from the flag for its kind, which only the words "update
            // package" tell apart. Other messages get their default button.
            if (title == kCheckTitle)
                return (text.contains("update package") ? mAcceptPackage : mAcceptData) ? int(MsgOk) : int(MsgCancel);
            return defaultButton;
        });
    }

    // Runs after each row, also a failed one. The database folder setting is emptied before mRoot
    // removes the directory it named.
    void cleanup()
    {
        testsupport::initTestEnvironment();
        clearProjectorTables();
        setPrjDatabaseFolder(QString());
        delete mRoot;
        mRoot = nullptr;
    }

    void packageNewerThanProgram_data()
    {
        QTest::addColumn<QList<int>>("version");
        QTest::addColumn<bool>("newer");
        // The first part that differs decides: 1.2.2.99999 is older than 1.2.3.9046 because its
        // patch is smaller, however large its build.
        QTest::newRow("same version") << QList<int>{1, 2, 3, 9046} << false;
        QTest::newRow("next build") << QList<int>{1, 2, 3, 9047} << true;
        QTest::newRow("next patch, build 0") << QList<int>{1, 2, 4, 0} << true;
        QTest::newRow("older patch, higher build") << QList<int>{1, 2, 2, 99999} << false;
        QTest::newRow("older patch, build 0") << QList<int>{1, 2, 2, 0} << false;
        QTest::newRow("older minor, higher patch") << QList<int>{1, 1, 9, 9999} << false;
        QTest::newRow("next major") << QList<int>{2, 0, 0, 0} << true;
    }
    void packageNewerThanProgram()
    {
        QFETCH(QList<int>, version);
        QFETCH(bool, newer);
        UpdatePackage app;
        app.setVersion(QString::fromLatin1(kAppVersion));
        // The rows are written around this version. When kAppVersion changes, this line fails
        // first and shows that the tables need new numbers.
        QCOMPARE(app.versionString(), QStringLiteral("1.2.3.9046"));
        UpdatePackage package;
        package.major = version[0];
        package.minor = version[1];
        package.patch = version[2];
        package.build = version[3];
        QCOMPARE(package.isNewerThan(app.major, app.minor, app.patch, app.build), newer);
    }

    void setVersionReadsFourParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("parts");
        // Missing or unreadable parts count as 0 and parts after the fourth are dropped, so
        // "1.x.3" reads as 1, 0, 3, 0.
        QTest::newRow("two parts") << "2.5" << QList<int>{2, 5, 0, 0};
        QTest::newRow("five parts") << "1.2.3.4.5" << QList<int>{1, 2, 3, 4};
        QTest::newRow("empty") << "" << QList<int>{0, 0, 0, 0};
        QTest::newRow("not a number") << "1.x.3" << QList<int>{1, 0, 3, 0};
    }
    void setVersionReadsFourParts()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, parts);
        UpdatePackage p;
        p.setVersion(text);
        QCOMPARE((QList<int>{p.major, p.minor, p.patch, p.build}), parts);
        // The text is kept as given, even where the numbers had to be filled in.
        QCOMPARE(p.versionText, text);
    }

    void greatestPackageIsOfferedWhateverTheOrder()
    {
        const QJsonObject a = packageEntry("a.exe", {1, 2, 3, 9050}, "https://x/a", "a");
        const QJsonObject b = packageEntry("b.exe", {1, 3, 0, 0}, "https://x/b", "b");
        const QJsonObject c = packageEntry("c.exe", {1, 2, 9, 1}, "https://x/c", "c");
        for (const QJsonArray &order : {QJsonArray{a, b, c}, QJsonArray{b, c, a}, QJsonArray{c, a, b}}) {
            OTA ota(nullptr, OtaConfig());
            QVERIFY(ota.parsePackageList(QString::fromUtf8(packageList(order))));
            QCOMPARE(ota.packageList().size(), 3);
            QCOMPARE(ota.packageList().last().name, QStringLiteral("b.exe"));
            QCOMPARE(ota.packageList().first().name, QStringLiteral("a.exe"));
        }
    }

    void listsReadBadFieldsAsEmpty()
    {
        OTA ota(nullptr, OtaConfig());
        // Only text that cannot be parsed gives false; the array below is valid JSON of the wrong
        // shape and gives true with an empty list.
        QVERIFY(!ota.parsePackageList("not json"));
        QVERIFY(ota.packageList().isEmpty());
        QVERIFY(ota.parsePackageList("[1, 2]"));
        QVERIFY(ota.packageList().isEmpty());
        // A wrong type costs only its own field: the number as name reads as empty, 2.5 as size 0,
        // 1.5 and "2" as version parts 0, while patch 3 and build 4 survive. The hash is brought
        // to lower case.
        const QJsonObject mistyped{{"Name", 5}, {"URL", "https://h/p"}, {"Size", 2.5}, {"SHA256", "AB"},
                                   {"Version", QJsonObject{{"major", 1.5}, {"minor", "2"}, {"patch", 3}, {"build", 4}}}};
        QVERIFY(ota.parsePackageList(QString::fromUtf8(packageList({7, mistyped}))));
        QCOMPARE(ota.packageList().size(), 2);
        const UpdatePackage &p = ota.packageList().last();
        QCOMPARE(p.name, QString());
        QCOMPARE((QList<int>{p.major, p.minor, p.patch, p.build}), (QList<int>{0, 0, 3, 4}));
        QCOMPARE(p.url, QUrl("https://h/p"));
        QCOMPARE(p.size, qint64(0));
        QCOMPARE(p.sha256, QByteArray("ab"));
        QCOMPARE(ota.packageList().first().url, QUrl());

        QVERIFY(!ota.parseDataList("{"));
        const QJsonObject lens{{"name", "QZOptionalLens.json"}, {"verInfo", QJsonObject{{"version", "1.0.2"}}},
                               {"url", "https://h/f"}, {"size", 12}, {"sha256", "00"}};
        // A verInfo that is not an object leaves the version text empty and does not spoil the
        // entry before it.
        QVERIFY(ota.parseDataList(QString::fromUtf8(dataList({lens, QJsonObject{{"verInfo", 3}}}))));
        QCOMPARE(ota.dataList().size(), 2);
        QCOMPARE(ota.dataList().first().versionText, QStringLiteral("1.0.2"));
        QCOMPARE(ota.dataList().first().patch, 2);
        QCOMPARE(ota.dataList().first().size, qint64(12));
        QCOMPARE(ota.dataList().last().versionText, QString());
    }

    // The installer's reply reports its progress; the bar shows it.
    void progressShowsSizeAndPercent()
    {
        HttpsTestServer server;
        QVERIFY(server.start());
        server.route(kPackagePath,
                     packageList({packageEntry("Trelvo_1.2.4.0.exe", {1, 2, 4, 0}, server.origin() + "/f/new", kInstaller)}));
        // Stalling keeps the download running, so the test can emit its progress signal by hand
        // with numbers of its choice.
        server.route("/f/new", TestRoute{200, kInstaller, {}, TestRoute::Stall, 0});
        // Declared before ota, so it is destroyed after it.
        QObject owner; // holds the network manager and with it the replies
        OTA ota(&owner, config(server));
        ota.startCheckUpdate();
        QVERIFY(mView && mView->visible);
        QCOMPARE(mView->text, QStringLiteral("Updating in progress..."));
        QCOMPARE(mView->bar.format(), QStringLiteral("%p%"));
        // The offer is accepted by default. Waiting for the hit makes sure that the installer's
        // reply exists before it is searched for.
        QTRY_COMPARE(server.hits("/f/new"), 1);
        QNetworkReply *download = nullptr;
        // The reply for the package list may still be a child of owner, so both path and running
        // state select the right one.
        for (QNetworkReply *reply : owner.findChildren<QNetworkReply *>())
            if (reply->url().path() == QLatin1String("/f/new") && reply->isRunning())
                download = reply;
        QVERIFY(download);

        // 512 KiB of 1024 KiB is 50 percent. A megabyte here is 1024 * 1024 bytes, which gives
        // 0.50 / 1.00.
        emit download->downloadProgress(512 * 1024, 1024 * 1024);
        QCOMPARE(mView->bar.value(), 50);
        QCOMPARE(mView->bar.format(), QStringLiteral("50.00 %.    Size : 0.50 / 1.00 MB"));

        // an unknown total: a busy bar, no division by it
        emit download->downloadProgress(3 * 1024 * 1024 / 2, -1);
        // A range from 0 to 0 makes QProgressBar show a busy bar. 3 * 1024 * 1024 / 2 bytes are
        // the 1.50 MB in the text.
        QCOMPARE(mView->bar.maximum(), 0);
        QCOMPARE(mView->bar.format(), QStringLiteral("Size : 1.50 MB"));
        // A known total brings the normal range back: 1024 of 4096 is 25 of 100.
        emit download->downloadProgress(1024, 4096);
        QCOMPARE(mView->bar.maximum(), 100);
        QCOMPARE(mView->bar.value(), 25);
        // Ends the stalled transfer, and the state must change within the call, without another
        // turn of the event loop.
        mView->cancel();
        QCOMPARE(ota.state(), int(OTA::CheckUpdate_Cancelled));
    }

    void progressDialogCancelStopsTheCheck()
    {
        HttpsTestServer server;
        QVERIFY(server.start());
        // A stalled package list keeps the check open long enough to click Cancel.
        server.route(kPackagePath, TestRoute{200, packageList({}), {}, TestRoute::Stall, 0});
        OtaConfig c = config(server);
        ProgressDialog *dialog = nullptr;
        // Uses the real dialog in place of the fake view. The view is handed to the check, so
        // dialog is only a borrowed pointer.
        c.createProgressView = [&dialog]() -> std::unique_ptr<UpdateProgressView> {
            auto view = std::make_unique<ProgressDialogView>();
            dialog = view->dialog();
            return view;
        };
        OTA ota(nullptr, c);
        ota.startCheckUpdate();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Check Update"));
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        // Cancel has to come while a request is under way, not before it has reached the server.
        QTRY_COMPARE(server.hits(kPackagePath), 1);
        auto *cancel = dialog->findChild<QPushButton *>("pushButton_Cancel");
        QVERIFY(cancel);
        cancel->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(ota.state(), int(OTA::CheckUpdate_Cancelled));
        // Someone who cancels needs no message about it.
        QVERIFY(notices().isEmpty());
    }

    void dataVersionRule_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("offered");
        QTest::newRow("1.0.1") << "1.0.1" << true;
        QTest::newRow("1.0.0") << "1.0.0" << false;
        QTest::newRow("1.0") << "1.0" << false;
        QTest::newRow("1.0.0.1") << "1.0.0.1" << true;
    }
    void dataVersionRule()
    {
        QFETCH(QString, listed);
        QFETCH(bool, offered);
        HttpsTestServer server;
        QVERIFY(server.start());
        const QByteArray file = databaseFile("QZOptionalLens.json", listed);
        server.route(kPackagePath, packageList({}));
        server.route(kDataPath,
                     dataList({dataEntry("QZOptionalLens.json", listed, server.origin() + "/f/lens", file)}));
        // Declining keeps the test to the question itself; the last check proves that the file is
        // not fetched after a refusal.
        mAcceptData = false;
        OTA ota(nullptr, config(server));
        ota.startCheckUpdate();
        QVERIFY(waitForEnd(ota));
        // A listed version leads either to one question or to the notice that there is nothing
        // new, not to both.
        QCOMPARE(questions(), offered ? 1 : 0);
        QCOMPARE(notices().contains("No new projector data to be updated"), !offered);
        QCOMPARE(server.hits("/f/lens"), 0);
    }

    void refusedOrFailedChecksChangeNothing_data()
    {
        QTest::addColumn<UpdateCase>("c");
        // listed determines the size and hash in the entry, served is what the server really
        // sends. The closures copy their values because they run after this data function has
        // returned.
        const auto newerPackage = [](const QString &name, const QByteArray &listed, const TestRoute &served) {
            return [=](HttpsTestServer &s) {
                s.route(kPackagePath, packageList({packageEntry(name, {1, 2, 3, 9047}, s.origin() + "/f/pkg", listed)}));
                s.route("/f/pkg", served);
                // A package that fails ends the check, so the cases built with this helper expect
                // one notice and none about data.
                s.route(kDataPath, dataList({}));
            };
        };
        // entries is a function because the addresses need the server's origin. The empty package
        // list makes noPackage the first notice of these cases.
        const auto dataOnly = [](const std::function<QJsonArray(HttpsTestServer &)> &entries) {
            return [=](HttpsTestServer &s) {
                s.route(kPackagePath, packageList({}));
                s.route(kDataPath, dataList(entries(s)));
            };
        };
        const auto served = [](const QByteArray &body, TestRoute::Mode mode = TestRoute::Whole) {
            return TestRoute{200, body, {}, mode, 0};
        };
        // two good files and one bad one: the good ones must not stay either
        const auto withBadThird = [](const QByteArray &bad, const QString &badVersion) {
            return [=](HttpsTestServer &s) {
                const QByteArray types = databaseFile("QZProjectorTypes.json", "1.0.1");
                const QByteArray models = databaseFile("QZProjectorModels.json", "1.0.1");
                s.route(kPackagePath, packageList({}));
                s.route("/f/types", types);
                s.route("/f/models", models);
                s.route("/f/lens", bad);
                // The third entry's size and hash are taken from bad itself, so it passes those
                // checks and can fail only on its content or version.
                s.route(kDataPath, dataList({dataEntry("QZProjectorTypes.json", "1.0.1", s.origin() + "/f/types", types),
                                             dataEntry("QZProjectorModels.json", "1.0.1", s.origin() + "/f/models", models),
                                             dataEntry("klvOptionalLens.json", badVersion, s.origin() + "/f/lens", bad)}));
            };
        };
        const QString noPackage = QStringLiteral("No new package to be updated");
        const QString noData = QStringLiteral("No new projector data to be updated");
        // newRow copies c, which then goes on to the next row: fields not set again keep their
        // values until c = {} clears them. When moving or adding a row, check what it inherits.
        UpdateCase c;

        c = {};
        c.serve = [](HttpsTestServer &s) {
            s.route(kPackagePath, packageList({packageEntry("same.exe", {1, 2, 3, 9046}, s.origin() + "/f/pkg", "x")}));
            s.route(kDataPath, dataList({dataEntry("QZOptionalLens.json", "1.0.0", s.origin() + "/f/lens", "x")}));
        };
        c.notices = QStringList{noPackage, noData};
        QTest::newRow("equal package") << c;

        // Inherits both notices from the row above; the highest build here, 99999, belongs to an
        // older patch.
        c.serve = [](HttpsTestServer &s) {
            s.route(kPackagePath, packageList({packageEntry("old.exe", {1, 2, 2, 99999}, s.origin() + "/f/pkg", "x"),
                                               packageEntry("older.exe", {1, 0, 0, 0}, s.origin() + "/f/pkg", "x")}));
            s.route(kDataPath, dataList({}));
        };
        QTest::newRow("older packages") << c;

        c = {};
        c.serve = [](HttpsTestServer &s) {
            s.route(kPackagePath, packageList({packageEntry("new.exe", {1, 3, 0, 0}, s.origin() + "/f/pkg", kInstaller)}));
            s.route("/f/pkg", kInstaller);
            const QByteArray lens = databaseFile("QZOptionalLens.json", "1.0.1");
            s.route("/f/lens", lens);
            s.route(kDataPath, dataList({dataEntry("QZOptionalLens.json", "1.0.1", s.origin() + "/f/lens", lens)}));
        };
        // Both offers are made and declined. notices is empty after the reset, so the row also
        // proves that declining brings no message.
        c.acceptPackage = c.acceptData = false;
        QTest::newRow("declined package and data") << c;

        c = {};
        // The changed word has the same length, so the size is right and only the hash can tell
        // the difference.
        c.serve = newerPackage("new.exe", kInstaller, served(QByteArray(kInstaller).replace("installer", "INSTALLER")));
        c.notices = QStringList{"\"new.exe\" does not match its SHA-256 hash"};
        QTest::newRow("wrong hash") << c;
        // The server announces these 1000 bytes correctly, so the transfer itself succeeds and
        // only the size from the list shows that it is short.
        c.serve = newerPackage("new.exe", kInstaller, served(kInstaller.left(1000)));
        c.notices = QStringList{"\"new.exe\" has 1000 bytes instead of the 49152"};
        QTest::newRow("short body") << c;
        c.serve = newerPackage("new.exe", kInstaller, served(kInstaller + kInstaller));
        c.notices = QStringList{"\"new.exe\" is larger than the update list says (49152 bytes)"};
        QTest::newRow("long body") << c;
        // Joined to the download folder, "../x" would land outside it and "a/b" in a subfolder, so
        // both are refused by name.
        c.serve = newerPackage("../x", kInstaller, served(kInstaller));
        c.notices = QStringList{"entry \"../x\" has a name that is not a plain file name"};
        QTest::newRow("installer name ../x") << c;
        c.serve = newerPackage("a/b", kInstaller, served(kInstaller));
        c.notices = QStringList{"entry \"a/b\" has a name that is not a plain file name"};
        QTest::newRow("installer name a/b") << c;
        // shown as "Trelvotxt.exe" where the text runs right to left
        c.serve = newerPackage(QString::fromUtf8("Trelvo\u202Eexe.txt"), kInstaller, served(kInstaller));
        c.notices = QStringList{"entry \"Trelvo\\u202Eexe.txt\" has a name that is not a plain file name"};
        QTest::newRow("installer name with U+202E") << c;
        // Covers the three forms of escape: eight digits for a character beyond U+FFFF, four for
        // the tab, and a backslash before a quote.
        c.serve = newerPackage(QString::fromUtf8("tag\U000E0001\t\"q\".exe"), kInstaller, served(kInstaller));
        c.notices = QStringList{"entry \"tag\\U000E0001\\u0009\\\"q\\\".exe\" has a name"};
        QTest::newRow("installer name with a tag, a tab and quotes") << c;
        // 49152 bytes are announced and 24576 sent. The expected text stops at the colon because
        // the reason after it is left open.
        c.serve = newerPackage("new.exe", kInstaller, served(kInstaller, TestRoute::DropMidBody));
        c.notices = QStringList{"/f/pkg could not be fetched: "};
        QTest::newRow("connection dropped mid-download") << c;
        c.serve = newerPackage("new.exe", kInstaller, TestRoute{404, "gone", {}, TestRoute::Whole, 0});
        c.notices = QStringList{"The update service answered 404 Not Found for https://localhost"};
        QTest::newRow("404 for a file") << c;

        // Host and port are the server's own, so the scheme alone is the reason for the refusal.
        c.serve = [](HttpsTestServer &s) {
            s.route(kPackagePath, packageList({packageEntry("new.exe", {1, 3, 0, 0}, "http://localhost:" + QString::number(s.serverPort()) + "/f/pkg", "x")}));
        };
        c.notices = QStringList{"entry \"new.exe\" has an address that is not https"};
        QTest::newRow("http address") << c;
        c.serve = [](HttpsTestServer &s) {
            s.route(kPackagePath, packageList({packageEntry("new.exe", {1, 3, 0, 0}, "https://127.0.0.1:" + QString::number(s.serverPort()) + "/f/pkg", "x")}));
        };
        c.notices = QStringList{"entry \"new.exe\" has an address on another server"};
        QTest::newRow("another host") << c;
        c.serve = [](HttpsTestServer &s) {
            QJsonObject entry = packageEntry("new.exe", {1, 3, 0, 0}, s.origin() + "/f/pkg", "x");
            entry.remove("Size");
            s.route(kPackagePath, packageList({entry}));
        };
        c.notices = QStringList{"entry \"new.exe\" has no size"};
        QTest::newRow("missing size") << c;
        c.serve = [](HttpsTestServer &s) {
            QJsonObject entry = packageEntry("new.exe", {1, 3, 0, 0}, s.origin() + "/f/pkg", "x");
            // A SHA-256 hash has 64 hex digits; four are refused before the file is asked for.
            entry.insert("SHA256", "1234");
            s.route(kPackagePath, packageList({entry}));
        };
        c.notices = QStringList{"entry \"new.exe\" has no valid SHA-256 hash"};
        QTest::newRow("malformed hash") << c;
        // One byte over the limit of 1048576, so the row also pins down where the limit lies.
        c.serve = [](HttpsTestServer &s) { s.route(kPackagePath, QByteArray(1024 * 1024 + 1, ' ')); };
        c.notices = QStringList{"is larger than 1 MiB and was refused"};
        QTest::newRow("oversized package list") << c;
        // Without routes, the server answers 404 to everything.
        c.serve = [](HttpsTestServer &) {};
        c.notices = QStringList{"answered 404 Not Found for " };
        QTest::newRow("404 for a list") << c;
        // The body is a valid list and still must not be used: the redirect itself ends the check
        // with a message.
        c.serve = [](HttpsTestServer &s) {
            s.route(kPackagePath, TestRoute{301, packageList({}), "Location: https://elsewhere.example/list.json\r\n",
                                            TestRoute::Whole, 0});
        };
        c.notices = QStringList{"redirected https://localhost"};
        QTest::newRow("301") << c;
        c.serve = [](HttpsTestServer &s) { s.route(kPackagePath, TestRoute{200, packageList({}), {}, TestRoute::Stall, 0}); };
        // Short, so the row does not wait the usual five seconds; 300 ms appear as 0.3 s in the
        // message.
        c.timeoutMs = 300;
        c.notices = QStringList{"sent no data for 0.3 s"};
        QTest::newRow("stalled server") << c;

        c = {};
        c.serve = [](HttpsTestServer &s) { s.route(kPackagePath, packageList({})); };
        c.untrusted = true;
        c.notices = QStringList{"The secure connection to localhost failed:\nThe issuer certificate"};
        QTest::newRow("untrusted certificate") << c;

        c = {};
        // The expected message is about the scheme, so the address must be refused before a
        // connection to it is tried.
        c.baseUrl = QStringLiteral("http://localhost:1/OTA_STAGING/LOB2/download");
        c.serve = [](HttpsTestServer &) {};
        c.notices = QStringList{"is not a secure (https) address"};
        QTest::newRow("http base address") << c;

        c = {};
        c.serve = dataOnly([](HttpsTestServer &s) {
            return QJsonArray{dataEntry("notes.json", "2.0", s.origin() + "/f/x", "x")};
        });
        c.notices = QStringList{noPackage, "entry \"notes.json\" is not a projector database file"};
        QTest::newRow("unknown data name") << c;
        // Version, address and content differ; the repeated name alone makes the list
        // unacceptable.
        c.serve = dataOnly([](HttpsTestServer &s) {
            return QJsonArray{dataEntry("QZOptionalLens.json", "2.0", s.origin() + "/f/a", "x"),
                              dataEntry("QZOptionalLens.json", "2.1", s.origin() + "/f/b", "y")};
        });
        c.notices = QStringList{noPackage, "entry \"QZOptionalLens.json\" is listed more than once"};
        QTest::newRow("duplicated data name") << c;
        c.serve = withBadThird("{\"verInfo\": ", "1.0.1");
        c.notices = QStringList{noPackage, "\"klvOptionalLens.json\" is not a projector database of brand KLV with version 1.0.1"};
        QTest::newRow("data file not JSON") << c;
        // The name belongs to KLV but the brand inside says QZ. The notice expected is the one set
        // for the row above.
        c.serve = withBadThird(databaseFile("klvOptionalLens.json", "1.0.1", "QZ"), "1.0.1");
        QTest::newRow("data file of the other brand") << c;
        // The file says 1.0.1 and the list 1.0.2; the message names the listed version.
        c.serve = withBadThird(databaseFile("klvOptionalLens.json", "1.0.1"), "1.0.2");
        c.notices = QStringList{noPackage, "\"klvOptionalLens.json\" is not a projector database of brand KLV with version 1.0.2"};
        QTest::newRow("data file of another version") << c;
        // brand and version right, but the start-up sync would put the
        // built-in copy back
        QJsonObject noLens = QJsonDocument::fromJson(databaseFile("klvOptionalLens.json", "1.0.1")).object();
        // Everything but the records is kept, so the file gets past the brand and version check
        // and is refused for being empty.
        noLens.insert("optionalLens", QJsonArray());
        c.serve = withBadThird(QJsonDocument(noLens).toJson(), "1.0.1");
        c.notices = QStringList{noPackage, "\"klvOptionalLens.json\" holds no record the program can use"};
        QTest::newRow("data file without a usable record") << c;

        c = {};
        // The types file arrives whole while the lens file stalls, so the cancel comes with one
        // good file already fetched, which must not be installed either. The test body waits for
        // the path "/f/lens" by name.
        c.serve = [](HttpsTestServer &s) {
            const QByteArray types = databaseFile("QZProjectorTypes.json", "1.0.1");
            const QByteArray lens = databaseFile("QZOptionalLens.json", "1.0.1");
            s.route(kPackagePath, packageList({}));
            s.route("/f/types", types);
            s.route("/f/lens", TestRoute{200, lens, {}, TestRoute::Stall, 0});
            s.route(kDataPath, dataList({dataEntry("QZProjectorTypes.json", "1.0.1", s.origin() + "/f/types", types),
                                         dataEntry("QZOptionalLens.json", "1.0.1", s.origin() + "/f/lens", lens)}));
        };
        c.notices = QStringList{noPackage};
        c.action = UpdateCase::CancelDuringData;
        QTest::newRow("cancel during a data download") << c;

        c = {};
        c.serve = [](HttpsTestServer &s) {
            // The delay of 300 ms keeps the check running until the second click has been made.
            s.route(kPackagePath, TestRoute{200, packageList({}), {}, TestRoute::Late, 300});
            s.route(kDataPath, dataList({}));
        };
        c.notices = QStringList{noPackage, noData};
        c.action = UpdateCase::SecondClick;
        QTest::newRow("second click during a check") << c;
    }
    void refusedOrFailedChecksChangeNothing()
    {
        QFETCH(UpdateCase, c);
        HttpsTestServer server;
        QVERIFY(server.start());
        // The routes are built after start(), when the origin has its port.
        c.serve(server);
        mAcceptPackage = c.acceptPackage;
        mAcceptData = c.acceptData;
        const auto dataBefore = snapshot(mDataDir);
        const auto downloadsBefore = snapshot(mDownloadDir);

        OtaConfig cfg = config(server, c.timeoutMs, c.untrusted);
        if (!c.baseUrl.isEmpty())
            cfg.baseUrl = c.baseUrl;
        OTA ota(nullptr, cfg);
        ota.startCheckUpdate();
        if (c.action == UpdateCase::SecondClick) {
            // Proves that the first check is still running; otherwise the second click would
            // simply start another one.
            QVERIFY(ota.isRunning());
            ota.startCheckUpdate();
            QCOMPARE(mView->shown, 2);
        }
        if (c.action == UpdateCase::CancelDuringData) {
            // Waits until the stalled transfer has reached the server, so that the cancel
            // interrupts a download and not an earlier step.
            QTRY_COMPARE(server.hits("/f/lens"), 1);
            QCOMPARE(ota.state(), int(OTA::CheckDataUpdate_WaitingFiles));
            mView->cancel();
            QCOMPARE(ota.state(), int(OTA::CheckUpdate_Cancelled));
        }
        QVERIFY(waitForEnd(ota));
        // late replies and aborted transfers have had their turn
        QTest::qWait(50);

        const QStringList shown = notices();
        // Comparing the counts first rules out an extra message and keeps the index below in range
        // for both lists.
        QCOMPARE(shown.size(), c.notices.size());
        for (int i = 0; i < shown.size(); ++i) {
            QVERIFY2(shown.at(i).contains(c.notices.at(i)), qPrintable(shown.at(i)));
            QVERIFY2(showsOnlyVisibleText(shown.at(i)), qPrintable(shown.at(i)));
        }
        QVERIFY(!mView->visible);
        QVERIFY(!ota.isRunning());
        // The point of the whole table: whatever went wrong or was declined, both folders hold the
        // same files with the same bytes as before.
        QCOMPARE(snapshot(mDataDir), dataBefore);
        QCOMPARE(snapshot(mDownloadDir), downloadsBefore);
        QVERIFY(mStarted.isEmpty());
        // The view was shown twice, but the list was asked for once: the second click joined the
        // running check.
        if (c.action == UpdateCase::SecondClick)
            QCOMPARE(server.hits(kPackagePath), 1);
    }

    // A package list that is not JSON ends in its message; the data list is
    // still asked for and handled. Nothing is asked for with content
    // encoding, and a compressed reply is taken as it came.
    void packageListNotJsonLeadsToTheData_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("headers");
        QTest::newRow("HTML page") << QByteArray("<html>moved</html>") << QByteArray();
        QTest::newRow("empty body") << QByteArray() << QByteArray();
        // A bare null ends in the same message as the HTML page, unlike an array, which parses as
        // an empty list.
        QTest::newRow("null") << QByteArray("null") << QByteArray();
        const QString list = QString::fromUtf8(packageList({}));
        // FF FE marks little-endian UTF-16, and each unit takes two bytes, hence size() * 2. The
        // text would be a valid list if it were UTF-8.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(list.utf16()), list.size() * 2)
                                << QByteArray();
        // 8 MiB once inflated
        QTest::newRow("gzip bomb") << gzip(QByteArray(8 << 20, ' ') + packageList({}))
                                   << QByteArray("Content-Encoding: gzip\r\n");
    }
    void packageListNotJsonLeadsToTheData()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, headers);
        HttpsTestServer server;
        QVERIFY(server.start());
        const QByteArray lens = databaseFile("QZOptionalLens.json", "1.0.1");
        server.route(kPackagePath, TestRoute{200, body, headers, TestRoute::Whole, 0});
        server.route("/f/lens", lens);
        server.route(kDataPath, dataList({dataEntry("QZOptionalLens.json", "1.0.1", server.origin() + "/f/lens", lens)}));
        OTA ota(nullptr, config(server));
        ota.startCheckUpdate();
        QVERIFY(waitForEnd(ota));
        // The second notice shows that the data offer was made, accepted and carried out after the
        // package list had failed.
        QCOMPARE(notices(), (QStringList{"Parsing JSON file fail.",
                                         "Please restart your application to take updated data effect."}));
        QCOMPARE(ota.state(), int(OTA::CheckUpdate_Idle));
        QCOMPARE(readFile(mDataDir + "/QZOptionalLens.json"), lens);
        // All three kinds of request are checked: package list, data list and data file. The
        // leading line break makes sure that a header line starts there.
        for (const QString &path : {kPackagePath, kDataPath, QStringLiteral("/f/lens")})
            QVERIFY2(server.requestHead(path).contains("\r\nAccept-Encoding: identity"), qPrintable(server.requestHead(path)));
    }

    void newerPackageIsSavedNotStarted()
    {
        HttpsTestServer server;
        QVERIFY(server.start());
        server.route(kPackagePath,
                     packageList({packageEntry("Trelvo_1.2.4.0.exe", {1, 2, 4, 0}, server.origin() + "/f/new", kInstaller),
                                  packageEntry("Trelvo_1.2.3.9047.exe", {1, 2, 3, 9047}, server.origin() + "/f/old", "x")}));
        server.route("/f/new", kInstaller);
        OTA ota(nullptr, config(server));
        ota.startCheckUpdate();
        QVERIFY(waitForEnd(ota));

        const QString path = mDownloadDir + "/Trelvo_1.2.4.0.exe";
        QCOMPARE(readFile(path), kInstaller);
        // The installer and the keep.txt from init(). A temporary file left behind, hidden or not,
        // would make it three.
        QCOMPARE(QDir(mDownloadDir).entryList(QDir::Files | QDir::Hidden).size(), 2);
        QCOMPARE(notices().size(), 1);
        QVERIFY2(notices().first().contains(QDir::toNativeSeparators(path)), qPrintable(notices().first()));
        // The offer was accepted, and still the installer is only saved; the notice tells where.
        QVERIFY(mStarted.isEmpty());
        QCOMPARE(ota.state(), int(OTA::CheckUpdate_Idle));
        QVERIFY(!mView->visible);
        QCOMPARE(server.hits("/f/old"), 0);
        // after an installer no data check follows
        QCOMPARE(server.hits(kDataPath), 0);
    }

    void dataUpdateReplacesAllFilesAtOnce()
    {
        HttpsTestServer server;
        QVERIFY(server.start());
        const QByteArray types = databaseFile("QZProjectorTypes.json", "1.0.3");
        const QByteArray models = databaseFile("QZProjectorModels.json", "1.1.0", QString(), "QZ-ADDED-1");
        // A fourth part is enough to make the file newer than 1.0.0.
        const QByteArray lens = databaseFile("klvOptionalLens.json", "1.0.0.1");
        server.route("/f/types", types);
        server.route("/f/models", models);
        server.route("/f/lens", lens);
        server.route(kPackagePath, packageList({}));
        // The last entry has the version already present. Its address has no route, so fetching it
        // would fail the whole update.
        server.route(kDataPath,
                     dataList({dataEntry("QZProjectorTypes.json", "1.0.3", server.origin() + "/f/types", types),
                               dataEntry("QZProjectorModels.json", "1.1.0", server.origin() + "/f/models", models),
                               dataEntry("klvOptionalLens.json", "1.0.0.1", server.origin() + "/f/lens", lens),
                               dataEntry("QZOptionalLens.json", "1.0.0", server.origin() + "/f/same", "x")}));
        const auto before = snapshot(mDataDir);

        OTA ota(nullptr, config(server));
        ota.startCheckUpdate();
        QVERIFY(waitForEnd(ota));
        QCOMPARE(notices(), (QStringList{"No new package to be updated",
                                         "Please restart your application to take updated data effect."}));
        QCOMPARE(readFile(mDataDir + "/QZProjectorTypes.json"), types);
        QCOMPARE(readFile(mDataDir + "/QZProjectorModels.json"), models);
        QCOMPARE(readFile(mDataDir + "/klvOptionalLens.json"), lens);
        QCOMPARE(server.hits("/f/same"), 0);
        auto after = snapshot(mDataDir);
        QCOMPARE(after.keys(), before.keys());   // nothing staged or set aside is left
        // Puts the old hashes back for the three replaced files, so the comparison below shows
        // that no other file has changed.
        for (const char *name : {"QZProjectorTypes.json", "QZProjectorModels.json", "klvOptionalLens.json"})
            after.insert(name, before.value(name));
        QCOMPARE(after, before);

        // the next start takes them
        QVERIFY(syncProjectorDatabase());
        // init() had set these to 1.0.0, so the new numbers must come from the files that the sync
        // has read.
        QCOMPARE(prjDatabaseFileVersions.value("QZProjectorTypes.json"), QStringLiteral("1.0.3"));
        QCOMPARE(prjDatabaseFileVersions.value("QZProjectorModels.json"), QStringLiteral("1.1.0"));
        QCOMPARE(prjDatabaseFileVersions.value("klvOptionalLens.json"), QStringLiteral("1.0.0.1"));
        QCOMPARE(prjDatabaseFileVersions.value("QZOptionalLens.json"), QStringLiteral("1.0.0"));
        // Reads the models again, to show that the added one reaches the table the program works
        // with and not just the disk.
        readProjectorModels(1);
        QVERIFY(prjModelNames[1].contains("QZ-ADDED-1"));
        // The sync must leave the downloaded file as it is and not put the built-in copy back.
        QCOMPARE(readFile(mDataDir + "/QZProjectorModels.json"), models);
    }
};

TRELVO_TEST(TestOTA, "OTA")
#include "tst_OTA.moc"

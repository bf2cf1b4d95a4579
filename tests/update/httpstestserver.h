/*
 * Serves canned answers to the update tests and records what was asked. An accepted connection
 * becomes an encrypted socket whose bytes gather in a buffer of its own until the request head is
 * complete; onRead() then counts the request, finds the route and passes it to answer(), at once
 * or after a delay. Everything runs in the test's own thread, so a test must keep the event loop
 * turning while it waits.
 */
#pragma once
// A small HTTPS server on loopback for the update tests: each path answers
// with a status and a body, and can instead stop half-way, stall or answer
// late. Its certificate is the "localhost" one made at build time.
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#ifndef TRELVO_TEST_CERT_DIR
#error "TRELVO_TEST_CERT_DIR must name the folder of the test certificates"
#endif

struct TestRoute
{
    enum Mode { Whole, DropMidBody, Stall, Late };
    int status = 200;
    QByteArray body;
    QByteArray headers; // extra header lines, each ending in \r\n
    Mode mode = Whole;
    int delayMs = 0;
};

inline QString testCertPath(const QString &file)
{
    return QStringLiteral(TRELVO_TEST_CERT_DIR "/") + file;
}

class HttpsTestServer : public QTcpServer
{
public:
    HttpsTestServer()
    {
        // value(0) of an empty list is a null certificate, which start() turns into false.
        mCertificate = QSslCertificate::fromPath(testCertPath(QStringLiteral("localhost.pem"))).value(0);
        QFile keyFile(testCertPath(QStringLiteral("localhost.key")));
        if (keyFile.open(QIODevice::ReadOnly))
            mKey = QSslKey(keyFile.readAll(), QSsl::Ec);
    }

    // No port is given, so the system picks a free one. origin() and baseUrl() are useful only
    // after this has succeeded.
    bool start() { return !mCertificate.isNull() && !mKey.isNull() && listen(QHostAddress::LocalHost); }
    QString origin() const { return QStringLiteral("https://localhost:%1").arg(serverPort()); }
    QString baseUrl() const { return origin() + QStringLiteral("/OTA_STAGING/LOB2/download"); }

    void route(const QString &path, const TestRoute &r) { mRoutes.insert(path, r); }
    void route(const QString &path, const QByteArray &body) { mRoutes.insert(path, TestRoute{200, body, {}, TestRoute::Whole, 0}); }
    int hits(const QString &path) const { return mHits.value(path); }
    // The request line and header lines of the last request for path.
    QByteArray requestHead(const QString &path) const { return mHeads.value(path); }
    int requests() const { return mRequests; }

protected:
    // Takes over the raw descriptor, because the base class would make a plain QTcpSocket of it.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(mCertificate);
        socket->setPrivateKey(mKey);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] { onRead(socket); });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // The buffers are keyed by address, so an entry left behind could pass old bytes to a
        // later socket at the same address.
        QObject::connect(socket, &QObject::destroyed, this, [this, socket] { mBuffers.remove(socket); });
        socket->startServerEncryption();
    }

private:
    void onRead(QSslSocket *socket)
    {
        QByteArray &buffer = mBuffers[socket];
        buffer += socket->readAll();
        // A head may arrive in several pieces; until the blank line is there, the bytes wait in
        // the buffer.
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        const QByteArray head = buffer.left(end);
        buffer.remove(0, end + 4);
        // "GET /f/pkg?a=1 HTTP/1.1" gives the path "/f/pkg", so a query does not change which
        // route answers.
        const QString path = QString::fromLatin1(requestLine.value(1)).section(QLatin1Char('?'), 0, 0);
        ++mRequests;
        ++mHits[path];
        mHeads.insert(path, head);
        const TestRoute r = mRoutes.value(path, TestRoute{404, QByteArrayLiteral("not here"), {}, TestRoute::Whole, 0});
        if (r.mode == TestRoute::Late) {
            // With the socket as context, the timer's call is dropped if the client has gone and
            // the socket is deleted.
            QTimer::singleShot(r.delayMs, socket, [socket, r] { answer(socket, r); });
            return;
        }
        answer(socket, r);
    }

    static void answer(QSslSocket *socket, const TestRoute &r)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " " + reason(r.status) + "\r\n";
        // Announces the full length in the cut-short modes too, which is how the client can tell
        // that the rest is missing.
        head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        head += "Connection: close\r\n" + r.headers + "\r\n";
        switch (r.mode) {
        case TestRoute::Whole:
        case TestRoute::Late:
            socket->write(head + r.body);
            // Closing waits until the pending bytes are written, so the body is not cut off.
            socket->disconnectFromHost();
            break;
        case TestRoute::DropMidBody:
            socket->write(head + r.body.left(r.body.size() / 2));
            socket->disconnectFromHost();
            break;
        case TestRoute::Stall:
            // The connection stays open after at most 16 bytes; the client has to time out or
            // cancel.
            socket->write(head + r.body.left(16));
            break;
        }
    }

    static QByteArray reason(int status)
    {
        switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 404: return "Not Found";
        default: return "Status";
        }
    }

    QSslCertificate mCertificate;
    QSslKey mKey;
    QMap<QString, TestRoute> mRoutes;
    QMap<QString, int> mHits;
    QMap<QString, QByteArray> mHeads;
    QHash<QSslSocket *, QByteArray> mBuffers;
    int mRequests = 0;
};

// Time and peak memory of reading very large pictures for textures: a
// 12,000 x 12,000 PNG, a PNG header claiming 65,535 x 65,535 pixels and a
// 16,384 x 4,096 panorama, each read the way the textures read pictures
// (readTexturePicture, then the mirrored copy a texture is made from) and,
// for comparison, decoded whole with QImage and mirrored. Every read runs in
// a child process of its own, so the peak resident memory printed is that
// read's alone; "nothing read" is the bare process. The pictures are made at
// run time in a temporary folder. See README.md.

#include "shapes/ScreenTexture.h"

#include <sys/resource.h>
#include <zlib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

QByteArray be32(quint32 v)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(v, bytes.data());
    return bytes;
}

bool writeChunk(QFile &file, const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size())));
    return file.write(be32(quint32(data.size())) + typed + be32(crc)) == 12 + data.size();
}

QByteArray pngHeader(quint32 width, quint32 height)
{
    return be32(width) + be32(height) + QByteArray::fromHex("0802000000"); // 8-bit RGB
}

// An RGB PNG of width x height whose rows take the colour row(y), deflated
// as it is written: the picture is never in memory whole.
template <class RowColour>
bool writePng(const QString &path, int width, int height, RowColour row)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromHex("89504e470d0a1a0a")) != 8
        || !writeChunk(file, "IHDR", pngHeader(quint32(width), quint32(height))))
        return false;
    z_stream z = {};
    if (deflateInit(&z, 6) != Z_OK)
        return false;
    std::vector<unsigned char> line(size_t(width) * 3 + 1);
    std::vector<unsigned char> out(1 << 20);
    bool ok = true;
    for (int y = 0; y <= height && ok; ++y) {
        const bool last = y == height;
        if (!last) {
            const QRgb colour = row(y);
            line[0] = 0; // no filter
            for (int x = 0; x < width; ++x) {
                line[size_t(x) * 3 + 1] = uchar(qRed(colour));
                line[size_t(x) * 3 + 2] = uchar(qGreen(colour));
                line[size_t(x) * 3 + 3] = uchar(qBlue(colour));
            }
            z.next_in = line.data();
            z.avail_in = uInt(line.size());
        }
        int status = Z_OK;
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            const int produced = int(out.size() - z.avail_out);
            if (produced > 0)
                ok = ok && writeChunk(file, "IDAT", QByteArray(reinterpret_cast<const char *>(out.data()), produced));
        } while (ok && (z.avail_out == 0 || (last && status != Z_STREAM_END)));
    }
    deflateEnd(&z);
    return ok && writeChunk(file, "IEND", QByteArray());
}

long peakKb()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One read in this process; prints "milliseconds peak-kB result".
int runCase(const QString &kind, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QString result;
    if (kind == QLatin1String("none")) {
        result = QStringLiteral("-");
    } else if (kind == QLatin1String("whole")) {
        const QImage picture(path);
        const QImage mirrored = picture.mirrored(false, true);
        result = mirrored.isNull() ? QStringLiteral("null") : QStringLiteral("%1 x %2").arg(mirrored.width()).arg(mirrored.height());
    } else {
        QString error;
        const QImage picture = readTexturePicture(path, &error);
        if (picture.isNull()) {
            result = QStringLiteral("refused: ") + error.section(QLatin1Char('('), 1).chopped(1);
        } else {
            const QImage mirrored = picture.mirrored(false, true);
            result = QStringLiteral("%1 x %2").arg(mirrored.width()).arg(mirrored.height());
        }
    }
    std::printf("%lld %ld %s\n", static_cast<long long>(timer.elapsed()), peakKb(), qPrintable(result));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--case"))
        return runCase(args.at(2), args.at(3));

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString square = dir.filePath(QStringLiteral("square.png"));
    const QString claim = dir.filePath(QStringLiteral("claim.png"));
    const QString panorama = dir.filePath(QStringLiteral("panorama.png"));
    const QString panoramaJpeg = dir.filePath(QStringLiteral("panorama.jpg"));
    std::printf("making the pictures ...\n");
    std::fflush(stdout);
    bool made = writePng(square, 12000, 12000, [](int) { return qRgb(0, 0, 0); });
    made = made && writePng(panorama, 16384, 4096, [](int y) { return qRgb(y % 256, 128, 255 - y % 256); });
    // A header and a scrap of data: what a reader sees of a hostile file.
    QFile header(claim);
    made = made && header.open(QIODevice::WriteOnly)
           && header.write(QByteArray::fromHex("89504e470d0a1a0a")) == 8
           && writeChunk(header, "IHDR", pngHeader(65535, 65535))
           && writeChunk(header, "IDAT", qCompress(QByteArray(64, '\0')).mid(4)) && writeChunk(header, "IEND", {});
    header.close();
    {
        QImage picture(16384, 4096, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = qRgb(y % 256, x % 256, 128);
        }
        made = made && picture.save(panoramaJpeg, "JPG", 90);
    }
    if (!made) {
        std::printf("cannot write the pictures\n");
        return 1;
    }

    struct Case {
        const char *title;
        const char *kind;
        QString path;
    };
    const QList<Case> cases = {
        {"nothing read", "none", QString()},
        {"12000 x 12000 PNG, decoded whole + mirrored", "whole", square},
        {"12000 x 12000 PNG, readTexturePicture", "texture", square},
        {"PNG header claiming 65535 x 65535, readTexturePicture", "texture", claim},
        {"16384 x 4096 PNG panorama, decoded whole + mirrored", "whole", panorama},
        {"16384 x 4096 PNG panorama, readTexturePicture + mirrored", "texture", panorama},
        {"16384 x 4096 JPEG panorama, decoded whole + mirrored", "whole", panoramaJpeg},
        {"16384 x 4096 JPEG panorama, readTexturePicture + mirrored", "texture", panoramaJpeg},
    };
    std::printf("%-58s %9s %8s %9s  %s\n", "read", "file KB", "ms", "peak MB", "result");
    for (const Case &c : cases) {
        QProcess child;
        child.start(app.applicationFilePath(), {QStringLiteral("--case"), QLatin1String(c.kind), c.path});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            std::printf("%-58s failed\n", c.title);
            continue;
        }
        const QList<QByteArray> line = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        if (line.size() < 3)
            continue;
        const qint64 fileKb = c.path.isEmpty() ? 0 : QFileInfo(c.path).size() / 1024;
        std::printf("%-58s %9lld %8s %9.0f  %s\n", c.title, static_cast<long long>(fileKb), line.at(0).constData(),
                    line.at(1).toDouble() / 1024.0, line.mid(2).join(' ').constData());
        std::fflush(stdout);
    }
    return 0;
}

// The copy a model is read through before the importer sees it
// (`writeImportCopy`), against reading the file and a plain copy of it: OBJ
// files of 200,000 and 660,000 lines and the lamp model of 434 lines. Prints
// medians in milliseconds. See README.md.

#include "core/AppPaths.h"
#include "core/ModelFactory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Lines as an exporter writes them: a material library, then vertices,
// normals and faces of quads in a strip.
QByteArray objText(int lines)
{
    QByteArray text = "# benchmark model\nmtllib strip.mtl\nusemtl grey\n";
    int written = 3;
    // The three header lines count towards the total, so 200,000 lines means 199,997 passes; a
    // total of three or less gives the header alone.
    for (int i = 0; written < lines; ++i) {
        // Each group of three passes writes one vertex, one normal and one face, and i / 3 is the
        // group's index from zero: i = 5 gives the face 2//1 3//1 4//1.
        const int kind = i % 3;
        if (kind == 0)
            text += "v " + QByteArray::number(i * 0.001, 'f', 6) + " 0.250000 " + QByteArray::number(-i * 0.002, 'f', 6)
                    + "\n";
        else if (kind == 1)
            text += "vn 0.000000 0.707107 0.707107\n";
        else
            text += "f " + QByteArray::number(i / 3 + 1) + "//1 " + QByteArray::number(i / 3 + 2) + "//1 "
                    + QByteArray::number(i / 3 + 3) + "//1\n";
        ++written;
    }
    return text;
}

// Needs at least one run, as the median is read from the list by index. The first failing run ends
// the measurement with -1, which the table then shows as -1.000.
double medianMs(int runs, const std::function<bool()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The files are locals of the work, so opening and closing them falls inside the measured
        // time.
        if (!work()) {
            std::fprintf(stderr, "a run failed\n");
            return -1.0;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // The middle value for an odd count, index 2 of 5 runs; an even count would give the upper of
    // the two middle ones.
    return times[times.size() / 2];
}

// An empty file counts as a failed read.
bool readWhole(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) && !in.readAll().isEmpty();
}

bool plainCopy(const QString &path, const QString &target)
{
    QFile in(path);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // QSaveFile writes to a temporary file and commit renames it over the target, so each run
    // replaces the copy before it. A short write returns before the commit and leaves the target
    // as it was.
    return out.write(bytes) == bytes.size() && out.commit();
}

bool importCopy(const QString &path, const QString &target)
{
    QFile in(path);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    // Opening and committing match plainCopy, so the two columns differ by how the bytes are
    // carried across.
    return writeImportCopy(in, out) && out.commit();
}

void row(QTextStream &out, const QString &label, const QString &path, const QString &target, int runs)
{
    readWhole(path); // the file in the cache for every column
    const double read = medianMs(runs, [&] { return readWhole(path); });
    const double plain = medianMs(runs, [&] { return plainCopy(path, target); });
    const double import = medianMs(runs, [&] { return importCopy(path, target); });
    out << label << " | " << QFile(path).size() / 1024 << " KiB | " << QString::number(read, 'f', 3) << " | "
        << QString::number(plain, 'f', 3) << " | " << QString::number(import, 'f', 3) << "\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString target = dir.filePath(QStringLiteral("copy.obj"));
    QTextStream out(stdout);
    out << "model | size | read, ms | plain copy, ms | import copy, ms\n";
    for (const int lines : {200000, 660000}) {
        const QString path = dir.filePath(QStringLiteral("model-%1.obj").arg(lines));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(objText(lines)) <= 0)
            return 1;
        // Closing writes out what QFile still buffers; the reads in row open the path anew and
        // could otherwise miss the end.
        file.close();
        row(out, QStringLiteral("%1 lines").arg(lines), path, target, 5);
    }
    // Without the lamp model its row is left out and the run still succeeds.
    const QString lamp = appFilePath(QStringLiteral("Models/11_Lamp.obj"));
    if (QFile::exists(lamp))
        row(out, QStringLiteral("lamp, 434 lines"), lamp, target, 201);
    return 0;
}

/*
 * Checks the DXF writer byte by byte, without any scene. Most cases pass a lambda that fills a
 * QDxfDocument; the helpers write it through a QDxfStream to a real file, commit, read it back and
 * flatten the code and value lines into a short string to compare. The remaining cases drive the
 * stream directly to show that a target file changes on a successful commit and otherwise keeps
 * its old content. The order is open, write, commit, and reading makes sense after the commit.
 */
#include "testregistry.h"

#include "dxf/QDxf.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray readWrittenFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The pairs of a written file, as (code, value) lines.
QList<QPair<QByteArray, QByteArray>> pairsOf(const QByteArray &bytes)
{
    // Splitting at the line feed leaves the carriage return on every code and value; bodyOf strips
    // it later. The final line break produces one empty element, which is dropped so that it does
    // not count as a line.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<QPair<QByteArray, QByteArray>> pairs;
    // Stops before an unpaired last line, so a code without a value is left out.
    for (int i = 0; i + 1 < lines.size(); i += 2)
        pairs.append({lines.at(i), lines.at(i + 1)});
    return pairs;
}

QByteArray join(const QList<QPair<QByteArray, QByteArray>> &pairs)
{
    QByteArray out;
    // A line on layer "kept" starts as "0 LINE|8 kept|", the form used in the expected strings.
    for (const auto &p : pairs)
        out += p.first + ' ' + p.second + '|';
    return out;
}

} // namespace

class TestQDxfWriter : public QObject
{
    Q_OBJECT
private:
    // Shared by the test methods of this object: out.dxf is replaced by each writeDocument call,
    // and files of other tests may lie beside it.
    QTemporaryDir mDir;

    // Writes a document holding what fill adds and returns the file's bytes.
    template <class F>
    QByteArray writeDocument(F fill)
    {
        // An empty result stands for a failed open or commit, so the caller's comparison fails
        // without a separate check.
        const QString path = mDir.filePath(QStringLiteral("out.dxf"));
        QDxfStream stream;
        if (!stream.open(path))
            return QByteArray();
        {
            // The inner scope destroys the document while the stream it points to still exists,
            // and before the commit.
            QDxfDocument doc(&stream);
            fill(doc);
            doc.write();
        }
        if (!stream.commit())
            return QByteArray();
        return readWrittenFile(path);
    }

    // The pairs of the ENTITIES or TABLES section body of a document.
    template <class F>
    QByteArray bodyOf(F fill, const QByteArray &from, const QByteArray &to)
    {
        const QByteArray all = join(pairsOf(writeDocument(fill)).mid(0)).replace('\r', "");
        const int a = all.indexOf(from);
        // The search starts behind the opening marker, so "0 ENDSEC|" is the end of the wanted
        // section and not that of an earlier one. If either marker is missing the result is empty.
        const int b = all.indexOf(to, a + from.size());
        return a < 0 || b < 0 ? QByteArray() : all.mid(a + from.size(), b - a - from.size());
    }

private slots:
    void emptyDocument()
    {
        const QByteArray bytes = writeDocument([](QDxfDocument &) {});
        // 19 pairs make 38 lines. Equal counts of CR LF and of LF prove that no line ends in a
        // bare line feed.
        QCOMPARE(bytes.count("\r\n"), 38);
        QCOMPARE(bytes.count('\n'), 38);
        QCOMPARE(bytes,
                 QByteArray("0\r\nSECTION\r\n2\r\nHEADER\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nTABLES\r\n"
                            "0\r\nTABLE\r\n2\r\nLTYPE\r\n0\r\nENDTAB\r\n0\r\nTABLE\r\n2\r\nLAYER\r\n0\r\nENDTAB\r\n"
                            "0\r\nTABLE\r\n2\r\nSTYLE\r\n0\r\nENDTAB\r\n0\r\nENDSEC\r\n"
                            "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n"));
        // without a stream nothing is written and nothing breaks
        QDxfDocument orphan(nullptr);
        orphan.addLine(new QDxfLine(QPointF(), QPointF(1, 1), "L", Qt::red));
        orphan.write();
    }

    void records_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("line type RB") << 0 << QByteArray("0 LTYPE|2 RB|70 0|3 Room Bound|72 65|73 0|40 0|");
        // The pattern length in group 40 is the sum of the elements: two of 0.2 give 0.4, and
        // group 73 holds their number.
        QTest::newRow("dotted line type")
            << 1 << QByteArray("0 LTYPE|2 DotLine|70 0|3 DotLine|72 65|73 2|40 0.4|49 0.2|49 0.2|");
        QTest::newRow("layer") << 2 << QByteArray("0 LAYER|2 Walls|70 0|62 5|6 RB|");
        QTest::newRow("style") << 3 << QByteArray("0 STYLE|2 Style 1|3 txt|70 0|71 0|40 0|41 1|42 0.2|50 0|");
    }
    void records()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, expected);
        // The body of TABLES also holds the frames of the three tables, so the record is searched
        // for within it and not compared with the whole.
        const QByteArray tables = bodyOf(
            [kind](QDxfDocument &doc) {
                if (kind == 0)
                    doc.addLineType(new QDxfLineType("RB", "Room Bound"));
                else if (kind == 1)
                    doc.addLineType(new QDxfDotLineType);
                else if (kind == 2)
                    doc.addLayer(new QDxfLayer("Walls", "RB", QColor(Qt::blue)));
                else
                    doc.addStyle(new QDxfStyle("Style 1", "txt"));
            },
            "2 TABLES|", "0 ENDSEC|");
        QVERIFY2(tables.contains(expected), tables.constData());
    }

    void colorIndexes_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("index");
        QTest::newRow("darkGray") << QColor(Qt::darkGray) << 8;
        QTest::newRow("lightGray") << QColor(Qt::lightGray) << 9;
        QTest::newRow("cyan") << QColor(Qt::cyan) << 4;
        QTest::newRow("darkCyan") << QColor(Qt::darkCyan) << 136;
        QTest::newRow("darkMagenta") << QColor(Qt::darkMagenta) << 216;
        QTest::newRow("room blue") << QColor(174, 208, 238) << 0;
        QTest::newRow("black") << QColor(Qt::black) << 0;
        // Gray lies between darkGray and lightGray and still gives 0, so a colour without its own
        // entry is not rounded to a neighbour.
        QTest::newRow("gray") << QColor(Qt::gray) << 0;
        QTest::newRow("transparent") << QColor(Qt::transparent) << 0;
    }
    void colorIndexes()
    {
        QFETCH(QColor, color);
        QFETCH(int, index);
        QCOMPARE(toAciColor(color), index);
    }

    void entities()
    {
        // German writes a decimal comma. The coordinates must still come out with a point,
        // whatever the default locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QByteArray body = bodyOf(
            [](QDxfDocument &doc) {
                // Added before the line but expected after it: lines are written ahead of texts.
                // The alignment point is left as constructed, which gives x = 12 in group 11 for
                // an insertion at x = 2.
                doc.addText(new QDxfText(QPointF(2, -0.2), "5", "Layer 1", "Style 1", 0.2, 1, 2, Qt::yellow));
                // Shows the number format of six significant digits: 1234567 becomes 1.23457e+06
                // and -0.00001234 becomes -1.234e-05.
                doc.addLine(new QDxfLine(QPointF(0, 0), QPointF(1234567.0, -0.00001234), "Layer 2", Qt::darkGray));
                // The negative zero must be written as "0", not "-0".
                auto *turned = new QDxfText(QPointF(-0.0, 0.5), "x", "Layer 1", "Style 1", 0.1, 0, 1, Qt::cyan);
                // Puts the second point on the insertion point, so groups 11 and 21 repeat 10 and
                // 20.
                turned->alignment = turned->insert;
                turned->rotation = -90;
                doc.addText(turned);
            },
            "2 ENTITIES|", "0 ENDSEC|");
        // Reset before the comparison, because a failing QCOMPARE returns and would leave the
        // German locale to later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(body, QByteArray("0 LINE|8 Layer 2|62 8|10 0|20 0|11 1.23457e+06|21 -1.234e-05|"
                                  "0 TEXT|8 Layer 1|7 Style 1|10 2|20 -0.2|30 0|11 12|21 -0.2|31 0|50 0|72 1|73 2|"
                                  "40 0.2|62 2|1 5|"
                                  "0 TEXT|8 Layer 1|7 Style 1|10 0|20 0.5|30 0|11 0|21 0.5|31 0|50 -90|72 0|73 1|"
                                  "40 0.1|62 4|1 x|"));
    }

    void unsafeValues()
    {
        // Non-ASCII as escapes, beyond the BMP as "?", control characters as spaces.
        QCOMPARE(QDxfStream::encodeText(QString::fromUtf8("投影机\n1\t\x7f" "é")),
                 QByteArray("\\U+6295\\U+5F71\\U+673A 1  \\U+00E9"));
        // The four bytes are one character outside the BMP, a surrogate pair in QString, and give
        // a single "?"; the lone surrogate at the end gives another. The literal is split before
        // "b" because b is a hex digit and would be read as part of the escape.
        QCOMPARE(QDxfStream::encodeText(QString::fromUtf8("a\xF0\x9F\x98\x80" "b") + QChar(0xD800)),
                 QByteArray("a?b?"));
        // Coordinates that are not numbers leave their record out.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const QByteArray body = bodyOf(
            [&](QDxfDocument &doc) {
                doc.addLine(new QDxfLine(QPointF(nan, 0), QPointF(1, 1), "L", Qt::red));
                doc.addLine(new QDxfLine(QPointF(0, 0), QPointF(1, inf), "L", Qt::red));
                doc.addText(new QDxfText(QPointF(0, -inf), "t", "L", "S", 0.1, 0, 0, Qt::red));
                doc.addLine(new QDxfLine(QPointF(0, 0), QPointF(1, 1), "kept", Qt::red));
                // The sizes are checked before write, so the bad records are turned away when they
                // are added. QCOMPARE returns from the lambda alone here; the document is still
                // written after a failure.
                QCOMPARE(doc.lines().size(), 1);
                QCOMPARE(doc.texts().size(), 0);
            },
            "2 ENTITIES|", "0 ENDSEC|");
        QCOMPARE(body, QByteArray("0 LINE|8 kept|62 1|10 0|20 0|11 1|21 1|"));
    }

    void replacesAndKeepsFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keep.dxf"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Much longer than the 8 bytes written next, so a write in place without truncation
            // would leave a visible tail of x.
            f.write(QByteArray(5000, 'x'));
        }
        // a finished write replaces the whole content
        {
            QDxfStream stream;
            QVERIFY(stream.open(path));
            stream.writeEof();
            QVERIFY(stream.commit());
            QCOMPARE(readWrittenFile(path), QByteArray("0\r\nEOF\r\n"));
        }
        // a stream given up before its commit leaves the file as it was
        {
            QDxfStream stream;
            QVERIFY(stream.open(path));
            // Leaving the scope without a commit must discard this section start.
            stream.writeSectionBegin();
        }
        QCOMPARE(readWrittenFile(path), QByteArray("0\r\nEOF\r\n"));
        // missing folder or a folder: no open, later writes do nothing
        for (const QString &bad : {dir.filePath("missing/a.dxf"), dir.path()}) {
            QDxfStream stream;
            QVERIFY(!stream.open(bad));
            QVERIFY(!stream.errorString().isEmpty());
            // Writing after a failed open has to be harmless, as callers such as writeDocument's
            // document do not check each write.
            stream.writeEof();
            QVERIFY(!stream.commit());
        }
        // The failed open must not create the missing folder either.
        QVERIFY(!QFile::exists(dir.filePath("missing")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.dxf"});
    }

    void fileSizeLimit()
    {
        const QString path = mDir.filePath(QStringLiteral("limited.dxf"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 200;
        // Without this the signal's default action would end the test process at the first write
        // past 200 bytes.
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        bool committed = true;
        QString reason;
        {
            QDxfStream stream;
            const bool opened = stream.open(path);
            QDxfDocument doc(&stream);
            // Each record takes at least 56 bytes, so 200 of them come to more than 11000 and pass
            // the limit by far.
            for (int i = 0; i < 200; ++i)
                doc.addLine(new QDxfLine(QPointF(i, i), QPointF(i + 1, i), "Layer 1", Qt::red));
            doc.write();
            committed = opened && stream.commit();
            // Copied out while the stream still exists; the checks wait until the limit and the
            // signal handler are restored, since a failing one returns at once.
            reason = stream.errorString();
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousSignal);
        QVERIFY(!committed);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(readWrittenFile(path), QByteArray("old"));
        // The name filter leaves out out.dxf, which other tests may have put in the shared folder,
        // and still catches a leftover whose name starts like the target's.
        QCOMPARE(QDir(mDir.path()).entryList({"limited*"}, QDir::Files), QStringList{"limited.dxf"});
    }
};

TRELVO_TEST(TestQDxfWriter, "QDxfWriter")
#include "tst_QDxfWriter.moc"

/*
 * Turns a drawing held in memory into a DXF file. Callers hand records to a QDxfDocument, whose
 * write() goes through its lists in a fixed order and lets each record send its own pairs to the
 * stream. All pairs pass through writePair(), which does the actual file writing and remembers a
 * failure. The order of calls is open(), QDxfDocument::write(), commit(). Write errors are not
 * reported on the way, so the result of commit() tells whether the drawing was saved.
 */
#include "QDxf.h"
#include "core/Logging.h"

#include <QDebug>

#include <cmath>

namespace {

// One NaN or infinite coordinate rejects the point; formatReal() would print it as "nan" or "inf",
// which is no number in a DXF file.
bool isFinitePoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

// ---------------------------------------------------------------- stream

QDxfStream::QDxfStream() = default;

QDxfStream::~QDxfStream()
{
    // An uncommitted save file removes its temporary file.
    if (mOpen)
        mFile.cancelWriting();
}

bool QDxfStream::open(const QString &fileName)
{
    // A second open() during a running save is refused before anything is changed, so the save in
    // progress goes on.
    if (mOpen)
        return false;
    mFile.setFileName(fileName);
    // Binary: line ends are written as CR LF on every platform.
    if (!mFile.open(QIODevice::WriteOnly)) {
        mError = mFile.errorString();
        return false;
    }
    mOpen = true;
    return true;
}

// Example: U+00E9 has the hex digits "e9", which are put in upper case and padded to four, giving
// "\U+00E9".
QByteArray QDxfStream::encodeText(const QString &value)
{
    QByteArray out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const ushort u = c.unicode();
        // A surrogate pair is two QChars for one character. The second half is skipped here, so
        // the pair gives one "?" and not two.
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += '?'; // beyond what the four-digit escape can name
            ++i;
        } else if (c.isSurrogate()) {
            // Half a pair without its partner names no character, so there is nothing to escape.
            out += '?';
        } else if (c.category() == QChar::Other_Control) {
            // This test has to stand before the ASCII one: CR and LF are below 0x80 and would
            // otherwise be copied as they are.
            out += ' ';
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\U+" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
        }
    }
    return out;
}

QByteArray QDxfStream::formatReal(double value)
{
    // Never "-0"; QString::number ignores the locale, so the point stays.
    if (value == 0.0)
        return QByteArrayLiteral("0");
    // Six significant digits are kept: 1234.5678 becomes "1234.57" and 1234567 becomes
    // "1.23457e+06".
    return QString::number(value, 'g', 6).toLatin1();
}

// Once a write has failed, later pairs are dropped without a word. The records can therefore write
// on without checking, and commit() reports the failure.
void QDxfStream::writePair(int code, const QByteArray &value)
{
    if (!mOpen || mFailed)
        return;
    const QByteArray bytes = QByteArray::number(code) + "\r\n" + value + "\r\n";
    // A short write counts as a failure too, since half a pair would leave the file unreadable
    // from there on.
    if (mFile.write(bytes) != bytes.size()) {
        mFailed = true;
        mError = mFile.errorString();
    }
}

void QDxfStream::writeString(int code, const QString &value)
{
    writePair(code, encodeText(value));
}

void QDxfStream::writeDouble(int code, double value)
{
    writePair(code, formatReal(value));
}

void QDxfStream::writeInt(int code, int value)
{
    writePair(code, QByteArray::number(value));
}

void QDxfStream::writeSectionBegin()
{
    writePair(0, "SECTION");
}

void QDxfStream::writeSectionEnd()
{
    writePair(0, "ENDSEC");
}

void QDxfStream::writeEof()
{
    writePair(0, "EOF");
}

bool QDxfStream::commit()
{
    if (!mOpen)
        return false;
    // Cleared before the outcome is known, so a second commit() returns false and the destructor
    // has nothing left to cancel.
    mOpen = false;
    // QSaveFile::commit() reports success even when its final flush failed
    // (a full disk), so the flush is checked here first.
    if (mFailed || !mFile.flush()) {
        mFile.cancelWriting();
        mFile.commit(); // discards the temporary file
        // Read after the discarding commit. An empty text must not wipe out the reason that
        // writePair() has stored.
        const QString reason = mFile.errorString();
        if (!reason.isEmpty())
            mError = reason;
        mFailed = true;
        return false;
    }
    if (!mFile.commit()) {
        mFailed = true;
        mError = mFile.errorString();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- records

QDxfLineType::QDxfLineType() : name(QStringLiteral("SolidLine")), description(QStringLiteral("SolidLine")) {}

QDxfLineType::QDxfLineType(const QString &typeName, const QString &typeDescription)
    : name(typeName), description(typeDescription)
{
}

QDxfLineType::~QDxfLineType() = default;

void QDxfLineType::write(QDxfStream *stream)
{
    stream->writeString(0, QStringLiteral("LTYPE"));
    stream->writeString(2, name);
    stream->writeInt(70, flags);
    stream->writeString(3, description);
    stream->writeInt(72, alignment);
    stream->writeInt(73, dashCount);
    stream->writeDouble(40, patternLength);
}

QDxfDotLineType::QDxfDotLineType() : QDxfLineType(QStringLiteral("DotLine"), QStringLiteral("DotLine"))
{
    // The three values belong together: two entries of 0.2 make dashCount 2 and patternLength 0.2
    // + 0.2 = 0.4.
    dashCount = 2;
    dashes = {0.2, 0.2};
    patternLength = 0.4;
}

// Starts without dashes and with the base class's zero count and length; a caller that wants a
// pattern fills in all three.
QDxfDotLineType::QDxfDotLineType(const QString &typeName, const QString &typeDescription)
    : QDxfLineType(typeName, typeDescription)
{
}

QDxfDotLineType::~QDxfDotLineType() = default;

// The base part goes first because it opens the table entry to which the 49 pairs belong. Nothing
// derives dashCount or patternLength from dashes, so whoever changes the list has to change these
// two as well.
void QDxfDotLineType::write(QDxfStream *stream)
{
    QDxfLineType::write(stream);
    for (double dash : qAsConst(dashes))
        stream->writeDouble(49, dash);
}

QDxfLayer::QDxfLayer(const QString &layerName, const QString &layerLineType, const QColor &layerColor)
    : name(layerName), lineType(layerLineType), color(layerColor)
{
}

void QDxfLayer::write(QDxfStream *stream)
{
    stream->writeString(0, QStringLiteral("LAYER"));
    stream->writeString(2, name);
    stream->writeInt(70, flags);
    stream->writeInt(62, toAciColor(color));
    // Code 6 refers to the line type by its name, so the caller has to add a QDxfLineType of that
    // name to the document.
    stream->writeString(6, lineType);
}

QDxfLine::QDxfLine(const QPointF &lineStart, const QPointF &lineEnd, const QString &lineLayer,
                   const QColor &lineColor)
    : start(lineStart), end(lineEnd), layer(lineLayer), color(lineColor)
{
}

// The drawing is flat: codes 10 and 20 hold the start, 11 and 21 the end, and no z pair is
// written.
void QDxfLine::write(QDxfStream *stream)
{
    stream->writeString(0, QStringLiteral("LINE"));
    stream->writeString(8, layer);
    stream->writeInt(62, toAciColor(color));
    stream->writeDouble(10, start.x());
    stream->writeDouble(20, start.y());
    stream->writeDouble(11, end.x());
    stream->writeDouble(21, end.y());
}

QDxfStyle::QDxfStyle(const QString &styleName, const QString &styleFont) : name(styleName), font(styleFont) {}

void QDxfStyle::write(QDxfStream *stream)
{
    stream->writeString(0, QStringLiteral("STYLE"));
    stream->writeString(2, name);
    stream->writeString(3, font);
    stream->writeInt(70, flags);
    stream->writeInt(71, generationFlags);
    // A fixed height of 0 leaves the height to the single texts, which write their own under code
    // 40.
    stream->writeDouble(40, fixedHeight);
    stream->writeDouble(41, widthFactor);
    stream->writeDouble(42, lastHeight);
    stream->writeDouble(50, obliqueAngle);
}

// An insert point of (5, 3) gives the alignment point (15, 3). DXF readers place a text by the
// alignment point once code 72 or 73 is not 0, so a justified text needs alignment set by the
// caller.
QDxfText::QDxfText(const QPointF &insertPoint, const QString &value, const QString &textLayer,
                   const QString &textStyle, double textHeight, int horizontal, int vertical,
                   const QColor &textColor)
    : insert(insertPoint), text(value), layer(textLayer), style(textStyle), height(textHeight), hJust(horizontal),
      vJust(vertical), color(textColor), alignment(insertPoint.x() + 10.0, insertPoint.y())
{
}

void QDxfText::write(QDxfStream *stream)
{
    stream->writeString(0, QStringLiteral("TEXT"));
    stream->writeString(8, layer);
    stream->writeString(7, style);
    stream->writeDouble(10, insert.x());
    stream->writeDouble(20, insert.y());
    stream->writeDouble(30, 0.0);
    stream->writeDouble(11, alignment.x());
    stream->writeDouble(21, alignment.y());
    stream->writeDouble(31, 0.0);
    stream->writeDouble(50, rotation);
    stream->writeInt(72, hJust);
    stream->writeInt(73, vJust);
    stream->writeDouble(40, height);
    stream->writeInt(62, toAciColor(color));
    stream->writeString(1, text);
}

// ---------------------------------------------------------------- document

QDxfDocument::QDxfDocument(QDxfStream *stream) : mStream(stream) {}

// Frees the records only. The stream is borrowed: it is neither committed nor deleted here and has
// to outlive the last write().
QDxfDocument::~QDxfDocument()
{
    qDeleteAll(mLineTypes);
    qDeleteAll(mLines);
    qDeleteAll(mLayers);
    qDeleteAll(mStyles);
    qDeleteAll(mTexts);
}

// Changes the target of the next write(). The former stream is not committed, and a null stream
// turns write() into a no-op.
void QDxfDocument::setStream(QDxfStream *stream)
{
    mStream = stream;
}

void QDxfDocument::addLineType(QDxfLineType *lineType)
{
    mLineTypes.append(lineType);
}

// Ownership passes with the call even when the line is refused: it is deleted here, so the caller
// must not use the pointer afterwards.
void QDxfDocument::addLine(QDxfLine *line)
{
    if (line && !(isFinitePoint(line->start) && isFinitePoint(line->end))) {
        qCWarning(lcDxf) << "DXF: line on" << line->layer << "left out, a coordinate is not finite:" << line->start
                   << line->end;
        delete line;
        return;
    }
    mLines.append(line);
}

void QDxfDocument::addLayer(QDxfLayer *layer)
{
    mLayers.append(layer);
}

void QDxfDocument::addStyle(QDxfStyle *style)
{
    mStyles.append(style);
}

// As in addLine(), a refused text is deleted. The alignment point is tested as well, and only at
// this moment, so it should have its final value before the text is added.
void QDxfDocument::addText(QDxfText *text)
{
    if (text && !(isFinitePoint(text->insert) && isFinitePoint(text->alignment))) {
        qCWarning(lcDxf) << "DXF: text" << text->text << "left out, a coordinate is not finite:" << text->insert;
        delete text;
        return;
    }
    mTexts.append(text);
}

// Tables come before entities, and line types before layers, so that a name is defined before
// another record refers to it. Call it once for each opened stream: a second call would append
// another whole drawing after the EOF pair. The caller still has to commit the stream.
void QDxfDocument::write()
{
    if (!mStream)
        return;
    QDxfStream &s = *mStream;
    s.writeSectionBegin();
    s.writeString(2, QStringLiteral("HEADER"));
    s.writeSectionEnd();

    s.writeSectionBegin();
    s.writeString(2, QStringLiteral("TABLES"));
    s.writeString(0, QStringLiteral("TABLE"));
    s.writeString(2, QStringLiteral("LTYPE"));
    for (QDxfLineType *lineType : qAsConst(mLineTypes))
        lineType->write(mStream);
    s.writeString(0, QStringLiteral("ENDTAB"));
    s.writeString(0, QStringLiteral("TABLE"));
    s.writeString(2, QStringLiteral("LAYER"));
    for (QDxfLayer *layer : qAsConst(mLayers))
        layer->write(mStream);
    s.writeString(0, QStringLiteral("ENDTAB"));
    s.writeString(0, QStringLiteral("TABLE"));
    s.writeString(2, QStringLiteral("STYLE"));
    for (QDxfStyle *style : qAsConst(mStyles))
        style->write(mStream);
    s.writeString(0, QStringLiteral("ENDTAB"));
    s.writeSectionEnd();

    s.writeSectionBegin();
    s.writeString(2, QStringLiteral("ENTITIES"));
    for (QDxfLine *line : qAsConst(mLines))
        line->write(mStream);
    for (QDxfText *text : qAsConst(mTexts))
        text->write(mStream);
    s.writeSectionEnd();
    s.writeEof();
}

// The comparison is exact, alpha included: QColor(255, 0, 0) gives 1, while QColor(254, 0, 0) or a
// half-transparent red matches no entry and gives 0.
int toAciColor(const QColor &color)
{
    static const struct {
        Qt::GlobalColor qt;
        int index;
    } table[] = {{Qt::black, 0},      {Qt::red, 1},          {Qt::yellow, 2},     {Qt::green, 3},
                 {Qt::cyan, 4},       {Qt::blue, 5},         {Qt::magenta, 6},    {Qt::white, 7},
                 {Qt::darkGray, 8},   {Qt::lightGray, 9},    {Qt::darkRed, 16},   {Qt::darkYellow, 44},
                 {Qt::darkGreen, 96}, {Qt::darkCyan, 136},   {Qt::darkBlue, 176}, {Qt::darkMagenta, 216}};
    for (const auto &entry : table) {
        if (color == QColor(entry.qt))
            return entry.index;
    }
    return 0;
}

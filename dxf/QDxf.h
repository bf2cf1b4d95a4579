#pragma once
// The program's own DXF writer: a stream of group-code/value line pairs, a
// document that collects table entries and entities and writes the whole
// file in one pass, and the records it writes.
//
// Files are pure ASCII with CR LF line ends. A character outside ASCII is
// written as "\U+XXXX", one beyond U+FFFF as "?", a control character as a
// space (a line break inside a value would shift every later pair).

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSaveFile>
#include <QString>

class QDxfStream
{
public:
    QDxfStream();
    ~QDxfStream();

    QDxfStream(const QDxfStream &) = delete;
    QDxfStream &operator=(const QDxfStream &) = delete;

    // Starts writing a new file at fileName; an existing file stays as it is
    // until commit() replaces it.
    bool open(const QString &fileName);
    bool isOpen() const { return mOpen; }

    void writeString(int code, const QString &value);
    void writeDouble(int code, double value);
    void writeInt(int code, int value);
    void writeSectionBegin();
    void writeSectionEnd();
    void writeEof();

    // Replaces the file with what was written. False, with the old file
    // untouched and no temporary file left, when a write or the commit
    // failed; errorString() tells why.
    bool commit();
    bool hasError() const { return mFailed; }
    QString errorString() const { return mError; }
    QString fileName() const { return mFile.fileName(); }

    // A value as the file holds it (without the line end).
    static QByteArray encodeText(const QString &value);
    static QByteArray formatReal(double value);

private:
    void writePair(int code, const QByteArray &value);

    QSaveFile mFile;
    bool mOpen = false;
    bool mFailed = false;
    QString mError;
};

class QDxfLineType
{
public:
    QDxfLineType();
    QDxfLineType(const QString &name, const QString &description);
    virtual ~QDxfLineType();
    virtual void write(QDxfStream *stream);

    int alignment = 65; // the letter A
    int flags = 0;
    int dashCount = 0;
    double patternLength = 0.0;
    QString name;
    QString description;
};

class QDxfDotLineType : public QDxfLineType
{
public:
    QDxfDotLineType();
    QDxfDotLineType(const QString &name, const QString &description);
    ~QDxfDotLineType() override;
    void write(QDxfStream *stream) override;

    QList<double> dashes;
};

class QDxfLayer
{
public:
    QDxfLayer(const QString &name, const QString &lineType, const QColor &color);
    void write(QDxfStream *stream);

    int flags = 0;
    QString name;
    QString lineType;
    QColor color;
};

class QDxfLine
{
public:
    QDxfLine(const QPointF &start, const QPointF &end, const QString &layer, const QColor &color);
    void write(QDxfStream *stream);

    QPointF start;
    QPointF end;
    QString layer;
    QColor color;
};

class QDxfStyle
{
public:
    QDxfStyle(const QString &name, const QString &font);
    void write(QDxfStream *stream);

    QString name;
    QString font;
    int flags = 0;
    int generationFlags = 0;
    double fixedHeight = 0.0;
    double widthFactor = 1.0;
    double lastHeight = 0.2;
    double obliqueAngle = 0.0;
};

class QDxfText
{
public:
    QDxfText(const QPointF &insert, const QString &text, const QString &layer, const QString &style, double height,
             int hJust, int vJust, const QColor &color);
    void write(QDxfStream *stream);

    QPointF insert;
    QString text;
    QString layer;
    QString style;
    double height = 0.0;
    int hJust = 0; // 0 left, 1 centre, 2 right
    int vJust = 0; // 0 baseline, 1 bottom, 2 middle, 3 top
    QColor color;
    QPointF alignment; // the insert point moved 10 along x until set
    double rotation = 0.0; // degrees
};

// Owns every record added to it. Lines and texts with a coordinate that is
// not a finite number are dropped (and logged) when added.
class QDxfDocument
{
public:
    explicit QDxfDocument(QDxfStream *stream);
    ~QDxfDocument();

    QDxfDocument(const QDxfDocument &) = delete;
    QDxfDocument &operator=(const QDxfDocument &) = delete;

    void setStream(QDxfStream *stream);
    void addLineType(QDxfLineType *lineType);
    void addLine(QDxfLine *line);
    void addLayer(QDxfLayer *layer);
    void addStyle(QDxfStyle *style);
    void addText(QDxfText *text);
    // Writes the whole file: tables, then all lines, then all texts.
    void write();

    const QList<QDxfLineType *> &lineTypes() const { return mLineTypes; }
    const QList<QDxfLine *> &lines() const { return mLines; }
    const QList<QDxfText *> &texts() const { return mTexts; }

private:
    QDxfStream *mStream = nullptr;
    QList<QDxfLineType *> mLineTypes;
    QList<QDxfLine *> mLines;
    QList<QDxfLayer *> mLayers;
    QList<QDxfStyle *> mStyles;
    QList<QDxfText *> mTexts;
};

// The DXF colour index of Qt's named colours; any other colour, black
// included, gives 0.
int toAciColor(const QColor &color);

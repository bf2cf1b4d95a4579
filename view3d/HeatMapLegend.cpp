/*
 * Builds the legend's geometry on the CPU and hands it to three separate vertex buffers: the
 * colour bands, the label glyphs and the dark quads behind the labels. The mode selects both the
 * colour map of the bar and the unit of the texts, so a change of mode calls for a new bar as well
 * as new texts. The rebuild and append methods fill vertex lists without touching GL; the upload
 * methods write them out and need initGL() to have run. All positions are in bar units, with the
 * bar's lower left corner at the origin.
 */
#include "HeatMapLegend.h"

#include "ColorMaps.h"
#include "core/GlobalSettings.h"

#include <QQuaternion>
#include <QVector3D>

// The bar's size is copied from the settings once; a later change of the settings does not reach
// an existing legend.
HeatMapLegend::HeatMapLegend()
    : barLength(globalSettings.legendBarLength), barWidth(globalSettings.legendBarThickness)
{
}

HeatMapLegend::~HeatMapLegend()
{
    delete barObj;
    delete labelObj;
    delete backingObj;
}

// The capacities follow from the geometry: 4096 bar vertices are four for each of the 1024 entries
// a map may hold, and 18 backing vertices are three quads of six.
void HeatMapLegend::initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    program = shaderProgram;
    recreateGLObj(barObj, shaderProgram, glWidget, barVertexCapacity);
    recreateGLObj(labelObj, shaderProgram, glWidget, labelVertexCapacity);
    recreateGLObj(backingObj, shaderProgram, glWidget, backingVertexCapacity);
}

void HeatMapLegend::bindBarVAO()
{
    bindVAO(barObj);
}

void HeatMapLegend::releaseBarVAO()
{
    releaseVAO(barObj);
}

void HeatMapLegend::bindLabelVAO()
{
    bindVAO(labelObj);
}

void HeatMapLegend::releaseLabelVAO()
{
    releaseVAO(labelObj);
}

void HeatMapLegend::bindBackingVAO()
{
    bindVAO(backingObj);
}

void HeatMapLegend::releaseBackingVAO()
{
    releaseVAO(backingObj);
}

void HeatMapLegend::resetMatrix()
{
    modelMatrix.setToIdentity();
}

// The list is emptied first, so a mode without a colour map, or an empty map, leaves no bar
// behind. The buffer keeps its old content until uploadBar().
void HeatMapLegend::rebuildBar()
{
    barVertices.clear();
    int mapId;
    switch (mode) {
    case ANALYZE_BRIGHTNESS:
        mapId = BrightColorMapId;
        break;
    case ANALYZE_PIXEL_SIZE:
    case ANALYZE_PIXEL_DEPTH:
    case ANALYZE_PIXEL_SIZE_H:
    case ANALYZE_PIXEL_SIZE_V:
        mapId = DepthColorMapId;
        break;
    default:
        return;
    }
    const ColorMapTable &map = getColorMap(mapId);
    const int n = map.size();
    if (n == 0)
        return;
    // The bands share the length equally whatever the entries' scalar values: with 16 entries and
    // a length of 1.6 each is 0.1 high, and entry 3 spans 0.3 to 0.4.
    const float step = barLength / float(n);
    barVertices.reserve(4 * n);
    for (int i = 0; i < n; ++i) {
        const ColorMapEntry &e = map.at(i);
        const float y0 = float(i) * step;
        // Computed from the index rather than summed up, so the top of one band is exactly the
        // bottom of the next and no gap can open.
        const float y1 = float(i + 1) * step;
        // Four corners in zigzag order, as a triangle strip takes them, whereas the label and
        // backing quads have six for a plain triangle list.
        const float corners[4][2] = {{0.0f, y0}, {barWidth, y0}, {0.0f, y1}, {barWidth, y1}};
        for (const auto &c : corners) {
            GLVertex v(c[0], c[1], 0.0f);
            v.setColor(e.red, e.green, e.blue);
            v.setNormal(0.0f, 0.0f, 1.0f);
            v.setTexcoord(-1.0f, -1.0f);
            barVertices.append(v);
        }
    }
}

void HeatMapLegend::uploadBar()
{
    uploadVertexList(barObj, barVertices, barVertexCapacity, "HeatMapLegend:", "bar");
}

// Replaces whatever glyphs were laid before, so it suits a label of a single glyph; longer texts
// go through appendLabelGlyph().
void HeatMapLegend::buildLabelGlyph(double x, double y, double w, double h, float heightOffset, int labelKind)
{
    labelVertices.clear();
    appendLabelGlyph(x, y, w, h, heightOffset, labelKind);
    uploadLabelGlyphs();
}

void HeatMapLegend::uploadLabelGlyphs()
{
    uploadVertexList(labelObj, labelVertices, labelVertexCapacity, "HeatMapLegend:", "label glyph");
}

// The offset raises the bottom and middle lines but not the top one. With a length of 2, an offset
// of 0.1 and no shifts, the lines lie at 2.0, 0.1 and 1.1 for top, bottom and middle.
float HeatMapLegend::labelLine(int labelKind, float heightOffset) const
{
    switch (labelKind) {
    case TopLabel:
        return barLength + labelShift[TopLabel];
    case BottomLabel:
        return heightOffset + labelShift[BottomLabel];
    case MidLabel:
        return barLength * 0.5f + heightOffset + labelShift[MidLabel];
    default:
        return 0.0f;
    }
}

void HeatMapLegend::buildLabelBackings(const float widths[3], float textHeight, float heightOffset)
{
    backingVertices.clear();
    // a little room around the text
    const float pad = 0.01f;
    // The kinds run from 0 to 2 without a gap and index both widths and labelShift; renumbering
    // LabelKind would break this loop.
    for (int kind = TopLabel; kind <= MidLabel; ++kind) {
        // Written as a negation so that a NaN width is skipped along with zero and negative ones.
        if (!(widths[kind] > 0.0f))
            continue;
        const float line = labelLine(kind, heightOffset);
        const float x0 = barWidth;
        const float x1 = barWidth + widths[kind] + pad;
        // Text hangs below its line, so the quad reaches down by the text height. A line at 1.0
        // with text 0.08 high gives a quad from 0.91 to 1.01.
        const float y0 = line - textHeight - pad;
        const float y1 = line + pad;
        const float corners[6][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x0, y1}, {x1, y0}, {x1, y1}};
        for (const auto &c : corners) {
            GLVertex v(c[0], c[1], 0.0f);
            v.setColor(0.0f, 0.0f, 0.0f);
            v.setNormal(0.0f, 0.0f, 1.0f);
            v.setTexcoord(-1.0f, -1.0f);
            backingVertices.append(v);
        }
    }
    uploadVertexList(backingObj, backingVertices, backingVertexCapacity, "HeatMapLegend:", "label backing");
}

void HeatMapLegend::appendLabelGlyph(double x, double y, double w, double h, float heightOffset, int labelKind)
{
    const float lineHeight = labelLine(labelKind, heightOffset);

    // Laid flat like every glyph quad, then stood upright facing the viewer.
    const QQuaternion upright = QQuaternion::fromEulerAngles(90.0f, 0.0f, 0.0f);
    QMatrix4x4 m;
    // The glyph is rotated first and then moved to the bar's right edge. The quarter turn about x
    // maps (x, 0, z) to (x, -z, 0), so a growing y argument leads downwards: on a line at 1.0, y =
    // 0.02 and h = 0.05 span 0.98 down to 0.93. Texture row 0, the top of the glyph bitmap, thus
    // ends up at the top.
    m.translate(barWidth, lineHeight, 0.0f);
    m.rotate(upright);
    const QVector3D normal = upright.rotatedVector(QVector3D(0.0f, 1.0f, 0.0f));

    const float fx = float(x), fy = float(y), fw = float(w), fh = float(h);
    const struct {
        QVector3D pos;
        float s, t;
    } corners[6] = {
        {QVector3D(fx, 0.0f, fy), 0.0f, 0.0f},
        {QVector3D(fx, 0.0f, fy + fh), 0.0f, 1.0f},
        {QVector3D(fx + fw, 0.0f, fy), 1.0f, 0.0f},
        {QVector3D(fx + fw, 0.0f, fy), 1.0f, 0.0f},
        {QVector3D(fx, 0.0f, fy + fh), 0.0f, 1.0f},
        {QVector3D(fx + fw, 0.0f, fy + fh), 1.0f, 1.0f},
    };
    for (const auto &c : corners) {
        const QVector3D p = m.map(c.pos);
        GLVertex v(p.x(), p.y(), p.z());
        v.setColor(43.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f);
        v.setNormal(normal.x(), normal.y(), normal.z());
        v.setTexcoord(c.s, c.t);
        labelVertices.append(v);
    }
}

QString HeatMapLegend::valueText(float value) const
{
    QString unit;
    int decimals = 0;
    switch (mode) {
    case ANALYZE_BRIGHTNESS:
        unit = QStringLiteral("nit");
        decimals = 1;
        break;
    case ANALYZE_PIXEL_DEPTH:
        unit = QStringLiteral("m");
        decimals = 3;
        break;
    case ANALYZE_PIXEL_SIZE:
    case ANALYZE_PIXEL_SIZE_H:
    case ANALYZE_PIXEL_SIZE_V:
        unit = QStringLiteral("mm");
        decimals = 1;
        break;
    default:
        return QString();
    }
    return QStringLiteral("%1 %2").arg(QString::number(double(value), 'f', decimals), unit);
}

QString HeatMapLegend::getTopText() const
{
    return valueText(maximum);
}

QString HeatMapLegend::getBottomText() const
{
    return valueText(minimum);
}

// The arithmetic mean belongs to the middle of the bar because the bands are evenly spaced: 100
// and 500 give "300.0 nit".
QString HeatMapLegend::getMidText() const
{
    return valueText((maximum + minimum) * 0.5f);
}

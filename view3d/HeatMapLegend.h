#pragma once
// The colour bar drawn beside the 3D view while an analysis is shown: one
// band per colour-map entry and three value labels (top, middle, bottom).

#include "core/OpenGLObj.h"
#include "projectors/HeatMapRanges.h"

#include <QMatrix4x4>
#include <QString>

class QOpenGLShaderProgram;
class QOpenGLWidget;

class HeatMapLegend
{
public:
    // Which label a glyph belongs to; sets the height of its line on the bar.
    enum LabelKind : int { TopLabel = 0, BottomLabel = 1, MidLabel = 2 };

    HeatMapLegend();
    ~HeatMapLegend();

    HeatMapLegend(const HeatMapLegend &) = delete;
    HeatMapLegend &operator=(const HeatMapLegend &) = delete;

    void initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void bindBarVAO();
    void releaseBarVAO();
    void bindLabelVAO();
    void releaseLabelVAO();
    void bindBackingVAO();
    void releaseBackingVAO();

    void resetMatrix();
    // One quad per entry of the mode's colour map, lowest value at the bottom.
    void rebuildBar();
    void uploadBar();
    // The upright quad of one value-label glyph just right of the bar,
    // written into the label buffer.
    void buildLabelGlyph(double x, double y, double w, double h, float heightOffset, int labelKind);
    // One more glyph of a value label, not uploaded: a whole text is laid
    // first and written with one uploadLabelGlyphs().
    void appendLabelGlyph(double x, double y, double w, double h, float heightOffset, int labelKind);
    void uploadLabelGlyphs();
    // The line a label's text hangs from (bar units), its shift included.
    float labelLine(int labelKind, float heightOffset) const;
    // Dark quads behind the three labels, so that nothing drawn before
    // shows through the text: each from the bar's edge to widths[kind]
    // past it, over its line's text of the given height. Uploaded.
    void buildLabelBackings(const float widths[3], float textHeight, float heightOffset);

    QString getTopText() const;
    QString getBottomText() const;
    QString getMidText() const;

    int barVertexCapacity = 4096;
    int labelVertexCapacity = 80;
    QMatrix4x4 modelMatrix;
    GLVertexList barVertices;
    QOpenGLShaderProgram *program = nullptr;
    OpenGLObj *barObj = nullptr;
    OpenGLObj *labelObj = nullptr;
    float barLength;
    float barWidth;
    int mode = ANALYZE_NONE;
    GLVertexList labelVertices;
    int backingVertexCapacity = 18;
    OpenGLObj *backingObj = nullptr;
    GLVertexList backingVertices;
    // Moves each label's line (bar units, by kind); the view puts the lines
    // on whole pixels with it, so that no glyph loses its top row.
    float labelShift[3] = {0.0f, 0.0f, 0.0f};
    float maximum = 0.0f;
    float minimum = 0.0f;

private:
    QString valueText(float value) const;
};

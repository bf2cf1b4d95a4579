/*
 * Checks the text labels of the scene: the text they show, where they stand and the vertices they
 * are drawn from. Small trees of SceneObject nodes are built on the stack, with a label's node
 * under a projector, a screen or a block, and the label reads its parent's name and model through
 * that tree. Three globals also steer the results: lengthUnit and refPosition shape the position
 * text, and currentViewType shapes the rotation. They have to be set before the call that reads
 * them, and they are reset around each test.
 */
#include "testregistry.h"

#include "GlobalSettings.h"
#include "LabelModel.h"
#include "SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QtTest>

namespace {
// Compares by the distance between the two points, not component by component, so eps is the
// radius within which they count as equal.
bool fuzzyEqual(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    return (a - b).length() <= eps;
}

// Turns the plain float array of a vertex into a vector, so that a position can be compared in one
// step and a failure concerns the whole point.
QVector3D labelPos(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}

// Stand-in for a screen shape: only the brightness readout matters here.
class TestScreen : public ScreenShapeModel
{
public:
    using ScreenShapeModel::ScreenShapeModel;
};

// Another kind of parent model (a block in the scene).
class OtherModel : public SceneObjectModel
{
public:
    using SceneObjectModel::SceneObjectModel;
};
} // namespace

// The tests construct labels without an OpenGL context, so they cover what is computed on the CPU:
// strings, matrices and vertex arrays.
class TestLabelModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so a unit, reference point
    // or view set by one row does not reach the next.
    void init()
    {
        lengthUnit = UnitMetre;
        refPosition = QVector3D(0, 0, 0);
        currentViewType = ViewScene;
    }
    // Resets the globals after a test too, so that the last one leaves nothing changed for other
    // tests in the same process.
    void cleanup() { init(); }

    void newLabelShowsOwnName()
    {
        SceneObject prjObj(QStringLiteral("Projector (1)"), ObjProjector);
        SceneObject labelObj(QStringLiteral("Label (3)"), ObjLabel);
        prjObj.addChild(&labelObj);
        // The label takes its text from its node's name when it is constructed; the node must have
        // its name by then.
        LabelModel label(&labelObj);
        QCOMPARE(label.text, QStringLiteral("Label (3)"));
        QVERIFY(label.followsParent);
        QVERIFY(label.transparent);
        QCOMPARE(label.fontSize, 0.3f);
        QCOMPARE(label.alignment, int(LabelAlignCenter));
        QCOMPARE(label.textColor, QColor(192, 192, 192));
        QCOMPARE(label.backgroundColor, QColor(50, 50, 50));
        QCOMPARE(label.getDisplayText(), QStringLiteral("Label (3)"));
        // With this flag the label's own text is passed over and the parent node's name is shown.
        // Once the node has no parent, the result is empty and does not fall back to the own text.
        label.textFollowParent = true;
        QCOMPARE(label.getDisplayText(), QStringLiteral("Projector (1)"));
        // The label's node is declared after the projector's and is therefore destroyed first. It
        // is taken out of the parent before that, so the parent is not left with a pointer to a
        // dead child.
        prjObj.clearChildren();
        labelObj.parent = nullptr;
        QCOMPARE(label.getDisplayText(), QString());

        // Without a node there is no name to take, so the text is a plain "Label".
        LabelModel orphan(nullptr);
        QCOMPARE(orphan.text, QStringLiteral("Label"));
        QCOMPARE(labelAlignNames.value(LabelAlignRight), QStringLiteral("Right"));
    }

    void projectorMacros_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("shown");
        // Positions are shown relative to refPosition: (1, 2, -3) - (-4, 0, -5) = (5, 2, 2).
        QTest::newRow("position") << "%POS%" << int(UnitMetre) << "Pos(5.00,2.00,2.00)";
        // A macro at the start of the text replaces the whole text, so the words after it are
        // dropped.
        QTest::newRow("position and words") << "%POS% of the lens" << int(UnitMetre) << "Pos(5.00,2.00,2.00)";
        // The unit sets the scale and the decimals: 5 m reads 5.00 in metres and 500.0 in
        // centimetres, and 3.5 m below reads 3500 in millimetres.
        QTest::newRow("position cm") << "%POS%" << int(UnitCentimetre) << "Pos(500.0,200.0,200.0)";
        QTest::newRow("throw ratio") << "%TR%" << int(UnitMetre) << "TR(1.25)";
        // A macro that does not stand at the start is left as it is, and so are one in lower case
        // and one meant for another kind of parent.
        QTest::newRow("throw ratio inside") << "TR is %TR%" << int(UnitMetre) << "TR is %TR%";
        QTest::newRow("distance mm") << "%PD%" << int(UnitMillimetre) << "PD(3500)";
        QTest::newRow("rotation") << "%ROT%" << int(UnitMetre) << "Rot(10.0, -20.5, 0.0)";
        QTest::newRow("lower case") << "%pos%" << int(UnitMetre) << "%pos%";
        QTest::newRow("screen macro") << "%NIT%" << int(UnitMetre) << "%NIT%";
        // Text with %1 or %L3 must come through unchanged; these are place markers of
        // QString::arg, which would replace them if the user's text were used as its format.
        QTest::newRow("format characters") << "%1 %2 %L3" << int(UnitMetre) << "%1 %2 %L3";
    }
    void projectorMacros()
    {
        QFETCH(QString, text);
        QFETCH(int, unit);
        QFETCH(QString, shown);
        SceneObject prjObj(QStringLiteral("Projector (1)"), ObjProjector);
        // The macro reaches the label as its node's name, which the constructor takes over as
        // text.
        SceneObject labelObj(text, ObjLabel);
        prjObj.addChild(&labelObj);
        ProjectorModel prj(&prjObj, QStringLiteral("QZ-1"), QStringLiteral("Lens"));
        // The node has to know its model, because the label finds the projector's values through
        // the parent node.
        prjObj.model = &prj;
        prj.position = QVector3D(1, 2, -3);
        prj.rotation = QVector3D(10, -20.5f, 0);
        prj.mThrowRatio = 1.25;
        prj.mProjDistance = 3.5f;
        refPosition = QVector3D(-4, 0, -5);
        lengthUnit = unit;

        LabelModel label(&labelObj);
        QCOMPARE(label.expandTextMacros(), shown);
        prjObj.clearChildren();
    }

    void screenMacros_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("nit");
        QTest::addColumn<float>("lux");
        QTest::addColumn<QString>("shown");
        // A readout of zero is shown as a value, not as the bare macro or an empty text.
        QTest::newRow("no readout") << "%NIT%" << 0.0f << 0.0f << "0.0 nit";
        // Rounded to one decimal: 250.26 becomes 250.3, and 812.04 in the next row becomes 812.0.
        QTest::newRow("luminance") << "%NIT%" << 250.26f << 0.0f << "250.3 nit";
        QTest::newRow("illuminance") << "%LUX% here" << 0.0f << 812.04f << "812.0 lx";
        QTest::newRow("projector macro") << "%TR%" << 1.0f << 1.0f << "%TR%";
    }
    void screenMacros()
    {
        QFETCH(QString, text);
        QFETCH(float, nit);
        QFETCH(float, lux);
        QFETCH(QString, shown);
        SceneObject screenObj(QStringLiteral("Screen (1)"), ObjFlat);
        SceneObject labelObj(QStringLiteral("Label (1)"), ObjLabel);
        screenObj.addChild(&labelObj);
        TestScreen screen(&screenObj);
        screenObj.model = &screen;
        screen.mTotalNit = nit;
        screen.mTotalLux = lux;
        LabelModel label(&labelObj);
        // Set after construction, so the macro is taken from the label's current text and not from
        // the node's name, "Label (1)".
        label.text = text;
        QCOMPARE(label.expandTextMacros(), shown);
        screenObj.clearChildren();
    }

    void macrosNeedAMatchingParent()
    {
        SceneObject blockObj(QStringLiteral("Block (1)"), ObjBlock);
        SceneObject labelObj(QStringLiteral("Label (1)"), ObjLabel);
        blockObj.addChild(&labelObj);
        // The parent has a model here, but of a kind that has no throw ratio; the macro must stay
        // as typed.
        OtherModel block(&blockObj);
        blockObj.model = &block;
        LabelModel label(&labelObj);
        label.text = QStringLiteral("%TR%");
        QCOMPARE(label.expandTextMacros(), QStringLiteral("%TR%"));

        // A projector node whose model is not there (yet) leaves the text alone.
        SceneObject prjObj(QStringLiteral("Projector (1)"), ObjProjector);
        // The label's node leaves the block before it is added to the projector, so it is never
        // listed under two parents.
        blockObj.clearChildren();
        prjObj.addChild(&labelObj);
        QCOMPARE(label.expandTextMacros(), QStringLiteral("%TR%"));
        prjObj.clearChildren();

        LabelModel orphan(nullptr);
        orphan.text = QStringLiteral("%POS%");
        QCOMPARE(orphan.expandTextMacros(), QStringLiteral("%POS%"));
    }

    void matrixFollowsParentAndView_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QVector3D>("euler"); // expected text rotation
        QTest::newRow("scene") << int(ViewScene) << QVector3D(30, 40, 50);
        QTest::newRow("camera") << int(ViewThroughCamera) << QVector3D(30, 40, 50);
        // The text is built flat in the x-z plane with its normal along +y, so seen from above it
        // needs no rotation. The plan views replace the label's own rotation: 90 degrees about x
        // turns the normal to +z for the front view, and a further -90 about y turns it to -x for
        // the side view.
        QTest::newRow("top") << int(ViewTop) << QVector3D(0, 0, 0);
        QTest::newRow("side") << int(ViewSide) << QVector3D(90, -90, 0);
        QTest::newRow("front") << int(ViewFront) << QVector3D(90, 0, 0);
    }
    void matrixFollowsParentAndView()
    {
        QFETCH(int, view);
        QFETCH(QVector3D, euler);
        SceneObject prjObj(QStringLiteral("Projector (1)"), ObjProjector);
        SceneObject labelObj(QStringLiteral("Label (1)"), ObjLabel);
        prjObj.addChild(&labelObj);
        ProjectorModel prj(&prjObj, QString(), QString());
        prjObj.model = &prj;
        prj.position = QVector3D(1, 2, 3);
        prj.rotation = QVector3D(0, 45, 0); // never passed on to the label

        LabelModel label(&labelObj);
        label.position = QVector3D(0, 0.5f, 0);
        label.rotation = QVector3D(30, 40, 50);
        // Must be set before updateModelMatrix, which picks the rotation by the current view.
        currentViewType = view;
        label.updateModelMatrix();

        QMatrix4x4 expected;
        // The parent's position plus the label's own offset: (1, 2, 3) + (0, 0.5, 0) = (1, 2.5,
        // 3). The parent's turn of 45 degrees neither rotates the text nor swings the offset
        // round.
        expected.translate(1, 2.5f, 3);
        expected.rotate(QQuaternion::fromEulerAngles(euler.x(), euler.y(), euler.z()));
        // The origin shows the translation, and the points on the x and z axes show how the plane
        // of the text is turned.
        for (const QVector3D &p : {QVector3D(0, 0, 0), QVector3D(1, 0, 0), QVector3D(0, 0, 1)})
            QVERIFY(fuzzyEqual(label.labelMatrix.map(p), expected.map(p)));
        // modelMatrix carries the translation alone: (1, 0, 0) lands on (2, 2.5, 3) in each view.
        // The text's rotation is in labelMatrix.
        QVERIFY(fuzzyEqual(label.modelMatrix.map(QVector3D(1, 0, 0)), QVector3D(2, 2.5f, 3)));

        // Not following: its own position only.
        label.followsParent = false;
        label.updateModelMatrix();
        QVERIFY(fuzzyEqual(label.modelMatrix.map(QVector3D()), QVector3D(0, 0.5f, 0)));
        prjObj.clearChildren();
    }

    void glyphBackgroundAndBorderQuads()
    {
        LabelModel label(nullptr);
        label.textColor = QColor(255, 0, 0);
        label.backgroundColor = QColor(0, 0, 255);
        const QVector3D p0(0, 0, 0), p1(0.2f, 0, 0), p2(0.2f, 0, 0.3f), p3(0, 0, 0.3f);
        label.buildGlyphQuad(p0, p1, p2, p3);
        // The second call checks that the quad is replaced and not appended: there must still be 4
        // vertices, not 8.
        label.buildGlyphQuad(p0, p1, p2, p3);
        QCOMPARE(label.glyphVertices.size(), 4);
        // The corners come in going round the quad but are stored in triangle strip order, p0, p3,
        // p1, p2, which gives the triangles p0-p3-p1 and p3-p1-p2. Stored in the order given, the
        // strip would not fill the rectangle. The texture's u runs from p0 to p1 and its v from p0
        // to p3.
        const QVector3D strip[4] = {p0, p3, p1, p2};
        const float tex[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            const GLVertex &v = label.glyphVertices.at(i);
            QCOMPARE(labelPos(v), strip[i]);
            QCOMPARE(v.texcoord[0], tex[i][0]);
            QCOMPARE(v.texcoord[1], tex[i][1]);
            QCOMPARE(QVector3D(v.color[0], v.color[1], v.color[2]), QVector3D(1, 0, 0));
            QCOMPARE(QVector3D(v.normal[0], v.normal[1], v.normal[2]), QVector3D(0, 1, 0));
        }

        BoundingBox extent;
        extent.extend(-1, 0, -0.5f);
        extent.extend(1, 0, 0.5f);
        label.buildBackgroundQuad(extent);
        QCOMPARE(label.backgroundVertices.size(), 4);
        // The background reaches 0.1 past the text's extent on each side, so 1 becomes 1.1 and 0.5
        // becomes 0.6. It lies 0.01 below the text's plane, so the two do not share the same
        // depth.
        QCOMPARE(labelPos(label.backgroundVertices.at(0)), QVector3D(-1.1f, -0.01f, -0.6f));
        QCOMPARE(labelPos(label.backgroundVertices.at(1)), QVector3D(-1.1f, -0.01f, 0.6f));
        QCOMPARE(labelPos(label.backgroundVertices.at(2)), QVector3D(1.1f, -0.01f, -0.6f));
        QCOMPARE(labelPos(label.backgroundVertices.at(3)), QVector3D(1.1f, -0.01f, 0.6f));
        QCOMPARE(label.backgroundVertices.at(3).texcoord[0], 1.0f);
        QCOMPARE(label.backgroundVertices.at(0).color[2], 1.0f);

        label.buildBorderLines(extent);
        QCOMPARE(label.borderVertices.size(), 5);
        // The first corner is repeated at the end to close the outline, hence five vertices for
        // four corners.
        const QVector3D loop[5] = {{-1.1f, 0, -0.6f}, {-1.1f, 0, 0.6f}, {1.1f, 0, 0.6f}, {1.1f, 0, -0.6f}, {-1.1f, 0, -0.6f}};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(labelPos(label.borderVertices.at(i)), loop[i]);
            // The border uses -1 as its texture coordinate, outside the 0 to 1 range of the glyph
            // and background quads, which sets its vertices apart from theirs. Its colour is the
            // text's red, not the background's blue.
            QCOMPARE(label.borderVertices.at(i).texcoord[0], -1.0f);
            QCOMPARE(label.borderVertices.at(i).color[0], 1.0f);
        }
        // No GL records yet: nothing to bind or write.
        label.uploadVertices();
        label.bindTextVAO();
        label.releaseBorderVAO();
    }

    void assignFromCopiesTextAndLook()
    {
        LabelModel src(nullptr), copy(nullptr);
        src.position = QVector3D(1, 2, 3);
        src.rotation = QVector3D(4, 5, 6);
        // The values set on the source differ from a new label's defaults, such as size 0.3,
        // centred and following the parent, so a field that is not copied shows up below.
        src.fontSize = 0.5f;
        src.text = QStringLiteral("Hello");
        src.alignment = LabelAlignRight;
        src.textColor = QColor(1, 2, 3);
        src.backgroundColor = QColor(4, 5, 6);
        src.textFollowParent = true;
        src.followsParent = false;
        src.bounds.extend(1, 2, 3);
        // Fills the source's matrix before the copy; otherwise the comparison at the end would not
        // show that position and rotation had reached it.
        src.updateModelMatrix();

        copy.assignFrom(&src);
        QCOMPARE(copy.position, src.position);
        QCOMPARE(copy.rotation, src.rotation);
        QCOMPARE(copy.fontSize, 0.5f);
        QCOMPARE(copy.text, QStringLiteral("Hello"));
        QCOMPARE(copy.alignment, int(LabelAlignRight));
        QCOMPARE(copy.textColor, QColor(1, 2, 3));
        QCOMPARE(copy.backgroundColor, QColor(4, 5, 6));
        QVERIFY(copy.textFollowParent);
        QVERIFY(!copy.followsParent);
        QCOMPARE(copy.bounds.maxZ, 3.0f);
        // The copy never ran updateModelMatrix itself, so its matrix must have been taken over by
        // assignFrom.
        QVERIFY(copy.labelMatrix == src.labelMatrix);
    }
};
TRELVO_TEST(TestLabelModel, "LabelModel")
#include "tst_LabelModel.moc"

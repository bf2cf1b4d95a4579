/*
 * Works a block panel through its spin boxes, sliders, combo box and buttons, and checks what
 * arrives in the block model, the undo history and the panel's signals. One scene serves the whole
 * class, while init gives each test a fresh room and block and cleanup clears them. Tests that
 * vary unit, type or reference point set these first and call setSceneObject afterwards, so that
 * the fields are filled from the finished state. Undo runs on the page and changes the model; the
 * panel is refreshed before its fields are read again.
 */
#include "objpanelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "BlockWidget.h"
#include "ColorDialog.h"
#include "core/BlockModel.h"
#include "core/SceneObject.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QtTest>

// Lower and upper limit of one spin box, in the unit that the test row selects.
struct Range {
    double lo, hi;
};
// Qt Test carries column values as QVariant, so the struct must be registered at global scope
// before ranges_data and ranges use it.
Q_DECLARE_METATYPE(Range)

// The block panel on its real form, wired to the real main page.
class TestBlockWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelScene> mScene;
    // Fetched again in init for each test; this class never deletes it.
    BlockWidget *mPanel = nullptr;
    SceneObject *mBlock = nullptr;

    template <class T>
    T *w(const char *name) const
    {
        return child<T>(mPanel, name);
    }
    // Null if the object carries another kind of model. Callers dereference the result at once, so
    // mBlock must hold a BlockModel.
    BlockModel *model() const { return dynamic_cast<BlockModel *>(mBlock->model); }

    static Range rangeOf(QDoubleSpinBox *spin) { return {spin->minimum(), spin->maximum()}; }

private slots:
    void initTestCase() { mScene.reset(new PanelScene); }

    void init()
    {
        // The room goes in first, because the position limits read by the tests follow from its
        // size.
        mScene->addRoom();
        mBlock = mScene->add(QStringLiteral("Block"), ObjBlock);
        mPanel = mScene->panel<BlockWidget>();
    }

    void cleanup()
    {
        mScene->clear();
    }

    void cleanupTestCase()
    {
        mScene.reset();
        testsupport::initTestEnvironment();
    }

    // Default room 8 x 4.5 x 10 m; the reference copy at the front-left
    // corner unless the row moves it; a new block at the origin.
    void ranges_data()
    {
        // The ranges and the shown position are in the row's unit, but ref is in metres whatever
        // the unit.
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector3D>("ref");
        QTest::addColumn<Range>("x");
        QTest::addColumn<Range>("y");
        QTest::addColumn<Range>("z");
        QTest::addColumn<Range>("width");
        QTest::addColumn<double>("radiusMax");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QVector3D>("shown");
        // The room is centred on x and z: half of 8 m and half of 10 m give the corner. A block at
        // the origin then shows 0 - (-4) = 4 and 0 - (-5) = 5.
        const QVector3D fl(-4, 0, -5);
        // A box is kept whole inside the room. With a width of 0.5 m, X ends at 8 - 0.5 = 7.5. Z
        // is held back at its low end instead, starting at 0.3, since the box reaches from its
        // position towards the front.
        QTest::newRow("box m") << 0 << 0 << fl << Range{0, 7.5} << Range{0, 2.73} << Range{0.3, 10}
                               << Range{0.01, 8} << 4.0 << 2 << QVector3D(4, 0, 5);
        // Human and cylinder get the plain room size as their position range, with nothing taken
        // off for the body.
        QTest::newRow("human m") << 0 << 1 << fl << Range{0, 8} << Range{0, 4.5} << Range{0, 10}
                                 << Range{0.01, 8} << 4.0 << 2 << QVector3D(4, 0, 5);
        QTest::newRow("cylinder m") << 0 << 2 << fl << Range{0, 8} << Range{0, 4.5} << Range{0, 10}
                                    << Range{0.01, 8} << 4.0 << 2 << QVector3D(4, 0, 5);
        QTest::newRow("box cm") << 1 << 0 << fl << Range{0, 750} << Range{0, 273} << Range{30, 1000}
                                << Range{0.1, 800} << 400.0 << 1 << QVector3D(400, 0, 500);
        QTest::newRow("box mm") << 2 << 0 << fl << Range{0, 7500} << Range{0, 2730} << Range{300, 10000}
                                << Range{1, 8000} << 4000.0 << 0 << QVector3D(4000, 0, 5000);
        // Limits are converted from metres and rounded to the decimals shown: 7.5 / 0.0254 =
        // 295.276, so 295.28.
        QTest::newRow("box inch") << 3 << 0 << fl << Range{0, 295.28} << Range{0, 107.48} << Range{11.81, 393.70}
                                  << Range{0.04, 314.96} << 157.48 << 2 << QVector3D(157.48, 0, 196.85);
        QTest::newRow("box ft") << 4 << 0 << fl << Range{0, 24.61} << Range{0, 8.96} << Range{0.98, 32.81}
                                << Range{0.01, 26.25} << 13.12 << 2 << QVector3D(13.12, 0, 16.40);
        // With the reference at the origin the same limits shift by the corner: X runs from 0 - 4
        // to 7.5 - 4, and Z from 0.3 - 5 to 10 - 5.
        QTest::newRow("box centre ref") << 0 << 0 << QVector3D() << Range{-4, 3.5} << Range{0, 2.73}
                                        << Range{-4.7, 5} << Range{0.01, 8} << 4.0 << 2 << QVector3D(0, 0, 0);
    }

    void ranges()
    {
        QFETCH(int, unit);
        QFETCH(int, type);
        QFETCH(QVector3D, ref);
        QFETCH(Range, x);
        QFETCH(Range, y);
        QFETCH(Range, z);
        QFETCH(Range, width);
        QFETCH(double, radiusMax);
        QFETCH(int, decimals);
        QFETCH(QVector3D, shown);

        // The type is written straight to the model, so the combo box handler plays no part here.
        // setSceneObject has to come last, as it loads type, unit and reference together.
        model()->blockType = type;
        mPanel->slotLengthUnitChanged(UnitType(unit));
        mPanel->slotRefPosChanged(ref);
        mPanel->setSceneObject(mBlock);

        // QVERIFY2 returns from the lambda only, so a wrong range is recorded and the remaining
        // ranges are still checked. The tolerance covers half a step at two decimals, 0.005, and a
        // little float noise.
        auto check = [](QDoubleSpinBox *spin, Range r, const char *what) {
            QVERIFY2(qAbs(spin->minimum() - r.lo) < 0.006 && qAbs(spin->maximum() - r.hi) < 0.006,
                     qPrintable(QStringLiteral("%1: %2 to %3").arg(what).arg(spin->minimum()).arg(spin->maximum())));
        };
        check(w<QDoubleSpinBox>("spinBox_PosX"), x, "X");
        check(w<QDoubleSpinBox>("spinBox_PosY"), y, "Y");
        check(w<QDoubleSpinBox>("spinBox_PosZ"), z, "Z");
        check(w<QDoubleSpinBox>("spinBox_Width"), width, "width");
        // 4 m is half of the room's 8 m width, the shorter of the two floor sides.
        QCOMPARE(w<QDoubleSpinBox>("spinBox_CylinderRadius")->maximum(), radiusMax);
        QCOMPARE(w<QDoubleSpinBox>("spinBox_PosX")->decimals(), decimals);
        QCOMPARE(w<QDoubleSpinBox>("spinBox_Width")->decimals(), decimals);
        // The expected value went through a float in QVector3D, so 157.48 does not come back
        // exactly as a double.
        QVERIFY(qAbs(w<QDoubleSpinBox>("spinBox_PosX")->value() - double(shown.x())) < 1e-4);
        QVERIFY(qAbs(w<QDoubleSpinBox>("spinBox_PosZ")->value() - double(shown.z())) < 1e-4);
        // Sizes never reach zero in any unit.
        QVERIFY(w<QDoubleSpinBox>("spinBox_Width")->minimum() > 0.0);
        // The page index in the stack equals the block type number.
        QCOMPARE(w<QStackedWidget>("stackedWidget")->currentIndex(), type);
        QCOMPARE(w<QPushButton>("pushButton_BlockColor")->isEnabled(), type != BlockHuman);
    }

    // Human: the whole-room ranges, the colour off, one reload, a counted
    // modification and no undo entry; back to Default shows the box again.
    void switchType()
    {
        mPanel->setSceneObject(mBlock);
        // The spies start after the object is loaded, so only the type change is counted.
        QSignalSpy reloads(mPanel, &BlockWidget::sigReloadBlock3D);
        QSignalSpy modified(mPanel, &BlockWidget::sigIncModifyCount);
        w<QComboBox>("comboBox_BlockType")->setCurrentIndex(BlockHuman);
        QCOMPARE(model()->blockType, int(BlockHuman));
        QCOMPARE(reloads.count(), 1);
        QCOMPARE(modified.count(), 1);
        QCOMPARE(mScene->undoCount(), 0);
        QCOMPARE(w<QDoubleSpinBox>("spinBox_PosX")->maximum(), 8.0);
        QCOMPARE(w<QDoubleSpinBox>("spinBox_PosY")->maximum(), 4.5);
        QVERIFY(!w<QPushButton>("pushButton_BlockColor")->isEnabled());
        QCOMPARE(w<QStackedWidget>("stackedWidget")->currentIndex(), 1);

        w<QComboBox>("comboBox_BlockType")->setCurrentIndex(BlockBox);
        QVERIFY(w<QPushButton>("pushButton_BlockColor")->isEnabled());
        // The width in the model survives the visit to Human, which brings the X limit back to 8 -
        // 0.5 = 7.5.
        QCOMPARE(w<QDoubleSpinBox>("spinBox_Width")->value(), 0.5);
        QCOMPARE(w<QDoubleSpinBox>("spinBox_PosX")->maximum(), 7.5);
    }

    // Spin steps make an entry each, recording the state before their own
    // step; a drag makes one on release while every step reports the change.
    void undoEntries_data()
    {
        // The part of the object name that a spin box and its slider share; size then picks which
        // of the two change signals is expected.
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("size");
        QTest::newRow("width") << "Width" << true;
        QTest::newRow("position x") << "PosX" << false;
        QTest::newRow("rotation z") << "RotZ" << false;
    }

    void undoEntries()
    {
        QFETCH(QString, role);
        QFETCH(bool, size);
        mPanel->setSceneObject(mBlock);
        mPanel->show();
        auto *spin = mPanel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_") + role);
        auto *slider = mPanel->findChild<QSlider *>(QStringLiteral("slider_") + role);
        QSignalSpy changes(mPanel, size ? &BlockWidget::sigBlockSizeChanged : &BlockWidget::sigBlockTransformChanged);

        for (int i = 0; i < 3; ++i)
            spin->stepUp();
        QCOMPARE(mScene->undoCount(), 3);
        QCOMPARE(changes.count(), 3);

        const double before = spin->value();
        // setSliderDown emits sliderPressed and sliderReleased just as the mouse would, which
        // marks the bounds of one drag.
        slider->setSliderDown(true); // the press
        // The steps are +3, -1, +3, -1. Each one changes the value and so reports once, taking the
        // count from 3 to 7, and the net +4 makes sure that the drag ends away from its start.
        for (int i = 1; i <= 4; ++i)
            slider->setValue(slider->value() + (i % 2 ? 3 : -1));
        slider->setSliderDown(false); // the release
        QCOMPARE(mScene->undoCount(), 4);
        QCOMPARE(changes.count(), 7);

        // Undo of the drag restores the value before the press.
        QVERIFY(spin->value() != before);
        mScene->page->undo();
        // The undo acts on the model, so the spin box has to be reloaded before it can be
        // compared.
        mPanel->refreshFromModel();
        QVERIFY(qAbs(spin->value() - before) < 1e-6);
        QCOMPARE(mScene->undoCount(), 3);
    }

    void colour()
    {
        mPanel->setSceneObject(mBlock);
        QSignalSpy updates(mPanel, &BlockWidget::sigRequestUpdateScene);
        QColor offered;
        // Answers in place of the dialog: it notes the colour offered, writes the choice and
        // returns true for accepted.
        ColorDialog::setResponder([&offered](const QColor &initial, QColor &color) {
            offered = initial;
            color = QColor(10, 200, 30);
            return true;
        });
        w<QPushButton>("pushButton_BlockColor")->click();
        QCOMPARE(offered, defaultBlockColor);
        QCOMPARE(model()->color, QColor(10, 200, 30));
        QCOMPARE(updates.count(), 1);
        QCOMPARE(mScene->undoCount(), 1);
        mScene->page->undo();
        QCOMPARE(model()->color, defaultBlockColor);

        // A refused dialog leaves one update from the first pick and no entry, since the undo took
        // back the only one. This responder also replaces the first, which refers to the local
        // variable offered and must not run after the test ends.
        ColorDialog::setResponder([](const QColor &, QColor &) { return false; });
        w<QPushButton>("pushButton_BlockColor")->click();
        QCOMPARE(updates.count(), 1);
        QCOMPARE(mScene->undoCount(), 0);
    }

    // Typed sizes stop at the unit's smallest step; 0.001 m never rounds to nothing.
    void sizeNeverZero_data()
    {
        // The expected least height is in metres, the unit of the model, for every row.
        QTest::addColumn<int>("unit");
        QTest::addColumn<float>("least");
        QTest::newRow("m") << 0 << 0.01f;
        QTest::newRow("cm") << 1 << 0.001f;
        QTest::newRow("mm") << 2 << 0.001f;
        // 0.001 m is 0.039 inch, shown as 0.04, and 0.04 * 0.0254 = 0.001016. In feet 0.001 m
        // would round to 0.00, so one step of 0.01 is used: 0.01 * 0.3048 = 0.003048.
        QTest::newRow("inch") << 3 << 0.001016f;
        QTest::newRow("ft") << 4 << 0.003048f;
    }

    void sizeNeverZero()
    {
        QFETCH(int, unit);
        QFETCH(float, least);
        mPanel->slotLengthUnitChanged(UnitType(unit));
        mPanel->setSceneObject(mBlock);
        auto *spin = w<QDoubleSpinBox>("spinBox_Height");
        // The spin box clamps 0 to its minimum, and the model receives that minimum converted to
        // metres.
        spin->setValue(0.0);
        QVERIFY(model()->boxHeight > 0.0f);
        // The tolerance is narrow enough to tell the inch result, 0.001016, from a plain 0.001.
        QVERIFY2(qAbs(model()->boxHeight - least) < 1e-5f, qPrintable(QString::number(double(model()->boxHeight))));
    }
};

// The moc include that follows must stay below the class, because Q_OBJECT in a source file needs
// its generated code in the same unit.
TRELVO_TEST(TestBlockWidget, "BlockWidget")
#include "tst_BlockWidget.moc"

/*
 * Checks the behaviour that object panels share, through ProbePanel, a small panel with three
 * slider and spin box pairs. An edit of either widget passes through the base class to the partner
 * widget and to the value behind the pair. The base also calls paramChanged and, for pairs with an
 * undo kind, requestUndo; the probe records these calls in lists that the tests read. Shown
 * supplies an object with a model to edit. Unit, origin and room width are globals that the panel
 * depends on, so init puts them back before each test.
 */
#include "testregistry.h"

#include "GlobalSettings.h"
#include "ObjectPanelBase.h"
#include "SceneObject.h"
#include "SceneObjectModel.h"
#include "UndoMememto.h"
#include "Units.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Each code is given to addPair, comes back in paramChanged and finds the pair's spin box through
// pairSpin, so the codes must differ.
enum ProbeParam { ProbePosX = 1, ProbeRotY = 2, ProbeScale = 3 };

// A panel of the common design with a hand-built form: a position pair that
// moves (undoable), an angle pair that moves, and a plain factor without undo.
class ProbePanel : public ObjectPanelBase
{
    Q_OBJECT
public:
    explicit ProbePanel(bool ownReference = false, bool pushButtons = false)
        : ObjectPanelBase("ProbePanel")
    {
        auto *layout = new QVBoxLayout(this);
        body = new QFrame(this);
        body->setObjectName(QStringLiteral("frame_Body"));
        layout->addWidget(body);
        auto *l = new QVBoxLayout(body);
        auto make = [&](const QString &role) {
            auto *s = new QSlider(Qt::Horizontal, body);
            s->setObjectName(QStringLiteral("slider_") + role);
            s->setRange(0, 100);
            auto *d = new QDoubleSpinBox(body);
            d->setObjectName(QStringLiteral("spinBox_") + role);
            l->addWidget(s);
            l->addWidget(d);
            return qMakePair(s, d);
        };
        x = make(QStringLiteral("PosX"));
        rot = make(QStringLiteral("RotY"));
        scale = make(QStringLiteral("Scale"));
        // The base is never handed this label, only the body it sits in; it has to find the label
        // there to write the unit, as emptyPanel expects.
        unitLabel = new QLabel(body);
        unitLabel->setObjectName(QStringLiteral("label_UnitLenX"));
        combo = new QComboBox(body);
        combo->setObjectName(QStringLiteral("comboBox_Kind"));
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        push = new QPushButton(body);
        push->setObjectName(QStringLiteral("pushButton_Do"));
        arrow = new QToolButton(body);
        arrow->setObjectName(QStringLiteral("toolButton_Position"));
        text = new QToolButton(body);
        text->setObjectName(QStringLiteral("toolButton_TextPosition"));
        edit = new QFrame(body);
        edit->setObjectName(QStringLiteral("frame_PositionEdit"));
        for (QWidget *w : {static_cast<QWidget *>(unitLabel), static_cast<QWidget *>(combo),
                           static_cast<QWidget *>(push), static_cast<QWidget *>(arrow),
                           static_cast<QWidget *>(text), static_cast<QWidget *>(edit)})
            l->addWidget(w);

        if (ownReference)
            useOwnReference(QVector3D(-4.0f, 0.0f, -5.0f));
        setBlocksPushButtons(pushButtons);
        // The value is passed as a function that returns its address, because no model is shown
        // yet during construction and another object may be shown later. PositionX makes the field
        // relative to the origin and converted to the unit; Plain shows the stored number.
        addPair(ProbePosX, x.first, x.second, PositionX, UndoMoveSceneObj,
                [this] { return &mModel->position[0]; });
        addPair(ProbeRotY, rot.first, rot.second, Plain, UndoMoveSceneObj,
                [this] { return &mModel->rotation[1]; });
        // This value belongs to the panel, not to the model, so its address holds whatever object
        // is shown.
        addPair(ProbeScale, scale.first, scale.second, Plain, NoUndo, [this] { return &factor; });
        addSection(arrow, text, {edit});
        // Comes last, when widgets, pairs and section exist. Virtual calls made from here reach
        // the overrides of this class, which calls from the base constructor would not.
        initPanel(body);
    }

    void refreshFromModel() override
    {
        if (!mModel)
            return;
        // Signals are blocked while the fields are filled, or showing the model would come back as
        // edits of it.
        blockEditSignals(true);
        showAllPairs();
        blockEditSignals(false);
    }

    QFrame *body = nullptr;
    QPair<QSlider *, QDoubleSpinBox *> x, rot, scale;
    QLabel *unitLabel = nullptr;
    QComboBox *combo = nullptr;
    QPushButton *push = nullptr;
    QToolButton *arrow = nullptr, *text = nullptr;
    QFrame *edit = nullptr;
    float factor = 1.0f;
    QList<int> changes;     // codes of follow-ups, in order
    QList<int> undoKinds;   // requested entries
    QList<double> seenBySignal; // spin value seen by a change handler
    int retranslations = 0;

protected:
    void applyRanges() override
    {
        const QVector3D r = referencePosition();
        const float half = metreToUnit(globalSettings.roomWidth / 2.0f, unit());
        // The walls lie half a width either side of the scene's centre, and the range is measured
        // from the origin. In a room 8 m wide that is -4 to 4 from the centre and, with the origin
        // at x -4, 0 to 8. Both parts are converted, so centimetres give -400 to 400.
        setLengthRange(x.second, -half - metreToUnit(r.x(), unit()), half - metreToUnit(r.x(), unit()));
        setAngleRange(rot.second, -180.0f, 180.0f);
        scale.second->setRange(0.0, 10.0);
    }
    void resetUI() override
    {
        blockEditSignals(true);
        sections()->collapseAll();
        blockEditSignals(false);
    }
    void retranslateForm() override
    {
        ++retranslations;
        // Clearing drops the current index and the first item added then becomes current, so the
        // base has to restore the user's choice after this call.
        combo->clear(); // a form refills its combo boxes
        combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
    }
    void paramChanged(int code, bool) override
    {
        changes.append(code);
        // Taken at the moment of the call, which lets pairDispatch prove that the partner widget
        // was written before the follow-up ran.
        seenBySignal.append(pairSpin(code)->value());
    }
    void requestUndo(int kind) override { undoKinds.append(kind); }
};

struct Shown
{
    SceneObject object{QStringLiteral("Probe"), ObjBlock};
    SceneObjectModel *model = new SceneObjectModel(&object);
    Shown() { object.model = model; }
    ~Shown()
    {
        // The object is a member and outlives this body, so its pointer is cleared before the
        // model it leads to is deleted.
        object.model = nullptr;
        delete model;
    }
};

} // namespace

class TestObjectPanelBase : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        globalSettings.roomWidth = 8.0f;
        refPosition = QVector3D(0.0f, 0.0f, 0.0f);
        lengthUnit = UnitMetre;
    }

    // Room 8 m wide, reference at the centre: slider and spin stand for each other.
    void pairDispatch_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("bySlider");
        QTest::addColumn<double>("input");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("spinShows");
        QTest::addColumn<int>("sliderShows");
        QTest::addColumn<float>("modelX");
        // Slider 75 of 100 on -4 to 4 is -4 + 0.75 * 8 = 2. A typed 1.234 is rounded by the spin
        // box to 1.23, which is 5.23 / 8 = 65.4 percent of the range and shows as 65. In
        // centimetres 123 is the same 1.23 m and the same slider position.
        QTest::newRow("m, slider 75") << int(UnitMetre) << true << 75.0 << -4.0 << 2.0 << 75 << 2.0f;
        QTest::newRow("m, typed 1.234") << int(UnitMetre) << false << 1.234 << -4.0 << 1.23 << 65 << 1.23f;
        QTest::newRow("cm, typed 123") << int(UnitCentimetre) << false << 123.0 << -400.0 << 123.0 << 65 << 1.23f;
        QTest::newRow("cm, slider 75") << int(UnitCentimetre) << true << 75.0 << -400.0 << 200.0 << 75 << 2.0f;
    }
    void pairDispatch()
    {
        QFETCH(int, unit);
        QFETCH(bool, bySlider);
        QFETCH(double, input);
        QFETCH(double, minimum);
        QFETCH(double, spinShows);
        QFETCH(int, sliderShows);
        QFETCH(float, modelX);
        lengthUnit = unit;
        ProbePanel panel;
        Shown shown;
        panel.setSceneObject(&shown.object);
        QCOMPARE(panel.x.second->minimum(), minimum);
        QCOMPARE(panel.x.second->maximum(), -minimum);
        QCOMPARE(panel.x.second->decimals(), unit == UnitMetre ? 2 : 1);
        if (bySlider)
            panel.x.first->setValue(static_cast<int>(input));
        else
            panel.x.second->setValue(input);
        QCOMPARE(panel.x.second->value(), spinShows);
        QCOMPARE(panel.x.first->value(), sliderShows);
        QVERIFY(qAbs(shown.model->position.x() - modelX) < 1e-5f);
        // Exactly one follow-up: writing the partner widget must not count as a second edit.
        QCOMPARE(panel.changes, QList<int>{ProbePosX});
        // the change handler already sees the partner widget written
        QCOMPARE(panel.seenBySignal.value(0), spinShows);
    }

    // Undo protocol: a drag one entry on release, each spin step one, a
    // step without a press (keys, wheel, groove) one; pairs without a kind none.
    void undoProtocol()
    {
        ProbePanel panel;
        Shown shown;
        shown.model->position = QVector3D(1.0f, 2.0f, 3.0f);
        panel.setSceneObject(&shown.object);
        QSlider *s = panel.x.first;

        s->setSliderDown(true); // a press
        QCOMPARE(shown.model->prevPosition, QVector3D(1.0f, 2.0f, 3.0f));
        // At x 1 the slider stands at five eighths of its way, above 60, so each of the ten values
        // differs from the one before and causes a change.
        for (int p = 60; p < 70; ++p)
            s->setValue(p);
        QCOMPARE(panel.changes.size(), 10);
        QVERIFY(panel.undoKinds.isEmpty());
        s->setSliderDown(false); // the release
        QCOMPARE(panel.undoKinds, QList<int>{UndoMoveSceneObj});
        // The position saved at the press survives the whole drag, so the single entry leads back
        // to its start.
        QCOMPARE(shown.model->prevPosition.x(), 1.0f);

        panel.undoKinds.clear();
        for (int i = 0; i < 3; ++i)
            panel.x.second->stepUp();
        QCOMPARE(panel.undoKinds.size(), 3);

        panel.undoKinds.clear();
        const QVector3D before = shown.model->position;
        // A page step has no press to save the old position, so it has to be saved just before the
        // step itself.
        s->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(panel.undoKinds, QList<int>{UndoMoveSceneObj});
        QCOMPARE(shown.model->prevPosition, before);

        panel.undoKinds.clear();
        // NoUndo leaves out the undo request only; the follow-up still runs for both steps.
        panel.scale.first->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        panel.scale.second->stepUp();
        QVERIFY(panel.undoKinds.isEmpty());
        QCOMPARE(panel.changes.last(), int(ProbeScale));
    }

    // Nothing shown: edits go nowhere; unit changes still re-set ranges and labels.
    void emptyPanel()
    {
        ProbePanel panel;
        Shown shown;
        panel.setSceneObject(&shown.object);
        panel.x.second->setValue(1.5);
        QCOMPARE(panel.removeSceneObject(&shown.object), &shown.object);
        QVERIFY(!panel.sceneObject());
        panel.slotLengthUnitChanged(UnitCentimetre);
        QCOMPARE(panel.x.second->minimum(), -400.0);
        // With no model to show, only the range and the label change unit; the number in the field
        // is not converted.
        QCOMPARE(panel.x.second->value(), 1.5);
        QCOMPARE(panel.unitLabel->text(), QStringLiteral("cm"));
        // Makes sure signals are not blocked, so that the next edit is ignored for want of a model
        // and not for want of a signal. The single recorded change is the 1.5 from before the
        // removal.
        panel.blockEditSignals(false);
        panel.x.first->setValue(10);
        QCOMPARE(shown.model->position.x(), 1.5f);
        QVERIFY(panel.changes.size() == 1);
        SceneObject other(QStringLiteral("Other"), ObjBlock);
        QCOMPARE(panel.removeSceneObject(&other), &other);
    }

    void reference_data()
    {
        QTest::addColumn<bool>("ownCopy");
        QTest::newRow("global reference") << false;
        QTest::newRow("own copy") << true;
    }
    // A new reference shows the same point relative to it; the model stays.
    void reference()
    {
        QFETCH(bool, ownCopy);
        ProbePanel panel(ownCopy);
        Shown shown;
        shown.model->position.setX(1.0f);
        panel.setSceneObject(&shown.object);
        // The point at x 1 seen from the corner at -4 reads 1 - (-4) = 5; seen from the centre it
        // reads 1.
        const double first = ownCopy ? 5.0 : 1.0; // own copy starts at the front-left corner
        QCOMPARE(panel.x.second->value(), first);
        const QVector3D front(-4.0f, 0.0f, -5.0f);
        // Without an own copy the global origin is moved first and the panel told afterwards. With
        // one, the slot's argument alone brings the new origin.
        if (!ownCopy)
            refPosition = front;
        panel.slotRefPosChanged(ownCopy ? QVector3D() : front);
        QCOMPARE(panel.x.second->value(), ownCopy ? 1.0 : 5.0);
        QCOMPARE(shown.model->position.x(), 1.0f);
        QCOMPARE(panel.referencePosition(), ownCopy ? QVector3D() : front);
    }

    void blocking_data()
    {
        QTest::addColumn<bool>("pushButtons");
        QTest::newRow("usual") << false;
        QTest::newRow("with push buttons") << true;
    }
    void blocking()
    {
        QFETCH(bool, pushButtons);
        ProbePanel panel(false, pushButtons);
        panel.blockEditSignals(true);
        QVERIFY(panel.x.first->signalsBlocked());
        QVERIFY(panel.combo->signalsBlocked());
        QVERIFY(panel.unitLabel->signalsBlocked());
        QCOMPARE(panel.push->signalsBlocked(), pushButtons);
        // Section arrows stay live during a block, unlike the value widgets.
        QVERIFY(!panel.arrow->signalsBlocked());
        panel.blockEditSignals(false);
        QVERIFY(!panel.x.first->signalsBlocked());
    }

    // Re-translation keeps the combo index without running its slot; sections
    // start collapsed and their two buttons move together.
    void retranslationAndSections()
    {
        ProbePanel panel;
        QVERIFY(!panel.arrow->isChecked());
        QVERIFY(panel.edit->isHidden());
        panel.text->click();
        QVERIFY(panel.arrow->isChecked());
        QVERIFY(!panel.edit->isHidden());

        // The index is chosen before the spy starts, so a count above zero could only come from
        // the re-translation.
        panel.combo->setCurrentIndex(1);
        QSignalSpy changed(panel.combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
        QEvent event(QEvent::LanguageChange);
        QApplication::sendEvent(&panel, &event);
        QCOMPARE(panel.retranslations, 1);
        QCOMPARE(panel.combo->currentIndex(), 1);
        QCOMPARE(panel.combo->currentText(), QStringLiteral("B"));
        QCOMPARE(changed.count(), 0);
        QVERIFY(!panel.combo->signalsBlocked());
        QVERIFY(panel.arrow->isChecked());
    }
};

TRELVO_TEST(TestObjectPanelBase, "ObjectPanelBase")
#include "tst_ObjectPanelBase.moc"

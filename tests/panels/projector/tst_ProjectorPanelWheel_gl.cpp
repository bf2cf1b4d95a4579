/*
 * Checks that the mouse wheel over the projector panel scrolls the panel and leaves its fields
 * alone, unless one has been clicked into. The inspector scene is opened once for the class, and
 * its window must be active before focus can be tested. The unfocused case compares state() and
 * the undo count before and after wheeling from top to bottom; the focused case expects the spin
 * box to take the notches and the scroll bar to stay still.
 */
#include "testregistry.h"

#include "projectorinspector.h"

#include "project/CommandCareTaker.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QTreeWidget>
#include <QtTest>

// Scrolling the projector panel in the real inspector with the mouse wheel,
// the pointer over its fields: nothing the user did not click into changes.
class TestProjectorPanelWheel : public QObject
{
    Q_OBJECT

    ProjectorInInspector mScene;

    int undoCount() const { return mScene.window->mainPage()->commandCareTaker()->undoCount(); }

    // What the panel shows and what it edits.
    QStringList state() const
    {
        // The fields come first, then the model's own values. Spin boxes round what they show, so
        // a small change in the model could go unseen without the second part.
        QStringList values;
        for (const QDoubleSpinBox *spin : mScene.panel->findChildren<QDoubleSpinBox *>())
            values << spin->objectName() + QLatin1Char('=') + QString::number(spin->value());
        for (const QSlider *slider : mScene.panel->findChildren<QSlider *>())
            values << slider->objectName() + QLatin1Char('=') + QString::number(slider->value());
        for (const QComboBox *combo : mScene.panel->findChildren<QComboBox *>())
            values << combo->objectName() + QLatin1Char('=') + QString::number(combo->currentIndex());
        const ProjectorModel *p = mScene.projector;
        for (float v : {p->position.x(), p->position.y(), p->position.z(), p->rotation.x(), p->rotation.y(),
                        p->rotation.z(), p->mZoom, p->mLensShift.shiftH, p->mLensShift.shiftV, p->mKeystoneH,
                        p->mKeystoneV})
            values << QString::number(double(v));
        return values;
    }

private slots:
    void initTestCase()
    {
        testsupport::initTestEnvironment();
        QVERIFY(mScene.open());
        mScene.openSections();
        // Focus is given only in the active window.
        mScene.window->activateWindow();
        QApplication::setActiveWindow(mScene.window.get());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(mScene.window.get()));
    }
    void cleanupTestCase() { mScene.close(); }

    void wheelOverFieldsScrollsThePanel_data()
    {
        QTest::addColumn<QString>("column");
        QTest::newRow("over the sliders") << "slider_RotZ";
        QTest::newRow("over the spin boxes") << "spinBox_RotZ";
        QTest::newRow("over the lists") << "comboBox_Installation";
    }
    void wheelOverFieldsScrollsThePanel()
    {
        QFETCH(QString, column);
        QScrollArea *area = mScene.scrollArea();
        QScrollBar *bar = area->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(0);
        // The focus is in the scene tree, where the user chose the projector.
        mScene.window->sceneWidget()->treeWidget()->setFocus();
        QTRY_VERIFY(mScene.window->sceneWidget()->treeWidget()->hasFocus());
        // A widget with Qt::WheelFocus would take the focus at the first notch and be free to
        // change with the next.
        for (const QWidget *w : mScene.panel->findChildren<QWidget *>()) {
            if (qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
                || qobject_cast<const QSlider *>(w))
                QVERIFY2(w->focusPolicy() != Qt::WheelFocus, qPrintable(w->objectName()));
        }
        const QStringList before = state();
        const int undo = undoCount();

        auto *field = mScene.panel->findChild<QWidget *>(column);
        QVERIFY(field);
        // The field gives the column alone. The pointer rests at half the viewport's height and
        // the panel slides beneath it, so one run passes over several fields.
        const int x = field->mapTo(area->viewport(), field->rect().center()).x();
        const QPoint pointer(x, area->viewport()->height() / 2);
        int overFields = 0;
        int last = -1;
        // With last at -1 there is at least one turn. The loop ends when a notch no longer moves
        // the bar: at the bottom, or early if a field swallowed the notch, which the comparison
        // with maximum() then catches.
        while (bar->value() != last) {
            last = bar->value();
            QWidget *under = area->viewport()->childAt(pointer);
            // childAt() returns the innermost widget, which over a spin box can be its line edit,
            // hence the look at the parent.
            if (under && (qobject_cast<QAbstractSpinBox *>(under->parentWidget()) || under->inherits("QSlider")
                          || under->inherits("QComboBox") || under->inherits("QAbstractSpinBox")))
                ++overFields;
            testsupport::turnWheel(area->viewport(), pointer, -1);
        }
        QCOMPARE(bar->value(), bar->maximum());
        // With no field under the pointer the test would prove nothing.
        QVERIFY2(overFields >= 3, qPrintable(QString::number(overFields)));
        QCOMPARE(state(), before);
        QCOMPARE(undoCount(), undo);
    }

    // Clicked into, Roll takes the steps, one undo entry each, and the panel stays put.
    void aFocusedFieldTakesTheSteps()
    {
        Ui::ProjectorWidget *ui = mScene.panel->form();
        QScrollArea *area = mScene.scrollArea();
        area->ensureWidgetVisible(ui->spinBox_RotZ);
        // Read after ensureWidgetVisible(), which may itself scroll.
        const int scrolled = area->verticalScrollBar()->value();
        ui->spinBox_RotZ->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(ui->spinBox_RotZ->hasFocus());
        const float roll = mScene.projector->rotation.z();
        const int undo = undoCount();
        for (int notch = 0; notch < 3; ++notch)
            QVERIFY(testsupport::turnWheel(ui->spinBox_RotZ, ui->spinBox_RotZ->rect().center(), -1));
        // Three notches down take off three steps: with a step of 1, a roll of 10 would end at 7.
        QCOMPARE(mScene.projector->rotation.z(), roll - 3.0f * float(ui->spinBox_RotZ->singleStep()));
        QCOMPARE(undoCount(), undo + 3);
        QCOMPARE(area->verticalScrollBar()->value(), scrolled);
    }
};

TRELVO_TEST(TestProjectorPanelWheel, "ProjectorPanelWheel")
#include "tst_ProjectorPanelWheel_gl.moc"

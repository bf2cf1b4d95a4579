/*
 * Types a number just past the maximum into spin boxes and expects the box to settle on that
 * maximum, in its value and in its text. The data function asks one shared inspector for a panel
 * per object kind and adds two rows for dialogs. The test then finds the row's widget, walks the
 * spin boxes inside it and compares. The static helpers hide the difference between whole and real
 * boxes.
 */
#include "testregistry.h"

#include "core/SceneObject.h"
#include "dialogs/AddProjectorDialog.h"
#include "dialogs/RearrangeSpaceDialog.h"
#include "tree/InspectorWidget.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QtTest>

#include <cmath>
#include <memory>

// A number typed beyond a spin box's range is taken as the range's end, in
// every panel of the inspector and in every dialog with spin boxes.
class TestTypedNumbers : public QObject
{
    Q_OBJECT

    // What a spin box shows for its maximum, the way it writes numbers.
    static QString shownMaximum(QAbstractSpinBox *spin)
    {
        if (auto *real = qobject_cast<QDoubleSpinBox *>(spin))
            return real->textFromValue(real->maximum());
        auto *whole = qobject_cast<QSpinBox *>(spin);
        return whole ? QString::number(whole->maximum()) : QString();
    }
    static double maximumOf(QAbstractSpinBox *spin)
    {
        if (auto *real = qobject_cast<QDoubleSpinBox *>(spin))
            return real->maximum();
        auto *whole = qobject_cast<QSpinBox *>(spin);
        return whole ? whole->maximum() : 0.0;
    }
    static double valueOf(QAbstractSpinBox *spin)
    {
        if (auto *real = qobject_cast<QDoubleSpinBox *>(spin))
            return real->value();
        auto *whole = qobject_cast<QSpinBox *>(spin);
        return whole ? whole->value() : 0.0;
    }

    std::unique_ptr<InspectorWidget> mInspector;
    // These share the "kind" column with the object kinds, so their numbers must stay outside the
    // range ObjSpace to ObjCustom3D.
    enum Dialog { AddProjector = -1, RearrangeSpace = -2 };

private slots:
    void initTestCase() { mInspector.reset(new InspectorWidget); }
    void cleanupTestCase() { mInspector.reset(); }

    void aboveTheRangeGivesTheMaximum_data()
    {
        QTest::addColumn<int>("kind"); // the inspector's panel of this kind, or a dialog
        for (int kind = ObjSpace; kind <= ObjCustom3D; ++kind) {
            // A kind without a panel gets no row, so the test can use the panel pointer unchecked.
            if (QWidget *panel = mInspector->panelForKind(kind))
                QTest::newRow(panel->metaObject()->className()) << kind;
        }
        QTest::newRow("AddProjectorDialog") << int(AddProjector);
        QTest::newRow("RearrangeSpaceDialog") << int(RearrangeSpace);
    }
    void aboveTheRangeGivesTheMaximum()
    {
        QFETCH(int, kind);
        std::unique_ptr<QWidget> dialog;
        if (kind == AddProjector)
            dialog.reset(new AddProjectorDialog(nullptr));
        else if (kind == RearrangeSpace)
            dialog.reset(new RearrangeSpaceDialog);
        QWidget *root = dialog ? dialog.get() : mInspector->panelForKind(kind);
        const auto spins = root->findChildren<QAbstractSpinBox *>();
        QVERIFY(!spins.isEmpty());
        int checked = 0;
        for (QAbstractSpinBox *spin : spins) {
            const double maximum = maximumOf(spin);
            if (maximum < 0.0)
                continue;
            // Nothing behind the field runs without a shown object.
            const bool was = spin->blockSignals(true);
            // A disabled box takes no typed keys. The selection makes the digits replace the old
            // text instead of joining it.
            spin->setEnabled(true);
            spin->selectAll();
            // A maximum of 99.5 is typed as 100, a maximum of 360 as 361; the 'f' format keeps
            // large numbers free of an exponent.
            QTest::keyClicks(spin, QString::number(std::floor(maximum) + 1.0, 'f', 0));
            // Commits the typed text at once, without Enter or a change of focus.
            spin->interpretText();
            const QString what = spin->objectName();
            QVERIFY2(valueOf(spin) == maximum, qPrintable(what));
            QVERIFY2(spin->text().contains(shownMaximum(spin)), qPrintable(what + ": " + spin->text()));
            spin->blockSignals(was);
            ++checked;
        }
        // Fails a row in which the loop skipped all the boxes.
        QVERIFY(checked > 0);
    }
};

TRELVO_TEST(TestTypedNumbers, "TypedNumbers")
#include "tst_TypedNumbers.moc"

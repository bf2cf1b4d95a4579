/*
 * Drives the Add Projector dialog through its child widgets and checks both what the lists show
 * and what the dialog leaves in its static members. Those statics outlive a dialog, so init resets
 * the brand, model and lens and reloads the fixture before each test. The first two tests build
 * the dialog without running it and rely on widget signals refilling the lists during the setter
 * call. The last one goes through doAddProjector and acts inside the modal dialog.
 */
#include "testregistry.h"
#include "dialogtestdata.h"
#include "../app/ModalDriver.h"

#include "dialogs/AddProjectorDialog.h"
#include "shapes/FlatScreenModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

namespace {
// findChild gives null when type or object name does not match, and the tests use the result
// directly, so the names here must follow those in the dialog.
template <class T>
T *addDialogChild(QObject *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Keeps the row order, so one comparison covers content, order and count of a list.
QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}
} // namespace

class TestAddProjectorDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row. The empty names make the dialog choose
    // its own starting model and lens; sPrjCount is not reset here.
    void init()
    {
        dialogtest::loadFixtureDatabases();
        AddProjectorDialog::sPrjBrand = BrandQZ;
        AddProjectorDialog::sPrjModelName.clear();
        AddProjectorDialog::sLensName.clear();
    }

    void cleanupTestCase()
    {
        dialogtest::unloadDatabases();
    }

    void listsAndFilters()
    {
        FlatScreenModel screen(nullptr);
        AddProjectorDialog dialog(&screen);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Projector"));
        QCOMPARE(addDialogChild<QPushButton>(&dialog, "pushButton_Cancel")->text(), QStringLiteral("Cancel"));
        auto *types = addDialogChild<QComboBox>(&dialog, "comboBox_SelType");
        auto *models = addDialogChild<QComboBox>(&dialog, "comboBox_SelModel");
        auto *lenses = addDialogChild<QComboBox>(&dialog, "comboBox_OptionalLens");
        QCOMPARE(items(types).mid(0, 3), (QStringList{"All", "Lens Series", "Fixed Series"}));
        // With no earlier choice the dialog opens on the fixed series, and the model it starts
        // with offers no optional lens.
        QCOMPARE(types->currentIndex(), 2);
        QCOMPARE(items(models), (QStringList{"FX-NORES", "FX-NOSIZE", "FX-OWN"}));
        QCOMPARE(lenses->count(), 0);

        // Changing the type refills the model list at once and makes its first entry the stored
        // choice.
        types->setCurrentIndex(1);
        QCOMPARE(items(models), (QStringList{"FX-4000", "FX-LENS2", "FX-TR"}));
        QCOMPARE(AddProjectorDialog::sPrjModelName, QStringLiteral("FX-4000"));
        models->setCurrentIndex(2);
        QCOMPARE(AddProjectorDialog::sPrjModelName, QStringLiteral("FX-TR"));
        // the unfiltered list shows a lens the database lacks
        QCOMPARE(items(lenses), (QStringList{"TR1618", "TR1516", "TR193", "FIX155", "MISSING"}));
        QCOMPARE(addDialogChild<QLineEdit>(&dialog, "lineEdit_Brightness")->text(), QStringLiteral("7000"));

        // Row 3 is FIX155, which the database knows, so its tooltip and distances are filled in.
        lenses->setCurrentIndex(3);
        QCOMPARE(addDialogChild<QToolButton>(&dialog, "toolButton_DescOptionalLens")->toolTip(),
                 QStringLiteral("Lens: FIX155\nTR: 1.55:1 fixed\nDistance: 1.000 - 3.000 (m)"));
        QCOMPARE(addDialogChild<QLineEdit>(&dialog, "lineEdit_MinThrowDistance")->text(), QStringLiteral("1.000"));
        // Row 4 can be chosen and is stored by name, but without a database record the distance
        // and luminance fields show a dash.
        lenses->setCurrentIndex(4);
        QCOMPARE(AddProjectorDialog::sLensName, QStringLiteral("MISSING"));
        for (const char *name : {"lineEdit_MinThrowDistance", "lineEdit_MaxThrowDistance", "lineEdit_Lum1", "lineEdit_Lum2"})
            QCOMPARE(addDialogChild<QLineEdit>(&dialog, name)->text(), QStringLiteral("-"));

        // 1.54 - 1.93: a lens of 1.6 - 1.8 fails, 1.5 - 1.6 and a fixed 1.93 pass
        addDialogChild<QCheckBox>(&dialog, "checkBox_FilterThrowRatio")->setChecked(true);
        QVERIFY(addDialogChild<QDoubleSpinBox>(&dialog, "spinBox_MinThrowRatio")->isEnabled());
        QCOMPARE(items(models), (QStringList{"FX-4000", "FX-LENS2", "FX-TR"}));
        QCOMPARE(AddProjectorDialog::sPrjModelName, QStringLiteral("FX-TR")); // still passes: stays chosen
        // FIX155 goes too although 1.55 lies inside the range: it reaches neither end, while
        // TR1516 spans 1.54 and TR193 sits on 1.93. The chosen MISSING is dropped as well, so the
        // choice moves to the first lens left.
        QCOMPARE(items(lenses), (QStringList{"TR1516", "TR193"}));
        QCOMPARE(AddProjectorDialog::sLensName, QStringLiteral("TR1516"));

        addDialogChild<QDoubleSpinBox>(&dialog, "spinBox_MinThrowRatio")->setValue(5.0);
        addDialogChild<QDoubleSpinBox>(&dialog, "spinBox_MaxThrowRatio")->setValue(6.0);
        // Nothing reaches 5.0 to 6.0. An empty list must also clear both stored names, or the
        // caller would get a model that is no longer shown.
        QCOMPARE(models->count(), 0);
        QVERIFY(AddProjectorDialog::sPrjModelName.isEmpty());
        QVERIFY(AddProjectorDialog::sLensName.isEmpty());
        addDialogChild<QCheckBox>(&dialog, "checkBox_FilterThrowRatio")->setChecked(false);
        // The full list comes back once the filter is off, so an empty result does not stick.
        QCOMPARE(items(models), (QStringList{"FX-4000", "FX-LENS2", "FX-TR"}));

        // a type the brand's lists do not reach lists nothing
        types->setCurrentIndex(5);
        QCOMPARE(models->count(), 0);
        QVERIFY(AddProjectorDialog::sPrjModelName.isEmpty());
    }

    void luminanceFilterNarrowsTheFirstBrand()
    {
        FlatScreenModel screen(nullptr);
        AddProjectorDialog dialog(&screen);
        addDialogChild<QComboBox>(&dialog, "comboBox_SelType")->setCurrentIndex(0);
        const int all = addDialogChild<QComboBox>(&dialog, "comboBox_SelModel")->count();
        // Type 0 is "All": three models of the lens series and three of the fixed series.
        QCOMPARE(all, 6);
        // The layout assist box switches the luminance range on; no fixture model passes 29000 to
        // 30000, so the count drops from 6 to 0.
        addDialogChild<QCheckBox>(&dialog, "checkBox_LayoutAssist")->setChecked(true);
        addDialogChild<QDoubleSpinBox>(&dialog, "spinBox_MinLuminance")->setValue(29000.0);
        addDialogChild<QDoubleSpinBox>(&dialog, "spinBox_MaxLuminance")->setValue(30000.0);
        QCOMPARE(addDialogChild<QComboBox>(&dialog, "comboBox_SelModel")->count(), 0);
    }

    void entryPoint_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void entryPoint()
    {
        QFETCH(bool, ok);
        FlatScreenModel screen(nullptr);
        screen.mLayoutDistance = 4.0f;
        // A stale count from an earlier use; the dialog has to open with 1 instead.
        AddProjectorDialog::sPrjCount = 7;
        bool ran = false;
        QString distance;
        int countOnOpening = 0;
        // Registered before the call below, because doAddProjector returns only after this handler
        // has closed the dialog. Values seen inside are copied to locals and compared afterwards.
        whenModal<AddProjectorDialog>(
            [&](AddProjectorDialog *dialog) {
                countOnOpening = AddProjectorDialog::sPrjCount;
                distance = addDialogChild<QLineEdit>(dialog, "lineEdit_LayoutDistance")->text();
                addDialogChild<QSpinBox>(dialog, "spinBox_Repeating")->setValue(3);
                addDialogChild<QPushButton>(dialog, ok ? "pushButton_OK" : "pushButton_Cancel")->click();
            },
            &ran);
        QCOMPARE(AddProjectorDialog::doAddProjector(&screen), ok);
        QVERIFY(ran);
        QCOMPARE(countOnOpening, 1);
        QCOMPARE(distance, QStringLiteral("4.000"));
        // Holds for the Cancel row too: the count is stored even when the dialog is cancelled, so
        // only the return value tells the two apart.
        QCOMPARE(AddProjectorDialog::sPrjCount, 3);
        // Nobody picked a model; this is the first of the fixed series that the dialog opens with.
        QCOMPARE(AddProjectorDialog::sPrjModelName, QStringLiteral("FX-NORES"));
    }
};

TRELVO_TEST(TestAddProjectorDialog, "AddProjectorDialog")
#include "tst_AddProjectorDialog.moc"

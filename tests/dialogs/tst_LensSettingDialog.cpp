/*
 * Checks the Lens Setting dialog together with the global custom lens store: showing official,
 * custom and built-in lenses, adding, editing and removing custom ones, and what reaches
 * customLens.json. Every test gets its own temporary folder, store and projector from init, and
 * cleanup releases them. Most tests take a dialog from openDialog and press its buttons without
 * running it; entryPoint runs it modally. Results are read from the dialog's fields, its static
 * members, the store, the file, and the message texts that the responder collects.
 */
#include "testregistry.h"
#include "testsupport.h"
#include "dialogtestdata.h"
#include "../app/ModalDriver.h"

#include "core/ModelRegistry.h"
#include "dialogs/LensSettingDialog.h"
#include "projectors/CustomLens.h"
#include "projectors/ProjectorModel.h"

#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The list shows only the part before "%%", while the choice is stored as the full string: the
// first entry appears as "ABC" but is kept as "ABC%%4K-UHD".
const QStringList kOfficial{"ABC%%4K-UHD", "ABC", "%%X", "NOBRI"};

template <class T>
T *lensDialogChild(QObject *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

QString field(QObject *dialog, const char *name)
{
    return lensDialogChild<QLineEdit>(dialog, name)->text();
}

void setField(QObject *dialog, const char *name, const QString &text)
{
    lensDialogChild<QLineEdit>(dialog, name)->setText(text);
}

// QAbstractButton::click does nothing on a disabled button, so a step also depends on the button
// being enabled.
void click(QObject *dialog, const char *name)
{
    lensDialogChild<QToolButton>(dialog, name)->click();
}

CustomLens makeLens(const QString &name, float distanceMin = 1.45f)
{
    CustomLens lens;
    lens.partName = name;
    lens.distanceMin = distanceMin;
    return lens;
}

using testsupport::fileBytes;

} // namespace

class TestLensSettingDialog : public QObject
{
    Q_OBJECT

private:
    // Raw pointers, because each test needs fresh objects released in a fixed order by cleanup.
    QTemporaryDir *mDir = nullptr;
    ProjectorModel *mPrj = nullptr;
    // Texts of the message boxes the dialog wanted to show, in order.
    QStringList mMessages;

    // The file that the store writes in the folder it was given.
    QString lensFile() const { return mDir->filePath(QStringLiteral("customLens.json")); }

    // A dialog for the test projector, not run: the test drives it directly.
    LensSettingDialog *openDialog(const QStringList &official, const QString &current, bool custom)
    {
        // Set before setProjector, since it tells whether the current name is a custom or an
        // official lens.
        LensSettingDialog::sIsCustomLens = custom;
        // Lenses added during preparation must not count as changed when the dialog starts.
        customLensModel->clearChangedFlags();
        auto *dialog = new LensSettingDialog(nullptr);
        // Null means the dialog refused the projector; otherwise the caller owns the result, and
        // the tests hold it in a unique_ptr.
        if (!dialog->setProjector(official, current, mPrj)) {
            delete dialog;
            return nullptr;
        }
        return dialog;
    }

private slots:
    // The store is made after the fixture and the folder, and the old one is deleted before the
    // global pointer is overwritten.
    void init()
    {
        dialogtest::loadFixtureDatabases();
        mDir = new QTemporaryDir;
        deleteCustomLensModel();
        customLensModel = new CustomLensModel(mDir->path());
        mPrj = new ProjectorModel(nullptr, QString(), QString());
        // The model has to exist in the fixture, because a name that is not there makes the dialog
        // refuse the projector.
        mPrj->mModelName = QStringLiteral("FX-4000");
        mPrj->mSeries = QStringLiteral("S1");
        // Values of the projector's own lens, shown when neither an official nor a custom lens
        // applies.
        mPrj->mThrowRatioMin = 1.2;
        mPrj->mThrowRatioMax = 1.8;
        mPrj->mDistanceMin = 1.0;
        mPrj->mDistanceMax = 9.5;
        mMessages.clear();
        // Answers with the default button instead of opening a box that would wait for a user, and
        // keeps the text for the checks.
        setMessageResponder([this](const QString &, const QString &text, int, int defaultButton) {
            mMessages.append(text);
            return defaultButton;
        });
        // The number for the next generated name is static and would otherwise go on counting from
        // test to test.
        LensSettingDialog::sCustomLensNumber = 1;
    }

    void cleanup()
    {
        // Some tests register the projector, so it leaves the registry before it is deleted and no
        // dangling pointer stays behind.
        modelRegistry.projectors.take(mPrj);
        delete mPrj;
        mPrj = nullptr;
        deleteCustomLensModel();
        delete mDir;
        mDir = nullptr;
        // Both settings are global, and officialLensFields changes them.
        lengthUnit = UnitMetre;
        decimalPointComma = false;
    }

    void cleanupTestCase()
    {
        dialogtest::unloadDatabases();
    }

    void officialLensFields()
    {
        // Feet and a decimal comma are set to show that the dialog follows neither: a distance of
        // 2.5 m still reads "2.50".
        lengthUnit = UnitFoot;
        decimalPointComma = true;
        customLensModel->addCustomLens(makeLens(QStringLiteral("Far"), 2.5f));
        std::unique_ptr<LensSettingDialog> dialog(openDialog(kOfficial, QStringLiteral("ABC%%4K-UHD"), false));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Lens Setting"));
        auto *list = lensDialogChild<QListWidget>(dialog.get(), "listWidget_Lens");
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(0)->text(), QStringLiteral("ABC"));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(field(dialog.get(), "lineEdit_PartName"), QStringLiteral("ABC"));
        QCOMPARE(field(dialog.get(), "lineEdit_BriRatio"), QStringLiteral("80.0"));
        // The extension is shown in millimetres: 45.00 stands for the 0.045 m that
        // addedLensRoundTrips finds in the store.
        QCOMPARE(field(dialog.get(), "lineEdit_LensExt"), QStringLiteral("45.00"));
        QCOMPARE(field(dialog.get(), "lineEdit_TRMin"), QStringLiteral("0.77"));
        QCOMPARE(field(dialog.get(), "lineEdit_PupilWide"), QStringLiteral("98.00"));
        // isHidden is used because the dialog is never shown, so isVisible would be false for
        // every child.
        QVERIFY(lensDialogChild<QFrame>(dialog.get(), "frame_LensInfoOp")->isHidden());
        QCOMPARE(LensSettingDialog::sOfficialLensName, QStringLiteral("ABC%%4K-UHD"));

        // Emitting the view's signal stands in for a mouse click, which would need a window on
        // screen.
        emit list->clicked(list->model()->index(3, 0));
        QCOMPARE(LensSettingDialog::sOfficialLensName, QStringLiteral("NOBRI"));
        QCOMPARE(field(dialog.get(), "lineEdit_BriRatio"), QStringLiteral("100.0"));

        auto *custom = lensDialogChild<QListWidget>(dialog.get(), "listWidget_Custom");
        // Choosing a custom lens sets the static flag, reveals the frame with the custom lens
        // controls and takes the current row off the official list, so only one list has a choice.
        emit custom->clicked(custom->model()->index(0, 0));
        QVERIFY(LensSettingDialog::sIsCustomLens);
        QCOMPARE(field(dialog.get(), "lineEdit_ThrowDistanceMin"), QStringLiteral("2.50"));
        QVERIFY(!lensDialogChild<QFrame>(dialog.get(), "frame_LensInfoOp")->isHidden());
        QCOMPARE(list->currentRow(), -1);
    }

    void ownLensIsFixed()
    {
        // "OWN" is not among the official names, so no row is current and the projector's own
        // ranges appear under the name "Fixed".
        std::unique_ptr<LensSettingDialog> dialog(openDialog(kOfficial, QStringLiteral("OWN"), false));
        QCOMPARE(field(dialog.get(), "lineEdit_PartName"), QStringLiteral("Fixed"));
        QCOMPARE(field(dialog.get(), "lineEdit_TRMin"), QStringLiteral("1.20"));
        QCOMPARE(field(dialog.get(), "lineEdit_ThrowDistanceMax"), QStringLiteral("9.50"));
        QCOMPARE(field(dialog.get(), "lineEdit_BriRatio"), QStringLiteral("-"));
        QCOMPARE(lensDialogChild<QListWidget>(dialog.get(), "listWidget_Lens")->currentRow(), -1);

        // Add custom takes the shown ranges; the fields without a number take a new lens's values
        click(dialog.get(), "toolButton_AddCustom");
        const CustomLens *lens = customLensModel->getLens(QStringLiteral("Custom Lens 1"));
        QVERIFY(lens);
        QCOMPARE(lens->throwRatioMin, 1.2f);
        QCOMPARE(lens->distanceMax, 9.5f);
        // Extension, brightness and pupil had no number to copy, so they become 0, 100 and 0.
        QCOMPARE(lens->lensExt, 0.0f);
        QCOMPARE(lens->briRatio, 100.0f);
        QCOMPARE(lens->pupilTele, 0.0f);
    }

    void unknownBrandOrStoreOpensNothing()
    {
        mPrj->mModelName = QStringLiteral("NOT-A-MODEL");
        // No modal handler is registered here, so a dialog that opened would wait for input; the
        // call has to return false before that.
        QVERIFY(!LensSettingDialog::doSelectLens(kOfficial, QString(), mPrj));
        mPrj->mModelName = QStringLiteral("FX-4000");
        // Without a store there is nowhere to keep custom lenses, and the call refuses even for a
        // known model.
        deleteCustomLensModel();
        QVERIFY(!LensSettingDialog::doSelectLens(kOfficial, QString(), mPrj));
    }

    void generatedNames()
    {
        customLensModel->addCustomLens(makeLens(QStringLiteral("Custom Lens 3")));
        // Number 3 is already taken by name, so the new lens gets " (1)" appended, and the counter
        // still moves on to 4 for the next one.
        LensSettingDialog::sCustomLensNumber = 3;
        std::unique_ptr<LensSettingDialog> dialog(openDialog(kOfficial, QStringLiteral("ABC"), false));
        click(dialog.get(), "toolButton_AddCustom");
        QCOMPARE(LensSettingDialog::sCustomLensName, QStringLiteral("Custom Lens 3 (1)"));
        QCOMPARE(LensSettingDialog::sCustomLensNumber, 4);
        click(dialog.get(), "toolButton_AddCustom");
        QCOMPARE(LensSettingDialog::sCustomLensName, QStringLiteral("Custom Lens 4"));
        // One prepared lens plus two added so far makes three; two more fill the store to its
        // limit of five without a message.
        for (int i = 0; i < 2; ++i)
            click(dialog.get(), "toolButton_AddCustom");
        QCOMPARE(customLensModel->mLenses.size(), 5);
        QVERIFY(mMessages.isEmpty());
        const QByteArray saved = fileBytes(lensFile());
        // The sixth is refused: one message, still five lenses, and the file is the same byte for
        // byte.
        click(dialog.get(), "toolButton_AddCustom");
        QCOMPARE(mMessages, QStringList{"Exceed maximum custom Lens"});
        QCOMPARE(customLensModel->mLenses.size(), 5);
        QCOMPARE(fileBytes(lensFile()), saved);
    }

    void addedLensRoundTrips()
    {
        std::unique_ptr<LensSettingDialog> dialog(openDialog(kOfficial, QStringLiteral("ABC%%4K-UHD"), false));
        click(dialog.get(), "toolButton_AddCustom");
        const CustomLens *added = customLensModel->getLens(QStringLiteral("Custom Lens 1"));
        QVERIFY(added);
        QCOMPARE(added->lensExt, 0.045f);
        QCOMPARE(added->briRatio, 80.0f);
        // A second store on the same folder reads the file, which proves that adding saves at
        // once, without OK.
        CustomLensModel fresh(mDir->path());
        QCOMPARE(fresh.mLenses.size(), 1);
        const CustomLens *read = fresh.getLens(QStringLiteral("Custom Lens 1"));
        QVERIFY(read);
        QCOMPARE(read->throwRatioMin, added->throwRatioMin);
        QCOMPARE(read->throwRatioMax, added->throwRatioMax);
        QCOMPARE(read->distanceMin, added->distanceMin);
        QCOMPARE(read->distanceMax, added->distanceMax);
        QCOMPARE(read->lensExt, added->lensExt);
        QCOMPARE(read->briRatio, added->briRatio);
        QCOMPARE(read->pupilWide, added->pupilWide);
        QCOMPARE(read->pupilTele, added->pupilTele);

        // an accepted edit with a decimal comma is stored and marks the lens
        click(dialog.get(), "toolButton_Edit");
        // Accept can be used once Edit is switched on.
        QVERIFY(lensDialogChild<QToolButton>(dialog.get(), "toolButton_Accept")->isEnabled());
        // The comma is read as a decimal point although this test does not set decimalPointComma.
        setField(dialog.get(), "lineEdit_TRMin", QStringLiteral("1,25"));
        setField(dialog.get(), "lineEdit_PartName", QStringLiteral("Mine"));
        click(dialog.get(), "toolButton_Accept");
        QVERIFY(mMessages.isEmpty());
        // A successful accept leaves edit mode; compare refusedEdits, where Edit stays on.
        QVERIFY(!lensDialogChild<QToolButton>(dialog.get(), "toolButton_Edit")->isChecked());
        QCOMPARE(customLensModel->getLens(QStringLiteral("Mine"))->throwRatioMin, 1.25f);
        QVERIFY(customLensModel->isLensChanged(QStringLiteral("Mine")));
        // Read back from the file, so the edit was saved and not only kept in memory.
        QCOMPARE(CustomLensModel(mDir->path()).getLens(QStringLiteral("Mine"))->throwRatioMin, 1.25f);
    }

    void refusedEdits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << "lineEdit_PartName" << "" << "Part Name can not be empty";
        // Blanks alone count as an empty name.
        QTest::newRow("blank name") << "lineEdit_PartName" << "  " << "Part Name can not be empty";
        QTest::newRow("repeated name") << "lineEdit_PartName" << "Other" << "Part Name is repeated";
        // Official names are compared by the part in front of "%%", the same text that the list
        // shows.
        QTest::newRow("official name") << "lineEdit_PartName" << "ABC" << "Part Name is already used by Official Lens";
        QTest::newRow("no number") << "lineEdit_TRMax" << "abc" << "Please enter a number in every field";
        QTest::newRow("throw ratio 0") << "lineEdit_TRMin" << "0" << "Throw ratio must be greater than 0";
        QTest::newRow("negative distance") << "lineEdit_ThrowDistanceMin" << "-1" << "Throw distance can not be negative";
        QTest::newRow("brightness 0") << "lineEdit_BriRatio" << "0" << "Bri Ratio must be greater than 0";
        QTest::newRow("min above max") << "lineEdit_TRMin" << "3" << "Min can not be greater than Max";
        // "30,5" has to be read as 30.5 to get this message; otherwise the one about missing
        // numbers would come.
        QTest::newRow("distance min above max") << "lineEdit_ThrowDistanceMin" << "30,5"
                                                << "Min can not be greater than Max";
        QTest::newRow("rename of a used lens") << "lineEdit_PartName" << "Renamed"
                                               << "Lens is currently used, can not rename it.";
    }
    void refusedEdits()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        customLensModel->addCustomLens(makeLens(QStringLiteral("Mine")));
        customLensModel->addCustomLens(makeLens(QStringLiteral("Other")));
        // Adding to the store does not write the file, so it is saved here to give the later
        // comparison something to hold.
        QVERIFY(customLensModel->saveToAppData());
        // A registered projector that names the lens makes it used. That holds for every row, so a
        // repeated or official name must be reported before the rename of a used lens.
        mPrj->mLensSource = LensCustom;
        mPrj->mLensPartName = QStringLiteral("Mine");
        modelRegistry.projectors.add(mPrj);
        const QByteArray saved = fileBytes(lensFile());
        std::unique_ptr<LensSettingDialog> dialog(openDialog(kOfficial, QStringLiteral("Mine"), true));
        click(dialog.get(), "toolButton_Edit");
        setField(dialog.get(), qPrintable(field), text);
        click(dialog.get(), "toolButton_Accept");
        // Exactly one message is expected, even where a text could break several rules.
        QCOMPARE(mMessages, QStringList{message});
        // Edit mode stays on, so the user can correct the text instead of typing everything again.
        QVERIFY(lensDialogChild<QToolButton>(dialog.get(), "toolButton_Edit")->isChecked());
        QCOMPARE(fileBytes(lensFile()), saved);
        const CustomLens *stored = customLensModel->getLens(QStringLiteral("Mine"));
        QVERIFY(stored);
        // The stored lens is untouched: 1.73 is the default of CustomLens and 1.45 comes from
        // makeLens.
        QCOMPARE(stored->throwRatioMin, 1.73f);
        QCOMPARE(stored->distanceMin, 1.45f);
        QVERIFY(!stored->changed);
    }

    void removal()
    {
        customLensModel->addCustomLens(makeLens(QStringLiteral("Used")));
        customLensModel->addCustomLens(makeLens(QStringLiteral("Free")));
        mPrj->mLensSource = LensCustom;
        mPrj->mLensPartName = QStringLiteral("Used");
        modelRegistry.projectors.add(mPrj);
        std::unique_ptr<LensSettingDialog> dialog(openDialog(kOfficial, QStringLiteral("Used"), true));
        // Refused because the registered projector uses the lens; both lenses stay, and no file
        // appears since nothing was saved.
        click(dialog.get(), "toolButton_DelCustom");
        QCOMPARE(mMessages, QStringList{"Lens is currently used, can not delete it."});
        QCOMPARE(customLensModel->mLenses.size(), 2);
        QVERIFY(!QFile::exists(lensFile()));

        // With the projector naming another lens, "Used" is free to go and the choice passes to
        // the remaining one.
        mPrj->mLensPartName = QStringLiteral("Elsewhere");
        click(dialog.get(), "toolButton_DelCustom");
        QCOMPARE(customLensModel->mLenses.size(), 1);
        QCOMPARE(LensSettingDialog::sCustomLensName, QStringLiteral("Free"));
        click(dialog.get(), "toolButton_DelCustom");
        QVERIFY(customLensModel->mLenses.isEmpty());
        // After the last custom lens the dialog hides the custom controls and falls back to the
        // first official lens.
        QVERIFY(lensDialogChild<QFrame>(dialog.get(), "frame_LensInfoOp")->isHidden());
        QVERIFY(!LensSettingDialog::sIsCustomLens);
        QCOMPARE(LensSettingDialog::sOfficialLensName, QStringLiteral("ABC%%4K-UHD"));
        QCOMPARE(CustomLensModel(mDir->path()).mLenses.size(), 0);
    }

    void removingTheLastWithoutOfficialLenses()
    {
        customLensModel->addCustomLens(makeLens(QStringLiteral("Only")));
        // With no official lenses to fall back on, the dialog shows the projector's own lens and
        // no row is current.
        std::unique_ptr<LensSettingDialog> dialog(openDialog(QStringList(), QStringLiteral("Only"), true));
        click(dialog.get(), "toolButton_DelCustom");
        QCOMPARE(field(dialog.get(), "lineEdit_PartName"), QStringLiteral("Fixed"));
        QCOMPARE(lensDialogChild<QListWidget>(dialog.get(), "listWidget_Lens")->currentRow(), -1);
        QVERIFY(lensDialogChild<QFrame>(dialog.get(), "frame_LensInfoOp")->isHidden());
    }

    void failedSaveIsShown()
    {
        // the store's folder cannot be made: a file stands in its way
        QFile blocker(mDir->filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        deleteCustomLensModel();
        customLensModel = new CustomLensModel(mDir->filePath(QStringLiteral("blocker/sub")));
        std::unique_ptr<LensSettingDialog> dialog(openDialog(kOfficial, QStringLiteral("ABC"), false));
        click(dialog.get(), "toolButton_AddCustom");
        // The message gives only the file name, not the folder, and the lens stays in memory
        // although it could not be saved.
        QCOMPARE(mMessages, QStringList{"The custom lenses could not be saved to \"customLens.json\"."});
        QCOMPARE(customLensModel->mLenses.size(), 1);
    }

    void entryPoint_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel keeps the changes") << false;
    }
    void entryPoint()
    {
        QFETCH(bool, ok);
        // doSelectLens takes no such flag as an argument, so the static left by an earlier test
        // has to be reset.
        LensSettingDialog::sIsCustomLens = false;
        bool ran = false;
        // Registered first, since doSelectLens comes back only after the handler has pressed OK or
        // Cancel.
        whenModal<LensSettingDialog>(
            [&](LensSettingDialog *dialog) {
                click(dialog, "toolButton_AddCustom");
                lensDialogChild<QPushButton>(dialog, ok ? "pushButton_OK" : "pushButton_Cancel")->click();
            },
            &ran);
        QCOMPARE(LensSettingDialog::doSelectLens(kOfficial, QStringLiteral("ABC"), mPrj), ok);
        QVERIFY(ran);
        // The same in both rows: Cancel changes only the return value, while the added lens stays
        // chosen and saved.
        QVERIFY(LensSettingDialog::sIsCustomLens);
        QCOMPARE(LensSettingDialog::sCustomLensName, QStringLiteral("Custom Lens 1"));
        QCOMPARE(CustomLensModel(mDir->path()).mLenses.size(), 1);
    }
};

TRELVO_TEST(TestLensSettingDialog, "LensSettingDialog")
#include "tst_LensSettingDialog.moc"

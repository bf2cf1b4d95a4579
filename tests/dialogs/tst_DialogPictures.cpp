/*
 * Opens five dialogs in each of three languages, saves a picture of each and checks that its texts
 * can be read in full. A row loads its translation first, then the databases and one custom lens,
 * and only then builds the dialogs, so they are made in the right language. Translator, databases
 * and lens store are globals shared with other code, which is why the end of the tests puts the
 * language back and unloads the tables.
 */
#include "testregistry.h"
#include "dialogtestdata.h"
#include "textfit.h"

#include "dialogs/AddProjectorDialog.h"
#include "dialogs/ExportToFileDialog.h"
#include "dialogs/LensSettingDialog.h"
#include "dialogs/RearrangeSpaceDialog.h"
#include "dialogs/SelectProjectorDialog.h"
#include "projectors/CustomLens.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"

#include <QFontDatabase>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

// Pictures of every dialog in the three interface languages, for a person to
// look at; no text of them is cut.
class TestDialogPictures : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase()
    {
        loadTranslation(QStringLiteral("en_US"));
        dialogtest::unloadDatabases();
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("script");
        // The title is the expected translation of one window title and proves that the language
        // is in force; the script selects the fonts to look for.
        QTest::newRow("English") << "en_US" << "Select Projector" << int(QFontDatabase::Latin);
        QTest::newRow("Chinese") << "zh_CN" << QString::fromUtf8("选择投影机")
                                 << int(QFontDatabase::SimplifiedChinese);
        QTest::newRow("Japanese") << "ja_JP" << QString::fromUtf8("プロジェクターの選択")
                                  << int(QFontDatabase::Japanese);
    }
    void pictures()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(int, script);
        // Without a font of the script the pictures show empty boxes.
        QVERIFY2(!QFontDatabase().families(QFontDatabase::WritingSystem(script)).isEmpty(),
                 "no font for the language's script (tools/deps.sh installs one)");
        // Made once and reused by the later rows; qApp owns it.
        if (!programTranslator)
            programTranslator = new QTranslator(qApp);
        QVERIFY(loadTranslation(language));
        dialogtest::loadFixtureDatabases();
        QTemporaryDir dir;
        // A failed check leaves the function before the delete at its end, so a store left by an
        // earlier row is released here.
        deleteCustomLensModel();
        // The store works in a temporary folder, so the user's own custom lenses stay untouched.
        customLensModel = new CustomLensModel(dir.path());
        CustomLens lens;
        lens.partName = QStringLiteral("Custom Lens 1");
        customLensModel->addCustomLens(lens);

        FlatScreenModel screen(nullptr);
        SelectProjectorDialog::sPrjBrand = BrandQZ;
        SelectProjectorDialog select(&screen);
        select.mLayoutAssistRule = 0;
        // The rule was changed after construction, so the tables are filled again before the
        // picture.
        select.refreshTables();
        QCOMPARE(select.windowTitle(), title);
        QVERIFY(dialogtest::saveShot(&select, QStringLiteral("select-projector"), language));
        TRELVO_VERIFY_READABLE(&select);

        ProjectorModel prj(nullptr, QString(), QString());
        prj.mModelName = QStringLiteral("FX-4000");
        prj.mSeries = QStringLiteral("S1");
        LensSettingDialog lensDialog;
        // This static decides which list the current name belongs to, so it is set before
        // setProjector looks up "ABC".
        LensSettingDialog::sIsCustomLens = false;
        QVERIFY(lensDialog.setProjector({"ABC%%4K-UHD", "ABC", "%%X", "NOBRI"}, QStringLiteral("ABC"), &prj));
        QVERIFY(dialogtest::saveShot(&lensDialog, QStringLiteral("lens-setting"), language));
        TRELVO_VERIFY_READABLE(&lensDialog);

        RearrangeSpaceDialog rearrange;
        rearrange.loadMargins();
        QVERIFY(dialogtest::saveShot(&rearrange, QStringLiteral("rearrange-space"), language));
        TRELVO_VERIFY_READABLE(&rearrange);

        ExportToFileDialog exportDialog;
        QVERIFY(dialogtest::saveShot(&exportDialog, QStringLiteral("export-format"), language));
        TRELVO_VERIFY_READABLE(&exportDialog);

        AddProjectorDialog add(&screen);
        QVERIFY(dialogtest::saveShot(&add, QStringLiteral("add-projector"), language));
        TRELVO_VERIFY_READABLE(&add);
        // Deleted while the temporary folder still exists, as dir goes away only when the function
        // returns.
        deleteCustomLensModel();
    }
};

TRELVO_TEST(TestDialogPictures, "DialogPictures")
#include "tst_DialogPictures.moc"

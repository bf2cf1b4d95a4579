/*
 * Drives the analysis controls of a flat screen panel wired to a real main page, and checks both
 * the widgets and the screen model behind them. Each test gets a new fixture, panel and screen
 * from init(), and cleanup() takes them down in an order that keeps shared pointers valid. File
 * dialogs and message boxes are replaced by responders, which take queued answers from mAnswers
 * and record what was asked in mRequests and mMessages. Readout tests fill the global
 * probeProjectors list through probe() and then call the panel's update methods directly.
 */
#include "panelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/MessageHelpers.h"
#include "mainpage/DialogSeams.h"
#include "panels/screens/FlatScreenWidget.h"
#include "panels/screens/ScreenAnalyzeSection.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "ui_FlatScreenWidget.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The Analyze section on the flat panel's form: readouts, pick point,
// screen gain and the screen texture, against a real main page.
class TestScreenAnalyzeSection : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelFixture> mFix;
    std::unique_ptr<FlatScreenWidget> mPanel;
    // Set again by each init() from the fixture, so use it only between init() and cleanup().
    FlatScreenModel *mScreen = nullptr;
    // Owns the models whose raw pointers probe() puts in probeProjectors; the list must be emptied
    // before these are freed.
    std::vector<std::unique_ptr<ProjectorModel>> mProbes;
    QStringList mMessages;
    QStringList mAnswers;
    QList<FileDialogRequest> mRequests;

    Ui::FlatScreenWidget *ui() const { return mPanel->form(); }

    // Writes the probe distance, nit and lux straight into the model, so the readouts have known
    // inputs without a pick in a view. One call adds one entry, in call order, which is the row
    // order the table tests expect.
    ProjectorModel *probe(const QString &name, float depth, float nit, float lux)
    {
        SceneObject *obj = mFix->node(name, ObjProjector, nullptr);
        mProbes.emplace_back(new ProjectorModel(obj, QString(), QString()));
        ProjectorModel *prj = mProbes.back().get();
        prj->mProbeDistance = depth;
        prj->mNit = nit;
        prj->mLux = lux;
        probeProjectors << prj;
        return prj;
    }

    // Reads one column top to bottom. Each cell must already hold an item, since item() returns
    // null for an empty cell and the result is used unchecked.
    static QStringList column(QTableWidget *table, int col)
    {
        QStringList texts;
        for (int r = 0; r < table->rowCount(); ++r)
            texts << table->item(r, col)->text();
        return texts;
    }

private slots:
    void initTestCase()
    {
        testsupport::initTestEnvironment();
        // Answers are used up first in, first out. With none queued, the empty string stands for a
        // cancelled dialog, so a test that expects a file must queue its path before the click.
        setFileDialogResponder([this](QWidget *, const FileDialogRequest &request) {
            mRequests << request;
            return mAnswers.isEmpty() ? QString() : mAnswers.takeFirst();
        });
    }

    void cleanupTestCase()
    {
        setFileDialogResponder({});
        testsupport::initTestEnvironment();
    }

    void init()
    {
        // Answering with the passed default keeps a message box from blocking the run, while the
        // text stays available to the test.
        setMessageResponder([this](const QString &, const QString &text, int, int def) {
            mMessages << text;
            return def;
        });
        // Unit and decimal mode are globals that earlier tests may have changed, so they are reset
        // before the panel is built.
        lengthUnit = UnitMetre;
        decimalPointComma = false;
        mMessages.clear();
        mAnswers.clear();
        mRequests.clear();
        mFix.reset(new PanelFixture);
        mPanel.reset(new FlatScreenWidget);
        // Connected before the screen is shown, so the page is already listening when the tests
        // start to operate the panel.
        connectToPage(mPanel.get(), mFix->page.get());
        mScreen = mFix->addScreen<FlatScreenModel>(ObjFlat);
        mPanel->setSceneObject(mScreen->owner);
    }

    void cleanup()
    {
        // Goes first because the global list holds raw pointers to the models that mProbes frees
        // below.
        probeProjectors.clear();
        mPanel.reset();
        mFix.reset();
        mProbes.clear();
        lengthUnit = UnitMetre;
        decimalPointComma = false;
    }

    // One depth of 3.456 m in each unit: two decimals for m, one for cm, none for mm, two for inch
    // and ft. For example 3.456 / 0.0254 gives 136.06 inch, and 3.456 / 0.3048 gives 11.34 ft.
    void depthInEveryUnit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("m") << int(UnitMetre) << "3.46 m";
        QTest::newRow("cm") << int(UnitCentimetre) << "345.6 cm";
        QTest::newRow("mm") << int(UnitMillimetre) << "3456 mm";
        QTest::newRow("inch") << int(UnitInch) << "136.06 inch";
        QTest::newRow("ft") << int(UnitFoot) << "11.34 ft";
    }

    void depthInEveryUnit()
    {
        QFETCH(int, unit);
        QFETCH(QString, shown);
        probe(QStringLiteral("P1"), 3.456f, 1.0f, 1.0f);
        // The unit is switched before the depth update, so the rows are written in the new unit.
        mPanel->slotLengthUnitChanged(UnitType(unit));
        mPanel->slotUpdateScreenDepth();
        QCOMPARE(column(ui()->tableWidget_DepthAnalyze, 0), QStringList{"P1"});
        QCOMPARE(column(ui()->tableWidget_DepthAnalyze, 1), QStringList{shown});
    }

    // Tables and totals keep a point in decimal-comma mode; the gain follows it.
    void brightnessRowsAndTotals_data()
    {
        QTest::addColumn<bool>("comma");
        QTest::newRow("point") << false;
        QTest::newRow("comma") << true;
    }

    void brightnessRowsAndTotals()
    {
        QFETCH(bool, comma);
        decimalPointComma = comma;
        // The global alone doesn't tell the panel anything; the slot has to follow the assignment
        // for the gain field to be rewritten.
        mPanel->slotCommaDecimalPointChanged();
        probe(QStringLiteral("P1"), 3.0f, 120.3f, 377.8f);
        probe(QStringLiteral("P2"), 4.0f, 80.0f, 251.3f);
        mPanel->updateScreenBrightness();
        QCOMPARE(column(ui()->tableWidget_Brightness, 1), (QStringList{"120.3 nit", "80.0 nit"}));
        QCOMPARE(column(ui()->tableWidget_Brightness, 2), (QStringList{"377.8 lx", "251.3 lx"}));
        // Totals are plain sums over the probes: 120.3 + 80.0 = 200.3 and 377.8 + 251.3 = 629.1.
        QCOMPARE(ui()->lineEdit_Luminance->text(), QStringLiteral("200.3"));
        QCOMPARE(ui()->lineEdit_Illuminance->text(), QStringLiteral("629.1"));
        QCOMPARE(ui()->lineEdit_ScreenGain->text(), comma ? QStringLiteral("1,00") : QStringLiteral("1.00"));
    }

    // The pick switch empties the probe list (the page does), both tables and
    // totals, then asks for one repaint.
    void pickPointEmptiesReadouts()
    {
        probe(QStringLiteral("P1"), 3.0f, 120.3f, 377.8f);
        mPanel->updateScreenBrightness();
        mPanel->updateScreenDepth();
        // The spies start after the tables are filled, so only signals caused by the switch are
        // counted.
        QSignalSpy repaint(mPanel.get(), &ScreenPanelBase::sigRequestUpdateScene);
        QSignalSpy pick(mPanel.get(), &FlatScreenWidget::sigBrightnessActiveChanged);
        ui()->checkBox_PickPointOn->setChecked(true);
        QCOMPARE(pick.count(), 1);
        QCOMPARE(repaint.count(), 1);
        QVERIFY(mScreen->mPickPointOn);
        QCOMPARE(ui()->tableWidget_Brightness->rowCount(), 0);
        QCOMPARE(ui()->tableWidget_DepthAnalyze->rowCount(), 0);
        QCOMPARE(ui()->lineEdit_Luminance->text(), QStringLiteral("-"));
        QCOMPARE(ui()->checkBox_PickPointOn->text(), QStringLiteral("On"));
    }

    // The model starts at a gain of 1.0. Comma and point are both accepted, and zero is valid;
    // signs, exponents, a trailing point and a second point are refused. Refused text and an
    // unchanged value both expect no signal.
    void gainEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("gain");
        QTest::addColumn<int>("emitted");
        QTest::newRow("1,5") << "1,5" << 1.5f << 1;
        QTest::newRow("1.5") << "1.5" << 1.5f << 1;
        QTest::newRow("0 is a gain") << "0" << 0.0f << 1;
        QTest::newRow("same value") << "1.0" << 1.0f << 0;
        for (const char *bad : {"", "abc", "-1", "1e3", "1.", "+2", "1.5.1"})
            QTest::addRow("refused '%s'", bad) << bad << 1.0f << 0;
    }

    void gainEntry()
    {
        QFETCH(QString, text);
        QFETCH(float, gain);
        QFETCH(int, emitted);
        QSignalSpy changed(mPanel.get(), &ScreenPanelBase::sigScreenGainChanged);
        ui()->lineEdit_ScreenGain->setText(text);
        // setText() doesn't emit editingFinished, so the end of typing is signalled by hand.
        emit ui()->lineEdit_ScreenGain->editingFinished();
        QCOMPARE(mScreen->mScreenGain, gain);
        QCOMPARE(changed.count(), emitted);
        // The field is rewritten from the model with two decimals: "1,5" becomes "1.50", and "abc"
        // goes back to "1.00".
        QCOMPARE(ui()->lineEdit_ScreenGain->text(), QString::number(double(gain), 'f', 2));
    }

    void graphSwitchAndType()
    {
        QSignalSpy type(mPanel.get(), &ScreenPanelBase::sigAnalyzeGraphTypeChanged);
        ui()->checkBox_GraphOn->setChecked(true);
        QVERIFY(ui()->comboBox_AnalyzeGraph->isEnabled());
        ui()->comboBox_AnalyzeGraph->setCurrentIndex(ANALYZE_PIXEL_SIZE);
        // Exactly one signal for the combo change also shows that turning the graph on did not
        // send one.
        QCOMPARE(type.count(), 1);
        QCOMPARE(mScreen->mAnalyzeGraph, int(ANALYZE_PIXEL_SIZE));
        ui()->checkBox_GraphOn->setChecked(false);
        QVERIFY(!ui()->comboBox_AnalyzeGraph->isEnabled());
        // Switching the graph off keeps the chosen type in the model.
        QCOMPARE(mScreen->mAnalyzeGraph, int(ANALYZE_PIXEL_SIZE));
    }

    // A texture that loads is shown; one the page refuses leaves everything
    // as it was, with the reason told; the dialog offers .mp4 in both cases.
    void screenTexture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("loads");
        QTest::newRow("picture") << "picture" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("undecodable") << "undecodable" << false;
    }

    void screenTexture()
    {
        QFETCH(QString, kind);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        // For "missing" nothing is written here, so the path points to no file.
        QString file = dir.filePath(QStringLiteral("shot.png"));
        if (kind == QLatin1String("picture")) {
            QImage image(16, 8, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(file));
        } else if (kind == QLatin1String("folder")) {
            file = dir.path();
        } else if (kind == QLatin1String("undecodable")) {
            // The file closes at the end of this branch, which flushes the text to disk before the
            // panel tries to load it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        // With the graph on first, the type combo is enabled, so the later checks can tell whether
        // the graph controls really came back.
        ui()->checkBox_GraphOn->setChecked(true);
        const QString fieldBefore = ui()->lineEdit_FitTextureFile->text();
        mAnswers << file;
        ui()->toolButton_AddFitTexture->click();
        QCOMPARE(mRequests.size(), 1);
        QCOMPARE(mRequests[0].caption, QStringLiteral("Select texture file"));
        QVERIFY(mRequests[0].nameFilter.contains(QLatin1String("*.mp4")));
        QVERIFY(mRequests[0].nameFilter.contains(QLatin1String("*.MP4")));
        // The folder is remembered for refused files too. For "folder" the path is the directory
        // itself, so absolutePath() gives its parent.
        QCOMPARE(QSettings().value(QStringLiteral("defaultProjectDir")).toString(),
                 QFileInfo(file).absolutePath());
        if (loads) {
            QCOMPARE(ui()->lineEdit_FitTextureFile->text(), file);
            QVERIFY(ui()->checkBox_FitTextureOn->isChecked());
            QVERIFY(!ui()->checkBox_GraphOn->isEnabled());
            QVERIFY(mScreen->mTextureVisible && mScreen->mTextureLoaded);
            // Unchecking Visible gives the graph controls back.
            ui()->checkBox_FitTextureOn->setChecked(false);
            QVERIFY(ui()->checkBox_GraphOn->isEnabled());
            QVERIFY(ui()->comboBox_AnalyzeGraph->isEnabled());
        } else {
            QCOMPARE(mMessages.size(), 1);
            QCOMPARE(ui()->lineEdit_FitTextureFile->text(), fieldBefore);
            QVERIFY(!ui()->checkBox_FitTextureOn->isChecked());
            QVERIFY(ui()->checkBox_GraphOn->isEnabled());
            QVERIFY(ui()->comboBox_AnalyzeGraph->isEnabled());
            QVERIFY(!mScreen->mTextureVisible);
            QVERIFY(mScreen->mTexturePath.isEmpty());
        }
        // A cancelled dialog changes nothing.
        const QString field = ui()->lineEdit_FitTextureFile->text();
        // The one queued answer is already used, so this click gets the empty string.
        ui()->toolButton_AddFitTexture->click();
        QCOMPARE(ui()->lineEdit_FitTextureFile->text(), field);
    }

    void removingTextureAndRefreshShowShownScreen()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("shot.png"));
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(file));
        mAnswers << file;
        ui()->toolButton_AddFitTexture->click();
        QVERIFY(mScreen->mTextureLoaded);
        // Another screen without texture: its own empty field.
        auto *other = mFix->addScreen<FlatScreenModel>(ObjFlat);
        // The field has to follow the shown screen: empty for the second one, and the first one's
        // path again on return.
        mPanel->setSceneObject(other->owner);
        QCOMPARE(ui()->lineEdit_FitTextureFile->text(), QStringLiteral("-- Empty --"));
        mPanel->setSceneObject(mScreen->owner);
        QCOMPARE(ui()->lineEdit_FitTextureFile->text(), file);
        QSignalSpy removed(mPanel.get(), &ScreenPanelBase::sigDelScreenTexture);
        ui()->toolButton_DelFitTexture->click();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(ui()->lineEdit_FitTextureFile->text(), QStringLiteral("-- Empty --"));
        QVERIFY(!mScreen->mTextureLoaded);
    }

    // The layout texture's controls come with the layout section: hidden,
    // refusing without layout projectors, reloading on a split change.
    void layoutTextureControls()
    {
        // The flat panel's own layout section carries them.
        auto *add = mPanel->findChild<QToolButton *>(QStringLiteral("toolButton_AddLayoutTexture"));
        auto *del = mPanel->findChild<QToolButton *>(QStringLiteral("toolButton_DelLayoutTexture"));
        auto *split = mPanel->findChild<QCheckBox *>(QStringLiteral("checkBox_TextureAutoSplit"));
        auto *field = mPanel->findChild<QLineEdit *>(QStringLiteral("lineEdit_LayoutTextureFile"));
        QVERIFY(add && del && split && field);
        // Set on first so that the later setChecked(false) is a real change and fires the toggle.
        split->setChecked(true);
        // isHidden() is the right query here: the panel itself is never shown, so isVisible()
        // would be false for any child.
        QVERIFY(field->isHidden());

        add->click();
        QCOMPARE(mMessages, QStringList{"Please add projectors to group or enable group before load texture."});
        // The refusal comes before the file dialog opens, so no request is recorded.
        QVERIFY(mRequests.isEmpty());

        QSignalSpy group(mPanel.get(), &ScreenPanelBase::sigLoadGroupTexture);
        // Written straight into the model, because the add button refuses without projectors. The
        // spy then checks that the split change sends this path as the signal's second argument.
        mScreen->mGroupTexturePath = QStringLiteral("/nowhere/tiles.png");
        split->setChecked(false);
        QVERIFY(!mScreen->mTextureAutoSplit);
        QCOMPARE(group.count(), 1);
        QCOMPARE(group.at(0).at(1).toString(), QStringLiteral("/nowhere/tiles.png"));
        del->click();
        QCOMPARE(field->text(), QStringLiteral("-- Empty --"));
        QVERIFY(mScreen->mGroupTexturePath.isEmpty());
    }
};

// The class has Q_OBJECT inside a .cpp file, so the .moc include below must stay after the class
// definition.
TRELVO_TEST(TestScreenAnalyzeSection, "ScreenAnalyzeSection")
#include "tst_ScreenAnalyzeSection.moc"

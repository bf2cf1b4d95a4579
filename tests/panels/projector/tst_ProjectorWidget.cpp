/*
 * Tests the projector panel against a real main page, from the widget through the model to the
 * undo stack. wire() joins the panel's signals to the page, so an edit runs through the page's
 * slots and can be checked in the ProjectorModel and in undoCount() right afterwards. The page
 * lives for the whole class, while init() builds a new tree, projector and panel for each test.
 * Where a test needs an answer from a dialog, a responder gives it, and cleanup() takes it away
 * again. The usual order is to set the model, call show() to load it into the panel, then edit.
 */
#include "testregistry.h"
#include "testsupport.h"
#include "textfit.h"

#include "../../mainpage/mainpagetypes.h"
#include "../../mainpage/treefixture.h"

#include "widgets/ColorDialog.h"
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/Units.h"
#include "dialogs/LensSettingDialog.h"
#include "mainpage/DialogSeams.h"
#include "panels/projector/ProjectorSeams.h"
#include "panels/projector/ProjectorWidget.h"
#include "project/CommandCareTaker.h"
#include "projectors/CustomLens.h"
#include "projectors/OptionalLensModel.h"
#include "projectors/ProjectorDatabase.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "ui_ProjectorWidget.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A zoom lens without database: the values a custom lens or file would give.
void fitLens(ProjectorModel *prj, double trMin, double trMax, float distance)
{
    // Zoom 100 is the wide end, where the throw ratio is smallest, so mThrowRatio starts at trMin
    // to agree with mZoom. With 1.5 to 3.0, zoom 50 gives 2.25 and zoom 0 gives 3.0. The values go
    // straight into the model's fields, so a panel has to be told through show() afterwards.
    prj->mThrowRatioMin = trMin;
    prj->mThrowRatioMax = trMax;
    prj->mThrowRatio = trMin;
    prj->mZoom = 100.0f;
    prj->mDistanceMin = 1.0;
    prj->mDistanceMax = 20.0;
    prj->mProjDistance = distance;
}

// The limits are percentages of the image's width (h) and height (v): 10 on an image 2 m wide is
// 0.2 m.
void setShift(ProjectorModel *prj, float hMin, float hMax, float vMin, float vMax)
{
    prj->mLensShift.setMode(3);
    prj->mLensShift.setHRange(hMin, hMax);
    prj->mLensShift.setVRange(vMin, vMax);
}

// Gives the projector an analysed image: centre straight ahead at distance
// d, top-left corner at corner, width w, height h.
void analyse(ProjectorModel *prj, const QVector3D &centre, const QVector3D &corner, float w, float h)
{
    prj->mProjCenterPoint = centre;
    // The order is top-left, top-right, bottom-left, bottom-right, in a plane of constant z.
    prj->mImageCorners = {corner, corner + QVector3D(w, 0, 0), corner + QVector3D(0, -h, 0),
                          corner + QVector3D(w, -h, 0)};
}

// Where the image centre lands on a flat screen square to the lens axis
// through `onScreen`: the lens shift and the lens's own offset counted.
QVector3D imageCentreOnScreen(const ProjectorModel *prj, const QVector3D &onScreen)
{
    QVector3D dir, right, up;
    prj->getLightFrame(&dir, &right, &up);
    QRectF rect;
    prj->calcImageRect(rect, 1.0f);
    const QVector3D lens = prj->getLensPosition();
    // At distance 1 the rectangle's centre gives the run to the side and upwards per metre of
    // depth. The ray therefore advances 1 along dir, and scaling it by the depth of onScreen ends
    // it in the screen's plane. A centre at x 0.1 with the screen 3 m away lands 0.3 m to the
    // right.
    const QVector3D ray = dir + right * float(rect.center().x()) + up * float(rect.center().y());
    return lens + ray * QVector3D::dotProduct(onScreen - lens, dir);
}

} // namespace

class TestProjectorWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    // Built on the page and shown by the panel, so it is taken down after the panel and before the
    // page.
    std::unique_ptr<TreeFixture> mTree;
    std::unique_ptr<ProjectorWidget> mPanel;
    // Borrowed from mPanel, as the two pointers below are from mTree. init() sets them anew;
    // between cleanup() and the next init() they must not be used.
    Ui::ProjectorWidget *ui = nullptr;
    ScreenShapeModel *mScreen = nullptr;
    ProjectorModel *mPrj = nullptr;
    QStringList mMessages;

    int undoCount() const { return mPage->commandCareTaker()->undoCount(); }

    // The panel's signals reach the main page's slots of the same names, as
    // the inspector's relay will carry them.
    void wire(ProjectorWidget *p)
    {
        // These are direct connections within one thread, so a slot has finished by the time
        // setValue() or click() returns and a test can compare at once. Nothing is connected from
        // the page back to the panel here: after mPage->undo() a test has to call
        // refreshFromModel() itself.
        MainPage *m = mPage.get();
        connect(p, &ProjectorWidget::sigPrjPosEditChanged, m, &MainPage::slotPrjPosEditChanged);
        connect(p, &ProjectorWidget::sigPrjLensEditChanged, m, &MainPage::slotPrjLensEditChanged);
        connect(p, &ProjectorWidget::sigOptionalLensChanged, m, &MainPage::slotOptionalLensChanged);
        connect(p, &ProjectorWidget::sigInstallationChanged, m, &MainPage::slotInstallationChanged);
        connect(p, &ProjectorWidget::sigPrjAspectRatioChanged, m, &MainPage::slotPrjAspectRatioChanged);
        connect(p, &ProjectorWidget::sigRequestUpdateScene, m, &MainPage::slotRequestUpdateScene);
        connect(p, &ProjectorWidget::sigPrjGuideLineChanged, m, &MainPage::slotPrjGuideLineChanged);
        connect(p, &ProjectorWidget::sigPrjLightTraceChanged, m, &MainPage::slotPrjLightTraceChanged);
        connect(p, &ProjectorWidget::sigLoadProjectionTexture, m, &MainPage::slotLoadProjectionTexture);
        connect(p, &ProjectorWidget::sigDelProjectionTexture, m, &MainPage::slotDelProjectionTexture);
        connect(p, &ProjectorWidget::sigPjnLockChanged, m, &MainPage::slotPjnLockChanged);
        connect(p, &ProjectorWidget::sigPrjKeystoneChanged, m, &MainPage::slotKeystoneChanged);
        connect(p, &ProjectorWidget::sigSetUndoMoveSceneObj, m, &MainPage::slotSetUndoMoveSceneObj);
        connect(p, &ProjectorWidget::sigSetUndoLensMove, m, &MainPage::slotSetUndoLensMove);
        connect(p, &ProjectorWidget::sigSetUndotexture, m, &MainPage::slotSetUndoTexture);
        connect(p, &ProjectorWidget::sigSetUndoProjectorColor, m, &MainPage::slotSetUndoProjectorColor);
        connect(p, &ProjectorWidget::sigSetUndoProjectorAspectRatio, m,
                &MainPage::slotSetUndoProjectorAspectRatio);
        connect(p, &ProjectorWidget::sigSetUndoProjectorInstallation, m,
                &MainPage::slotSetUndoProjectorInstallation);
        connect(p, &ProjectorWidget::sigCalcShrinkRato, m, &MainPage::slotCalcShrinkRato);
        // Signal to signal: the page passes the count on, which lets modifications() listen at the
        // page instead of the panel.
        connect(p, &ProjectorWidget::sigIncModifyCount, m, &MainPage::sigIncModifyCount);
    }

    void show(ProjectorModel *prj) { mPanel->setSceneObject(prj->owner); }

private slots:
    void initTestCase()
    {
        registerMainPageTypes();
        // Answers a message at once with MsgOk, so no test stops to wait for a click, and keeps
        // title and text for textureFailure() to read.
        setMessageResponder([this](const QString &title, const QString &text, int, int) {
            mMessages << title + QLatin1Char('|') + text;
            return int(MsgOk);
        });
        // One page serves the whole class, so its undo stack need not be empty when a test starts.
        // Tests therefore compare with a count they took beforehand.
        mPage.reset(new MainPage);
    }

    void init()
    {
        // The room sets the limits of the position boxes: a width of 8 m gives X from -4 to 4 with
        // the reference in the middle. These settings are global, as are the reference and the
        // unit, so they are set again here to start a test from the same values whatever ran
        // before it.
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomHeight = 4.5f;
        globalSettings.roomDepth = 10.0f;
        refPosition = QVector3D();
        lengthUnit = UnitMetre;
        mTree.reset(new TreeFixture(mPage.get()));
        mScreen = mTree->screen<FlatScreenModel>(QStringLiteral("Flat"), ObjFlat);
        mPrj = mTree->projector(QStringLiteral("P1"), mScreen);
        fitLens(mPrj, 1.5, 3.0, 3.0f);
        setShift(mPrj, -10.0f, 10.0f, -20.0f, 60.0f);
        // Created after the globals are set, and wired before a projector is shown in it, so that
        // no edit is made while the page is not yet listening.
        mPanel.reset(new ProjectorWidget);
        ui = mPanel->form();
        wire(mPanel.get());
        mMessages.clear();
    }

    void cleanup()
    {
        // The panel goes first because it may still be showing a projector from the tree.
        mPanel.reset();
        mTree.reset();
        // An empty function takes a responder away. The lambdas in lensSeam() and webAddress()
        // capture local variables by reference, so they must not outlive their test; QtTest runs
        // cleanup() even after a failed check.
        setLensChooser({});
        setUrlOpener({});
        ColorDialog::setResponder({});
        setFileDialogResponder({});
    }

    void cleanupTestCase() { mPage.reset(); }

    // Reference at the room centre: the X pair maps slider and spin onto
    // the room, in metres and centimetres.
    void positionPair_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("bySlider");
        QTest::addColumn<double>("input");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("spin");
        QTest::addColumn<int>("slider");
        QTest::addColumn<float>("x");
        // The slider's 0 to 100 covers -4 to 4 m, so 75 is -4 + 0.75 * 8 = 2. A typed 1.234 is
        // rounded to two decimals, 1.23, which is 65.4 on the slider and shows as 65. In
        // centimetres the box holds 123 while the model still gets 1.23 m.
        QTest::newRow("m, slider 75") << int(UnitMetre) << true << 75.0 << 4.0 << 2.0 << 75 << 2.0f;
        QTest::newRow("m, typed 1.234") << int(UnitMetre) << false << 1.234 << 4.0 << 1.23 << 65 << 1.23f;
        QTest::newRow("cm, typed 123") << int(UnitCentimetre) << false << 123.0 << 400.0 << 123.0 << 65 << 1.23f;
    }
    void positionPair()
    {
        QFETCH(int, unit);
        QFETCH(bool, bySlider);
        QFETCH(double, input);
        QFETCH(double, limit);
        QFETCH(double, spin);
        QFETCH(int, slider);
        QFETCH(float, x);
        mPanel->slotLengthUnitChanged(UnitType(unit));
        QSignalSpy shown(mPanel.get(), &ProjectorWidget::sigShowPosition);
        show(mPrj);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(ui->spinBox_PosX->minimum(), -limit);
        QCOMPARE(ui->spinBox_PosX->maximum(), limit);
        QCOMPARE(ui->label_UnitLen_4->text(), unit == UnitMetre ? QStringLiteral("m") : QStringLiteral("cm"));
        const int before = undoCount();
        if (bySlider)
            ui->slider_PosX->setValue(int(input)); // a click on the groove: one entry too
        else
            ui->spinBox_PosX->setValue(input);
        QCOMPARE(ui->spinBox_PosX->value(), spin);
        QCOMPARE(ui->slider_PosX->value(), slider);
        QVERIFY(qAbs(mPrj->position.x() - x) < 1e-5f);
        // Slider and box follow each other, yet the edit may leave just one entry. A second one
        // would mean that the echo in the other widget was taken for an edit of its own.
        QCOMPARE(undoCount(), before + 1);
        QCOMPARE(shown.last().at(0).value<QVector3D>(), mPrj->position);
    }

    // Zoom and shift in the model: throw ratio from zoom, image width d / TR,
    // shift moves the image centre by its share of the width.
    void optics()
    {
        show(mPrj);
        QCOMPARE(mPrj->mThrowRatio, 1.5);
        ui->spinBox_LensZoom->setValue(50.0);
        QCOMPARE(float(mPrj->mThrowRatio), 2.25f);
        QCOMPARE(ui->lineEdit_CurThrowRatio->text(), QStringLiteral("2.25"));
        QCOMPARE(ui->lineEdit_ThrowWidth->text(), QStringLiteral("1.33")); // 3 m / 2.25
        QRectF centred, shifted;
        mPrj->calcImageRect(centred, 3.0f);
        ui->spinBox_LensShiftH->setValue(10.0);
        mPrj->calcImageRect(shifted, 3.0f);
        // At throw ratio 2.25 the image is 3 / 2.25 = 1.333 m wide, so a shift of 10 % moves the
        // centre by 0.133 m. The unshifted centre is subtracted because the lens may have an
        // offset of its own.
        QVERIFY(qAbs((shifted.center().x() - centred.center().x()) - centred.width() / 10.0) < 1e-5);
    }

    // One zoom step is one lens-move entry, undone with zoom, throw ratio
    // and widget; a drag is one entry.
    void zoomUndo()
    {
        show(mPrj);
        const int before = undoCount();
        ui->spinBox_LensZoom->stepDown();
        QCOMPARE(mPrj->mZoom, 99.0f);
        QCOMPARE(undoCount(), before + 1);
        mPage->undo();
        mPanel->refreshFromModel(mPrj);
        QCOMPARE(mPrj->mZoom, 100.0f);
        QCOMPARE(mPrj->mThrowRatio, 1.5);
        QCOMPARE(ui->spinBox_LensZoom->value(), 100.0);

        const int beforeDrag = undoCount();
        // setSliderDown() stands for pressing and releasing the handle. The ten values from 99 to
        // 90 arrive in between, but they belong to one drag, so the count rises by one and not by
        // ten.
        ui->slider_LensZoom->setSliderDown(true);
        for (int p = 99; p >= 90; --p)
            ui->slider_LensZoom->setValue(p);
        ui->slider_LensZoom->setSliderDown(false);
        QCOMPARE(undoCount(), beforeDrag + 1);
        QCOMPARE(mPrj->mZoom, 90.0f);
    }

    void installation()
    {
        mPrj->mLensShift.shiftV = 10.0f;
        show(mPrj);
        QSignalSpy lock(mPanel.get(), &ProjectorWidget::sigPjnLockChanged);
        const int before = undoCount();
        // Hanging from the ceiling turns the vertical shift round: the range -20 to 60 becomes -60
        // to 20, and the value 10 becomes -10. The new minimum comes from the old maximum, so the
        // limits have to change both sign and place.
        ui->comboBox_Installation->setCurrentIndex(InstallCeiling);
        QCOMPARE(ui->spinBox_LensShiftV->minimum(), -60.0);
        QCOMPARE(ui->spinBox_LensShiftV->maximum(), 20.0);
        QCOMPARE(ui->spinBox_LensShiftV->value(), -10.0);
        QCOMPARE(undoCount(), before + 1);
        // A change of installation alone must not report a change of the lock.
        QCOMPARE(lock.count(), 0);
    }

    // Throw width in cm at 5 m with TR 1.5 to 2.0: 250.0 to 333.3.
    void throwWidth_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("zoom");
        // Width is distance / throw ratio, so 300 cm at 5 m needs 5 / 3 = 1.667, and the zoom is
        // (2.0 - 1.667) / 0.5 = 66.67 %. A comma counts as a decimal point: 300.5 gives 67.22.
        QTest::newRow("300") << "300" << 66.67f;
        QTest::newRow("comma") << "300,5" << 67.22f;
        QTest::newRow("lower end") << "250" << 0.0f;
        // Beyond 333.3 cm the zoom ends at 100, the wide end. Text that is not a number leaves it
        // at 100, where fitLens() put it.
        QTest::newRow("too wide") << "400" << 100.0f;
        QTest::newRow("letters") << "abc" << 100.0f;
        QTest::newRow("empty") << "" << 100.0f;
        QTest::newRow("eight digits") << "12345678" << 100.0f;
    }
    void throwWidth()
    {
        QFETCH(QString, typed);
        QFETCH(float, zoom);
        fitLens(mPrj, 1.5, 2.0, 5.0f);
        mPanel->slotLengthUnitChanged(UnitCentimetre);
        show(mPrj);
        QCOMPARE(ui->label_ThrowWidthRange->text(), QStringLiteral("250.0 - 333.3"));
        // The tooltip stays in metres although the panel is set to centimetres.
        QVERIFY(ui->lineEdit_OptionalLens->toolTip().contains(QStringLiteral("Throw Distance: 1.00 - 20.00 m")));
        ui->lineEdit_ThrowWidth->setText(typed);
        // setText() does not emit editingFinished(), so the test emits it in place of the Enter
        // key.
        emit ui->lineEdit_ThrowWidth->editingFinished();
        QVERIFY2(qAbs(mPrj->mZoom - zoom) < 0.01f, qPrintable(QString::number(double(mPrj->mZoom))));
        // The field is rewritten from the throw ratio the model ended with, so an entry that was
        // not taken does not stay on show: after abc it reads 333.3 again.
        float width = 5.0f / float(mPrj->mThrowRatio) * 100.0f;
        QCOMPARE(ui->lineEdit_ThrowWidth->text(), QString::number(double(width), 'f', 1));
    }

    // Broken lens data: nothing divides by zero, read-outs show "-".
    void zeroThrowRatio()
    {
        // The throw ratio is the divisor in the image width, and the span between its limits is
        // the divisor when a zoom is worked out from a width. Both are 0 here, so the read-outs
        // show a dash and setThrowWidth() has to leave the zoom alone.
        fitLens(mPrj, 0.0, 0.0, 5.0f);
        mPrj->mLensShift = LensShiftRange();
        show(mPrj);
        QCOMPARE(ui->lineEdit_ThrowWidth->text(), QStringLiteral("-"));
        QCOMPARE(ui->label_ThrowWidthRange->text(), QStringLiteral("-"));
        mPanel->setThrowWidth(2.0f);
        QCOMPARE(mPrj->mZoom, 100.0f);
        // Now the ratios are usable but the distance is 0, which makes the image 0 wide at
        // whatever zoom. A width of 2 cannot be reached, so the zoom must stay.
        fitLens(mPrj, 1.5, 2.0, 0.0f); // no projection distance yet
        mPanel->setThrowWidth(2.0f);
        QCOMPARE(mPrj->mZoom, 100.0f);
        ui->checkBox_LockProjection->setChecked(true);
        // The switch is on, yet X has no travel to offer: a share of an image 0 wide is 0.
        QVERIFY(!ui->spinBox_LockPjnX->isEnabled());
    }

    // Lenses through the seam.
    void lensSeam_data()
    {
        QTest::addColumn<float>("trMin");
        QTest::addColumn<float>("trMax");
        QTest::addColumn<QString>("range");
        QTest::addColumn<bool>("zoomable");
        // Equal limits make a fixed lens: the range reads Fixed, and neither zoom nor throw width
        // can be edited.
        QTest::newRow("fixed 2.0") << 2.0f << 2.0f << "Fixed" << false;
        QTest::newRow("zoom 1.73-2.27") << 1.73f << 2.27f << "1.73 - 2.27:1" << true;
    }
    void lensSeam()
    {
        QFETCH(float, trMin);
        QFETCH(float, trMax);
        QFETCH(QString, range);
        QFETCH(bool, zoomable);
        QTemporaryDir dir;
        CustomLensModel *saved = customLensModel;
        CustomLensModel store(dir.path());
        // The global store is exchanged for one in a temporary folder, which keeps the test away
        // from lenses stored elsewhere. store is a local variable, so the old pointer has to be
        // back before it goes out of scope.
        customLensModel = &store;
        CustomLens lens;
        lens.partName = QStringLiteral("Mine");
        lens.throwRatioMin = trMin;
        lens.throwRatioMax = trMax;
        QVERIFY(store.addCustomLens(lens));
        // Switched on beforehand, so that the test can see the change of lens release it.
        mPrj->mLockPjn = true;
        show(mPrj);
        int asked = 0;
        // Takes the place of the lens dialog and hands back just a name; the panel has to fetch
        // the lens of that name from the store.
        setLensChooser([&](const QStringList &, const QString &, bool custom, ProjectorModel *prj) {
            ++asked;
            Q_UNUSED(custom)
            Q_UNUSED(prj)
            LensChoice c;
            c.accepted = true;
            c.custom = true;
            c.customLens = QStringLiteral("Mine");
            return c;
        });
        QSignalSpy lock(mPanel.get(), &ProjectorWidget::sigPjnLockChanged);
        ui->toolButton_LensSetting->click();
        // Put back before the comparisons below, because a failed one returns from the function at
        // once.
        customLensModel = saved;
        QCOMPARE(asked, 1);
        QCOMPARE(mPrj->mLensSource, int(LensCustom));
        QCOMPARE(ui->label_ThrowRatioRange->text(), range);
        // A new lens starts at its wide end, zoom 100, where the current ratio is the smallest:
        // 1.73 for the zoom lens.
        QCOMPARE(ui->lineEdit_CurThrowRatio->text(), QString::number(double(trMin), 'f', 2));
        QCOMPARE(ui->spinBox_LensZoom->value(), 100.0);
        QCOMPARE(ui->spinBox_LensZoom->isEnabled(), zoomable);
        QCOMPARE(ui->lineEdit_ThrowWidth->isEnabled(), zoomable);
        QVERIFY(!ui->spinBox_LockPjnZ->isEnabled());
        QVERIFY(!mPrj->mLockPjn);
        // Releasing the lock that was set above is reported once, not once for each field the new
        // lens changes.
        QCOMPARE(lock.count(), 1);
        // The 1 to 20 m that fitLens() had given are gone; the distances now shown came with the
        // chosen lens.
        QVERIFY(ui->lineEdit_OptionalLens->toolTip().contains(QStringLiteral("Throw Distance: 1.45 - 24.85 m")));
    }

    // An official lens: an ultra-short-throw one moves the offset; a name
    // the database lacks changes nothing.
    void officialLens()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lenses.json"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"optionalLens":[{"Part Name":"UST1","Lens Type":"Ultra Short throw",
            "Throw Ratio":{"min":0.3,"max":0.3},"Distance":{"min":0.5,"max":1.5,"unit":"m"},
            "Image Size":{"min":80,"max":120},"isUST":true,"Offset":150}]})");
        // Closing writes out what QFile still holds in its buffer, before the lens model reads the
        // file.
        f.close();
        clearProjectorTables();
        prjModelsByType[BrandQZ] = {QStringList{QStringLiteral("UST-MODEL")}};
        OptionalLensModel lenses(file, QStringLiteral("optionalLens"));
        OptionalLensModel *saved = optionalLensModels[BrandQZ];
        // The lens table for BrandQZ is exchanged for the one in the temporary file.
        // applyOfficialLens() works on the projector being shown, so the model name is set and
        // show() called before it.
        optionalLensModels[BrandQZ] = &lenses;
        mPrj->mModelName = QStringLiteral("UST-MODEL");
        show(mPrj);
        // An unknown name must leave the present lens whole; the lower throw ratio still being 1.5
        // shows that it did.
        mPanel->applyOfficialLens(QStringLiteral("MISSING"));
        QCOMPARE(mPrj->mThrowRatioMin, 1.5);
        mPanel->applyOfficialLens(QStringLiteral("UST1"));
        // The globals are put back before the comparisons, since lenses is a local variable and a
        // failed comparison would leave a pointer to it behind.
        optionalLensModels[BrandQZ] = saved;
        clearProjectorTables();
        // The file's 150 is converted, not copied: the model ends with 125. The throw ratio runs
        // from 0.3 to 0.3, so its range reads Fixed.
        QCOMPARE(mPrj->mOffset, 125.0f);
        QCOMPARE(ui->label_ThrowRatioRange->text(), QStringLiteral("Fixed"));
        QCOMPARE(mPrj->mLensPartName, QStringLiteral("UST1"));
    }

    // The button opens the real lens dialog by default.
    void realLensDialog()
    {
        const QString data = QStringLiteral(DIALOGS_TEST_DATA);
        clearProjectorTables();
        // The folder has to be set before types and models are read from it. These tables are
        // global, so they are emptied again after the click.
        setPrjDatabaseFolder(data);
        readProjectorTypes(BrandQZ);
        readProjectorModels(BrandQZ);
        deleteOptionalLensModels();
        createOptionalLensModel(BrandQZ);
        QTemporaryDir dir;
        CustomLensModel *saved = customLensModel;
        CustomLensModel store(dir.path());
        customLensModel = &store;
        mPrj->mModelName = QStringLiteral("FX-4000");
        show(mPrj);
        QString opened;
        // click() does not return while the dialog is open, so the check is queued first and runs
        // inside the dialog's own event loop. It notes the class and cancels the dialog, which
        // lets click() return. If another window opens or none at all, opened stays empty and the
        // comparison below fails.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<LensSettingDialog *>(modal)) {
                opened = d->metaObject()->className();
                d->reject();
            }
        });
        ui->toolButton_LensSetting->click();
        customLensModel = saved;
        deleteOptionalLensModels();
        clearProjectorTables();
        setPrjDatabaseFolder(QString());
        QCOMPARE(opened, QStringLiteral("LensSettingDialog"));
        QCOMPARE(mPrj->mThrowRatioMin, 1.5); // cancelled: nothing changed
    }

    // Lock X: shift H -10..10 %, image 2 m wide, shift 5 %.
    void lockOffset()
    {
        // The image is 3 / 1.5 = 2 m wide, so 10 % of shift is 0.2 m of travel either way. The
        // lock offset runs against the shift: 5 % of 2 m is 0.1 m, shown as -0.1.
        fitLens(mPrj, 1.5, 3.0, 3.0f);
        mPrj->mLensShift.shiftH = 5.0f;
        mPrj->position = QVector3D(0.0f, 1.0f, 3.0f);
        show(mPrj);
        ui->checkBox_LockProjection->setChecked(true);
        QCOMPARE(ui->spinBox_LockPjnX->minimum(), -0.2);
        QCOMPARE(ui->spinBox_LockPjnX->maximum(), 0.2);
        QCOMPARE(ui->spinBox_LockPjnX->value(), -0.1);
        QVERIFY(ui->spinBox_LockPjnX->isEnabled());
        // From -0.1 to 0.1 the body moves 0.2 m, so x goes from 0 to 0.2. The shift makes up for
        // it with 0.2 / 2 = 10 % the other way, from 5 to -5, and the image stays where it was.
        ui->spinBox_LockPjnX->setValue(0.1);
        QVERIFY(qAbs(mPrj->mLensShift.shiftH + 5.0f) < 1e-4f);
        QVERIFY(qAbs(mPrj->position.x() - 0.2f) < 1e-5f);
        // a unit change shows the lock range in the new unit
        mPanel->slotLengthUnitChanged(UnitCentimetre);
        QCOMPARE(ui->spinBox_LockPjnX->maximum(), 20.0);
        QCOMPARE(ui->spinBox_LockPjnX->value(), 10.0);
    }

    // A lock edit moves the body along its own axes, rolled ones included,
    // and the shift or zoom takes it back: the image centre stays where the
    // screen is. Lens: 16:10, throw 1.5 to 3, 3 m away, so the image is 2 m
    // wide and the lock spans X -0.2..0.2, Y -0.75..0.25 (ceiling -0.25..0.75)
    // and Z 0..3 m.
    void lockEditKeepsImageCentre_data()
    {
        QTest::addColumn<QVector3D>("rotation"); // pitch, yaw, roll
        QTest::addColumn<int>("installation");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("value");
        // a lens shift and a zoom off the wide end: the lock starts off 0
        QTest::addColumn<bool>("offset");
        const QVector3D dome(35.0f, -120.0f, 25.0f); // as a tilted dome aims its projectors
        // An image 2 m wide at 16:10 is 1.25 m high, so a vertical shift of -20 to 60 % is -0.25
        // to 0.75 m, and the lock takes the opposite sign. Z ends at 3 m because throw ratio 3
        // gives 2 m of width at a distance of 6 m, 3 m further back.
        QTest::newRow("roll 0, X") << QVector3D(0, 0, 0) << int(InstallDesktop) << int(PrjLockPjnX) << 0.15 << false;
        QTest::newRow("roll 30, X") << QVector3D(0, 0, 30) << int(InstallDesktop) << int(PrjLockPjnX) << 0.15 << false;
        QTest::newRow("roll 30, Y") << QVector3D(0, 0, 30) << int(InstallDesktop) << int(PrjLockPjnY) << -0.5 << false;
        QTest::newRow("roll 90, Y") << QVector3D(0, 0, 90) << int(InstallDesktop) << int(PrjLockPjnY) << 0.2 << false;
        QTest::newRow("roll -45, X") << QVector3D(0, 0, -45) << int(InstallDesktop) << int(PrjLockPjnX) << -0.1 << false;
        // Going 1.2 m back puts the lens 4.2 m from the screen. To keep 2 m of width the throw
        // ratio has to become 2.1, which is zoom 60.
        QTest::newRow("roll -45, Z") << QVector3D(0, 0, -45) << int(InstallDesktop) << int(PrjLockPjnZ) << 1.2 << false;
        QTest::newRow("ceiling, roll 30, X") << QVector3D(0, 0, 30) << int(InstallCeiling) << int(PrjLockPjnX) << 0.1 << false;
        QTest::newRow("ceiling, roll 30, Y") << QVector3D(0, 0, 30) << int(InstallCeiling) << int(PrjLockPjnY) << 0.5 << false;
        QTest::newRow("tilted dome, X") << dome << int(InstallDesktop) << int(PrjLockPjnX) << -0.15 << false;
        QTest::newRow("tilted dome, Y") << dome << int(InstallDesktop) << int(PrjLockPjnY) << -0.4 << false;
        QTest::newRow("tilted dome, Z") << dome << int(InstallDesktop) << int(PrjLockPjnZ) << 2.0 << false;
        QTest::newRow("tilted dome, ceiling, Y") << dome << int(InstallCeiling) << int(PrjLockPjnY) << 0.3 << false;
        // Zoom 50 makes the image 3 / 2.25 = 1.333 m wide, so a shift of 5 % starts X at about
        // -0.067. The 0.15 is added to that start.
        QTest::newRow("yaw 90, shifted and zoomed, X") << QVector3D(0, 90, 0) << int(InstallDesktop) << int(PrjLockPjnX)
                                                       << 0.15 << true;
        QTest::newRow("tilted dome, shifted and zoomed, Y")
            << dome << int(InstallDesktop) << int(PrjLockPjnY) << -0.3 << true;
    }
    void lockEditKeepsImageCentre()
    {
        QFETCH(QVector3D, rotation);
        QFETCH(int, installation);
        QFETCH(int, code);
        QFETCH(double, value);
        QFETCH(bool, offset);
        mPrj->mImageAspect = PrjAR_16_10;
        mPrj->mOffset = 80.0f; // the image centre off the lens axis
        // Comes before the shift values, because it turns the vertical limits round and vMin is
        // read below.
        mPrj->setInstallation(installation);
        mPrj->position = QVector3D(0.5f, 2.0f, 1.0f);
        mPrj->rotation = rotation;
        if (offset) {
            mPrj->mLensShift.shiftH = 0.5f * mPrj->mLensShift.hMax;
            mPrj->mLensShift.shiftV = 0.5f * mPrj->mLensShift.vMin;
            mPrj->mZoom = 50.0f;
            // mZoom was written directly, so the throw ratio has to be brought into line with it:
            // 2.25 for zoom 50.
            mPrj->updateThrowRatio();
        }
        // Indexing with code - PrjLockPjnX relies on the codes for X, Y and Z following one
        // another. The same difference picks the component of mLockOffset below.
        QDoubleSpinBox *spins[3] = {ui->spinBox_LockPjnX, ui->spinBox_LockPjnY, ui->spinBox_LockPjnZ};
        QDoubleSpinBox *spin = spins[code - PrjLockPjnX];
        show(mPrj);
        ui->checkBox_LockProjection->setChecked(true);
        QVERIFY(spin->isEnabled());
        // no shift, the wide end: the lock starts at 0 on every axis
        if (!offset)
            QCOMPARE(mPrj->mLockOffset, QVector3D(0, 0, 0));
        else
            QVERIFY(mPrj->mLockOffset.x() != 0.0f && mPrj->mLockOffset.y() != 0.0f && mPrj->mLockOffset.z() != 0.0f);
        // the value is a step from where the lock starts
        const float start = mPrj->mLockOffset[code - PrjLockPjnX];
        value += double(start);

        QVector3D dir;
        mPrj->getLightFrame(&dir, nullptr, nullptr);
        // This point is fixed once, before the edit. Both image centres are worked out in the
        // plane through it, so the plane stays put when the body moves along the lens axis.
        const QVector3D onScreen = mPrj->getLensPosition() + mPrj->mProjDistance * dir;
        const QVector3D before = imageCentreOnScreen(mPrj, onScreen);
        const QVector3D from = mPrj->position;
        spin->setValue(value);
        // as the box rounds it
        QVERIFY(std::fabs(spin->value() - value) <= 0.5 * std::pow(10.0, -spin->decimals()));
        // From here on the rounded value counts. Measured against the unrounded one, the body's
        // path could differ by far more than the 1e-5 allowed below.
        value = spin->value();
        // the body went as far as the offset says
        QVERIFY(std::fabs(double(mPrj->position.distanceToPoint(from)) - std::fabs(value - double(start))) < 1e-5);
        const float drift = imageCentreOnScreen(mPrj, onScreen).distanceToPoint(before);
        QVERIFY2(drift < 1e-4f, qPrintable(QStringLiteral("the image centre drifted %1 m").arg(double(drift))));
    }

    // By projection on the flat screen; before any analysis nothing moves.
    void byProjection_data()
    {
        QTest::addColumn<bool>("analysed");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("value");
        QTest::addColumn<QVector3D>("moved");
        // A width of 2 m at throw ratio 1.5 needs 3 m of distance; the image is 2 m in front, so
        // the projector goes 1 m back. The corner already lies 0.1 m right of and below the
        // screen's, so 0.5 asks for 0.4 m more to the right, and 0.2 for 0.1 m more downwards.
        QTest::newRow("width 2.0 at TR 1.5") << true << int(PrjByProjectionWidth) << 2.0 << QVector3D(0, 0, 1.0f);
        QTest::newRow("top-left x 0.5") << true << int(PrjTopLeftX) << 0.5 << QVector3D(0.4f, 0, 0);
        QTest::newRow("top-left y 0.2") << true << int(PrjTopLeftY) << 0.2 << QVector3D(0, -0.1f, 0);
        QTest::newRow("not analysed") << false << int(PrjByProjectionWidth) << 2.0 << QVector3D();
    }
    void byProjection()
    {
        QFETCH(bool, analysed);
        QFETCH(int, code);
        QFETCH(double, value);
        QFETCH(QVector3D, moved);
        mPrj->position = QVector3D(0.0f, 1.5f, 2.0f);
        mPrj->rotation = QVector3D();
        const QVector3D k = mScreen->mBounds.topLeftCorner();
        if (analysed) // image 2 m in front: corner 0.1 m right of and below the screen's
            analyse(mPrj, QVector3D(0.0f, 1.5f, 0.0f), k + QVector3D(0.1f, -0.1f, 0.0f), 1.0f, 0.5f);
        show(mPrj);
        ui->checkBox_ByProjection->setChecked(true);
        QDoubleSpinBox *spin = code == PrjByProjectionWidth ? ui->spinBox_ByProjection_Width
            : code == PrjTopLeftX                          ? ui->spinBox_PjnTopLeft_PosX
                                                           : ui->spinBox_PjnTopLeft_PosY;
        // Wide enough that the box does not clamp the value before the panel gets it.
        spin->setRange(-10.0, 10.0);
        const QVector3D start = mPrj->position;
        if (code == PrjTopLeftY) // the other offset stays where the image is
            ui->spinBox_PjnTopLeft_PosX->setValue(0.1);
        // Read after X has been set, so that a move caused by that step is not counted as part of
        // the Y edit.
        const QVector3D mid = mPrj->position;
        spin->setValue(value);
        const QVector3D d = mPrj->position - (code == PrjTopLeftY ? mid : start);
        Q_UNUSED(start)
        QVERIFY2((d - moved).length() < 1e-4f, qPrintable(QStringLiteral("%1 %2 %3").arg(d.x()).arg(d.y()).arg(d.z())));
    }

    // Full dome at the origin: distance 3 m, angle 90 puts the projector
    // at x -3, z 0, yaw 90; invert twice returns.
    void alignToCenter()
    {
        auto *dome = mTree->screen<FulldomeModel>(QStringLiteral("Dome"), ObjFulldome);
        dome->position = QVector3D();
        ProjectorModel *prj = mTree->projector(QStringLiteral("P2"), dome);
        fitLens(prj, 1.5, 3.0, 3.0f);
        prj->position = QVector3D(0.0f, 1.5f, 2.0f);
        show(prj);
        ui->toolButton_Position->click();
        QVERIFY(ui->frame_AlignToCenter->isVisibleTo(mPanel.get()));
        QVERIFY(!ui->frame_ByProjection->isVisibleTo(mPanel.get()));
        ui->checkBox_AlignToCenter->setChecked(true);
        QVERIFY(!ui->spinBox_PosX->isEnabled());
        // The projector stands 2 m from the dome's centre along z, and that is the distance read
        // when the alignment is switched on. Its height of 1.5 m does not count.
        QCOMPARE(ui->spinBox_DistanceToCenter->value(), 2.0);
        const int before = undoCount();
        ui->spinBox_DistanceToCenter->setValue(3.0);
        ui->spinBox_AngleToCenter->setValue(90.0);
        // For distance d and angle a the projector stands at x = -d * sin(a) and z = d * cos(a)
        // from the dome's centre: 3 and 90 give -3 and 0. The height stays as it was.
        QVERIFY(qAbs(prj->position.x() + 3.0f) < 1e-5f);
        QVERIFY(qAbs(prj->position.z()) < 1e-5f);
        QCOMPARE(prj->rotation.y(), 90.0f);
        QCOMPARE(prj->position.y(), 1.5f);
        QCOMPARE(undoCount(), before);
        // Three numbers packed into one vector for a single comparison; it is not a point in
        // space.
        const QVector3D pose(prj->mCenterDistance, prj->mCenterAngle, prj->rotation.y());
        ui->pushButton_InvertAngle->click();
        // Inverting turns 90 and 3 into -90 and -3. By the formula above this names the same spot,
        // since -(-3) * sin(-90) is again -3. A second press has to bring back the first numbers
        // exactly.
        QCOMPARE(prj->mCenterAngle, -90.0f);
        QCOMPARE(prj->mCenterDistance, -3.0f);
        ui->pushButton_InvertAngle->click();
        QCOMPARE(QVector3D(prj->mCenterDistance, prj->mCenterAngle, prj->rotation.y()), pose);
        // the placement is the inverse of the alignment
        QVERIFY(mPanel->calcAlignToCenter());
        QVERIFY(qAbs(prj->mCenterDistance - 3.0f) < 1e-4f);
        QVERIFY(qAbs(prj->mCenterAngle - 90.0f) < 1e-3f);
    }

    // Distance and angle read from where the projector stands.
    void alignmentFromPosition_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector3D>("screenAt");
        QTest::addColumn<QVector3D>("projectorAt");
        QTest::addColumn<float>("distance");
        QTest::addColumn<float>("angle");
        // The distance is taken on the floor plan: 3 m along z. With the 1.5 m of height counted
        // in, it would be 3.35.
        QTest::newRow("full dome, heights ignored") << int(ObjFulldome) << QVector3D(0, 0, -5) << QVector3D(0, 1.5f, -2)
                                                    << 3.0f << 0.0f;
        // The cylinder counts its angle from the opposite side: standing 3 m towards positive z is
        // angle 0 for the dome above, but half a turn here. Half a turn is given as -180, not as
        // 180.
        QTest::newRow("cylinder, straight behind") << int(ObjCylinder) << QVector3D() << QVector3D(0, 1.5f, 3)
                                                   << 3.0f << -180.0f;
        QTest::newRow("full dome, on the axis") << int(ObjFulldome) << QVector3D(0, 0, -5) << QVector3D(0, 1.5f, -8)
                                                << 3.0f << -180.0f;
    }
    void alignmentFromPosition()
    {
        QFETCH(int, type);
        QFETCH(QVector3D, screenAt);
        QFETCH(QVector3D, projectorAt);
        QFETCH(float, distance);
        QFETCH(float, angle);
        ScreenShapeModel *s = type == ObjFulldome
            ? static_cast<ScreenShapeModel *>(mTree->screen<FulldomeModel>(QStringLiteral("S"), type))
            : static_cast<ScreenShapeModel *>(mTree->screen<CylinderScreenModel>(QStringLiteral("S"), type));
        s->position = screenAt;
        // Cleared, so that position alone says where the centre lies.
        s->mCenter = QVector3D();
        ProjectorModel *prj = mTree->projector(QStringLiteral("P2"), s);
        prj->position = projectorAt;
        show(prj);
        QVERIFY(mPanel->calcAlignToCenter());
        QVERIFY(qAbs(prj->mCenterDistance - distance) < 1e-4f);
        QVERIFY2(qAbs(prj->mCenterAngle - angle) < 1e-3f, qPrintable(QString::number(double(prj->mCenterAngle))));
        QVERIFY(std::isfinite(prj->mCenterAngle));
        // without a screen there is nothing to align to
        prj->mProjScreen = nullptr;
        // With no screen the call reports false, and an edit in the distance box must leave the
        // projector where it stands.
        QVERIFY(!mPanel->calcAlignToCenter());
        ui->spinBox_DistanceToCenter->setValue(1.0);
        QCOMPARE(prj->position, projectorAt);
        // Put back so that cleanup() takes the tree down with its links as they were built.
        prj->mProjScreen = s;
    }

    // Saved settings count as modifications; nothing shown: nothing happens.
    void modifications()
    {
        show(mPrj);
        QSignalSpy modified(mPage.get(), &MainPage::sigIncModifyCount);
        ui->checkBox_FrustumVisible->setChecked(false);
        QCOMPARE(ui->checkBox_FrustumVisible->text(), QStringLiteral("Off"));
        ui->radioButton_GuideLineOff->click();
        // Returning true stands for OK in the colour dialog; the colour goes back through the
        // reference.
        ColorDialog::setResponder([](const QColor &, QColor &c) {
            c = Qt::green;
            return true;
        });
        ui->pushButton_NameLabelColor->click();
        ui->pushButton_FrustumAll->click();
        // A switch, a radio button, a colour and the button for all projectors were used, so four
        // is the least. One action may count more than once.
        QVERIFY(modified.count() >= 4);
        QCOMPARE(mPrj->mNameLabelColor, QColor(Qt::green));
        QVERIFY(!mPrj->mShowLightFrustum);

        mPanel->removeSceneObject(mPrj->owner);
        QSignalSpy any(mPanel.get(), &ProjectorWidget::sigRequestUpdateScene);
        // Signals are let through, so that the silence checked below comes from having no object
        // and not from a block.
        mPanel->blockEditSignals(false);
        ui->checkBox_ProjectorShape->setChecked(false);
        ui->pushButton_ShapeColor->click();
        ui->toolButton_LensSetting->click();
        mPanel->updatePosition(mPrj);
        QCOMPARE(any.count(), 0);
        // The switch was turned off, but with nothing shown the edit must not reach the projector
        // that was there before.
        QVERIFY(mPrj->mShowBody);
    }

    // A texture the scene cannot load is not shown as loaded.
    void textureFailure()
    {
        show(mPrj);
        // The path leads nowhere, so the page's slot cannot load the picture, and its message
        // lands in mMessages instead of in a box.
        setFileDialogResponder([](QWidget *, const FileDialogRequest &) {
            return QStringLiteral("/nonexistent/picture.png");
        });
        QSignalSpy undo(mPanel.get(), &ProjectorWidget::sigSetUndotexture);
        // The row is hidden, its button works all the same.
        ui->toolButton_AddTexture->click();
        // Nothing was changed, so there must be nothing to undo.
        QCOMPARE(undo.count(), 0);
        QVERIFY(!ui->checkBox_TextureVisible->isChecked());
        QCOMPARE(ui->lineEdit_Texture->text(), QStringLiteral("<Empty>"));
        QCOMPARE(mMessages.size(), 1); // the page's, naming the file
        QVERIFY(mMessages.first().contains(QStringLiteral("picture.png")));
    }

    void webAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        // What is passed on is a web address, http or https, with a host. Another scheme, a
        // missing host or an empty text is turned down without the opener being called.
        QTest::newRow("https") << "https://products.example/fx-4000" << true;
        QTest::newRow("http") << "http://products.example" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("empty") << "" << false;
    }
    void webAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QList<QUrl> handed;
        // The opener reports success, so a false result has to come from the check of the address.
        setUrlOpener([&](const QUrl &url) {
            handed << url;
            return true;
        });
        QCOMPARE(openWebAddress(address), opened);
        QCOMPARE(handed.size(), opened ? 1 : 0);
    }

    void translations_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("ceiling");
        QTest::addColumn<QString>("lensTip");
        QTest::newRow("zh_CN") << "zh_CN" << QStringLiteral("属性") << QStringLiteral("吊装")
                               << QStringLiteral("镜头设置");
        QTest::newRow("ja_JP") << "ja_JP" << QStringLiteral("プロパティ") << QStringLiteral("天吊り")
                               << QStringLiteral("レンズ設定");
    }
    // A language change translates the form and keeps the combo indexes
    // and unit labels.
    void translations()
    {
        QFETCH(QString, language);
        QFETCH(QString, property);
        QFETCH(QString, ceiling);
        QFETCH(QString, lensTip);
        show(mPrj);
        // Set before the spy is made, so this change is not counted. Giving the items new texts
        // must neither move the index nor pass for a choice by the user.
        ui->comboBox_FrustumExtent->setCurrentIndex(2);
        QSignalSpy traces(mPanel.get(), &ProjectorWidget::sigPrjLightTraceChanged);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/Trelvo_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
        // The language change reaches the widgets through the event loop, hence the wait. The
        // plain comparisons after it rely on the form having been translated by then.
        QTRY_COMPARE(ui->toolButton_TextProperty->text(), property);
        QCOMPARE(ui->comboBox_Installation->itemText(1), ceiling);
        QCOMPARE(ui->toolButton_LensSetting->toolTip(), lensTip);
        QCOMPARE(ui->comboBox_FrustumExtent->currentIndex(), 2);
        QCOMPARE(traces.count(), 0);
        // The unit label follows the chosen unit and not the language, so it has to survive the
        // new texts.
        QCOMPARE(ui->label_UnitLen_4->text(), PanelKit::unitName(UnitMetre));
        // Removing the translator has to bring the English texts back, without the panel being
        // built again.
        QCoreApplication::removeTranslator(&translator);
        QTRY_COMPARE(ui->toolButton_TextProperty->text(), QStringLiteral("Property"));
    }

    // A picture of the panel with its sections open, for a person to look at.
    void screenshot()
    {
        mPrj->mModelName = QStringLiteral("FX-4000");
        show(mPrj);
        // A click toggles a section, and a new panel starts with them closed, so one click on each
        // button opens them.
        for (QToolButton *b : {ui->toolButton_Position, ui->toolButton_Property, ui->toolButton_LensEdit,
                               ui->toolButton_Projection, ui->toolButton_Keystone})
            b->click();
        // grab() pictures the widget at its present size, so the panel is made tall enough to hold
        // the open sections.
        mPanel->resize(380, 1800);
        mPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(mPanel.get()));
        QVERIFY(testsupport::saveTestFrame(mPanel->grab().toImage(), QStringLiteral("projector-panel.png")));
        // No text cut, every switch showing, in any language.
        for (const QString &language : testsupport::interfaceLanguages()) {
            // Words of another length can outgrow their fields, so the readable check is repeated
            // for each language.
            QVERIFY(testsupport::useLanguage(language));
            TRELVO_VERIFY_READABLE(mPanel.get());
        }
        // The language holds for the whole application, so English is set again for whatever test
        // runs next.
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
    }
};

// The class has Q_OBJECT but is declared in a .cpp, so its moc output has to be included here,
// after the class.
TRELVO_TEST(TestProjectorWidget, "ProjectorWidget")
#include "tst_ProjectorWidget.moc"

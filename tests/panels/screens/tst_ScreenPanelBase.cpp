#include "panelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/Units.h"
#include "panels/screens/LayoutAssistSection.h"
#include "panels/screens/ScreenPanelBase.h"
#include "shapes/FlatScreenModel.h"
#include "tree/InspectorWidget.h"
#include "ui_FlatScreenWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QLayout>
#include <QSignalSpy>
#include <QtTest>

// A panel on the flat form with what the later shapes use and flat and
// curved do not: a "Locate in Room Center" box, Fit as a size edit, a
// turning size pair (a pan on slider_RotY) and a size pair that moves the
// screen, no rotation pairs.
class LocateProbePanel : public ScreenPanelBase
{
    Q_OBJECT
public:
    enum ProbeParam { Pan = 3, Width = 6, Height = 7 };

    LocateProbePanel() : ui(new Ui::FlatScreenWidget)
    {
        ui->setupUi(this);
        auto *locate = new QCheckBox(QStringLiteral("Locate in Room Center"), ui->frame_PositionEdit);
        locate->setObjectName(QStringLiteral("checkBox_LocateInRoomCenter"));
        ui->frame_PositionEdit->layout()->addWidget(locate);
        PanelTraits traits;
        traits.sizePairs = {{Pan, "RotY", GroupSize, 0, PressSize},
                            {Width, "Width", GroupSize, 0, PressSize, true},
                            {Height, "Height", GroupSize, 1, PressSize}};
        traits.objectType = "Probe";
        traits.sizeUndoSignal = panelSignal(this, &LocateProbePanel::sigSetUndoFlatSize);
        traits.fit = FitAsSize;
        traits.turnPairs = {Pan};
        traits.wallsOnToggle = true;
        traits.layout = LayoutAssistSection::flatTraits();
        initPanel(ui.get(), traits);
    }

    Ui::FlatScreenWidget *form() const { return ui.get(); }
    QCheckBox *locate() const { return findChild<QCheckBox *>(QStringLiteral("checkBox_LocateInRoomCenter")); }
    int roomSteps = 0;

signals:
    void sigSetUndoFlatSize(SceneObject *sceneObj);

protected:
    void writeSize(int code, float value) override
    {
        FlatScreenModel *m = shapeModel<FlatScreenModel>();
        if (code == Pan)
            m->mPan = value;
        else if (code == Width)
            m->mWidth = unitToMetre(value, mLengthUnit);
        else
            m->mHeight = unitToMetre(value, mLengthUnit);
    }
    void saveSizeUndo() override
    {
        FlatScreenModel *m = shapeModel<FlatScreenModel>();
        m->mSizeUndo[0] = m->mWidth;
        m->mSizeUndo[1] = m->mHeight;
        m->mSizeUndo[2] = 0.0f;
    }
    void afterSizeEdit(int) override { keepScreenInRoom(); }
    void keepOnWall(QVector3D *p, float w, float) const override
    {
        p->setX(keepCentred(p->x(), w / 2, globalSettings.roomWidth / 2));
    }
    void setShapeRanges() override
    {
        for (auto pair : {qMakePair(ui->spinBox_Width, 8.0f), qMakePair(ui->spinBox_Height, 4.5f)}) {
            pair.first->setDecimals(mLengthDecimals);
            pair.first->setRange(metreToUnit(0.1f, mLengthUnit), metreToUnit(pair.second, mLengthUnit));
        }
        ui->spinBox_RotY->setRange(-180.0, 180.0);
    }
    void resetShape() override {}
    void refreshShape() override
    {
        setPairQuietly(Width, metreToUnit(mScreenModel->mWidth, mLengthUnit));
        setPairQuietly(Height, metreToUnit(mScreenModel->mHeight, mLengthUnit));
        setPairQuietly(Pan, mScreenModel->mPan);
    }
    QVector3D roomCentrePosition() const override { return QVector3D(0.0f, 0.0f, -1.0f); }
    void roomSizeChanged() override { ++roomSteps; }
    void fitShape() override
    {
        mScreenModel->mWidth = 8.0f;
        mScreenModel->mHeight = 4.5f;
        mScreenModel->rotation.setY(0.0f);
    }

private:
    std::unique_ptr<Ui::FlatScreenWidget> ui;
};

inline void connectShape(LocateProbePanel *panel, MainPage *page, SignalLog *log)
{
    QObject::connect(panel, &LocateProbePanel::sigSetUndoFlatSize, page, &MainPage::slotSetUndoFlatSize);
    QObject::connect(panel, &LocateProbePanel::sigSetUndoFlatSize, page, noted(log, "size"));
}

// What the base gives every panel beyond flat and curved: Locate, Fit as a
// size edit, position enabling, the room-size step, one entry pair per size
// drag, and the inspector reaching each screen panel by its shape code.
class TestScreenPanelBase : public QObject, public PanelBench<LocateProbePanel, FlatScreenModel, ObjFlat>
{
    Q_OBJECT

    void placeFree(const QVector3D &position, float width)
    {
        ui()->checkBox_PositionLock->setChecked(false);
        mScreen->position = position;
        mScreen->mWidth = width;
        showModelAgain();
    }

private slots:
    void initTestCase() { testsupport::initTestEnvironment(); }

    void init()
    {
        setUpPanel();
        QVERIFY(showScreen());
    }

    void cleanup() { tearDownPanel(); }

    // Locate puts the screen at the panel's room centre with one move entry;
    // while on, a size edit keeps it there; off leaves it where it is.
    void locateInRoomCentre()
    {
        placeFree(QVector3D(2.0f, 0.0f, -5.0f), 3.0f);
        QSignalSpy transform(mPanel.get(), &ScreenPanelBase::sigScreenTransformChanged);
        const int before = mFix->undoCount();
        mPanel->locate()->setChecked(true);
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -1.0f));
        QVERIFY(mScreen->mInRoomCenter);
        QCOMPARE(transform.count(), 1);
        QCOMPARE(mLog.names, QStringList{"move"});
        QCOMPARE(mFix->undoCount(), before + 1);
        // X, Y, Z off, the turning pair on.
        for (QWidget *w : QList<QWidget *>{ui()->slider_PosX, ui()->spinBox_PosY, ui()->spinBox_PosZ})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(ui()->spinBox_RotY->isEnabled() && ui()->slider_RotY->isEnabled());

        mScreen->position = QVector3D(0.5f, 0.0f, -1.0f);
        mLog.names.clear();
        typeInto(ui()->spinBox_Width, QStringLiteral("4"));
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -1.0f));
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));

        mLog.names.clear();
        mPanel->locate()->setChecked(false);
        QVERIFY(!mScreen->mInRoomCenter);
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -1.0f));
        QVERIFY(mLog.names.isEmpty());
        QVERIFY(ui()->spinBox_PosX->isEnabled());

        mFix->page->undo();
        mFix->page->undo();
        QCOMPARE(mScreen->mWidth, 3.0f);
        mFix->page->undo();
        QCOMPARE(mScreen->position, QVector3D(2.0f, 0.0f, -5.0f));
    }

    // The lock turns off position and turning pairs; Locate alone only the
    // position pairs.
    void positionEnabling_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("located");
        QTest::addColumn<bool>("position");
        QTest::addColumn<bool>("turn");
        QTest::newRow("locked") << true << false << false << false;
        QTest::newRow("locked and located") << true << true << false << false;
        QTest::newRow("located") << false << true << false << true;
        QTest::newRow("free") << false << false << true << true;
    }
    void positionEnabling()
    {
        QFETCH(bool, locked);
        QFETCH(bool, located);
        QFETCH(bool, position);
        QFETCH(bool, turn);
        mScreen->setStickToWall(WallFree);
        mScreen->mInRoomCenter = located;
        mScreen->positionLocked = locked;
        mPanel->refreshFromModel();
        for (QWidget *w : QList<QWidget *>{ui()->slider_PosX, ui()->spinBox_PosX, ui()->slider_PosY,
                                           ui()->spinBox_PosY, ui()->slider_PosZ, ui()->spinBox_PosZ})
            QCOMPARE(w->isEnabled(), position);
        QCOMPARE(ui()->slider_RotY->isEnabled(), turn);
        QCOMPARE(ui()->spinBox_RotY->isEnabled(), turn);
        // Not pairs of this panel: left as the form made them.
        QVERIFY(ui()->spinBox_RotX->isEnabled());
        QVERIFY(ui()->spinBox_Width->isEnabled());
    }

    // Fit as a size edit: transform and size signals, the size entry, then
    // a move entry back to where and how the screen stood.
    void fitAsSizeEdit()
    {
        placeFree(QVector3D(3.0f, 0.0f, -5.0f), 2.0f);
        mScreen->rotation.setY(30.0f);
        QSignalSpy transform(mPanel.get(), &ScreenPanelBase::sigScreenTransformChanged);
        QSignalSpy size(mPanel.get(), &ScreenPanelBase::sigScreenSizeChanged);
        ui()->pushButton_Fit->setEnabled(true);
        ui()->pushButton_Fit->click();
        QCOMPARE(mScreen->mWidth, 8.0f);
        QCOMPARE(mScreen->mHeight, 4.5f);
        QCOMPARE(mScreen->position.x(), 0.0f);
        QCOMPARE(mScreen->rotation.y(), 0.0f);
        QVERIFY(transform.count() >= 1);
        QCOMPARE(size.count(), 1);
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));
        mFix->page->undo();
        QCOMPARE(mScreen->position.x(), 3.0f);
        QCOMPARE(mScreen->rotation.y(), 30.0f);
        mFix->page->undo();
        QCOMPARE(mScreen->mWidth, 2.0f);
    }

    // A size slider held while the screen is pushed back: transform at every
    // step, no entry until the release, then the size entry and one move
    // entry holding the position from the press.
    void sizeDragPushesBackOnce()
    {
        placeFree(QVector3D(3.0f, 0.0f, -5.0f), 2.0f);
        QSignalSpy transform(mPanel.get(), &ScreenPanelBase::sigScreenTransformChanged);
        const int before = mFix->undoCount();
        auto *slider = ui()->slider_Width;
        slider->setSliderDown(true);
        QCOMPARE(mFix->undoCount(), before);
        for (int p : {40, 60, 80}) {
            slider->setSliderPosition(p);
            QCOMPARE(mFix->undoCount(), before);
        }
        QVERIFY(transform.count() >= 3);
        QVERIFY(mScreen->position.x() < 3.0f);
        slider->setSliderDown(false);
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));
        QCOMPARE(mFix->undoCount(), before + 2);
        mFix->page->undo();
        QCOMPARE(mScreen->position.x(), 3.0f);
        mFix->page->undo();
        QCOMPARE(mScreen->mWidth, 2.0f);

        // A drag that never pushes makes the size entry alone.
        placeFree(QVector3D(0.0f, 0.0f, -5.0f), 2.0f);
        dragSlider(slider, {30, 35});
        QCOMPARE(mLog.names, QStringList{"size"});
    }

    // A size pair that moves the screen reports the move before the size.
    void movingSizePairSignalsTransformFirst()
    {
        QStringList order;
        connect(mPanel.get(), &ScreenPanelBase::sigScreenTransformChanged, this, [&order] { order << "transform"; });
        connect(mPanel.get(), &ScreenPanelBase::sigScreenSizeChanged, this, [&order] { order << "size"; });
        ui()->spinBox_Width->setValue(3.0);
        QVERIFY(order.size() >= 2);
        QCOMPARE(order.mid(0, 2), (QStringList{"transform", "size"}));
        order.clear();
        ui()->spinBox_Height->setValue(2.0);
        QCOMPARE(order.value(0), QStringLiteral("size"));
    }

    // Radios that act when toggled on: the chosen wall clicked again does
    // nothing, another wall moves the screen with one entry.
    void wallRadiosActOnToggle()
    {
        QVERIFY(ui()->radioButton_WallFront->isChecked());
        const int before = mFix->undoCount();
        QTest::mouseClick(ui()->radioButton_WallFront, Qt::LeftButton);
        QCOMPARE(mFix->undoCount(), before);
        QCOMPARE(mScreen->mStickToWall, int(WallFront));
        QTest::mouseClick(ui()->radioButton_WallBack, Qt::LeftButton);
        QCOMPARE(mScreen->mStickToWall, int(WallBack));
        QCOMPARE(mLog.names, QStringList{"move"});
        QCOMPARE(mFix->undoCount(), before + 1);
    }

    // The room-size step is the panel's, and only with a screen shown.
    void roomSizeStep()
    {
        mPanel->slotRoomSizeChanged(nullptr);
        QCOMPARE(mPanel->roomSteps, 1);
        mPanel->removeSceneObject(mScreen->owner);
        mPanel->slotRoomSizeChanged(nullptr);
        QCOMPARE(mPanel->roomSteps, 1);
    }

    // Every inspector call for a screen reaches the panel of its shape
    // code; shapes without a panel are ignored.
    void inspectorReachesPanelsByShape()
    {
        InspectorWidget inspector;
        QCOMPARE(inspector.screenPanel(ShapeFlat), inspector.flatScreenWidget());
        QCOMPARE(inspector.screenPanel(ShapeCurved), inspector.curvedScreenWidget());
        QCOMPARE(inspector.panelForKind(ObjFlat), inspector.flatScreenWidget());
        QVERIFY(!inspector.screenPanel(ShapeCustom3D));
        QVERIFY(!inspector.screenPanel(42));

        FlatScreenModel *flat = mFix->addScreen<FlatScreenModel>(ObjFlat);
        flat->mWidth = 4.0f;
        inspector.setSceneObject(flat->owner);
        ScreenPanelBase *panel = inspector.flatScreenWidget();
        QCOMPARE(panel->sceneObject(), flat->owner);
        // A refresh after a move in the view.
        flat->position.setX(1.0f);
        inspector.slotScreenPositionChangedByView(flat);
        QCOMPARE(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_PosX"))->value(), 1.0);
        // The unit reaches the screen panels and the others.
        emit inspector.sigLengthUnitChanged(UnitCentimetre);
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("label_UnitLen"))->text(), QStringLiteral("cm"));
        auto *room = inspector.panelForKind(ObjSpace);
        const QList<QLabel *> roomUnits = room->findChildren<QLabel *>(QRegularExpression("^label_UnitLen"));
        QVERIFY(!roomUnits.isEmpty());
        QCOMPARE(roomUnits.first()->text(), QStringLiteral("cm"));
        emit inspector.sigLengthUnitChanged(UnitMetre);
        // A room resize re-places the shown flat screen on its wall.
        globalSettings.roomWidth = 6.0f;
        flat->mWidth = 8.0f;
        inspector.slotRoomSizeChanged(nullptr);
        QCOMPARE(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_Width"))->maximum(), 6.0);
        // Calls for another shape leave the flat panel alone.
        ScreenShapeModel *dome = mFix->addScreen(ObjFulldome);
        QVERIFY(dome);
        inspector.slotFinishLayoutPrjToScreen(dome);
        inspector.slotUpdateScreenBrightness(dome);
        inspector.slotScreenStickToWall(dome, WallFront);
        QCOMPARE(panel->sceneObject(), flat->owner);
        QCOMPARE(inspector.removeSceneObject(dome->owner), dome->owner);
        QCOMPARE(inspector.removeSceneObject(flat->owner), flat->owner);
        QVERIFY(!panel->sceneObject());
        globalSettings.roomWidth = 8.0f;
    }
};

TRELVO_TEST(TestScreenPanelBase, "ScreenPanelBase")
#include "tst_ScreenPanelBase.moc"

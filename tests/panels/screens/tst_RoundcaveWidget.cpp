#include "panelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/MessageHelpers.h"
#include "core/Units.h"
#include "mainpage/DialogSeams.h"
#include "projectors/ProjectorModel.h"
#include "panels/screens/RoundcaveWidget.h"
#include "shapes/RoundcaveModel.h"
#include "ui_RoundcaveWidget.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <cmath>

// The round-cave panel on its real form against a real main page: ranges,
// sizes in another unit, the room-centre placement that follows size and
// yaw, Fit, the open sides and values a project may carry.
class TestRoundcaveWidget : public QObject, public PanelBench<RoundcaveWidget, RoundcaveModel, ObjRoundcave>
{
    Q_OBJECT

    static bool near(const QVector3D &a, const QVector3D &b) { return (a - b).length() < 1e-4f; }

    // Unlocked, not located, at position with the given width and yaw.
    void placeFree(const QVector3D &position, float width, float yaw = 0.0f)
    {
        mScreen->rotation.setY(yaw);
        mScreen->mWidth = width;
        showFreeAt(position);
    }

private slots:
    void initTestCase() { testsupport::initTestEnvironment(); }

    void init()
    {
        setUpPanel();
        QVERIFY(showScreen());
    }

    void cleanup()
    {
        setMessageResponder({});
        tearDownPanel();
    }

    // A 6 m wide cave in the 8 m room: X -7.00 to 7.00, Z from the front
    // wall less its depth; sizes up to the room.
    void rangesFollowTheCave()
    {
        QCOMPARE(mScreen->mWidth, 6.0f);
        QCOMPARE(ui()->spinBox_PosX->minimum(), -7.0);
        QCOMPARE(ui()->spinBox_PosX->maximum(), 7.0);
        QCOMPARE(ui()->spinBox_PosY->minimum(), -2.5);
        QCOMPARE(ui()->spinBox_PosY->maximum(), 7.0);
        QCOMPARE(ui()->spinBox_PosZ->minimum(), -14.0);
        QCOMPARE(ui()->spinBox_PosZ->maximum(), 5.0);
        QCOMPARE(ui()->spinBox_Depth->maximum(), 10.0);
        QCOMPARE(ui()->spinBox_Width->minimum(), 0.1);
        QCOMPARE(ui()->spinBox_RotY->minimum(), -180.0);
        QCOMPARE(ui()->label_ObjType->text(), QStringLiteral("Round Cave"));
        // Offsets: half the cave's width and height either way.
        auto *offsetH = mPanel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_PjnAreaHOffset"));
        auto *offsetV = mPanel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_PjnAreaVOffset"));
        QCOMPARE(offsetH->maximum(), 3.0);
        QCOMPARE(offsetV->minimum(), -1.25);
        // The row pitch is the cylinder's only.
        QVERIFY(mPanel->findChild<QWidget *>(QStringLiteral("frame_LayoutPropertyRowPitch"))->isHidden());
    }

    // The cave's group texture is a picture: its file dialog offers no video.
    void groupTextureOffersPictures()
    {
        QList<FileDialogRequest> requests;
        setFileDialogResponder([&requests](QWidget *, const FileDialogRequest &request) {
            requests << request;
            return QString();
        });
        ProjectorModel prj(nullptr, QString(), QString());
        mScreen->mLayoutPrjs << &prj;
        mPanel->findChild<QToolButton *>(QStringLiteral("toolButton_AddLayoutTexture"))->click();
        mScreen->mLayoutPrjs.clear();
        setFileDialogResponder({});
        QCOMPARE(requests.size(), 1);
        for (const char *ext : {"*.png", "*.jpg", "*.bmp"})
            QVERIFY2(requests.first().nameFilter.contains(QLatin1String(ext)), ext);
        QVERIFY2(!requests.first().nameFilter.contains(QLatin1String("mp4"), Qt::CaseInsensitive),
                 qPrintable(requests.first().nameFilter));
    }

    // In centimetres 600 typed into the width is 6 m and one entry.
    void widthInCentimetres()
    {
        placeFree(QVector3D(0.0f, 0.0f, -4.5f), 5.0f);
        lengthUnit = UnitCentimetre;
        mPanel->slotLengthUnitChanged(UnitCentimetre);
        QCOMPARE(ui()->label_UnitLen_6->text(), QStringLiteral("cm"));
        QCOMPARE(ui()->spinBox_Width->value(), 500.0);
        const int before = mFix->undoCount();
        typeInto(ui()->spinBox_Width, QStringLiteral("600"));
        QCOMPARE(mScreen->mWidth, 6.0f);
        QCOMPARE(ui()->slider_Width->value(), int(100.0 * (600.0 - 10.0) / (800.0 - 10.0)));
        QCOMPARE(mFix->undoCount(), before + 1);
        mFix->page->undo();
        QCOMPARE(mScreen->mWidth, 5.0f);
    }

    // Three arrow steps on a focused depth slider: three size entries.
    void depthArrowStepsAreEntries()
    {
        placeFree(QVector3D(0.0f, 0.0f, -4.5f), 6.0f);
        const float depth = mScreen->mDepth;
        ui()->slider_Depth->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(ui()->slider_Depth, Qt::Key_Down);
        QVERIFY(mScreen->mDepth < depth);
        QCOMPARE(mLog.names, (QStringList{"size", "size", "size"}));
        for (int i = 0; i < 3; ++i)
            mFix->page->undo();
        QCOMPARE(mScreen->mDepth, depth);
    }

    // Fit turned 30 degrees: yaw 0, the room's size at (0, 0, -5); the size
    // entry, then a move entry; Undo gives position, yaw and size back.
    void fitFillsTheRoom()
    {
        placeFree(QVector3D(1.0f, 0.5f, -3.0f), 5.0f, 30.0f);
        ui()->pushButton_Fit->click();
        QCOMPARE(mScreen->rotation.y(), 0.0f);
        QCOMPARE(QVector3D(mScreen->mWidth, mScreen->mHeight, mScreen->mDepth), QVector3D(8.0f, 4.5f, 10.0f));
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -5.0f));
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));
        mFix->page->undo();
        QCOMPARE(mScreen->position, QVector3D(1.0f, 0.5f, -3.0f));
        QCOMPARE(mScreen->rotation.y(), 30.0f);
        mFix->page->undo();
        QCOMPARE(QVector3D(mScreen->mWidth, mScreen->mHeight, mScreen->mDepth), QVector3D(5.0f, 2.5f, 9.0f));
    }

    // Located in the room centre, a depth of 9 -> 8 m moves the cave from
    // (0, 0, -4.5) to (0, 0, -4): the size entry, then a move entry that
    // Undo takes back.
    void locatedCaveFollowsItsDepth()
    {
        mScreen->positionLocked = false;
        mPanel->setSceneObject(mScreen->owner);
        QVERIFY(ui()->checkBox_LocateInRoomCenter->isChecked());
        QVERIFY(!ui()->spinBox_PosZ->isEnabled());
        QVERIFY(ui()->spinBox_RotY->isEnabled());
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -4.5f));
        mLog.names.clear();
        typeInto(ui()->spinBox_Depth, QStringLiteral("8"));
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -4.0f));
        QCOMPARE(ui()->spinBox_PosZ->value(), -4.0);
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));
        mFix->page->undo();
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -4.5f));
    }

    // Located, the cave turns about the room centre: its own centre stays on
    // the floor at (0, 0, 0) at every step of a yaw drag, one move entry.
    void locatedCaveTurnsAboutTheRoomCentre()
    {
        mScreen->positionLocked = false;
        mPanel->setSceneObject(mScreen->owner);
        mLog.names.clear();
        const QVector3D centre(0.0f, 0.0f, mScreen->mDepth / 2.0f);
        auto centreInRoom = [&] { return mScreen->position + makeRotationMatrix(*mScreen).map(centre); };
        ui()->slider_RotY->setSliderDown(true);
        for (int p : {60, 75, 90}) {
            ui()->slider_RotY->setSliderPosition(p);
            QVERIFY2(near(centreInRoom(), QVector3D()), qPrintable(QString::number(p)));
        }
        ui()->slider_RotY->setSliderDown(false);
        QVERIFY(mScreen->rotation.y() > 100.0f);
        QVERIFY(mScreen->position.x() != 0.0f);
        QCOMPARE(mLog.names, QStringList{"move"});
        mFix->page->undo();
        QCOMPARE(mScreen->rotation.y(), 0.0f);
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -4.5f));
    }

    // A side box shows a side with screen: unchecked, the side is open.
    void sideBoxesStoreOpenSides()
    {
        mScreen->mBackOpen = true;
        mPanel->setSceneObject(mScreen->owner);
        QVERIFY(!ui()->checkBox_BacksideOpen->isChecked());
        QVERIFY(ui()->checkBox_FrontsideOpen->isChecked());
        QSignalSpy size(mPanel.get(), &ScreenPanelBase::sigScreenSizeChanged);
        ui()->checkBox_FrontsideOpen->setChecked(false);
        QVERIFY(mScreen->mFrontOpen);
        QCOMPARE(size.count(), 1);
        QCOMPARE(ui()->checkBox_FrontsideOpen->text(), QStringLiteral("Front"));
        QCOMPARE(ui()->checkBox_RightsideOpen->text(), QStringLiteral("RIght"));
        QVERIFY(mLog.names.isEmpty());
    }

    // Values a project file may carry: shown within finite ranges, the
    // model left as it is, and a best layout refused with the reason.
    void projectValuesOutOfRange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<float>("value");
        QTest::newRow("width 0") << "width" << 0.0f;
        QTest::newRow("height below 0") << "height" << -2.0f;
        QTest::newRow("depth 0") << "depth" << 0.0f;
        QTest::newRow("all sides open") << "open" << 1.0f;
        QTest::newRow("blend 100") << "blend" << 100.0f;
        QTest::newRow("collision direction 2") << "direction" << 2.0f;
        QTest::newRow("rule 0") << "rule" << 0.0f;
    }
    void projectValuesOutOfRange()
    {
        QFETCH(QString, field);
        QFETCH(float, value);
        QStringList messages;
        setMessageResponder([&messages](const QString &, const QString &text, int, int def) {
            messages << text;
            return def;
        });
        RoundcaveModel *m = mScreen;
        if (field == QLatin1String("width"))
            m->mWidth = value;
        else if (field == QLatin1String("height"))
            m->mHeight = value;
        else if (field == QLatin1String("depth"))
            m->mDepth = value;
        else if (field == QLatin1String("open"))
            m->mFrontOpen = m->mBackOpen = m->mLeftOpen = m->mRightOpen = true;
        else if (field == QLatin1String("blend"))
            m->mBlendH = value;
        else if (field == QLatin1String("direction"))
            m->mCollisionDir = int(value);
        else
            m->mLayoutRule = int(value);
        const QVector3D size(m->mWidth, m->mHeight, m->mDepth);
        mPanel->setSceneObject(m->owner);
        for (QDoubleSpinBox *s : mPanel->findChildren<QDoubleSpinBox *>())
            QVERIFY2(std::isfinite(s->value()) && std::isfinite(s->minimum()) && std::isfinite(s->maximum()),
                     qPrintable(s->objectName()));
        QCOMPARE(QVector3D(m->mWidth, m->mHeight, m->mDepth), size);
        QVERIFY(std::isfinite(m->position.x()) && std::isfinite(m->position.z()));

        m->mLayoutRule = 1;
        m->mQtyModel = QStringLiteral("QZ-C4300H");
        mPanel->setSceneObject(m->owner);
        QTest::mouseClick(mPanel->findChild<QPushButton *>(QStringLiteral("pushButton_QuantityLayoutBest")),
                          Qt::LeftButton);
        const bool refused = field != QLatin1String("direction") && field != QLatin1String("rule");
        QCOMPARE(messages.size(), refused ? 1 : 0);
        QVERIFY(m->mLayoutPrjs.isEmpty());
    }
};

TRELVO_TEST(TestRoundcaveWidget, "RoundcaveWidget")
#include "tst_RoundcaveWidget.moc"

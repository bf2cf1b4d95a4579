/*
 * Sends synthetic key events to the scene of a MainPage and checks what they change in projectors,
 * camera angles, view type and emitted signals. One page is built for the whole run, while init
 * and cleanup reset the scene state and globals that the tests touch. A test builds projectors
 * with makePrj, puts them into the selection and currentObject by hand, calls press and reads the
 * result from public members. Delivery is synchronous, so the checks follow the key press without
 * waiting.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "view3d/OrvixScene.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

// Written directly by the tests, so a case can start late in a run of repeats without sending all
// the earlier events.
extern int keyRepeatCount;

// Keyboard commands of the 3D view: presets on the digit keys, the delete
// question, arrow moves of the selected projectors and the modifier flags.
class TestSceneKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    // Filled together with mPrjs by makePrj, so the node and the model at the same index belong
    // together.
    std::vector<std::unique_ptr<SceneObject>> mNodes;
    // Owns the models. The nodes and the scene's selection hold plain pointers to them, so the
    // selection has to be emptied before this vector is.
    std::vector<std::unique_ptr<ProjectorModel>> mPrjs;
    // Value of currentObject once the page exists. Each cleanup puts it back, so the global does
    // not stay on a node that is about to be destroyed.
    SceneObject *mSavedCurrent = nullptr;

    OrvixScene *scene() const { return mPage->scene(); }

    // Ties node and model both ways: the model receives the node in its constructor, the node
    // receives the model through its field. The projector is neither selected nor made current
    // here; a test that needs that does it itself.
    ProjectorModel *makePrj(const QString &name, const QVector3D &pos)
    {
        mNodes.emplace_back(new SceneObject(name, ObjProjector));
        mPrjs.emplace_back(new ProjectorModel(mNodes.back().get(), QString(), QString()));
        ProjectorModel *prj = mPrjs.back().get();
        mNodes.back()->model = prj;
        prj->position = pos;
        prj->mGuideLineAlign = 1;
        return prj;
    }

    // Sends a press without a matching release. The repeat flag is the auto-repeat mark that a
    // held key carries. sendEvent returns after the handler has run, so the event can live on the
    // stack.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, mods, QString(), repeat);
        QCoreApplication::sendEvent(scene(), &event);
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as variants, which needs these pointer types
        // registered under the names used in the signals.
        qRegisterMetaType<SceneObject *>("SceneObject*");
        qRegisterMetaType<ProjectorModel *>("ProjectorModel*");
        mPage.reset(new MainPage);
        mSavedCurrent = currentObject;
    }

    void init()
    {
        // The commands run only on a set-up view; nothing here draws.
        scene()->mGLInitialized = true;
        scene()->mSelectedProjectors.clear();
        scene()->setViewType(ViewScene);
        // The view type is held both in the scene and in this global. digitPresets compares both,
        // so both start from the same value.
        currentViewType = ViewScene;
        keyRepeatCount = 0;
    }

    // The order matters: the selection and currentObject let go of the projectors while these
    // still exist, and the models go before the nodes they were built on.
    void cleanup()
    {
        scene()->mGLInitialized = false;
        scene()->mSelectedProjectors.clear();
        currentObject = mSavedCurrent;
        // The responders of the delete tests capture local variables by reference, so none may
        // stay installed after its test.
        setMessageResponder(MessageResponder());
        mPrjs.clear();
        mNodes.clear();
        currentViewType = ViewScene;
    }

    void cleanupTestCase() { mPage.reset(); }

    // The step grows with the count of repeats: 0.05 up to the third, 0.15 from the 4th, 0.25 from
    // the 11th, 0.5 from the 31st and 1.0 from the 50th. The rows sit on both sides of each
    // change. The event itself counts as one more repeat, so "repeat 4" starts from a count of 3.
    void repeatSteps_data()
    {
        QTest::addColumn<int>("repeatsBefore");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<float>("step");
        // A press that is no repeat takes the smallest step even with 7 repeats already counted,
        // so a new press does not inherit the speed of the previous one.
        QTest::newRow("first press") << 7 << false << 0.05f;
        QTest::newRow("repeat 1") << 0 << true << 0.05f;
        QTest::newRow("repeat 3") << 2 << true << 0.05f;
        QTest::newRow("repeat 4") << 3 << true << 0.15f;
        QTest::newRow("repeat 10") << 9 << true << 0.15f;
        QTest::newRow("repeat 11") << 10 << true << 0.25f;
        QTest::newRow("repeat 30") << 29 << true << 0.25f;
        QTest::newRow("repeat 31") << 30 << true << 0.5f;
        QTest::newRow("repeat 49") << 48 << true << 0.5f;
        QTest::newRow("repeat 50") << 49 << true << 1.0f;
        QTest::newRow("repeat 80") << 50 << true << 1.0f;
    }

    // Moves one projector by a single key event and checks the distance. For "repeat 4" x goes
    // from -3.0 to -2.85, while y has to stay at 2.0.
    void repeatSteps()
    {
        QFETCH(int, repeatsBefore);
        QFETCH(bool, repeat);
        QFETCH(float, step);
        ProjectorModel *prj = makePrj(QStringLiteral("P1"), QVector3D(-3.0f, 2.0f, 0.0f));
        currentObject = prj->owner;
        scene()->mSelectedProjectors = {prj};
        QSignalSpy moved(mPage.get(), &MainPage::sigPrjPositionChangedByView);
        keyRepeatCount = repeatsBefore;
        press(Qt::Key_Right, Qt::NoModifier, repeat);
        QVERIFY(qAbs(prj->position.x() - (-3.0f + step)) < 1e-5f);
        QVERIFY(qAbs(prj->position.y() - 2.0f) < 1e-5f);
        // The model keeps the position from before the step in prevPosition.
        QCOMPARE(prj->prevPosition, QVector3D(-3.0f, 2.0f, 0.0f));
        // Only a lower bound, so the test does not depend on how often the signal is sent for one
        // step.
        QVERIFY(moved.count() >= 1);
    }

    void turnsAndOwnAxes()
    {
        ProjectorModel *prj = makePrj(QStringLiteral("P1"), QVector3D(0.0f, 2.0f, 0.0f));
        // One turn step is 0.1 degrees: 179.95 + 0.1 gives 180.05, which wraps to -179.95. The
        // left turn crosses the same border the other way and ends at 179.95 again.
        prj->rotation = QVector3D(0.0f, 179.95f, 0.0f);
        currentObject = prj->owner;
        scene()->mSelectedProjectors = {prj};
        // Control turns; the yaw wraps past 180.
        press(Qt::Key_Right, Qt::ControlModifier);
        QVERIFY(qAbs(prj->rotation.y() - (-179.95f)) < 1e-3f);
        press(Qt::Key_Left, Qt::ControlModifier);
        QVERIFY(qAbs(prj->rotation.y() - 179.95f) < 1e-3f);
        // Control+Shift+Down moves along the projector's forward axis, then tilts.
        prj->rotation = QVector3D(0.0f, 90.0f, 0.0f);
        // The expected direction is worked out apart from the scene. The yaw enters negated, so a
        // rotation of 90 turns +Z into -X, and the 0.05 step should end near (-0.05, 2, 0).
        const QVector3D forward =
            QQuaternion::fromEulerAngles(0.0f, -90.0f, 0.0f).rotatedVector(QVector3D(0.0f, 0.0f, 1.0f));
        press(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY((prj->position - (QVector3D(0.0f, 2.0f, 0.0f) + 0.05f * forward)).length() < 1e-4f);
        // The same key press also lowers the pitch from 0 to -0.1.
        QVERIFY(qAbs(prj->rotation.x() + 0.1f) < 1e-4f);
    }

    void leavingTheRoomMovesNothing()
    {
        // The projector stands 0.01 inside the wall, so a first step of 0.05 to the right would
        // carry it 0.04 past it.
        const float edge = globalSettings.roomWidth / 2.0f - 0.01f;
        ProjectorModel *first = makePrj(QStringLiteral("P1"), QVector3D(edge, 2.0f, 0.0f));
        ProjectorModel *second = makePrj(QStringLiteral("P2"), QVector3D(0.0f, 2.0f, 0.0f));
        currentObject = first->owner;
        // The second projector has plenty of room and could move alone. It has to stay because one
        // blocked projector stops the whole selection.
        scene()->mSelectedProjectors = {first, second};
        QSignalSpy modified(mPage.get(), &MainPage::sigIncModifyCount);
        press(Qt::Key_Right);
        QCOMPARE(first->position, QVector3D(edge, 2.0f, 0.0f));
        QCOMPARE(second->position, QVector3D(0.0f, 2.0f, 0.0f));
        QCOMPARE(modified.count(), 0);
        // Inside the room both move and each leaves one undo entry.
        press(Qt::Key_Left);
        QVERIFY(qAbs(first->position.x() - (edge - 0.05f)) < 1e-5f);
        QVERIFY(qAbs(second->position.x() + 0.05f) < 1e-5f);
        // One signal for each moved projector, not one for the key press.
        QCOMPARE(modified.count(), 2);
    }

    void digitPresets()
    {
        ProjectorModel *prj = makePrj(QStringLiteral("P1"), QVector3D(0.0f, 2.0f, 0.0f));
        currentObject = prj->owner;
        // 5 alternates top and bottom, starting with top.
        const float pitches[] = {90.0f, -90.0f, 90.0f};
        for (float pitch : pitches) {
            press(Qt::Key_5);
            QVERIFY(qAbs(scene()->mEulerAngles.x() - pitch) < 0.1f);
        }
        // The three presses end on the top view, which is remembered as preset 3. The next key 0
        // depends on that; an even number of presses would end on the bottom view.
        QCOMPARE(mPage->mLastPreset, 3);
        // 0 goes to the 2-D view of the last preset; 2 there is the front view.
        press(Qt::Key_0);
        QCOMPARE(currentViewType, int(ViewTop));
        QCOMPARE(scene()->mCurrentView, int(ViewTop));
        press(Qt::Key_2);
        QCOMPARE(scene()->mCurrentView, int(ViewFront));
        // The period key has to leave the 2-D front view as it is.
        press(Qt::Key_Period);
        QCOMPARE(scene()->mCurrentView, int(ViewFront));
        // Pressed in a 2-D view, the same key leads back to the 3-D scene, where 4 then sets the
        // yaw to 90.
        press(Qt::Key_0);
        QCOMPARE(scene()->mCurrentView, int(ViewScene));
        press(Qt::Key_4);
        QVERIFY(qAbs(scene()->mEulerAngles.y() - 90.0f) < 1e-2f);
    }

    // With currentObject null, neither the zoom key nor a preset key may change the eye position
    // or the view.
    void nothingWithoutCurrentObject()
    {
        currentObject = nullptr;
        const QVector3D eye = scene()->mEye;
        press(Qt::Key_Plus);
        press(Qt::Key_8);
        QCOMPARE(scene()->mEye, eye);
        QCOMPARE(scene()->mCurrentView, int(ViewScene));
    }

    void deleteQuestion_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("names");
        QTest::newRow("one") << 1 << "A";
        QTest::newRow("three") << 3 << "A, B, C";
        // Only the first three names are listed and the rest become dots. The text is compared
        // exactly, including the two spaces before the dots.
        QTest::newRow("five") << 5 << "A, B, C,  ...";
    }

    void deleteQuestion()
    {
        QFETCH(int, count);
        QFETCH(QString, names);
        const QString letters = QStringLiteral("ABCDE");
        for (int i = 0; i < count; ++i)
            scene()->mSelectedProjectors.append(makePrj(letters.mid(i, 1), QVector3D(0.0f, 1.0f, 0.0f)));
        currentObject = mNodes.front().get();
        QString asked;
        // Answers in place of a message box: it records the question and returns No, after which
        // nothing may be deleted and the selection has to keep its size.
        setMessageResponder([&asked](const QString &, const QString &text, int, int) {
            asked = text;
            return int(MsgNo);
        });
        QSignalSpy deleted(mPage.get(), &MainPage::sigDeleteSceneObj);
        press(Qt::Key_Delete);
        QCOMPARE(asked, QStringLiteral("Do you want to delete selected projectors:\n") + names);
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(scene()->mSelectedProjectors.size(), count);
    }

    void deleteOtherObject()
    {
        // This node lives on the stack and not in mNodes, which is why currentObject is restored
        // at the end of the test, before the block goes out of scope.
        SceneObject block(QStringLiteral("Block 1"), ObjBlock);
        currentObject = &block;
        QString asked;
        OrvixScene *s = scene();
        setMessageResponder([&asked, s](const QString &, const QString &text, int, int) {
            asked = text;
            // Keep the model renewal (GL work) out of this GL-less test.
            s->mGLInitialized = false;
            return int(MsgYes);
        });
        QSignalSpy deleted(mPage.get(), &MainPage::sigDeleteSceneObj);
        press(Qt::Key_Delete);
        QCOMPARE(asked, QStringLiteral("Do you want to delete Block \"Block 1\"?"));
        QCOMPARE(deleted.count(), 1);
        currentObject = mSavedCurrent;
    }

    void modifierFlags()
    {
        // The flags follow the events even when there is no current object to act on.
        currentObject = nullptr;
        press(Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
        QVERIFY(scene()->mAltDown);
        QVERIFY(scene()->mShiftDown);
        QVERIFY(!scene()->mCtrlDown);
        // The released key is not the one pressed before, and the event still carries Alt, yet all
        // three flags have to go off.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::AltModifier);
        QCoreApplication::sendEvent(scene(), &release);
        QVERIFY(!scene()->mAltDown && !scene()->mShiftDown && !scene()->mCtrlDown);
        // Each press reads the modifiers from its own event.
        press(Qt::Key_A, Qt::ControlModifier);
        QVERIFY(scene()->mCtrlDown);
        QVERIFY(!scene()->mAltDown);
    }
};

TRELVO_TEST(TestSceneKeys, "SceneKeys")
#include "tst_SceneKeys.moc"

/*
 * Runs the inspector inside a real main window, so selections, edits, undo and unit changes travel
 * through the page itself. Cases select an object, then read widgets looked up by object name or
 * count the inspector's signals. One window and one scene serve all cases in their order of
 * declaration, so a change that a case does not take back is seen by the next ones; the flat
 * screen, for example, stays once a case has added it.
 */
#include "testregistry.h"
#include "textfit.h"

#include "../app/mainwindowfixture.h"

#include "app/ToolBarWidget.h"
#include "widgets/PanelKit.h"
#include "core/GlobalSettings.h"
#include "core/Units.h"
#include "core/SceneObject.h"
#include "core/SceneObjectModel.h"
#include "panels/screens/FlatScreenWidget.h"
#include "project/CommandCareTaker.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QScreen>
#include <QStackedWidget>
#include <QTreeWidget>

// The inspector in the real window's dock: pages follow the selection, every
// panel signal reaches the page, and an edit made in a panel is undone.
class TestInspectorDock : public QObject, protected MainWindowCase
{
    Q_OBJECT

    InspectorWidget *inspector() const { return mWindow->inspectorWidget(); }
    // Searches depth first, testing a node before its children, and returns the first match or
    // null. The start node must not be null.
    static SceneObject *firstOfKind(SceneObject *from, int kind)
    {
        if (from->type == kind)
            return from;
        for (SceneObject *c : from->children)
            if (SceneObject *hit = firstOfKind(c, kind))
                return hit;
        return nullptr;
    }
    // The default scene has none: the first call adds one as the user does.
    SceneObject *flatScreen()
    {
        if (SceneObject *flat = firstOfKind(rootObject, ObjFlat))
            return flat;
        mWindow->sceneWidget()->slotSelectSceneObjByView(child(QStringLiteral("MyScreen")));
        mWindow->sceneWidget()->findChild<QAction *>(QStringLiteral("actionFlatFront"))->trigger();
        // The action does not hand back its node, so the tree is searched again; null means that
        // no flat screen was added.
        return firstOfKind(rootObject, ObjFlat);
    }
    // Both lookups go by the widget's object name, so renaming it in the form makes them return
    // null.
    QLineEdit *nameField() const { return inspector()->findChild<QLineEdit *>(QStringLiteral("lineEdit_ObjName")); }
    QCheckBox *activeSwitch() const { return inspector()->findChild<QCheckBox *>(QStringLiteral("checkBox_ObjectActive")); }

private slots:
    void initTestCase()
    {
        // When initTestCase fails, Qt Test runs none of the cases, so they can take mWindow as
        // given.
        QVERIFY(startWindow());
    }

    void cleanupTestCase() { closeWindow(); }

    // The main window listens to every signal the inspector has.
    void everySignalIsReceived()
    {
        // isSignalConnected is protected; a pointer to it is QObject's own.
        struct Peek : QObject {
            using QObject::isSignalConnected;
        };
        const auto connected = &Peek::isSignalConnected;
        QVERIFY(findDock(QStringLiteral("dockWidget_Inspector"))->isAncestorOf(inspector()));
        const QMetaObject *meta = inspector()->metaObject();
        // Going through the metaobject covers signals added later too: one that nobody receives
        // fails here, and its signature is printed.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod signal = meta->method(i);
            if (signal.methodType() == QMetaMethod::Signal)
                QVERIFY2((inspector()->*connected)(signal), signal.methodSignature().constData());
        }
    }

    // A unit chosen in the settings reaches every panel of the inspector:
    // unit captions and length decimals follow it.
    void lengthUnitReachesEveryPanel_data()
    {
        QTest::addColumn<int>("unit");
        QTest::newRow("cm") << int(UnitCentimetre);
        QTest::newRow("mm") << int(UnitMillimetre);
        QTest::newRow("inch") << int(UnitInch);
        QTest::newRow("ft") << int(UnitFoot);
    }
    void lengthUnitReachesEveryPanel()
    {
        QFETCH(int, unit);
        // The global is set before the signal goes out, so a slot that reads lengthUnit already
        // finds the new unit.
        lengthUnit = unit;
        emit mWindow->toolBar()->sigLengthUnitChanged(UnitType(unit));
        const QString name = PanelKit::unitName(unit);
        int panels = 0;
        // Relies on the object kinds being consecutive numbers from ObjSpace to ObjCustom3D. Kinds
        // without a panel are skipped.
        for (int kind = ObjSpace; kind <= ObjCustom3D; ++kind) {
            QWidget *panel = inspector()->panelForKind(kind);
            if (!panel)
                continue;
            // Counted because a kind whose panel went missing would just be skipped above; the
            // total after the loop exposes it.
            ++panels;
            const QString what = QString::fromLatin1(panel->metaObject()->className());
            int captions = 0;
            for (QLabel *label : panel->findChildren<QLabel *>()) {
                if (!label->objectName().startsWith(QLatin1String("label_UnitLen")))
                    continue;
                ++captions;
                QVERIFY2(label->text() == name, qPrintable(what + ": " + label->objectName() + " " + label->text()));
            }
            // Without this, a panel whose captions were renamed would pass with nothing compared.
            QVERIFY2(captions > 0, qPrintable(what));
            // Not every panel needs a position field; where there is one, its decimals must suit
            // the unit.
            if (auto *x = panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_PosX")))
                QVERIFY2(x->decimals() == lengthUnitDecimals(unit), qPrintable(what));
        }
        // Every object kind.
        QCOMPARE(panels, 15);
        // Metres are put back for the later cases, which compare in them: the width case expects a
        // maximum of 8.0 and the text "8.00".
        lengthUnit = UnitMetre;
        emit mWindow->toolBar()->sigLengthUnitChanged(UnitMetre);
    }

    void pagesFollowTheSelection_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("page");
        // How often sigShowReady must fire for one selection: once for the room and for the two
        // rows with the empty page, not at all for the others.
        QTest::addColumn<int>("readySignals");
        QTest::newRow("room") << "Space" << "page_Room" << 1;
        QTest::newRow("block") << "Block" << "page_Block" << 0;
        QTest::newRow("camera") << "Camera" << "page_Camera" << 0;
        QTest::newRow("light") << "Lighting" << "page_Lighting" << 0;
        // "flat" is no object name but a mark that makes the case call flatScreen(); the empty
        // string in the last row likewise means the root.
        QTest::newRow("flat screen") << "flat" << "page_ScreenFlat" << 0;
        QTest::newRow("screens group") << "MyScreen" << "page_Empty" << 1;
        QTest::newRow("root") << "" << "page_Empty" << 1;
    }
    void pagesFollowTheSelection()
    {
        QFETCH(QString, object);
        QFETCH(QString, page);
        QFETCH(int, readySignals);
        SceneObject *obj = object.isEmpty() ? rootObject : object == "flat" ? flatScreen() : child(object);
        QVERIFY(obj);
        // Something else is selected first, so that selecting obj is a real change even if it was
        // current already. The spy comes after this step and does not count it.
        select(obj == rootObject ? rootObject->children.first() : rootObject);
        QSignalSpy ready(inspector(), &InspectorWidget::sigShowReady);
        select(obj);
        QCOMPARE(currentPage(), page);
        QCOMPARE(ready.count(), readySignals);
        QCOMPARE(nameField()->text(), obj->name);
    }

    void activeSwitchCoversTheSubtree()
    {
        SceneObject *screen = flatScreen();
        select(screen);
        QSignalSpy update(inspector(), &InspectorWidget::sigRequestUpdateScene);
        QSignalSpy modified(inspector(), &InspectorWidget::sigIncModifyCount);
        // setChecked() signals only a change, so the screen has to be active at this point.
        activeSwitch()->setChecked(false);
        QVERIFY(!screen->active);
        for (SceneObject *c : screen->children)
            QVERIFY(!c->active);
        // One click gives one update and one modification for the screen and its children
        // together, not one for each node.
        QCOMPARE(update.count(), 1);
        QCOMPARE(modified.count(), 1);
        activeSwitch()->setChecked(true);
        QVERIFY(screen->active);
        // Showing another object with another flag does not run the switch.
        SceneObject *camera = child(QStringLiteral("Camera"));
        // Written straight into the object, past the inspector, so that only the selection can
        // bring the flag to the switch.
        camera->active = false;
        select(camera);
        QVERIFY(!activeSwitch()->isChecked());
        // Still 2, one for switching off and one for switching on; showing the camera added none.
        QCOMPARE(modified.count(), 2);
        camera->active = true;
    }

    // A width typed in the flat panel resizes the screen and makes one undo
    // entry that the page's Undo takes back, panel included.
    void panelEditIsUndoneByThePage()
    {
        SceneObject *screen = flatScreen();
        QVERIFY(screen && screen->model);
        select(screen);
        auto *spin = inspector()->flatScreenWidget()->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_Width"));
        QVERIFY(spin && spin->isEnabled());
        auto *model = static_cast<ScreenShapeModel *>(screen->model);
        const float before = model->mWidth;
        const double shown = spin->value();
        // Earlier cases may have left entries, so the test compares with this count instead of a
        // fixed number.
        const int entries = mWindow->mainPage()->commandCareTaker()->undoList().size();
        // setValue() emits the same valueChanged signal as typing does. The reduced value must
        // stay within the range, or the box would clamp it and the difference would not be 1.
        spin->setValue(shown - 1.0);
        // The box holds a rounded double and the model a float, hence the tolerance.
        QVERIFY(qAbs(model->mWidth - (before - 1.0f)) < 1e-3f);
        QCOMPARE(mWindow->mainPage()->commandCareTaker()->undoList().size(), entries + 1);
        mWindow->mainPage()->undo();
        QVERIFY(qAbs(model->mWidth - before) < 1e-3f);
        QCOMPARE(spin->value(), shown);
    }

    // "20" typed into the width of a flat screen in the 8 m room: 8 m, shown
    // so, where the key "0" used to be refused and 2 m taken.
    void widthTypedAboveItsRangeIsTheMaximum()
    {
        SceneObject *screen = flatScreen();
        select(screen);
        auto *model = static_cast<ScreenShapeModel *>(screen->model);
        auto *spin = inspector()->flatScreenWidget()->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_Width"));
        QCOMPARE(spin->maximum(), 8.0);
        // Starts from a known width below the maximum, so the 8 found at the end must come from
        // the typed text.
        spin->setValue(3.0);
        QCOMPARE(model->mWidth, 3.0f);
        spin->setFocus();
        // With the old text selected the keys replace it; otherwise they would be inserted into
        // "3.00".
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("20"));
        // Return commits the text: 20 lies above the maximum of 8.0, so box and model both end at
        // 8.
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->value(), 8.0);
        QCOMPARE(spin->text(), QStringLiteral("8.00"));
        QCOMPARE(model->mWidth, 8.0f);
    }

    // A screen moved in the view shows its new place in the panel.
    void screenMovedInTheViewIsShown()
    {
        SceneObject *screen = flatScreen();
        select(screen);
        auto *model = static_cast<ScreenShapeModel *>(screen->model);
        auto *spin = inspector()->flatScreenWidget()->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_PosY"));
        const float before = model->position.y();
        // Takes the end of the range that is not shown now, so the displayed value has to change:
        // from the minimum it goes to the maximum, from anywhere else to the minimum.
        const double target = spin->value() == spin->minimum() ? spin->maximum() : spin->minimum();
        QVERIFY(target != spin->value());
        // The panel shows positions relative to refPosition: with a reference of 1 and a target of
        // 3 the model must hold 4.
        model->position.setY(float(target) + refPosition.y());
        inspector()->slotScreenPositionChangedByView(model);
        QCOMPARE(spin->value(), target);
        // The second call matters as much as the restored position, as it brings the panel back in
        // step with the model.
        model->position.setY(before);
        inspector()->slotScreenPositionChangedByView(model);
    }

    void languageChangeKeepsTheName()
    {
        SceneObject *block = child(QStringLiteral("Block"));
        select(block);
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers at once, so the field can be checked on the next line. A
        // retranslation that also reset the field's text would lose the name.
        QCoreApplication::sendEvent(inspector(), &change);
        QCOMPARE(nameField()->text(), block->name);
    }

    void screenshot()
    {
        select(flatScreen());
        // Gives the event loop time to lay out and paint the window before the frame is taken.
        QTest::qWait(300);
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), QStringLiteral("inspector-flat.png")));
        // The inspector as shown: no text cut, every switch showing, in any language.
        for (const QString &language : testsupport::interfaceLanguages()) {
            QVERIFY(testsupport::useLanguage(language));
            // Lets pending layout and paint events run, so the texts are measured at their new
            // size.
            QTest::qWait(100);
            TRELVO_VERIFY_READABLE(inspector());
        }
        // The language outlasts this case, so it is set to a fixed one at the end.
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
    }
};

TRELVO_TEST(TestInspectorDock, "InspectorDock")
#include "tst_InspectorDock_gl.moc"

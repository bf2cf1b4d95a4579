/*
 * Drives the real main window through one test row for each pairing of a panel with one of two
 * languages. A row gets its object from objectOf, selects it and reads the panel's texts four
 * times: in English, just after the switch, after a fresh selection, and after the switch back.
 * The reads are lists in widget order, so they can be compared entry by entry. Objects are kept in
 * mObjects and shared between rows, so each row has to leave the window in English for the next.
 */
#include "testregistry.h"
#include "mainwindowfixture.h"

#include "app/ToolBarWidget.h"
#include "core/ModelRegistry.h"
#include "projectors/ProjectorModel.h"
#include "view3d/OrvixScene.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollArea>

// The inspector's panels across a language switch in the real window: a
// panel switched while it shows an object says what a fresh selection of
// that object says, in the new language and back in English.
class TestMainWindowPanelTexts : public QObject, protected MainWindowCase
{
    Q_OBJECT

    QHash<QString, SceneObject *> mObjects;

    // The page on top of the inspector's stack depends on the selection, so callers ask for it
    // after selecting and not before.
    QWidget *shownPanel() const
    {
        auto *pages = mWindow->inspectorWidget()->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        return pages->currentWidget();
    }

    // Every text the panel shows, by widget: captions, the line edits'
    // texts (not the spin boxes' own), the combo boxes' current items and
    // the lists' items.
    static QStringList panelTexts(const QWidget *panel)
    {
        // findChildren walks the whole subtree, hidden widgets included, and in the same order as
        // long as the panel's widgets stay the same. Two lists from one panel therefore line up
        // index by index. A spin box's inner edit still gives an entry, with empty text, which
        // keeps the positions steady while its number stays out of the comparison.
        QStringList texts;
        for (const QWidget *w : panel->findChildren<QWidget *>()) {
            QString text;
            if (const auto *label = qobject_cast<const QLabel *>(w))
                text = label->text();
            else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
                text = button->text();
            else if (const auto *edit = qobject_cast<const QLineEdit *>(w))
                text = qobject_cast<const QAbstractSpinBox *>(w->parentWidget()) ? QString() : edit->text();
            else if (const auto *combo = qobject_cast<const QComboBox *>(w))
                text = combo->currentText();
            else if (const auto *list = qobject_cast<const QListWidget *>(w))
                for (int i = 0; i < list->count(); ++i)
                    text += (i ? QLatin1String(" | ") : QLatin1String("")) + list->item(i)->text();
            else
                continue;
            // The widget's name goes in front so that a failure tells where the text stands, as in
            // "label_ObjType: Flat screen". The test builds the same form when it looks for the
            // expected English text.
            texts << w->objectName() + QLatin1String(": ") + text;
        }
        return texts;
    }

    static QString differences(const QStringList &shown, const QStringList &expected)
    {
        // With unequal sizes the entries no longer pair up by index, so only the two counts are
        // reported. This also keeps expected.at(i) within range below.
        if (shown.size() != expected.size())
            return QStringLiteral("%1 texts, expected %2").arg(shown.size()).arg(expected.size());
        QStringList lines;
        for (int i = 0; i < shown.size(); ++i)
            if (shown.at(i) != expected.at(i))
                lines << shown.at(i) + QLatin1String("  instead of  ") + expected.at(i);
        return lines.join(QLatin1Char('\n'));
    }

    void switchLanguage(const char *action)
    {
        // The action is looked up by object name beneath the tool bar, so the switch takes the
        // same path as a user's choice. Posted events are then delivered before returning, because
        // Qt passes a language change on to widgets through events and the callers read the texts
        // at once.
        mWindow->toolBar()->findChild<QAction *>(QLatin1String(action))->trigger();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Chooses another object and then obj again, as a user does to see obj
    // afresh.
    void selectAfresh(SceneObject *obj)
    {
        // obj is usually selected already. Going by way of the root makes the second selection a
        // real change, so the panel fills again.
        select(rootObject);
        select(obj);
    }

    // The object a panel shows, made once as a user adds it in the tree.
    SceneObject *objectOf(const QString &kind, const QString &action)
    {
        // A kind whose making failed is stored as null, which reads the same as a missing entry,
        // so the next row of that kind tries again.
        if (SceneObject *made = mObjects.value(kind))
            return made;
        SceneWidget *tree = mWindow->sceneWidget();
        SceneObject *obj = nullptr;
        if (kind == QLatin1String("room")) {
            // The room comes with the scene and is looked up, not added. If several children had
            // this type, the last would be taken.
            for (SceneObject *c : rootObject->children)
                if (c->type == ObjSpace)
                    obj = c;
            // Two measurements, named in the list.
            select(obj);
            // The room must be selected first, since the button is sought in the panel now shown.
            // The cache lets this run once for both languages. A second run would add two more
            // entries and break the expected "Measure 1 | Measure 2".
            for (int i = 0; i < 2; ++i)
                shownPanel()->findChild<QAbstractButton *>(QStringLiteral("toolButton_AddMeasure"))->click();
        } else if (kind == QLatin1String("projector")) {
            // The projector needs a screen to stand at. The call stores it under "flat", so the
            // later flat rows show this same screen.
            SceneObject *screen = objectOf(QStringLiteral("flat"), QStringLiteral("actionFlatFront"));
            const int before = modelRegistry.projectors.size();
            OrvixScene *scene = mWindow->mainPage()->scene();
            // Read before the projector is added, so that a depth pass drawn during the add
            // already counts as a new one.
            const int passes = scene->depthPassesRendered();
            tree->slotAddProjectors(screen, QStringLiteral("QZ-N7000U"), QStringLiteral("QZ-LZ13"), 1);
            // Shown once its throw distance is measured.
            if (modelRegistry.projectors.size() == before + 1
                && QTest::qWaitFor([scene, passes] { return scene->depthPassesRendered() > passes; }, 20000))
                obj = modelRegistry.projectors.models.last()->owner;
        } else {
            // Decides which node is selected before the add and how the new object is found.
            // "actionAddFullDome" starts with actionAdd and ends with Dome, so it goes to the
            // screens group. "actionAddBlock" matches none of the tests and goes to the root.
            const bool onScreens = action.startsWith(QLatin1String("actionFlat"))
                                   || action.startsWith(QLatin1String("actionCurved"))
                                   || action == QLatin1String("actionDefault3DModel")
                                   || (action.startsWith(QLatin1String("actionAdd"))
                                       && action.endsWith(QLatin1String("Dome")))
                                   || action == QLatin1String("actionAddHorseshoe")
                                   || action == QLatin1String("actionAddCylinder")
                                   || action == QLatin1String("actionAddRoundCave");
            tree->slotSelectSceneObjByView(onScreens ? screensGroup() : rootObject);
            // Taken after the parent is selected, so a different current object afterwards can
            // only come from the action. If nothing changes, obj stays null and the test row fails
            // on it.
            SceneObject *before = tree->currentSceneObject();
            const int screens = modelRegistry.screens.size();
            tree->findChild<QAction *>(action)->trigger();
            // A new screen leaves its projector group chosen.
            if (onScreens)
                obj = modelRegistry.screens.size() == screens + 1 ? modelRegistry.screens.models.last()->owner
                                                                  : nullptr;
            else if (tree->currentSceneObject() != before)
                obj = tree->currentSceneObject();
        }
        mObjects.insert(kind, obj);
        return obj;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        // The round screens stand where the default block stands.
        QVERIFY(switchOffCentreBlock());
    }

    void cleanupTestCase()
    {
        // A row that fails between its two switches returns early and leaves the window in the
        // other language. This puts it back before closing.
        switchLanguage("actionLangEnglish");
        closeWindow();
    }

    void panelRefillsAfterSwitch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("language");
        struct Row {
            const char *kind, *action, *page, *widget, *english;
        };
        // Each with a text of the object shown that the form's own text is
        // not: the object is really shown.
        const Row rows[] = {
            {"projector", "", "page_Projector", "label_ThrowRatioRange", "1.3 - 1.95:1"},
            {"room", "", "page_Room", "listWidget_Measurements", "Measure 1 | Measure 2"},
            {"custom 3D", "actionDefault3DModel", "page_Custom3D", "label_ObjType", "3D Model"},
            {"flat", "actionFlatFront", "page_ScreenFlat", "label_ObjType", "Flat screen"},
            {"curved", "actionCurvedFront", "page_ScreenCurved", "label_ObjType", "Curved screen"},
            {"fulldome", "actionAddFullDome", "page_ScreenFulldome", "label_ObjType", "Full Dome"},
            {"halfdome", "actionAddHalfDome", "page_ScreenHalfdome", "label_ObjType", "Half Dome"},
            {"partialdome", "actionAddPartialDome", "page_ScreenPartialdome", "label_ObjType", "Partial Dome"},
            {"horseshoe", "actionAddHorseshoe", "page_Horseshoe", "label_ObjType", "Horseshoe"},
            {"cylinder", "actionAddCylinder", "page_Cylinder", "label_ObjType", "Cylinder"},
            {"roundcave", "actionAddRoundCave", "page_Roundcave", "label_ObjType", "Round Cave"},
            // Panels that write no text of their own over the form's: the
            // object shown is seen by its page.
            {"block", "actionAddBlock", "page_Block", "", ""},
            {"light", "actionAddLighting", "page_Lighting", "", ""},
            {"camera", "actionAddCamera", "page_Camera", "", ""},
            {"label", "actionAddLabel", "page_Label", "", ""},
        };
        // Two rows for each panel. The offset 10 skips "actionLang", so the flat screen's rows are
        // named "flat SimpleChinese" and "flat Japanese".
        for (const Row &row : rows)
            for (const char *language : {"actionLangSimpleChinese", "actionLangJapanese"})
                QTest::addRow("%s %s", row.kind, language + 10)
                    << row.kind << row.action << row.page << row.widget << row.english << language;
    }

    void panelRefillsAfterSwitch()
    {
        QFETCH(QString, kind);
        QFETCH(QString, action);
        QFETCH(QString, page);
        QFETCH(QString, widget);
        QFETCH(QString, english);
        QFETCH(QString, language);
        SceneObject *obj = objectOf(kind, action);
        QVERIFY(obj);
        selectAfresh(obj);
        QCOMPARE(currentPage(), page);
        QWidget *panel = shownPanel();
        const QStringList inEnglish = panelTexts(panel);
        // Entries are compared whole, for example "label_ThrowRatioRange: 1.3 - 1.95:1". Rows with
        // no widget name rely on the page comparison above.
        if (!widget.isEmpty())
            QVERIFY(inEnglish.contains(widget + QLatin1String(": ") + english));

        switchLanguage(qPrintable(language));
        // Read before anything else touches the panel, so these are the texts the switch alone
        // produced.
        const QStringList switched = panelTexts(panel);
        // For a person to look at: the panel just after the switch, every
        // section open.
        const QRegularExpression titles(QStringLiteral("^toolButton_Text"));
        // Only closed sections are clicked, since a click on an open one would close it.
        for (QAbstractButton *title : panel->findChildren<QAbstractButton *>(titles))
            if (title->isCheckable() && !title->isChecked())
                title->click();
        // Each run of characters other than letters, digits and underscores becomes one dash, to
        // suit a file name: "custom 3D Japanese" gives "custom-3D-Japanese".
        const QString tag = QString::fromLatin1(QTest::currentDataTag())
                                .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
        // The scroll area's inner widget is grabbed, not the area itself, so the picture also
        // holds what is scrolled out of view. It is sized after the sections are opened.
        QWidget *contents = panel->findChild<QScrollArea *>()->widget();
        contents->adjustSize();
        QCoreApplication::processEvents();
        QVERIFY(saveTestFrame(contents->grab().toImage(), QStringLiteral("panel-texts-%1.png").arg(tag)));
        // Still in the other language: this gives the texts that the switched panel should have
        // had. The way back to English is then read without a new selection.
        selectAfresh(obj);
        const QStringList fresh = panelTexts(panel);
        switchLanguage("actionLangEnglish");
        const QStringList back = panelTexts(panel);

        // The comparisons wait until the window is English again, so a failure here does not spoil
        // the next row. This one comes first because a switch that did nothing would let the other
        // two pass.
        QVERIFY2(switched != inEnglish, "no text changed language");
        QVERIFY2(switched == fresh, qPrintable(differences(switched, fresh)));
        QVERIFY2(back == inEnglish, qPrintable(differences(back, inEnglish)));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
TRELVO_TEST(TestMainWindowPanelTexts, "MainWindowPanelTexts")
#include "tst_MainWindowPanelTexts_gl.moc"

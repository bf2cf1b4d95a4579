/*
 * Puts eight screen panels through the same checks, driven by a table that gives each panel's
 * factory, object kind and expected counts. Test data carries only a panel's name; the test body
 * looks the row up again by that name to build the panel and, where a screen is needed, to add one
 * of the matching kind. Some tests look at a panel with no screen set, others load a screen model
 * first and read its values back from the widgets. Widgets are found by object name, so renaming
 * one in a form breaks the tests here. The interface language is state shared by the whole
 * process, which is why it is reset after each test.
 */
#include "panelfixture.h"
#include "testregistry.h"
#include "testsupport.h"
#include "textfit.h"

#include "panels/screens/CurvedScreenWidget.h"
#include "panels/screens/CylinderScreenWidget.h"
#include "panels/screens/FlatScreenWidget.h"
#include "panels/screens/RoundcaveWidget.h"
#include "panels/screens/FulldomeWidget.h"
#include "panels/screens/HalfdomeWidget.h"
#include "panels/screens/HorseshoeWidget.h"
#include "panels/screens/PartialdomeWidget.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/FlatScreenModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QScrollArea>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

namespace {

// Every instantiation has the same signature whatever the panel class, so its address fits the one
// function pointer type in PanelRow.
template <class Panel>
std::unique_ptr<ScreenPanelBase> make()
{
    return std::make_unique<Panel>();
}

// One row per screen panel: how to build it, the object kind it shows, the
// signals the relay finds on it, the unit labels its own form holds and its
// size-undo signal.
struct PanelRow {
    // Serves as both the test row's tag and the lookup key of panelRow, so it must be unique in
    // the table.
    const char *name;
    std::unique_ptr<ScreenPanelBase> (*make)();
    int kind;
    // Counts the signals of the panel class and of its bases below QWidget, so a signal added to a
    // shared base raises this number in every row.
    int signalCount;
    int unitLabels;
    const char *sizeSignal;
};
// A row added here is picked up by the tests that loop over the table, but languageChange_data
// lists its rows by hand and needs its own entries.
const PanelRow panelTable[] = {
    {"flat", make<FlatScreenWidget>, ObjFlat, 39, 5, "sigSetUndoFlatSize"},
    {"curved", make<CurvedScreenWidget>, ObjCurved, 37, 6, "sigSetUndoCurvedSize"},
    {"roundcave", make<RoundcaveWidget>, ObjRoundcave, 37, 6, "sigSetUndoRoundcaveSize"},
    {"cylinder", make<CylinderScreenWidget>, ObjCylinder, 37, 6, "sigSetUndoCylinderSize"},
    {"fulldome", make<FulldomeWidget>, ObjFulldome, 36, 6, "sigSetUndoFulldomeSize"},
    {"halfdome", make<HalfdomeWidget>, ObjHalfdome, 37, 4, "sigSetUndoHalfdomeSize"},
    {"partialdome", make<PartialdomeWidget>, ObjPartialdome, 37, 4, "sigSetUndoPartialdomeSize"},
    {"horseshoe", make<HorseshoeWidget>, ObjHorseshoe, 38, 6, "sigSetUndoHorseshoeSize"},
};

// Linear search by name. An unknown name ends the program through qFatal, so the return after it
// is not reached and a misspelt test row cannot quietly run against the flat panel.
const PanelRow &panelRow(const QString &name)
{
    for (const PanelRow &row : panelTable) {
        if (name == QLatin1String(row.name))
            return row;
    }
    qFatal("no panel row %s", qPrintable(name));
    return panelTable[0];
}

std::unique_ptr<ScreenPanelBase> makePanel(const QString &kind)
{
    return panelRow(kind).make();
}

// The search is recursive and gives null when no descendant has both this name and type T. The
// tests use that null to recognise a panel without an aspect ratio combo.
template <class T>
T *child(QWidget *panel, const char *name)
{
    return panel->findChild<T *>(QLatin1String(name));
}

} // namespace

// What both panels' forms promise: signals for the relay, combo lists, unit
// labels, and the texts in other languages with the shown values kept.
class TestScreenPanelForms : public QObject
{
    Q_OBJECT

    // Each panel of the table: the signals the relay finds on it and the
    // unit labels its own form holds.
    static void panelRows()
    {
        // The column names are what QFETCH asks for, so they must match the variable names in the
        // tests. Both tests using these rows share all the columns and each fetches only the count
        // it needs.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("unitLabels");
        for (const PanelRow &row : panelTable)
            QTest::newRow(row.name) << row.name << row.signalCount << row.unitLabels;
    }

private slots:
    void initTestCase() { testsupport::initTestEnvironment(); }
    // English again, whatever a row left.
    void cleanup() { QVERIFY(testsupport::useLanguage(QStringLiteral("en_US"))); }

    // Every section open at the inspector's width (wider where the open
    // sections need it, as the inspector widens its dock), in each language:
    // no text is cut and every switch shows. A picture for a person to look at.
    void readableInEveryLanguage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("language");
        // Every panel is paired with every language, and the tag joins both names so that a
        // failure tells which pair it was.
        for (const PanelRow &row : panelTable) {
            for (const QString &language : testsupport::interfaceLanguages())
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(row.name), language)))
                    << row.name << language;
        }
    }
    void readableInEveryLanguage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, language);
        // The language is set before the panel is built, so its texts are made in that language
        // from the start; languageChange covers a switch on an existing panel.
        QVERIFY(testsupport::useLanguage(language));
        PanelFixture fix;
        auto panel = makePanel(kind);
        ScreenShapeModel *screen = fix.addScreen(panelRow(kind).kind);
        QVERIFY(screen);
        panel->setSceneObject(screen->owner);
        // Section buttons are recognised by their accessible name, not their object name, so the
        // recursive search also opens sections nested in other parts of the panel.
        for (QToolButton *b : panel->findChildren<QToolButton *>()) {
            if (b->accessibleName() == QLatin1String("expand_item"))
                b->setChecked(true);
        }
        // The panel must be on screen before it is measured, because the viewport size used below
        // is settled only by a real layout.
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        // The resize below adds what the contents lack in the viewport. With a panel 362 wide, a
        // viewport of 340 and contents needing 380, the width becomes 362 + 380 - 340 = 402;
        // contents needing 330 would give 352, so the floor of 362 holds.
        auto *area = child<QScrollArea>(panel.get(), "scrollArea");
        QVERIFY(area);
        // Tall enough for the picture to show every section.
        panel->resize(qMax(362, panel->width() + area->widget()->minimumSizeHint().width() - area->viewport()->width()),
                      panel->height() + area->widget()->sizeHint().height() - area->viewport()->height());
        // Lets the events of the resize run, so that the text check and the picture see the final
        // layout.
        QTest::qWait(50);
        TRELVO_VERIFY_READABLE(panel.get());
        QVERIFY(testsupport::saveTestFrame(panel->grab().toImage(),
                                           QStringLiteral("screen-panel-%1-%2.png").arg(kind, language)));
    }

    void signalsForTheRelay_data() { panelRows(); }

    // The panel's own signals and the base's, none of QWidget's.
    void signalsForTheRelay()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        auto panel = makePanel(kind);
        const QMetaObject *meta = panel->metaObject();
        QStringList names;
        // Method indexes run from the base class to the derived one, so starting at QWidget's
        // count skips everything inherited from QWidget and QObject. Slots and invokable methods
        // lie in the same range, hence the type test.
        for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                names << QString::fromLatin1(meta->method(i).name());
        }
        // The size is compared first because removeDuplicates changes the list. It returns how
        // many names it dropped: an overloaded signal, or one with a default argument, which moc
        // lists twice, would make that more than 0.
        QCOMPARE(names.size(), count);
        QCOMPARE(names.removeDuplicates(), 0);
        QVERIFY(names.contains(QLatin1String(panelRow(kind).sizeSignal)));
    }

    void formPromises_data() { panelRows(); }

    void formPromises()
    {
        QFETCH(QString, kind);
        QFETCH(int, unitLabels);
        auto panel = makePanel(kind);
        auto *aspect = child<QComboBox>(panel.get(), "comboBox_AspectRatio");
        auto *graph = child<QComboBox>(panel.get(), "comboBox_AnalyzeGraph");
        // Run on an already built panel before the counting, so a retranslate that appended to the
        // combo lists instead of refilling them would show up as a wrong count.
        panel->retranslate();
        if (aspect) {
            QCOMPARE(aspect->count(), 7);
            QCOMPARE(aspect->itemText(6), QStringLiteral("Custom"));
        }
        QCOMPARE(graph->count(), 4);
        int labels = 0;
        // The form's own; the layout section brings its own in frame_LayoutHost.
        auto *host = child<QWidget>(panel.get(), "frame_LayoutHost");
        // Each label adds 1 when its name has the prefix and it does not sit under the layout
        // host, so the sum is the number of the form's own unit labels.
        for (QLabel *l : panel->findChildren<QLabel *>())
            labels += l->objectName().startsWith(QLatin1String("label_UnitLen")) && !host->isAncestorOf(l);
        QCOMPARE(labels, unitLabels);
        QVERIFY(child<QWidget>(panel.get(), "frame_LayoutHost"));
        // Sections start collapsed; either title button opens one.
        auto *edit = child<QWidget>(panel.get(), "frame_ShapeEdit");
        // The panel is never shown in this test, so isVisible would be false for every child.
        // isHidden reports the widget's own hidden state and works without a window.
        QVERIFY(edit->isHidden());
        // The click goes to the text button, while the checked state is read from the other
        // button, which proves that the two move together.
        child<QToolButton>(panel.get(), "toolButton_TextShape")->click();
        QVERIFY(!edit->isHidden());
        QVERIFY(child<QToolButton>(panel.get(), "toolButton_Shape")->isChecked());
    }

    // After a language change the panel shows the screen again: gain, type,
    // switch texts, file field and combo indexes, in the new language.
    void languageChange_data()
    {
        // The position title is the same text in both languages, so it is the type and the switch
        // text that tell a Chinese panel from a Japanese one.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("on");
        QTest::newRow("flat zh_CN") << "flat" << "zh_CN" << QString::fromUtf8("平面屏幕") << QString::fromUtf8("位置")
                                    << QString::fromUtf8("开");
        QTest::newRow("flat ja_JP") << "flat" << "ja_JP" << QString::fromUtf8("平面スクリーン")
                                    << QString::fromUtf8("位置") << QString::fromUtf8("オン");
        QTest::newRow("curved zh_CN") << "curved" << "zh_CN" << QString::fromUtf8("弧形屏幕")
                                      << QString::fromUtf8("位置") << QString::fromUtf8("开");
        QTest::newRow("curved ja_JP") << "curved" << "ja_JP" << QString::fromUtf8("曲面スクリーン")
                                      << QString::fromUtf8("位置") << QString::fromUtf8("オン");
        QTest::newRow("roundcave zh_CN") << "roundcave" << "zh_CN" << QString::fromUtf8("环形幕")
                                         << QString::fromUtf8("位置") << QString::fromUtf8("开");
        QTest::newRow("roundcave ja_JP") << "roundcave" << "ja_JP" << QString::fromUtf8("ラウンドケーブ")
                                         << QString::fromUtf8("位置") << QString::fromUtf8("オン");
        QTest::newRow("cylinder zh_CN") << "cylinder" << "zh_CN" << QString::fromUtf8("圆柱幕")
                                        << QString::fromUtf8("位置") << QString::fromUtf8("开");
        QTest::newRow("cylinder ja_JP") << "cylinder" << "ja_JP" << QString::fromUtf8("円筒")
                                        << QString::fromUtf8("位置") << QString::fromUtf8("オン");
        QTest::newRow("fulldome zh_CN") << "fulldome" << "zh_CN" << QString::fromUtf8("全球幕")
                                        << QString::fromUtf8("位置") << QString::fromUtf8("开");
        QTest::newRow("fulldome ja_JP") << "fulldome" << "ja_JP" << QString::fromUtf8("フルドーム")
                                        << QString::fromUtf8("位置") << QString::fromUtf8("オン");
        QTest::newRow("halfdome zh_CN") << "halfdome" << "zh_CN" << QString::fromUtf8("半球幕")
                                        << QString::fromUtf8("位置") << QString::fromUtf8("开");
        QTest::newRow("halfdome ja_JP") << "halfdome" << "ja_JP" << QString::fromUtf8("ハーフドーム")
                                        << QString::fromUtf8("位置") << QString::fromUtf8("オン");
        QTest::newRow("partialdome zh_CN") << "partialdome" << "zh_CN" << QString::fromUtf8("局部球幕")
                                           << QString::fromUtf8("位置") << QString::fromUtf8("开");
        QTest::newRow("partialdome ja_JP") << "partialdome" << "ja_JP" << QString::fromUtf8("部分ドーム")
                                           << QString::fromUtf8("位置") << QString::fromUtf8("オン");
        QTest::newRow("horseshoe zh_CN") << "horseshoe" << "zh_CN" << QString::fromUtf8("马蹄形屏幕")
                                         << QString::fromUtf8("位置") << QString::fromUtf8("开");
        QTest::newRow("horseshoe ja_JP") << "horseshoe" << "ja_JP" << QString::fromUtf8("馬蹄形スクリーン")
                                         << QString::fromUtf8("位置") << QString::fromUtf8("オン");
    }

    void languageChange()
    {
        QFETCH(QString, kind);
        QFETCH(QString, lang);
        QFETCH(QString, type);
        QFETCH(QString, position);
        QFETCH(QString, on);
        PanelFixture fix;
        auto panel = makePanel(kind);
        ScreenShapeModel *screen = fix.addScreen(panelRow(kind).kind);
        QVERIFY(screen);
        // These values go into the model before the panel gets the screen. The switch is on so
        // that its text must be the "on" word, and the gain must come back with two decimals, 1.5
        // as "1.50".
        screen->mScreenGain = 1.5f;
        screen->mGraphOn = true;
        screen->mAnalyzeGraph = 2;
        panel->setSceneObject(screen->owner);
        auto *aspect = child<QComboBox>(panel.get(), "comboBox_AspectRatio");
        if (aspect)
            aspect->setCurrentIndex(AR_16_9);

        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/Trelvo_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(&translator);
        // Installing a translator makes Qt post a LanguageChange event to the top-level widgets.
        // No event loop runs here, so the events are delivered by hand before the texts are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const QString typeText = child<QLabel>(panel.get(), "label_ObjType")->text();
        const QString title = child<QToolButton>(panel.get(), "toolButton_TextPosition")->text();
        const QString graphText = child<QCheckBox>(panel.get(), "checkBox_GraphOn")->text();
        const QString gain = child<QLineEdit>(panel.get(), "lineEdit_ScreenGain")->text();
        const QString file = child<QLineEdit>(panel.get(), "lineEdit_FitTextureFile")->text();
        const QString x = child<QLabel>(panel.get(), "label_2")->text();
        // The texts were copied out above and are compared only after this. A failing QCOMPARE
        // returns from the test at once, and by then the translator is already removed.
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

        QCOMPARE(typeText, type);
        QCOMPARE(title, position);
        QCOMPARE(graphText, on);
        QCOMPARE(gain, QStringLiteral("1.50"));
        QCOMPARE(file, QStringLiteral("-- ") + QString::fromUtf8("空") + QStringLiteral(" --"));
        QCOMPARE(x, QStringLiteral("X"));
        if (aspect)
            QCOMPARE(aspect->currentIndex(), int(AR_16_9));
        // Both combo indexes are read after the translator is gone, so they must have survived two
        // changes, into the language and back.
        QCOMPARE(child<QComboBox>(panel.get(), "comboBox_AnalyzeGraph")->currentIndex(), 2);
        // Leaving the gain field after the change keeps the screen's gain.
        emit child<QLineEdit>(panel.get(), "lineEdit_ScreenGain")->editingFinished();
        // Finishing the edit makes the panel take the field's text, so a field left empty or reset
        // by the language change would show here as a different gain in the model.
        QCOMPARE(screen->mScreenGain, 1.5f);
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a source file, not
// in a header.
TRELVO_TEST(TestScreenPanelForms, "ScreenPanelForms")
#include "tst_ScreenPanelForms.moc"

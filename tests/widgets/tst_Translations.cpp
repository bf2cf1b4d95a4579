/*
 * Looks up interface texts by context and source in each language and checks the results. One test
 * compares the English text exactly and wants the Chinese and Japanese ones to differ from both
 * source and English; the other wants captions shared by several panels to agree within a
 * language. Both go through translated(), which switches the language of the whole application
 * before each lookup. That state outlives a test, so the last step of the class sets it back to
 * English.
 */
#include "testregistry.h"
#include "textfit.h"

#include <QCoreApplication>
#include <QtTest>

// The program's three catalogues. The forms' source texts are keys (object
// names, stored values and the catalogue entries hang on them), so a
// misspelt one stays in the source and the English catalogue spells it
// right for the reader.
class TestTranslations : public QObject
{
    Q_OBJECT

    static QString translated(const QString &language, const QString &context, const QString &source)
    {
        // Comes before the lookup because QCoreApplication::translate() searches the translators
        // that are installed at that moment.
        if (!testsupport::useLanguage(language))
            return QStringLiteral("<no catalogue for %1>").arg(language);
        // A source without an entry comes back unchanged, and the tests build on that: a
        // translation equal to its source is taken as missing. The context and the source must
        // match the catalogue key to the letter, misspellings included.
        return QCoreApplication::translate(qPrintable(context), qPrintable(source));
    }

private slots:
    // Runs once after the last test function. The lookups end on another language, which would
    // otherwise stay in force for whatever runs next in the process.
    void cleanupTestCase() { testsupport::useLanguage(QStringLiteral("en_US")); }

    // english: what an English reader sees; every row also has a Chinese
    // and a Japanese text of its own.
    void everyLanguageReadsTheText_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        // Repeats the source where that is already spelt right, and holds the corrected wording
        // where the key is misspelt.
        QTest::addColumn<QString>("english");
        // A plain table of string literals keeps each text on view beside its correction. Long
        // texts are split into adjacent literals, which the compiler joins, so the space at the
        // end of a piece belongs to the key and must stay. The same goes for placeholders such as
        // %1 and for the line break in the overwrite question.
        const struct {
            const char *context;
            const char *source;
            const char *english;
        } rows[] = {
            {"LayoutAssistSection", "Projectoors", "Projectors"},
            {"HorseshoeWidget", "Stiack to Wall", "Stick to Wall"},
            {"RoundcaveWidget", "RIght", "Right"},
            {"RoundcaveWidget", "For all prokectors:", "For all projectors:"},
            {"ProjectorWidget", "Horizonal", "Horizontal"},
            {"ProjectorWidget", "Corsshatch", "Crosshatch"},
            {"SpaceWidget", "VIsible", "Visible"},
            {"CurvedScreenWidget", "VIsible", "Visible"},
            {"PartialdomeWidget", "VIsible", "Visible"},
            {"SetupDialog", "centi meter (cm)", "centimeter (cm)"},
            {"SetupDialog", "mini meter (mm)", "millimeter (mm)"},
            {"Custom3DWidget", "centi meter (cm)", "centimeter (cm)"},
            {"Custom3DWidget", "mini meter (mm)", "millimeter (mm)"},
            {"Custom3DWidget", "Deafult", "Default"},
            {"Custom3DWidget", "Locate in toom center", "Locate in room center"},
            {"FlatScreenWidget", "Pick on on", "Pick point on"},
            {"SceneWidget", "Arthogonal Camera", "Orthogonal Camera"},
            {"SceneWidget", "Ass label", "Add label"},
            {"SceneWidget", "Add curved screen at fron wall", "Add curved screen at front wall"},
            {"TLXProject", "The project file %1 already exist\nDo you want to overwrite it?",
             "The project file %1 already exists\nDo you want to overwrite it?"},
            {"MainWindow", "Json is null, err = %1)", "Json is null, err = %1"},
            // Texts spelt right stay as they are in English.
            {"LayoutAssistSection", "Row 1", "Row 1"},
            {"MainPage", "They stand apart at %1.", "They stand apart at %1."},
            {"MainPage",
             "They stand apart only where bodies leave the room: choose fewer projectors, a smaller model, or a "
             "larger room.",
             "They stand apart only where bodies leave the room: choose fewer projectors, a smaller model, or a "
             "larger room."},
            {"MainPage",
             "They stand apart at %1, but at no distance do their bodies keep out of each other's light.",
             "They stand apart at %1, but at no distance do their bodies keep out of each other's light."},
            {"MainPage",
             "At a distance of %1 the projectors of %2 cannot stand apart: their bodies would crowd together.",
             "At a distance of %1 the projectors of %2 cannot stand apart: their bodies would crowd together."},
            {"MainPage", "No distance parts them: choose fewer projectors, a smaller model or a larger dome.",
             "No distance parts them: choose fewer projectors, a smaller model or a larger dome."},
            {"MainPage",
             "Fewer projectors do not stand apart either: choose another model or lens, a larger dome, or lay them "
             "out by distance.",
             "Fewer projectors do not stand apart either: choose another model or lens, a larger dome, or lay them "
             "out by distance."},
            {"MainPage",
             "The projectors of %1 cannot stand apart at any distance the layout moves out to: their bodies would "
             "crowd together.",
             "The projectors of %1 cannot stand apart at any distance the layout moves out to: their bodies would "
             "crowd together."},
            {"MainPage", "They stand apart with a count of %1, laid out at %2: type it as the projector count.",
             "They stand apart with a count of %1, laid out at %2: type it as the projector count."},
            {"MainPage",
             "They stand apart with a count of %1, the plan's own, laid out at %2: type it as the projector count. "
             "No larger count keeps their bodies out of each other's light.",
             "They stand apart with a count of %1, the plan's own, laid out at %2: type it as the projector count. "
             "No larger count keeps their bodies out of each other's light."},
            {"MainPage",
             "They stand apart with a count of %1, laid out at %2: type it as the projector count. No count keeps "
             "their bodies out of each other's light.",
             "They stand apart with a count of %1, laid out at %2: type it as the projector count. No count keeps "
             "their bodies out of each other's light."},
            {"MainPage",
             "No shorter distance lays them all out inside the room: move the screen, make the room larger or "
             "choose another projector.",
             "No shorter distance lays them all out inside the room: move the screen, make the room larger or "
             "choose another projector."},
            {"LayoutAssistSection", "Row %1", "Row %1"},
            {"SceneWidget", "MyProjector", "MyProjector"},
        };
        // A row is named after its context and the first 24 characters of its source. Several long
        // MainPage texts begin alike and so share a name; it serves as a label in the output,
        // while the row's data tell them apart. Both values are filled in one pass, so a %1 inside
        // a source stays as it is: "Row %1" gives "LayoutAssistSection Row %1".
        for (const auto &row : rows) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(row.context, QString(row.source).left(24))))
                << row.context << row.source << row.english;
        }
    }
    void everyLanguageReadsTheText()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, english);
        // Compared exactly, case and punctuation included. For "Projectoors" the result must be
        // "Projectors", so a missing English entry, which would return the key, fails here.
        QCOMPARE(translated(QStringLiteral("en_US"), context, source), english);
        for (const QString &language : {QStringLiteral("zh_CN"), QStringLiteral("ja_JP")}) {
            const QString text = translated(language, context, source);
            // Two comparisons, because there are two ways to end up without a text of its own: the
            // untranslated key comes back, or the English wording was copied into the catalogue.
            // For "Projectoors" neither that nor "Projectors" will do. Where source and English
            // are the same, as in "Row 1", the two comparisons amount to one.
            QVERIFY2(text != source && text != english, qPrintable(language + ": " + text));
        }
    }

    // One control under one name: the panels that share a check box show it
    // with one translation.
    void sharedControlsReadAlike_data()
    {
        QTest::addColumn<QStringList>("entries"); // context, source, context, source, ...
        // Five panels with the same check box under three spellings of the key. The last one,
        // "toom", is a key as it stands in the form, so correcting it here would make the lookup
        // miss its entry.
        QTest::newRow("room centre") << QStringList{"FulldomeWidget",       "Locate in Room Center",
                                                    "HalfdomeWidget",       "Locate in Room Center",
                                                    "RoundcaveWidget",      "Locate in room center",
                                                    "CylinderScreenWidget", "Locate in Room Center",
                                                    "Custom3DWidget",       "Locate in toom center"};
    }
    void sharedControlsReadAlike()
    {
        QFETCH(QStringList, entries);
        // Agreement is wanted within one language at a time, so the list of texts starts empty for
        // each.
        for (const QString &language : testsupport::interfaceLanguages()) {
            // English writes the forms' captions in two cases.
            QStringList texts;
            // Walks the list in pairs, context at i and source at i + 1. Ten entries give i = 0,
            // 2, 4, 6 and 8, and the condition on i + 1 keeps a context without a source from
            // being read past the end.
            for (int i = 0; i + 1 < entries.size(); i += 2)
                texts << translated(language, entries.at(i), entries.at(i + 1)).toLower();
            // If the panels agree, one text is left. If they do not, the variants that remain are
            // joined with slashes in the failure message, which shows the competing translations
            // next to each other.
            texts.removeDuplicates();
            QVERIFY2(texts.size() == 1, qPrintable(language + ": " + texts.join(" / ")));
        }
    }
};

TRELVO_TEST(TestTranslations, "Translations")
#include "tst_Translations.moc"

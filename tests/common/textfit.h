#pragma once
// Readability checks for picture tests. Whether the texts of a shown widget tree fit the space they have: every
// visible label, push button, tool button with text, check box, radio button
// and horizontal header section, measured with its own font (style sheets
// included) against the room its widget, its style's padding and its
// ancestors leave it. A picture test calls it after the widget is shown, once
// per interface language:
//
//     for (const QString &language : testsupport::interfaceLanguages()) {
//         QVERIFY(testsupport::useLanguage(language));
//         ... show or re-show the widget ...
//         TRELVO_VERIFY_TEXTS_FIT(widget);
//     }
#include <QString>
#include <QStringList>

class QImage;
class QRect;
class QWidget;

namespace testsupport {

// One line per text that does not fit, naming the widget, the text, the
// size it needs and the size it has; empty when everything fits. Widgets
// hidden under root are skipped; layouts still pending are run first.
QStringList cutTexts(QWidget *root);

// One line per visible check box or radio button whose indicator cannot be
// told from the ground it stands on, or whose checked and unchecked pictures
// look alike; empty when every switch shows. Drawn by the widget's own style
// (its style sheets) in both states, so the widgets keep their state.
QStringList hiddenSwitches(QWidget *root);

// The contrast ratio of two colours, 1 (alike) to 21 (black and white).
double contrastRatio(unsigned int rgbA, unsigned int rgbB);

// The most common colour of picture within area: the ground things stand on.
unsigned int mostCommonColour(const QImage &picture, const QRect &area);

// "en_US", "zh_CN", "ja_JP".
QStringList interfaceLanguages();
// In a _data function: a QString column "language", one row per language.
void addLanguageRows();
// Installs the program's translation of language (the widgets get their
// LanguageChange) and lets pending layout requests run.
bool useLanguage(const QString &language);

} // namespace testsupport

// Fails the test function with the list of switches that do not show.
#define TRELVO_VERIFY_SWITCHES_SHOW(root)                                                      \
    do {                                                                                       \
        const QStringList trelvoHidden = testsupport::hiddenSwitches(root);                    \
        QVERIFY2(trelvoHidden.isEmpty(), qPrintable(QStringLiteral("hidden switches:\n") + trelvoHidden.join('\n'))); \
    } while (false)

// Fails the test function with the list of cut texts.
#define TRELVO_VERIFY_TEXTS_FIT(root)                                                          \
    do {                                                                                       \
        const QStringList trelvoCut = testsupport::cutTexts(root);                             \
        QVERIFY2(trelvoCut.isEmpty(), qPrintable(QStringLiteral("cut texts:\n") + trelvoCut.join('\n'))); \
    } while (false)

// Both: no text cut, every switch shows.
#define TRELVO_VERIFY_READABLE(root)                                                           \
    do {                                                                                       \
        TRELVO_VERIFY_TEXTS_FIT(root);                                                         \
        TRELVO_VERIFY_SWITCHES_SHOW(root);                                                     \
    } while (false)

#pragma once
// Whether the texts of a shown widget tree fit the space they have: every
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

class QWidget;

namespace testsupport {

// One line per text that does not fit, naming the widget, the text, the
// size it needs and the size it has; empty when everything fits. Widgets
// hidden under root are skipped; layouts still pending are run first.
QStringList cutTexts(QWidget *root);

// "en_US", "zh_CN", "ja_JP".
QStringList interfaceLanguages();
// Installs the program's translation of language (the widgets get their
// LanguageChange) and lets pending layout requests run.
bool useLanguage(const QString &language);

} // namespace testsupport

// Fails the test function with the list of cut texts.
#define TRELVO_VERIFY_TEXTS_FIT(root)                                                          \
    do {                                                                                       \
        const QStringList trelvoCut = testsupport::cutTexts(root);                             \
        QVERIFY2(trelvoCut.isEmpty(), qPrintable(QStringLiteral("cut texts:\n") + trelvoCut.join('\n'))); \
    } while (false)

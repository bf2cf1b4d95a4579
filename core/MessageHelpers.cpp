/*
 * Sends messages and questions to an installed callback and returns the button it reports; it also
 * switches the interface language and compares version numbers. respond() asks the replaceable
 * responder first, then the regular dialog, and answers Cancel when neither is set.
 */
#include "MessageHelpers.h"
#include "Logging.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>
#include <QTranslator>

QTranslator *programTranslator = nullptr;

namespace {
// Built on first use, so it can be set even while other files' statics are being initialised. An
// empty function tests as false, which is how respond() moves on to the dialog.
MessageResponder &responder()
{
    static MessageResponder current;
    return current;
}

MessageResponder &dialog()
{
    static MessageResponder installed;
    return installed;
}

int respond(const QString &title, const QString &text, int buttons, int defaultButton)
{
    if (responder())
        return responder()(title, text, buttons, defaultButton);
    if (dialog())
        return dialog()(title, text, buttons, defaultButton);
    // Nobody can answer: the caller sees the dialog as closed.
    qCWarning(lcCore).noquote() << "message without a dialog:" << title << "-" << text;
    return MsgCancel;
}
// A missing, empty or non-numeric part counts as 0.
qlonglong versionPart(const QStringList &parts, int i)
{
    if (i >= parts.size())
        return 0;
    bool ok = false;
    // One stray character spoils the whole part: "3b" counts as 0, not 3, and so does a number too
    // large for 64 bits.
    const qlonglong v = parts.at(i).toLongLong(&ok, 10);
    return ok ? v : 0;
}
} // namespace

void setMessageDialog(MessageResponder d)
{
    dialog() = std::move(d);
}

void setMessageResponder(MessageResponder r)
{
    responder() = std::move(r);
}

int showProductMessage(const QString &text)
{
    return respond(QStringLiteral("Trelvo"), text, MsgOk, MsgOk);
}

int showConfirmQuestion(const QString &text, int buttons, int defaultButton)
{
    return respond(QCoreApplication::translate("ConfirmDialog", "Confirm"), text, buttons, defaultButton);
}

int showMessageBox(const QString &title, const QString &text, int buttons, int defaultButton)
{
    return respond(title, text, buttons, defaultButton);
}

int showQuestionBox(const QString &title, const QString &text, int buttons, int defaultButton)
{
    return respond(title, text, buttons, defaultButton);
}

int showInformationBox(const QString &title, const QString &text, int buttons, int defaultButton)
{
    return respond(title, text, buttons, defaultButton);
}

bool loadTranslation(const QString &code)
{
    static const QStringList supported = {QStringLiteral("en_US"), QStringLiteral("zh_CN"),
                                          QStringLiteral("ja_JP")};
    // The list keeps unknown codes out of the resource path below. programTranslator must already
    // exist, since its parent is passed on to the replacement.
    if (!supported.contains(code) || !programTranslator)
        return false;
    // Load into a fresh translator first: a failed load must not empty the
    // one in use.
    auto *fresh = new QTranslator(programTranslator->parent());
    if (!fresh->load(QStringLiteral(":/translations/Trelvo_%1.qm").arg(code))) {
        delete fresh;
        return false;
    }
    QCoreApplication::removeTranslator(programTranslator);
    delete programTranslator;
    // The old object is gone now, so code must read programTranslator afresh after a switch. It is
    // set before the install, so handlers of the language change already see the new one.
    programTranslator = fresh;
    QCoreApplication::installTranslator(programTranslator);
    return true;
}

// Compares part by part as numbers, and the first difference decides: "1.10" is newer than "1.9"
// because 10 > 9. Missing parts count as 0, so "1.2" equals "1.2.0".
int compareVersion(const QString &a, const QString &b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    const int n = qMax(pa.size(), pb.size());
    for (int i = 0; i < n; ++i) {
        const qlonglong xv = versionPart(pa, i);
        const qlonglong yv = versionPart(pb, i);
        if (xv > yv)
            return 1;
        if (xv < yv)
            return -1;
    }
    return 0;
}

/*
 * Sends the lens choice and the opening of web addresses through replaceable functions, falling
 * back to the lens dialog and the desktop when none is set. The replacements live for the whole
 * program, so a caller that sets one has to set an empty one again.
 */
#include "ProjectorSeams.h"

#include "LensSettingDialog.h"
#include "core/Logging.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

namespace {
LensChooser &lensChooser()
{
    static LensChooser chooser;
    return chooser;
}
UrlOpener &urlOpener()
{
    static UrlOpener opener;
    return opener;
}
} // namespace

void setLensChooser(LensChooser chooser)
{
    lensChooser() = std::move(chooser);
}

void setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

LensChoice chooseLens(const QStringList &lenses, const QString &current, bool custom, ProjectorModel *prj)
{
    if (lensChooser())
        return lensChooser()(lenses, current, custom, prj);
    // The dialog's static members carry values both ways: the custom flag goes in before the call
    // and is read back with both names after it, even when the dialog was not accepted.
    LensSettingDialog::sIsCustomLens = custom;
    LensChoice choice;
    choice.accepted = LensSettingDialog::doSelectLens(lenses, current, prj);
    choice.custom = LensSettingDialog::sIsCustomLens;
    choice.customLens = LensSettingDialog::sCustomLensName;
    choice.officialLens = LensSettingDialog::sOfficialLensName;
    return choice;
}

bool openWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty()) {
        qCDebug(lcPrjPanel) << "openWebAddress: not a web address, not opened:" << address;
        return false;
    }
    if (urlOpener())
        return urlOpener()(url);
    return QDesktopServices::openUrl(url);
}

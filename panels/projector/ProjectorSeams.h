#pragma once
// The projector panel's ways out to modal or outside things: the lens dialog
// and the desktop's URL handler. Their defaults are the real ones; tests
// answer in their place.
#include <QString>
#include <QStringList>

#include <functional>

class ProjectorModel;
class QUrl;

// What the lens dialog leaves behind: accepted, whether the choice is a
// custom lens, and the chosen names of both lists.
struct LensChoice
{
    bool accepted = false;
    bool custom = false;
    QString customLens;
    QString officialLens;
};

// lenses: the official part names of the projector's model; current: its
// lens; custom: whether the dialog opens on the custom list.
using LensChooser =
    std::function<LensChoice(const QStringList &lenses, const QString &current, bool custom, ProjectorModel *prj)>;
// Opens a web address; true when handed on.
using UrlOpener = std::function<bool(const QUrl &url)>;

// An empty function restores the real one.
void setLensChooser(LensChooser chooser);
void setUrlOpener(UrlOpener opener);

LensChoice chooseLens(const QStringList &lenses, const QString &current, bool custom, ProjectorModel *prj);
// Only an http or https address with a host is handed on; anything else is
// logged and dropped (false).
bool openWebAddress(const QString &address);

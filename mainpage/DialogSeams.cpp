#include "DialogSeams.h"

#include "dialogs/SelectProjectorDialog.h"

#include <QDesktopServices>
#include <QDebug>
#include <QFileDialog>
#include <QMenu>
#include <QUrl>

namespace {

FileDialogResponder &fileDialogResponder()
{
    static FileDialogResponder responder;
    return responder;
}

FileOpener &fileOpener()
{
    static FileOpener opener;
    return opener;
}

MenuRunner &menuRunner()
{
    static MenuRunner runner;
    return runner;
}

ProjectorChooser &projectorChooser()
{
    static ProjectorChooser chooser;
    return chooser;
}

// The projector selection dialog under rule 0, centred on the area.
bool realProjectorChooser(ScreenShapeModel *screen, const QRect &area, QString *modelName, QString *lensName)
{
    if (!SelectProjectorDialog::doSelectProjectorInRect(screen, area))
        return false;
    if (modelName)
        *modelName = SelectProjectorDialog::sPrjModelName;
    if (lensName)
        *lensName = SelectProjectorDialog::sLensName;
    return true;
}

QString realFileDialog(QWidget *parent, const FileDialogRequest &request)
{
    if (request.mode == FileDialogMode::Directory)
        return QFileDialog::getExistingDirectory(parent, request.caption, request.directory);
    if (request.mimeTypeFilters.isEmpty() && request.defaultSuffix.isEmpty()) {
        QString selected = request.selectedFilter;
        if (request.mode == FileDialogMode::Open)
            return QFileDialog::getOpenFileName(parent, request.caption, request.directory, request.nameFilter,
                                                &selected);
        const QFileDialog::Options options =
            request.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
        return QFileDialog::getSaveFileName(parent, request.caption, request.directory, request.nameFilter,
                                            &selected, options);
    }
    QFileDialog dialog(parent, request.caption, request.directory);
    if (request.mimeTypeFilters.isEmpty()) {
        dialog.setNameFilter(request.nameFilter);
        if (!request.selectedFilter.isEmpty())
            dialog.selectNameFilter(request.selectedFilter);
    } else {
        dialog.setMimeTypeFilters(request.mimeTypeFilters);
        if (!request.selectedFilter.isEmpty())
            dialog.selectMimeTypeFilter(request.selectedFilter);
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (request.mode == FileDialogMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void setFileDialogResponder(FileDialogResponder responder)
{
    fileDialogResponder() = std::move(responder);
}

void setFileOpener(FileOpener opener)
{
    fileOpener() = std::move(opener);
}

void setMenuRunner(MenuRunner runner)
{
    menuRunner() = std::move(runner);
}

void setProjectorChooser(ProjectorChooser chooser)
{
    projectorChooser() = std::move(chooser);
}

bool chooseProjector(ScreenShapeModel *screen, const QRect &area, QString *modelName, QString *lensName)
{
    if (projectorChooser())
        return projectorChooser()(screen, area, modelName, lensName);
    return realProjectorChooser(screen, area, modelName, lensName);
}

QString askFileName(QWidget *parent, const FileDialogRequest &request)
{
    if (fileDialogResponder())
        return fileDialogResponder()(parent, request);
    return realFileDialog(parent, request);
}

bool openWithSystemApplication(const QString &path)
{
    if (fileOpener())
        return fileOpener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QAction *runMenu(QMenu *menu, const QPoint &globalPos)
{
    if (!menu)
        return nullptr;
    if (menuRunner())
        return menuRunner()(menu, globalPos);
    return menu->exec(globalPos);
}

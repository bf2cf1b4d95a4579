/*
 * Routes file dialogs, the opening of files, popup menus and the choice of a projector through
 * functions that can be replaced. For each of the four a setter stores a function, and the
 * matching call uses it if one is set and the real dialog, menu or desktop service if not. A
 * stored function stays in force for the whole program until the next set; setting an empty one
 * brings the real behaviour back.
 */
#include "DialogSeams.h"

#include "widgets/StyleSheets.h"
#include "core/AppPaths.h"
#include "dialogs/SelectProjectorDialog.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

namespace {

const QSize kFileDialogSize(960, 600);

// The static inside the function is created on first use, so a setter works however early it is
// called. The three accessors below follow the same pattern.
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
    // On cancel the caller's strings keep their values. Either pointer may be null when that name
    // is not wanted.
    if (!SelectProjectorDialog::doSelectProjectorInRect(screen, area))
        return false;
    if (modelName)
        *modelName = SelectProjectorDialog::sPrjModelName;
    if (lensName)
        *lensName = SelectProjectorDialog::sLensName;
    return true;
}

// Qt sizes the list's columns and the places for its own font; with the
// dialog's sheet the headers, the dates and the folder names need more.
void fitFileDialogColumns(QFileDialog *dialog)
{
    // The views are inner widgets of Qt's dialog, looked up by type or object name. Whatever is
    // not found is left as it is.
    if (auto *view = dialog->findChild<QTreeView *>()) {
        QHeaderView *header = view->header();
        const int padding = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 8;
        // A sample with two digits in day, month, hour and minute, so that the column is not
        // measured on a shorter date.
        const QString date = QLocale::system().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)),
                                                         QLocale::ShortFormat);
        // Starts at 1, as the name column keeps its width. The others only ever grow, and the last
        // one is measured for the date.
        for (int i = 1; i < header->count(); ++i) {
            int width = header->sectionSizeHint(i);
            if (i == header->count() - 1)
                width = qMax(width, view->fontMetrics().horizontalAdvance(date) + padding);
            header->resizeSection(i, qMax(header->sectionSize(i), width));
        }
    }
    auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = dialog->findChild<QSplitter *>(QStringLiteral("splitter"));
    if (places && splitter && splitter->count() == 2) {
        QList<int> sizes = splitter->sizes();
        const int total = sizes.at(0) + sizes.at(1);
        // With a column hint of 180 and a frame of 1 this wants 180 + 2 + 8 = 190. A splitter 900
        // wide allows up to 300, so 190 stands; one 450 wide cuts it to 150 and leaves the file
        // list the rest.
        const int wanted = qMin(places->sizeHintForColumn(0) + 2 * places->frameWidth() + 8, total / 3);
        if (sizes.at(0) < wanted) {
            sizes = {wanted, total - wanted};
            splitter->setSizes(sizes);
        }
    }
}

QString realFileDialog(QWidget *parent, const FileDialogRequest &request)
{
    QFileDialog dialog(parent, request.caption, request.directory);
    // The dialog would take its parent's panel sheets; it gets its own.
    dialog.setStyleSheet(styleFileDialog);
    if (request.mode == FileDialogMode::Directory) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else if (request.mimeTypeFilters.isEmpty()) {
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
    } else if (request.mode == FileDialogMode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Qt's own size cuts the list's "Date Modified" column and the places;
    // room for every column, within the screen.
    QSize size = kFileDialogSize;
    // On an available area of 1000 x 700 the limit is 900 x 630, so 960 x 600 becomes 900 x 600.
    // The dialog's minimum size is applied afterwards and wins over this limit.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
    // Once shown, when the sheet's fonts are in place.
    QTimer::singleShot(0, &dialog, [&dialog] { fitFileDialogColumns(&dialog); });
    // The timer above fires in the event loop of exec(), while the local dialog still exists.
    // Cancelling and an empty selection both give an empty string.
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

// With the default folder "/docs", an empty directory gives "/docs" and the bare name "plan.dxf"
// gives "/docs/plan.dxf". Anything with a slash or backslash in it, such as "sub/plan.dxf", comes
// back unchanged.
QString fileDialogDirectory(const QString &directory, const QString &defaultFolder)
{
    if (directory.isEmpty())
        return defaultFolder;
    const QFileInfo named(directory);
    // A bare name would open in the working folder, "/" for a program started from the desktop.
    if (named.isRelative() && !directory.contains(QLatin1Char('/')) && !directory.contains(QLatin1Char('\\')))
        return QDir(defaultFolder).filePath(directory);
    return directory;
}

QString askFileName(QWidget *parent, const FileDialogRequest &request)
{
    // The start folder is settled on a copy before the branch, so a responder is given the same
    // path as the real dialog.
    FileDialogRequest shown = request;
    shown.directory = fileDialogDirectory(
        request.directory,
        request.start == FileDialogStart::Pictures ? picturesLocation() : documentsLocation());
    if (fileDialogResponder())
        return fileDialogResponder()(parent, shown);
    return realFileDialog(parent, shown);
}

bool openWithSystemApplication(const QString &path)
{
    if (fileOpener())
        return fileOpener()(path);
    // fromLocalFile() keeps characters such as # and ? as part of the file name, where parsing the
    // path as a URL would split it there.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Blocks until the menu closes. Null means that there was no menu or that nothing was chosen.
QAction *runMenu(QMenu *menu, const QPoint &globalPos)
{
    if (!menu)
        return nullptr;
    if (menuRunner())
        return menuRunner()(menu, globalPos);
    return menu->exec(globalPos);
}

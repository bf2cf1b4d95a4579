#pragma once
// Replaceable entry points for the modal parts of the interface: file
// dialogs, popup menus and opening a file in its system application. The
// defaults are the real ones; tests install responders so nothing blocks.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class ScreenShapeModel;

enum class FileDialogMode { Open, Save, Directory };
// Where a file dialog starts when no folder is remembered yet.
enum class FileDialogStart { Documents, Pictures };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Save;
    QString caption;
    // Start folder, or a file whose folder opens with the file preselected.
    // Empty, or a bare file name, starts in the folder of start.
    QString directory;
    // Projects, drawings and tables: Documents; images, textures and models: Pictures.
    FileDialogStart start = FileDialogStart::Documents;
    // Name filters separated by ";;", e.g. "PDF files (*.pdf)".
    QString nameFilter;
    // When not empty these MIME types are the filters instead of nameFilter.
    QStringList mimeTypeFilters;
    // The name filter or MIME type chosen at start.
    QString selectedFilter;
    QString defaultSuffix;
    // False when the caller asks about an existing file itself, after it has
    // completed the name.
    bool confirmOverwrite = true;
};

// Returns the chosen path, empty when the dialog was cancelled.
using FileDialogResponder = std::function<QString(QWidget *parent, const FileDialogRequest &request)>;
// Opens the file with the application the system gives its type; false on failure.
using FileOpener = std::function<bool(const QString &path)>;
// Shows the menu at a global position and returns the action chosen (or none).
using MenuRunner = std::function<QAction *(QMenu *menu, const QPoint &globalPos)>;

// The projector selection dialog for a screen, centred on an area of the
// main window; true when accepted, with the chosen model and lens (an
// accepted dialog may leave the model empty).
using ProjectorChooser = std::function<bool(ScreenShapeModel *screen, const QRect &area, QString *modelName,
                                            QString *lensName)>;

// An empty function restores the real behaviour.
void setFileDialogResponder(FileDialogResponder responder);
void setProjectorChooser(ProjectorChooser chooser);
void setFileOpener(FileOpener opener);
void setMenuRunner(MenuRunner runner);

// The request's directory, or for one that names no folder (empty or a bare
// file name) that file in defaultFolder.
QString fileDialogDirectory(const QString &directory, const QString &defaultFolder);
// The request as the dialog gets it: its directory through fileDialogDirectory
// with the user's Documents or Pictures folder.
QString askFileName(QWidget *parent, const FileDialogRequest &request);
bool openWithSystemApplication(const QString &path);
QAction *runMenu(QMenu *menu, const QPoint &globalPos);
bool chooseProjector(ScreenShapeModel *screen, const QRect &area, QString *modelName, QString *lensName);

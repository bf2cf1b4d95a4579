#pragma once
// Adds several projectors of one model and lens to a screen through the
// add-projector dialog. No command opens it: the program offers it to
// whoever wants to call it.
#include <QString>
#include <functional>

class SceneObject;
class ScreenShapeModel;

// Adds one projector of model and lens to a screen's projector group through
// the page's add path; false when it was refused (the projector limit).
using ProjectorAdder = std::function<bool(SceneObject *group, const QString &model, const QString &lens)>;
// Runs around the adds, so that they make one undo step (begin true, then false).
using UndoGrouper = std::function<void(bool begin)>;

// Runs the dialog for the screen; when accepted, adds the chosen count of
// projectors to the screen's projector group. Returns how many were added.
int openAddProjectorDialog(ScreenShapeModel *screen, const ProjectorAdder &addOne,
                           const UndoGrouper &group = UndoGrouper());

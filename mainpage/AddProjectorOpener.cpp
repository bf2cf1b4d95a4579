/*
 * Asks for a projector model, lens and count in a dialog and adds that many through the caller's
 * addOne. The answers are read from the dialog's static members after it is accepted. A refusal
 * ends the loop early, yet group(false) still follows group(true), so the undo step is closed.
 */
#include "AddProjectorOpener.h"

#include "core/SceneObject.h"
#include "dialogs/AddProjectorDialog.h"
#include "shapes/ScreenShapeModel.h"
#include "core/Logging.h"

#include <QDebug>

int openAddProjectorDialog(ScreenShapeModel *screen, const ProjectorAdder &addOne, const UndoGrouper &group)
{
    if (!screen || !addOne)
        return 0;
    SceneObject *owner = screen->owner;
    SceneObject *projectors = owner ? owner->findProjectorGroup() : nullptr;
    if (!projectors) {
        qCDebug(lcView3d) << "openAddProjectorDialog: the screen has no projector group";
        return 0;
    }
    if (!AddProjectorDialog::doAddProjector(screen))
        return 0;
    const QString model = AddProjectorDialog::sPrjModelName;
    const QString lens = AddProjectorDialog::sLensName;
    if (model.isEmpty())
        return 0;
    if (group)
        group(true);
    int added = 0;
    for (int i = 0; i < AddProjectorDialog::sPrjCount; ++i) {
        if (!addOne(projectors, model, lens))
            break;
        ++added;
    }
    if (group)
        group(false);
    return added;
}

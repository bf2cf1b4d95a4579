// Adding several projectors of one model and lens through the add-projector
// dialog: offered to callers, bound to no command.

#include "MainPage.h"

#include "AddProjectorOpener.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "shapes/ScreenShapeModel.h"

int MainPage::addProjectorsByDialog(ScreenShapeModel *screen)
{
    SceneObject *screenObj = screen ? screen->owner : nullptr;
    if (!screenObj)
        return 0;
    // One at a time through the tree, which names them and asks this page
    // for their models; a projector the tree or the page refused adds none.
    const ProjectorAdder addOne = [this, screenObj](SceneObject *, const QString &model, const QString &lens) {
        const int before = modelRegistry.projectors.size();
        emit sigAddProjectors(screenObj, model, lens, 1);
        return modelRegistry.projectors.size() > before;
    };
    const int added = openAddProjectorDialog(screen, addOne, [this](bool begin) {
        if (begin)
            beginUndoStep();
        else
            endUndoStep();
    });
    if (added > 0)
        emit sigIncModifyCount();
    return added;
}

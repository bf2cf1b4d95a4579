/*
 * Routes the layout assist's projector choice to an installed function or, without one, to the
 * selection dialog.
 */
#include "LayoutAssistSeams.h"

#include "dialogs/SelectProjectorDialog.h"

namespace {

LayoutProjectorChooser &chooser()
{
    static LayoutProjectorChooser c;
    return c;
}

} // namespace

void setLayoutProjectorChooser(LayoutProjectorChooser c)
{
    chooser() = std::move(c);
}

bool chooseLayoutProjector(ScreenShapeModel *screen, QString *modelName, QString *lensName)
{
    if (chooser())
        return chooser()(screen, modelName, lensName);
    // A cancelled dialog leaves both names untouched; after acceptance either pointer may be null.
    if (!SelectProjectorDialog::doSelectProjector(screen))
        return false;
    if (modelName)
        *modelName = SelectProjectorDialog::sPrjModelName;
    if (lensName)
        *lensName = SelectProjectorDialog::sLensName;
    return true;
}

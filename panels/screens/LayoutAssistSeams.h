#pragma once
// The projector choice of the layout assist: the projector selection dialog
// for a screen (brand back to the default, filters after the screen's layout
// rule). Tests answer it in place of the dialog.

#include <QString>
#include <functional>

class ScreenShapeModel;

// True when accepted, with the model and lens chosen (the model may be empty).
using LayoutProjectorChooser = std::function<bool(ScreenShapeModel *screen, QString *modelName, QString *lensName)>;

// An empty function restores the real dialog.
void setLayoutProjectorChooser(LayoutProjectorChooser chooser);
bool chooseLayoutProjector(ScreenShapeModel *screen, QString *modelName, QString *lensName);

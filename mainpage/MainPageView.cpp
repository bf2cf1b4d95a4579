// The main page operations the 3D view calls while picking, dragging,
// deleting and reacting to changes.

#include "MainPage.h"

void MainPage::emitPrjLockPositionChangedByView(ProjectorModel *projector, QVector3D offsets)
{
    emit sigPrjLockPositionChangedByView(projector, offsets);
}

// Output of the current view: a DXF drawing of the top, side or front view,
// and (through the main page) a PNG image or a PDF page.
#include "MainWindow.h"

#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/SpaceModel.h"
#include "mainpage/DialogSeams.h"
#include "mainpage/MainPage.h"

#include <QMessageBox>

void MainWindow::slotOutputDxf()
{
    if (currentViewType != ViewTop && currentViewType != ViewSide && currentViewType != ViewFront) {
        showInformationBox(tr("Output to DXF"), tr("Not support for this view mode"), MsgOk, MsgOk);
        return;
    }
    // The drawing's origin is the room's reference position: without a room there is nothing to draw.
    if (!currentSpace) {
        showInformationBox(tr("Output to DXF"), tr("The scene has no room to draw."), MsgOk, MsgOk);
        return;
    }
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.caption = tr("Save DXF file");
    request.directory = startPath();
    request.nameFilter = tr("DXF files (*.%1)").arg(QStringLiteral("dxf"));
    const QString answer = askFileName(this, request);
    if (answer.isEmpty())
        return;
    const QString name = answer.endsWith(QLatin1String("dxf")) ? answer : answer + QStringLiteral(".dxf");
    if (exportDxfView(name, currentViewType))
        showMessageBox(tr("Trelvo"), tr("Save DXF file finish."), MsgOk, MsgOk);
}

bool MainWindow::exportDxfView(const QString &fileName, int viewType)
{
    if (!currentSpace)
        return false;
    DxfDrawingRequest request;
    request.fileName = fileName;
    request.viewType = viewType;
    request.width = globalSettings.roomWidth;
    request.height = globalSettings.roomHeight;
    request.depth = globalSettings.roomDepth;
    request.refPos = currentSpace->refPos;
    return writeDxfDrawing(request);
}

void MainWindow::slotOutputPng()
{
    mMainPage->outputPng();
}

void MainWindow::slotOutputPdf()
{
    mMainPage->outputPdf();
}

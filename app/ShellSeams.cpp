/*
 * Holds one replaceable function for making the project document and one for writing a DXF
 * drawing. A setter swaps the stored function for later calls, and the create and write calls test
 * it each time, so installing an empty function brings the built-in fallback back.
 */
#include "ShellSeams.h"

#include "dxf/DxfExport.h"

#include "core/MessageHelpers.h"
#include "project/TLXProject.h"

#include "MainWindow.h"

#include <QCoreApplication>
#include <QDebug>

namespace {
ProjectDocumentFactory &documentFactory()
{
    // Built on first use, so a setter called during another source file's static initialisation
    // already finds it constructed.
    static ProjectDocumentFactory factory;
    return factory;
}

DxfDrawingWriter &dxfWriter()
{
    static DxfDrawingWriter writer;
    return writer;
}
} // namespace

void setProjectDocumentFactory(ProjectDocumentFactory factory)
{
    documentFactory() = std::move(factory);
}

ProjectDocument *createProjectDocument(MainWindow *window)
{
    if (documentFactory())
        return documentFactory()(window);
    return new TLXProject(window, window ? window->mainPage() : nullptr);
}

void setDxfDrawingWriter(DxfDrawingWriter writer)
{
    dxfWriter() = std::move(writer);
}

bool writeDxfDrawing(const DxfDrawingRequest &request)
{
    if (dxfWriter())
        return dxfWriter()(request);
    // The drawing reads the room and its objects itself; the request's sizes
    // are what the room shows now.
    QString error;
    if (exportDxfView(request.fileName, request.viewType, &error))
        return true;
    showInformationBox(QCoreApplication::translate("MainWindow", "Output to DXF"), error, MsgOk, MsgOk);
    return false;
}

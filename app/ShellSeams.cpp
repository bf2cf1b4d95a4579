#include "ShellSeams.h"

#include "dxf/DxfExport.h"

#include "core/MessageHelpers.h"

#include <QCoreApplication>
#include <QDebug>

namespace {
// Until the project reader and writer are in place: an empty scene out, nothing in.
class EmptyProjectDocument : public ProjectDocument
{
public:
    using ProjectDocument::ProjectDocument;

    void writeProject(QJsonObject &project, int mode) override
    {
        qDebug() << "writeProject: no project writer in this build, mode" << mode << "- the scene is written empty";
        project.insert(QStringLiteral("Scene"), QJsonValue::Null);
    }

    void readProject(const QJsonObject &) override
    {
        qDebug() << "readProject: no project reader in this build";
        showProductMessage(QCoreApplication::translate("MainWindow", "This version cannot read project scenes yet."));
    }

    QString importProject(const QString &fileName) override
    {
        qDebug() << "importProject: no project reader in this build:" << fileName;
        showProductMessage(QCoreApplication::translate("MainWindow", "This version cannot import projects yet."));
        return QString();
    }
};

ProjectDocumentFactory &documentFactory()
{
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
    return new EmptyProjectDocument;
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

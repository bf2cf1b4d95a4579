#pragma once
// Replaceable hooks through which the shell reaches parts that are built
// elsewhere: the project document and the DXF drawing. Each default does the
// least it can and says so; the parts that own these jobs install their own.

#include "core/GlobalSettings.h"
#include "project/ProjectDocument.h"

#include <QJsonObject>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector3D>
#include <functional>

class MainWindow;


// Makes the main window's project document; the default one is the
// project reader and writer, TLXProject.
using ProjectDocumentFactory = std::function<ProjectDocument *(MainWindow *)>;
void setProjectDocumentFactory(ProjectDocumentFactory factory);
ProjectDocument *createProjectDocument(MainWindow *window);

// One DXF drawing of the room in the top (2), side (3) or front (4) view,
// origin at the room's reference position; false when nothing was written
// (the drawing reports why). The default writes nothing and says so.
struct DxfDrawingRequest {
    QString fileName;
    int viewType = ViewTop;
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
    QVector3D refPos;
};
using DxfDrawingWriter = std::function<bool(const DxfDrawingRequest &request)>;
void setDxfDrawingWriter(DxfDrawingWriter writer);
bool writeDxfDrawing(const DxfDrawingRequest &request);

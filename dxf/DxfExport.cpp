/*
 * Exports one view of the current room to a DXF file. The overload taking a view type creates the
 * matching view and passes it to the other, which checks the room, opens the stream, runs the
 * drawing steps, writes the document and commits. The checks come before the opening, so a room
 * that cannot be drawn never touches the path.
 */
#include "DxfExport.h"

#include "DrawingViews.h"
#include "QDxf.h"

#include "GlobalSettings.h"
#include "SpaceModel.h"
#include "core/Logging.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

#include <cmath>
#include <memory>

namespace {

// The text is logged even when the caller passes no error string.
void setError(QString *error, const QString &text)
{
    qCWarning(lcDxf).noquote() << "DXF export:" << text;
    if (error)
        *error = text;
}

// Rejects NaN and infinity as well as zero and negative sizes, so the grid and outline get finite,
// positive extents.
bool validSize(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

} // namespace

bool exportDxfView(const QString &path, int viewType, QString *error)
{
    std::unique_ptr<BaseView> view;
    switch (viewType) {
    case ViewTop:
        view.reset(new TopView);
        break;
    case ViewSide:
        view.reset(new SideView);
        break;
    case ViewFront:
        view.reset(new FrontView);
        break;
    default:
        setError(error, QCoreApplication::translate("MainWindow", "Not support for this view mode"));
        return false;
    }
    // The view stays owned here; the other overload only borrows it for the call.
    return exportDxfView(path, view.get(), error);
}

bool exportDxfView(const QString &path, BaseView *view, QString *error)
{
    if (!view)
        return false;
    if (!currentSpace) {
        setError(error, QCoreApplication::translate("DxfExport", "There is no room to draw."));
        return false;
    }
    const float w = globalSettings.roomWidth, h = globalSettings.roomHeight, d = globalSettings.roomDepth;
    if (!validSize(w) || !validSize(h) || !validSize(d)) {
        setError(error, QCoreApplication::translate("DxfExport", "The room size %1 x %2 x %3 m cannot be drawn.")
                            .arg(double(w))
                            .arg(double(h))
                            .arg(double(d)));
        return false;
    }

    QDxfStream stream;
    if (!stream.open(path)) {
        setError(error, QCoreApplication::translate("MainWindow", "Open file fail") + QStringLiteral("\n")
                            + QDir::toNativeSeparators(path) + QStringLiteral(": ") + stream.errorString());
        return false;
    }
    {
        // The inner scope destroys the document, which was given a pointer to the stream, before
        // the stream is committed.
        QDxfDocument document(&stream);
        view->setSize(w, h, d);
        // These values replace any the caller set, and must be in place before the first step
        // because mapping subtracts them.
        view->refX = currentSpace->refPos.x();
        view->refY = currentSpace->refPos.y();
        view->refZ = currentSpace->refPos.z();
        view->outputGridLines(&document);
        view->outputGridLabels(&document);
        view->outputBlocks(&document);
        view->outputScreens(&document);
        view->outputProjectors(&document);
        view->outputRoomBound(&document);
        document.write();
    }
    // Success is reported only after the commit, so a failure at this last stage still returns
    // false.
    if (!stream.commit()) {
        setError(error, QCoreApplication::translate("DxfExport", "Could not write %1: %2")
                            .arg(QDir::toNativeSeparators(path), stream.errorString()));
        return false;
    }
    return true;
}

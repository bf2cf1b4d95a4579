#pragma once
// The signals of the layout assist, declared once: the section emits them
// and every screen panel carrying it derives from this too, so the
// section's signals go on as the panel's own under the same names.

#include "mainpage/LayoutEstimates.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QVector3D>
#include <QWidget>

#include <functional>

class ProjectorModel;
struct ProjectorOptics;
class SceneObject;
class ScreenShapeModel;

// What differs between the shapes that carry the layout section. The
// defaults are the flat screen's.
struct LayoutAssistTraits {
    // Curved screens: Start re-plans the rows, a model deletion clears both
    // rules' fields, distance counts run without progress, more log lines.
    bool arcReference = false;
    // The arc of the screen at a width and height ratio; false (or no
    // function): the reference distance is taken as on a flat screen.
    std::function<bool(const ScreenShapeModel *screen, float widthRatio, float heightRatio, LayoutArc *arc)>
        layoutArc;
    // Edge-blend sliders report while dragged (else only on release).
    bool blendSlidersTrack = false;
    // Text of the third blend preset.
    QString blendPreset20 = QStringLiteral("20 %");
    // Lowest projector count the quantity page offers (0 is ignored).
    int minQuantityCount = 1;
    // The quantity count's top follows the projector limit.
    bool countRangeFollowsLimit = true;
    // A committed distance edit asks for an arrangement itself; else it
    // re-runs the layout only for projectors of the rule's model.
    bool distanceEditArranges = true;
    // The section title also shows the row and image frames.
    bool titleShowsAllFrames = true;
    // The rule sub-section button works by clicks (arrow turns).
    bool ruleButtonByClick = false;
    // Collision direction a new screen starts with (0 left/right, 1 up/down).
    int resetCollisionDir = 1;
    // Installation a new screen starts with (0 Desktop, 1 Ceiling).
    int resetInstallation = 1;
    // The section shows the image offset rows and the row pitch row.
    bool offsetRows = true;
    bool pitchRow = true;
    // Domes: the rule by quantity adds the reference projector alone, sizes
    // the images by rows, writes the layout distance and lets the
    // arrangement choose the count (best-layout flag); the count and row
    // fields show the projectors and rows laid out.
    bool domeLayout = false;
    // One grid of rows x columns: a count its rows do not divide takes the
    // rows that make the smallest images, its last row short and spread.
    bool countPicksRows = false;
    // Every step of the distance slider arranges (else its release does).
    bool distanceSliderArranges = false;
    // "Up / Down" steps by the length step (else by half of it).
    bool lockYFullStep = false;
    // A grid spread over the faces of the screen (the round cave). split:
    // the columns of each face for a best plan of count images in rows of
    // the given size (false, with the reason, when none can be made); the
    // plan's projectors are their sum times the rows. imageSize: one image
    // of the faces' columns in rows. None: one grid of rows x ceil(count /
    // rows).
    std::function<bool(const ScreenShapeModel *screen, int count, int rows, const QSizeF &size, QList<int> *faces,
                       QString *why)>
        splitFaces;
    std::function<QSizeF(const ScreenShapeModel *screen, int rows, float aspect)> faceImageSize;
    // A count that leaves the grid's last column short spreads the short
    // rows' images over the width (rowColumnsForCount): the images are
    // sized for the rows with fewest columns.
    bool shortRowsSpread = false;
    // With shortRowsSpread: a typed count its rows do not divide takes the
    // rows that make the smallest images, so that no row's images outgrow
    // the screen's height.
    bool spreadCountPicksRows = false;
    // The image of a count's plan, given the image that covers the screen
    // with the fewest columns of a row and the columns of the fullest row:
    // one as large or larger, where a projector of the plan's optics stands.
    std::function<QSizeF(const ScreenShapeModel *screen, const ProjectorOptics &optics, const QSizeF &covering,
                         int cols, int rows, float aspect)>
        countImage;
    // Start plans again by the best layout whenever the rule has a model.
    bool startRunsBest = false;
    // Start plans a count of the best layout anew, as Best does (rows typed
    // since are typed again on the new plan); a typed count stays as typed.
    bool startReplansPlannedCount = false;
    // The offsets run +-half of these spans (metres, horizontal and
    // vertical); none: the screen's width and height.
    std::function<QSizeF(const ScreenShapeModel *screen)> offsetSpans;
    // A committed distance edit on a laid-out screen lets the arrangement
    // choose the projector count again (the best-layout flag).
    bool distanceEditRaisesBest = false;
    // A committed blend under the rule by quantity that stands projectors
    // outside the room plans by the best layout again, as a first layout
    // with that blend would, smaller images bringing them inside.
    bool blendEditFitsRoom = false;
    // The distance's lowest value is 0.1 m; else 0.1 of the shown unit.
    bool distanceMinimumInMetres = false;
    // What the per-image size readout shows before a size is planned.
    QString imageSizePlaceholder;
    // Why the shown screen cannot be laid out as it stands (empty: it can);
    // asked before anything is deleted or added.
    std::function<QString(const ScreenShapeModel *screen)> layoutRefusal;
    // Faces: a side opened or closed since the last plan gets its columns
    // (0 when open); true when the faces changed.
    std::function<bool(ScreenShapeModel *screen)> followOpenFaces;
    // How far a projector (of the plan's model and lens, its optics) of an image
    // of the size, in a plan of so many columns, may stand from the screen
    // (m) before it leaves the space in front of it or meets the others'
    // light; none: no bound.
    std::function<double(const ScreenShapeModel *screen, const ProjectorOptics &optics, const QSizeF &image,
                         int columns)>
        projectorReach;
    // Where no image the size limit allows lets them stand within reach,
    // the layout is refused rather than planned as one image.
    bool refuseBeyondReach = false;
    // Whether the images as they stand light the whole screen; where they
    // do not, Best plans smaller ones (more of them). None: not asked.
    std::function<bool(const ScreenShapeModel *screen)> imagesLightScreen;
    // The share of the screen the images as they stand leave dark; of the
    // smaller plans Best tries, the one leaving least stands. None: the
    // last one tried.
    std::function<float(const ScreenShapeModel *screen)> darkShare;
    // Least luminance 0 is refused (else it means no requirement).
    bool positiveLuminanceLimit = false;
    // Title of the progress the distance rule's Select opens.
    QString distanceSelectTitle = QStringLiteral("Layout Assist - 1");
    // A distance count or row edit shows the progress; the delete button
    // advances it by this much in all.
    bool distanceCountProgress = true;
    int distanceDeleteProgress = 50;
    // What a stand-height or installation edit runs on a laid-out screen:
    // under the rule by quantity a re-plan of the projectors that stand
    // (replan), a best plan (best, in place while it keeps the count) or a
    // new build; under the rule by distance the best-layout flag it sets
    // (-1 leaves it).
    struct RowEdit {
        bool replan = false;
        bool best = false;
        int distanceBest = 0;
    };
    RowEdit standHeightEdit;
    RowEdit installationEdit;
};

class LayoutAssistSignals : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void sigRequestUpdateScene();
    void sigStartAutoArrange(SceneObject *sceneObj);
    void sigScreenEdgeBlendChanged(SceneObject *sceneObj);
    void sigAddProjectors(SceneObject *parentObj, QString modelName, QString lensName, int prjCount);
    void sigDeleteSceneObj(SceneObject *sceneObj);
    void sigPrjPosEditChanged(ProjectorModel *prjModel);
    void sigUpdateEdgeBlendTextureBound(ScreenShapeModel *screenShape);
    void sigCollisionFreeAuto(SceneObject *sceneObj);
    void sigLayoutPrjToScreen(ScreenShapeModel *shape, ProjectorModel *refPrj, float pjnDist);
    void sigPrjLensEditChanged(ProjectorModel *prjModel);
    void sigSetUndoEdgeBlend(SceneObject *sceneObj);
    void sigSetUndoStandH(SceneObject *sceneObj);
    void sigSetUndoLockPjn(SceneObject *sceneObj);
    void sigPrjCountChanged();
    void sigResetCommandCareTaker();
    void sigIncModifyCount();
    void sigBeginLoadProgressBar(QString title);
    void sigEndLoadProgressBar();
    void sigUpdateProgressBar(QString text, int value);
    void sigIncProgressBar(int incValue);
    // A layout action on the screen begins (true) and ends (false): what it
    // does in between is one undo step.
    void sigLayoutStep(SceneObject *sceneObj, bool begin);
    // The open layout action was refused: it must leave no trace.
    void sigLayoutRefused(SceneObject *sceneObj);
};

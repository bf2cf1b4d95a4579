#pragma once
// The signals of the layout assist, declared once: the section emits them
// and every screen panel carrying it derives from this too, so the
// section's signals go on as the panel's own under the same names.

#include <QString>
#include <QWidget>

class ProjectorModel;
class SceneObject;
class ScreenShapeModel;

// What differs between the shapes that carry the layout section. The
// defaults are the flat screen's.
struct LayoutAssistTraits {
    // The reference distance is taken along the arc (curved screens).
    bool arcReference = false;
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
};

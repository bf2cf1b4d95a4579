#pragma once
// The "Layout Assist" section of the flat and curved screen panels: tiles
// the shown screen with the images of projectors of one model, by quantity
// or by distance, with the row settings, image offsets, edge blends, lens
// lock and collision options. The panels place it in their form and pass
// its signals on as their own; where the shapes differ the section reads a
// table of traits, it holds no per-shape copies.
//
// Layout projectors are only ever added and dropped through signals
// (sigAddProjectors, sigDeleteSceneObj); the receivers create and free them.

#include "LayoutAssistSignals.h"
#include "widgets/MyBaseUIWidget.h"
#include "widgets/PanelKit.h"

#include <QPair>
#include <QRegExp>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class ProjectorModel;
class QAbstractButton;
class QAbstractSlider;
class ScreenPanelBase;
class QDoubleSpinBox;
class QLineEdit;
class SceneObject;
class ScreenShapeModel;
struct LayoutRowProperty;

namespace Ui {
class LayoutAssistSection;
}

class LayoutAssistSection : public LayoutAssistSignals, public MyBaseUIWidget
{
    Q_OBJECT

public:
    using Traits = LayoutAssistTraits;
    static Traits flatTraits();
    static Traits curvedTraits();
    static Traits partialdomeTraits();
    static Traits horseshoeTraits();
    static bool ringShadowsLeaveLight(const ScreenShapeModel *screen);
    static float ringDarkShare(const ScreenShapeModel *screen);
    static Traits roundcaveTraits();
    static Traits cylinderTraits();

    explicit LayoutAssistSection(QWidget *parent = nullptr);
    ~LayoutAssistSection() override;

    Ui::LayoutAssistSection *form() const { return ui; }
    void setTraits(const Traits &traits);
    const Traits &traits() const { return mTraits; }

    // The shown screen (null: none). The section never owns it.
    void setSceneObject(SceneObject *obj);
    SceneObject *sceneObject() const { return mSceneObj; }
    ScreenShapeModel *screen() const { return mScreen; }

    // Places the section into the panel's frame_LayoutHost under the
    // panel's own title row (whose Start runs the section's) and passes each
    // of the section's signals the panel also declares on as the panel's.
    void plugInto(ScreenPanelBase *panel);
    // Unit and decimal separator as the host shows them; nothing refreshed.
    void setEnvironment(int unit, bool comma);
    void setLengthUnit(int unit);
    void setCommaDecimalPoint(bool comma);
    void setRanges();
    void resetUI();
    void refreshFromModel();
    // Undo or Redo put a layout of the screen back: the quantity count
    // follows its projectors (the refresh shows it), but for a dome's plan.
    // A refused action put it back (refused): the panel's numbers from
    // before that action return.
    void layoutRestored(const ScreenShapeModel *screen, bool refused = false);
    void collapseAll();
    // After the form's texts were set again: readouts and row items come
    // back from the shown screen.
    void retranslate();

    // Rule by quantity.
    // False when the plan was refused (said why) and nothing changed.
    bool calcBestQuantityLayout(const QString &modelName, const QString &lensName);
    // False when the plan was refused (count 0, no image area, over the
    // projector limit), saying why, with nothing deleted.
    bool quantityProjectorCountChanged(const QString &modelName, const QString &lensName);
    // False when the re-plan was refused, saying why.
    bool setLayoutRows();
    // The count and rows laid out again for the screen as it is now; false
    // when refused (said why) with nothing changed.
    bool replanQuantityGrid();
    // The grid of rows x cols images of `size` set on the screen and laid out.
    void applyQuantityGrid(int rows, int cols, const QSizeF &size);
    static QString beyondReachReason();
    // The screen's layout distance brought into the distance box's range.
    void keepDistanceInRange();
    void quantitySetupPrjPos();
    void selectQuantityProjector();
    void showQuantityImageSize(const QSizeF &size);
    // The shown screen's per-image size as laid out, or the traits'
    // placeholder.
    void showLaidOutImageSize();
    void updateLuminanceValue();
    // Rule by distance.
    void startAutoArrange();
    void selectDistanceProjector();
    // False when the count was refused (over the projector limit), saying
    // why, with nothing deleted.
    bool applyDistanceCounts();
    // Rows and lens lock.
    LayoutRowProperty *currentRowProperty() const;
    LayoutRowProperty *editedRowProperty() const;
    void applyRowColor(const QColor &color, int row);
    ProjectorModel *layoutRefProjector() const;
    void updateLockPjnYRange(ProjectorModel *prj);
    void updateLockPjnZRange(ProjectorModel *prj);
    void applyLockPjnY(ProjectorModel *prj);
    void applyLockPjnZ(ProjectorModel *prj);
    void setLockPjnYEnabled(bool enabled);
    void setLockPjnZEnabled(bool enabled);
    void setBlendHEnabled(bool enabled);
    void setBlendVEnabled(bool enabled);

    // A layout action's undo step opens and closes (nested ones count
    // once); a refused one puts the panel's numbers back and shows them.
    void stepBegins();
    void stepEnds();

    int quantityPrjCount() const { return mQuantityPrjCount; }
    int distancePrjCount() const { return mDistancePrjCount; }
    bool applyToAllRows() const { return mApplyToAllRows; }
    int curLayoutRowInd() const { return mCurLayoutRowInd; }

    // Layout parameter codes of the two dispatchers.
    enum Param {
        ParamOffsetH,
        ParamOffsetV,
        ParamBlendH,
        ParamBlendV,
        ParamDistanceArrange,
        ParamDistanceTrack,
        ParamLockPjnY,
        ParamLockPjnZ,
        ParamRowPitch,
    };

public slots:
    void slotFinishLayoutPrjToScreen();
    // A projector's throw measured anew: the readouts follow when it is one
    // of the shown screen's layout.
    void slotLayoutThrowMeasured(const ProjectorModel *prj);
    void slotLayoutChanged();
    void slotLayoutChangedByEdit();
    void slotUpdateLayoutLockPjn();

signals:
    // The shared ones are LayoutAssistSignals'; this one only some panels pass on.
    void sigSetUndoImgOffset(SceneObject *sceneObj);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    // Rules and pages.
    void on_pushButton_ByQuantity_clicked();
    void on_pushButton_ByDistance_clicked();
    void on_pushButton_StartLayoutAssist_clicked();
    void on_pushButton_QuantitySelPrjModel_clicked();
    void on_pushButton_QuantityLayoutBest_clicked();
    void on_spinBox_QuantityProjectorCount_valueChanged(int value);
    void on_spinBox_QuantityRows_valueChanged(int value);
    void on_toolButton_QuantityDelPrjModel_clicked();
    void on_lineEdit_QuantityExpectedLum_editingFinished();
    void on_lineEdit_QuantityLimitImageSize_editingFinished();
    void on_lineEdit_DistanceExpectedLum_editingFinished();
    void on_pushButton_DistanceSelPrjModel_clicked();
    void on_pushButton_DistanceLayoutBest_clicked();
    void on_spinBox_DistanceRows_valueChanged(int value);
    void on_spinBox_DistanceProjectors_valueChanged(int value);
    void on_toolButton_DistanceDelPrjModel_clicked();
    // Rows, image and collision.
    void on_comboBox_LayoutRow_currentIndexChanged(int index);
    void on_checkBox_ApplyToAllRows_toggled(bool checked);
    void on_pushButton_RowColor_clicked();
    void on_toolButton_DefaultColor_clicked();
    void on_spinBox_StandHeight_valueChanged(double value);
    void on_comboBox_LayoutInstallation_currentIndexChanged(int index);
    void on_comboBox_BlendH_currentIndexChanged(int index);
    void on_comboBox_BlendV_currentIndexChanged(int index);
    void on_checkBox_CollisionFree_toggled(bool checked);
    void on_radioButton_CollisionFreeLeftRight_clicked();
    void on_radioButton_CollisionFreeUpDown_clicked();

private:
    struct Pair {
        QAbstractSlider *slider;
        QDoubleSpinBox *spin;
        int code;
    };
    void connectPairs();
    void onSliderValueChanged(const Pair &pair, int position);
    void onSpinValueChanged(const Pair &pair, double value);
    void writeField(int code, float value);
    void afterWrite(int code, float value, bool fromSlider);
    void sliderPressed(int code);
    void sliderReleased(int code);
    // The values the undo entry of the code's group restores.
    void recordBefore(int code);
    void requestUndo(int code);
    void applyToEditedRows(int code, float value);
    QList<ProjectorModel *> editedRowProjectors() const;

    // Drops every layout projector through sigDeleteSceneObj, the progress
    // bar advancing by progress in all (0: not at all).
    void dropLayoutProjectors(int progress);
    // Drops the layout projectors and asks for count of the model, under a
    // progress dialog the caller closes. With keepFirst the first stay
    // (names, lenses and keystones the user gave them), the last dropped or
    // new ones added after them.
    void replaceProjectors(const QString &modelName, const QString &lensName, int count, bool keepFirst = false);
    // A rule model is chosen; else asks for one and returns false.
    bool ruleModelChosen(const QString &modelName);
    // The user agrees to drop the rule's model and its projectors (no undo).
    bool confirmModelDeletion();
    // After a rule's model was dropped: counts, fields, undo history, progress.
    void finishModelDeletion(bool quantity);
    void chooseRule(int rule);
    // Asks for the rule's projector; false when none was chosen (said why).
    // The caller stores it once the layout may run.
    bool chooseRuleProjector(QString *model, QString *lens);
    // A layout action is refused: the open layout step puts back what it
    // changed, and the user is told why.
    void refuse(const QString &why);
    // Best's plan under the image size limit (lowered where a round cave's
    // reach asks it), laid out; false when refused.
    bool applyBestPlan(const QString &modelName, const QString &lensName, float *sizeLimit);
    // The smaller image size limit that brings the projectors of the laid-out
    // plan into the room; 0 when they stand inside or no shorter throw helps.
    float roomFittingSizeLimit() const;
    // Just below the plan's image size where its images leave the screen
    // dark; 0 when they light it or the shape does not tell.
    float unlitSizeLimit() const;
    // The largest image the layout's projectors cast, and the projector
    // casting it; the plan's image (invalid without one) and no projector
    // before they cast any.
    QSizeF laidOutImage(ProjectorModel **caster) const;
    // Body pairs left overlapping, where Best shrinks images for light (0
    // elsewhere, or with collisions left alone).
    int crowdingLeft() const;
    void applyLockPjn(ProjectorModel *prj, bool y);
    void showLockPjnRange(QAbstractSlider *slider, QDoubleSpinBox *spin, float value, float lo, float hi);
    // The optics of a projector of the model and lens as the plan adds it.
    static ProjectorOptics probeOptics(const QString &modelName, const QString &lensName);
    // The screen can be laid out as it stands; else says why.
    bool layoutAllowed();
    // ... and the arrangement can measure a reference image on it.
    bool arrangementAllowed();
    // A stand-height or installation edit on a laid-out screen.
    void rowEditRelayout(const LayoutAssistTraits::RowEdit &edit);
    // The best plan, the projectors that stand planned again while it keeps
    // their count and rows.
    void bestLayoutInPlace();
    // The rule model's brand is known; else says why and returns false.
    bool ruleModelUsable(const QString &modelName);
    // Projectors of every screen but this one.
    int otherScreensProjectorCount() const;
    // A quantity plan of count images of size can be laid out; else says why.
    bool quantityPlanAllowed(int count, const QSizeF &size);
    // The blends and the image size leave images to tile with; else says why.
    bool imagesFit(const QSizeF &size);
    // Refuses a plan that puts an image centre past a wall of the room.
    bool imagesInRoom();
    // One image of a plan of count images in rows (the faces' when the
    // screen spreads its grid over faces).
    QSizeF planImageSize(int count, int rows, float aspect) const;
    // The count a grid of count images in rows sizes its images for.
    int spreadSizedCount(int count, int rows) const;
    // An image of a grid of count images in rows grown, as a typed count's
    // is, where the bodies would crowd (countImage); else the image itself.
    QSizeF grownGridImage(const QSizeF &image, const QString &modelName, const QString &lensName, int count,
                          int rows, float aspect) const;
    // The image a typed count of images in rows is laid out with: sized for
    // its short rows spread and grown where its bodies would crowd.
    QSizeF countGridImage(int count, int rows, float aspect, const QString &modelName,
                          const QString &lensName) const;
    // Projectors of the rule's model and lens casting images of the size, in
    // a plan of so many columns, stand beyond their reach (projectorReach).
    bool beyondReach(const QSizeF &image, int cols) const;
    // The count and rows spin boxes show the panel's count and the screen's rows.
    void showQuantityCounts();
    void rebuildOrArrange();
    void applyBlendPreset(bool horizontal, int index);
    void showRowRecord(const LayoutRowProperty *record);
    // The same with the edit signals already blocked.
    void putRowRecordInFields(const LayoutRowProperty *record);
    // Rows set one by one: the screen's rows to choose from, and the chosen
    // row's own settings rather than the ones last edited.
    void showChosenRow();
    void fillRowCombo(int rows);
    int rowCount() const;
    void showRule(int rule);
    void readNumber(QLineEdit *edit, float *field, bool strictlyPositive);
    float projectorAspectOf(const QString &modelName) const;
    bool hasLayoutProjectors() const;
    void updateTitleSections(bool expanded);

    // The round cave's faces: the split of a best plan and its image size.
    static bool splitRoundcaveFaces(const ScreenShapeModel *cave, int count, int rows, const QSizeF &size,
                                    QList<int> *faces, QString *why);
    static QSizeF roundcaveFaceImageSize(const ScreenShapeModel *cave, int rows, float aspect);

    // The numbers the panel keeps of its own (the screen keeps the rest,
    // and the undo history puts those back): what a refused action returns to.
    struct KeptNumbers {
        const SceneObject *screen = nullptr;
        int quantityCount = 1;
        int distanceCount = 1;
    };
    KeptNumbers keptNumbers() const;
    // Back to the numbers kept before a refused action, for the screen they
    // were kept on.
    void putBack(std::optional<KeptNumbers> &kept);
    // The quantity count of the screen shown, where its layout decides it.
    void takeLaidOutCount();

    Ui::LayoutAssistSection *ui = nullptr;
    bool mHosted = false;
    Traits mTraits;
    SceneObject *mSceneObj = nullptr;
    ScreenShapeModel *mScreen = nullptr;
    int mLengthUnit = 0;
    int mLengthDecimals = 2;
    QRegExp mNumberRegExp;
    int mFormCountMax = 128;
    int mQuantityPrjCount = 1;
    int mDistancePrjCount = 1;
    bool mApplyToAllRows = true;
    int mCurLayoutRowInd = 0;
    float mLockPjnY = 0.0f;
    float mLockPjnZ = 0.0f;
    float mRowPitch = 0.0f;
    bool mSliderPressed = false;
    QList<QPair<float, float>> mPosRatios;
    QList<Pair> mPairs;
    PanelKit::Sections *mSections = nullptr;
    int mStepDepth = 0;
    bool mStepRefused = false;
    // Kept as the action now running began; it started an arrangement,
    // which may still be refused once the action has returned.
    std::optional<KeptNumbers> mStepKept;
    bool mStepArranges = false;
    // Kept before the action whose arrangement runs on after it.
    std::optional<KeptNumbers> mArrangeKept;
    // A count the user typed is being laid out (not a plan's own).
    bool mCountTyped = false;
    // Set while a layout number's edit plans the same model again: a plan
    // of another count keeps the projectors it has.
    bool mReplanKeepsProjectors = false;
};

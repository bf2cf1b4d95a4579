#pragma once
// The Analyze section of a screen panel: screen texture (add, remove,
// Visible, Blended), heat-map graph and its type, pick point, screen gain,
// and the luminance and depth readouts. It finds its widgets by object name
// under the panel's body, so any panel whose form carries these names
// (checkBox_GraphOn, comboBox_AnalyzeGraph, checkBox_PickPointOn,
// lineEdit_ScreenGain, lineEdit_Luminance, lineEdit_Illuminance,
// tableWidget_Brightness, tableWidget_DepthAnalyze, toolButton_AddFitTexture,
// toolButton_DelFitTexture, checkBox_FitTextureOn, checkBox_TextureBlended,
// lineEdit_FitTextureFile; the texture ones may be missing) reuses it. The
// panel forwards its signals.

#include "view3d/HeatMapLegend.h"

#include <QObject>
#include <QRegExp>
#include <QString>
#include <functional>

class MyBaseUIWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSettings;
class QTableWidget;
class QToolButton;
class QWidget;
class SceneObject;
class ScreenShapeModel;

class ScreenAnalyzeSection : public QObject
{
    Q_OBJECT
public:
    // Where panels differ.
    struct Options {
        // The pick-point switch ends with a repaint request.
        bool pickRequestsUpdate = true;
        // The graph combo follows the graph flag on refresh.
        bool comboFollowsGraphOnRefresh = true;
        // Removing the texture also unchecks Visible and frees the graph controls.
        bool removeClearsVisible = true;
        // Translation context of the form's texts ("-- Empty --", "On"...).
        const char *context = "FlatScreenWidget";
    };
    // The domes' and the horseshoe's: the pick switch only clears the
    // readouts, the graph combo keeps its enabling, removing the texture
    // leaves Visible as it is.
    static Options probeOnlyOptions()
    {
        Options o;
        o.pickRequestsUpdate = false;
        o.comboFollowsGraphOnRefresh = false;
        o.removeClearsVisible = false;
        return o;
    }

    // body: the root searched for the widgets; mixin: the panel's number
    // writer; settings: where the texture dialog starts ("defaultProjectDir").
    ScreenAnalyzeSection(QWidget *body, MyBaseUIWidget *mixin, QSettings *settings, const Options &options,
                         QObject *parent = nullptr);

    void setScreen(SceneObject *sceneObj, ScreenShapeModel *model);
    void setLengthUnit(int unit) { mLengthUnit = unit; }
    // Callers block the panel's edit signals around these three.
    void reset();
    void refresh();
    // Luminance table and totals; does nothing without a screen.
    void updateScreenBrightness();
    // Depth table, in the current length unit.
    void updateScreenDepth();
    float luminanceTotal() const { return mLuminanceTotal; }
    float illuminanceTotal() const { return mIlluminanceTotal; }

    // The texture file filter offered by the dialog.
    // withVideo: mp4 besides the pictures.
    static QString textureFilter(const char *context, bool withVideo = true);
    // The texture file dialog: starts where "defaultProjectDir" says and
    // keeps the chosen file's folder there; empty when cancelled.
    static QString chooseTextureFile(QWidget *parent, QSettings *settings, const char *context, bool withVideo = true);

    // Runs around the section's own writes (the panel's blockEditSignals).
    std::function<void(bool)> blockEdits;

signals:
    void requestUpdateScene();
    void analyzeGraphTypeChanged(AnalyzeGraphType type);
    void pickActiveChanged(SceneObject *sceneObj);
    void screenGainChanged(SceneObject *sceneObj);
    void gainStored();
    void loadScreenTexture(SceneObject *sceneObj, QString filename);
    void delScreenTexture(SceneObject *sceneObj);

private:
    void graphToggled(bool checked);
    void graphTypeChanged(int index);
    void pickToggled(bool checked);
    void gainEditingFinished();
    void addTexture();
    void delTexture();
    void visibleToggled(bool checked);
    void blendedToggled(bool checked);
    // A switch's flag goes to the shown screen, then the scene repaints.
    void storeSwitch(bool ScreenShapeModel::*flag, bool checked);
    void showTextureFile();
    void setGraphControlsEnabled(bool enabled);
    QString tr2(const char *text) const;
    void block(bool on);

    QWidget *mBody = nullptr;
    MyBaseUIWidget *mMixin = nullptr;
    QSettings *mSettings = nullptr;
    Options mOptions;
    SceneObject *mSceneObj = nullptr;
    ScreenShapeModel *mModel = nullptr;
    int mLengthUnit = 0;
    float mLuminanceTotal = 0.0f;
    float mIlluminanceTotal = 0.0f;
    QRegExp mNumberRegExp;

    QCheckBox *mGraphOn = nullptr;
    QComboBox *mGraphType = nullptr;
    QCheckBox *mPickOn = nullptr;
    QLineEdit *mGain = nullptr;
    QLineEdit *mLuminance = nullptr;
    QLineEdit *mIlluminance = nullptr;
    QTableWidget *mBrightness = nullptr;
    QTableWidget *mDepth = nullptr;
    QCheckBox *mVisible = nullptr;
    QCheckBox *mBlended = nullptr;
    QLineEdit *mFile = nullptr;
};

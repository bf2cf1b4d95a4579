#pragma once
// Chooses a projector model of the current brand and one of its optional
// lenses from two filtered tables. The choice is left in two static strings
// that the opener reads after an accepted run.
#include <QDialog>
#include <QHash>
#include <QItemSelection>
#include <QPair>
#include <QRect>
#include <QSizeF>
#include <QStringList>
#include <QVector>

class MyTableWidget;
class QLineEdit;
class ScreenShapeModel;

namespace Ui {
class SelectProjectorDialog;
}

// One filter of the dialog: the choices of its combo box (a range each; the
// resolution filter uses names, the aspect filter ranges of one value), the
// chosen index and whether its check box is ticked.
struct FilterChoice {
    QList<QPair<float, float>> ranges;
    QStringList names;
    int index = 0;
    bool enabled = false;

    QPair<float, float> range() const { return ranges.value(index); }
    QString name() const { return names.value(index); }
};

// One row of the projector table; a flag tells whether its value was computed.
struct PrjModelInfo {
    QString name;
    int width = -1;
    int height = -1;
    int brightness = 0;
    bool hasLuminance = false;
    float luminance = 0.0f;
    bool hasDistance = false;
    float distance = 0.0f;
    bool hasThrowRatio = false;
    float throwRatioMin = 0.0f;
    float throwRatioMax = 0.0f;
    bool hasDistanceRange = false;
    float distanceMin = 0.0f;
    float distanceMax = 0.0f;
    bool hasImageSize = false;
    float imageSizeMin = 0.0f;
    float imageSizeMax = 0.0f;
    bool hasLayout = false;
    int layoutCount = 0;
    int layoutRows = 0;
};

// One row of the lens table.
struct PrjLensInfo {
    QString name;
    float throwRatioMin = 0.0f;
    float throwRatioMax = 0.0f;
    float luminance = 0.0f;
    bool showLuminance = true;
    bool showDistance = true;
    float distance = 0.0f;
    float distanceMin = 0.0f;
    float distanceMax = 0.0f;
    float imageSizeMin = 0.0f;
    float imageSizeMax = 0.0f;
    bool hasBriRatio = false;
    float briRatio = 100.0f;
    bool hasLayout = false;
    int layoutCount = 0;
    int layoutRows = 0;
};

class SelectProjectorDialog : public QDialog
{
    Q_OBJECT

public:
    // Builds the dialog for the screen (null: no screen values, rule 0); the
    // tables stay empty until refreshTables.
    explicit SelectProjectorDialog(ScreenShapeModel *screen, QWidget *parent = nullptr);
    ~SelectProjectorDialog() override;

    // For a screen's layout assist: the dialog works under the screen's rule.
    static bool doSelectProjector(ScreenShapeModel *screen);
    // For adding or replacing projectors (rule 0), centred on area, given in
    // the coordinates of the program's main window.
    static bool doSelectProjectorInRect(ScreenShapeModel *screen, const QRect &area);
    // Where doSelectProjectorInRect puts the dialog's top-left corner.
    static QPoint placementInRect(const QRect &area, const QSize &dialogSize, const QPoint &mainWindowPos);

    static int sPrjBrand;
    static QString sPrjModelName;
    static QString sLensName;

    void refreshTables();

    // The candidate computations, one per rule; each refills mPrjModelInfos.
    QStringList getFilterPrjModels();
    QStringList getFilterPrjModelsByPQ();
    QStringList getFilterPrjModelsByDistance();
    // The lens rows of a model, one per rule; each refills mPrjLensInfos.
    QStringList getFilterLenses(const QString &modelName);
    QStringList getFilterLensesByPQ(const QString &modelName);
    QStringList getFilterLensesByDistance(const QString &modelName);
    // The lens's brightness ratio in percent for a series; ratio is written only when found.
    bool getLensBriRatio(const QString &series, const QString &lensName, float &ratio) const;

    void filterProjectorRows(const QString &text);
    void filterLensRows(const QString &text);

    MyTableWidget *projectorTable() const { return mPrjTable; }
    MyTableWidget *lensTable() const { return mLensTable; }

    int mLayoutAssistRule = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_checkBox_OptionalLens_toggled(bool checked);
    void on_checkBox_BrightnessFilter_toggled(bool checked);
    void on_comboBox_BrightnessFilter_currentIndexChanged(int index);
    void on_checkBox_LuminanceFilter_toggled(bool checked);
    void on_comboBox_LuminanceFilter_currentIndexChanged(int index);
    void on_checkBox_DistanceFilter_toggled(bool checked);
    void on_comboBox_DistanceFilter_currentIndexChanged(int index);
    void on_checkBox_ResolutionFilter_toggled(bool checked);
    void on_comboBox_ResolutionFilter_currentIndexChanged(int index);
    void on_checkBox_ThrowRatioFilter_toggled(bool checked);
    void on_comboBox_ThrowRatioFilter_currentIndexChanged(int index);
    void on_checkBox_AspectRatioFilter_toggled(bool checked);
    void on_comboBox_AspectRatioFilter_currentIndexChanged(int index);
    void on_comboBox_Brand_currentIndexChanged(int index);
    void on_pushButton_Ok_clicked();
    void on_pushButton_Cancel_clicked();
    void on_toolButton_Cancel_clicked();
    void on_toolButton_CancelLens_clicked();
    void slotPrjTableSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void slotLensTableSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

private:
    // What the lens database holds of one lens; false when it holds no
    // complete entry of that identifier.
    struct LensFacts {
        float throwRatioMin = 0.0f;
        float throwRatioMax = 0.0f;
        float distanceMin = 0.0f;
        float distanceMax = 0.0f;
        float imageSizeMin = 0.0f;
        float imageSizeMax = 0.0f;
    };
    bool lensFacts(const QString &lensName, LensFacts &facts) const;

    void initTables();
    void initStyle();
    void applyFilterState();
    void blockFilterSignals(bool block);
    void initProjectorSearchBox();
    void initLensSearchBox();
    void setSearchBoxStyle(QLineEdit *box, int look);
    void fillProjectorTable(const QStringList &names);
    void fillLensTable(const QStringList &lensNames);
    void clearLensTable();
    void setHeaderLook(MyTableWidget *table, bool projectorTable);
    // The narrowest the columns of a table are; wider where header or cells need it.
    QVector<int> columnWidths(bool projectorTable) const;
    // Grows the form's size until both tables show every column and eight rows.
    void fitDefaultSize();
    QStringList lensesOfRule(const QString &modelName);
    void filterRows(MyTableWidget *table, const QString &text, const QStringList *only);

    // Model values the computations share.
    float modelAspect(const QString &modelName, int *width = nullptr, int *height = nullptr) const;
    // The screen's best quantity layout and its image size for a model and
    // lens, computed once per refresh.
    QPair<int, int> bestLayout(float aspect, const QString &modelName, const QString &lensName);
    QSizeF perImageSize(int count, int rows, float aspect);

    Ui::SelectProjectorDialog *ui;
    ScreenShapeModel *mScreen;
    QStringList mPrjModels;
    QStringList mLensNames;
    int mCurPrjRow = -1;
    int mCurLensRow = -1;
    QList<PrjModelInfo> mPrjModelInfos;
    QList<PrjLensInfo> mPrjLensInfos;
    bool mOptionalLensOnly = true;
    FilterChoice mBrightnessFilter;
    FilterChoice mLuminanceFilter;
    FilterChoice mDistanceFilter;
    FilterChoice mResolutionFilter;
    FilterChoice mThrowRatioFilter;
    FilterChoice mAspectRatioFilter;
    MyTableWidget *mPrjTable = nullptr;
    MyTableWidget *mLensTable = nullptr;
    QHash<QString, QPair<int, int>> mLayoutCache;
    QHash<QString, QSizeF> mSizeCache;
};

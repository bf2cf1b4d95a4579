#pragma once
// The bottom dock's table of every projector: one read-only row per
// projector of the global list (row r is the projector at position r), 20
// columns of its settings, kept in step by the main window's calls and the
// relayed change signals, following the scene selection both ways, and
// written to a CSV file from its context menu. The list never changes a
// projector and keeps no pointers to them: only texts.

#include "widgets/MyBaseUIWidget.h"
#include "core/GlobalSettings.h"

#include <QByteArray>
#include <QItemSelection>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <QWidget>

class MyTableWidget;
class ProjectorModel;

namespace Ui {
class ProjectorListWidget;
}

class ProjectorListWidget : public QWidget, public MyBaseUIWidget
{
    Q_OBJECT

public:
    enum Column : int {
        ColName = 0,
        ColModel,
        ColResolution,
        ColBrightness,
        ColLens,
        ColInstallation,
        ColX,
        ColY,
        ColZ,
        ColPitch,
        ColYaw,
        ColRoll,
        ColAspectRatio,
        ColDistance,
        ColThrowRatio,
        ColZoom,
        ColShiftH,
        ColShiftV,
        ColKeystoneH,
        ColKeystoneV,
        ColumnCount
    };

    explicit ProjectorListWidget(QWidget *parent = nullptr);
    ~ProjectorListWidget() override;

    // Rebuilds every row from the global projector list; the row of the
    // list's current projector ends selected, and nothing is reported.
    void updatePrjList();
    // Selects the projector's row and refreshes its name and model cells;
    // nothing is reported.
    void selectProjector(ProjectorModel *prjModel);

    MyTableWidget *table() const { return mTable; }
    QStringList headerLabels() const;

    // The table as CSV bytes: the header line, then one line per row, every
    // line ended by CR LF, UTF-8, fields quoted where needed.
    QByteArray csvBytes() const;
    // Writes csvBytes() to fileName, replacing it whole or not at all; false
    // with the reason on failure.
    bool writeCsvFile(const QString &fileName, QString *error) const;
    // One CSV field: quoted when it holds a comma, a quote, CR or LF (quotes
    // doubled). Text typed by a user (freeText) that a spreadsheet would take
    // for a formula gets a leading apostrophe.
    static QString csvField(const QString &text, bool freeText);
    // The name the export writes: ".csv" appended unless the name already
    // ends in "csv", in any case.
    static QString csvFileName(const QString &chosen);

signals:
    void sigPrjModelChangedByTable(ProjectorModel *prjModel);

public slots:
    // Every cell of the projector's row from the projector as it is now;
    // the answer to any change of its values (MainPage::sigProjectorChanged).
    void slotProjectorChanged(ProjectorModel *prjModel);
    void slotOptionalLensChanged(ProjectorModel *prjModel);
    void slotInstallationChanged(ProjectorModel *prjModel);
    void slotPrjAspectRatioChanged(ProjectorModel *prjModel);
    void slotKeystoneChanged(ProjectorModel *prjModel);
    void slotPrjDistanceChanged(ProjectorModel *prjModel);
    void slotPrjPositionChanged(ProjectorModel *prjModel);
    void slotRefPosChanged(QVector3D refPos);
    void slotLengthUnitChanged(UnitType unitType);
    void slotTableSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void slotLanguageChanged();
    void slotCustomContextMenuRequested(const QPoint &pos);

private slots:
    void on_actionExportToCsvFile_triggered();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The row of a projector shown in the table, -1 when it has none.
    int rowOf(const ProjectorModel *prjModel) const;
    QString cellText(const ProjectorModel *prjModel, int column) const;
    void setCell(int row, int column, const QString &text);
    void setCells(const ProjectorModel *prjModel, std::initializer_list<int> columns);
    void setRow(int row, const ProjectorModel *prjModel);
    void setHeaderLook();

    Ui::ProjectorListWidget *ui = nullptr;
    QSettings mSettings;
    MyTableWidget *mTable = nullptr;
};

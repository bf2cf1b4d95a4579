/*
 * Checks the projector list widget on its own, in a small scene made anew for each data row. The
 * tests write straight into the models and into globals such as lengthUnit and refPosition, then
 * call updatePrjList() or a slot and read the resulting cells, signals or files. Message boxes and
 * file dialogs go to responders that record the request and take their answer from a queue, so a
 * test fills the queue before it triggers the action. The CSV rules are tested on plain strings
 * and also through exports into one shared temporary folder.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "listfixture.h"

#include "widgets/MyTableWidget.h"
#include "core/MessageHelpers.h"
#include "mainpage/DialogSeams.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <functional>

using Setup = std::function<void(ProjectorModel *)>;
// Lets a test data column hold a function, so that a row can carry the change it makes to the
// projector.
Q_DECLARE_METATYPE(Setup)

namespace {
QByteArray readAll(const QString &path)
{
    return testsupport::fileBytes(path);
}
} // namespace

class TestProjectorListWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<ListScene> s;
    // Kept for the life of the test object, so files from one row are still there in the next;
    // tests that depend on a file's absence remove it first or compare listings.
    QTemporaryDir mDir;
    QStringList mMessages;
    // Answers for message boxes, used from the front; with none left, the box gets its default
    // answer.
    QList<int> mAnswers;
    // Paths for the file dialog, used from the front; with none left, the dialog returns an empty
    // string, as on cancel.
    QStringList mFileAnswers;
    QList<FileDialogRequest> mRequests;

    MyTableWidget *table() const { return s->list->table(); }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = table()->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    // Queues the path first, because the file dialog responder runs while the action is being
    // triggered.
    QString exportTo(const QString &answer)
    {
        mFileAnswers << answer;
        s->list->findChild<QAction *>(QStringLiteral("actionExportToCsvFile"))->trigger();
        return answer;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        setMessageResponder([this](const QString &, const QString &text, int, int def) {
            mMessages << text;
            return mAnswers.isEmpty() ? def : mAnswers.takeFirst();
        });
        setFileDialogResponder([this](QWidget *, const FileDialogRequest &request) {
            mRequests << request;
            return mFileAnswers.isEmpty() ? QString() : mFileAnswers.takeFirst();
        });
    }

    void cleanupTestCase()
    {
        // The file dialog responder captures this test object, so it must be gone before the
        // object is.
        setFileDialogResponder({});
        setMenuRunner({});
        testsupport::initTestEnvironment();
    }

    void init()
    {
        s.reset(new ListScene);
        mMessages.clear();
        mAnswers.clear();
        mFileAnswers.clear();
        mRequests.clear();
    }

    // Deleting the scene here matters for init(): reset(new ListScene) builds the new scene before
    // it deletes an old one, so a scene left over would be torn down after its successor had been
    // set up.
    void cleanup() { s.reset(); }

    void cellTexts_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // The three coordinates differ, so a column that shows the wrong axis is caught.
        const Setup at = [](ProjectorModel *p) { p->position = QVector3D(1.5f, 2.0f, -3.25f); };
        // Sets the global unit and does not put it back, while the row after these expects metres
        // again; each row relies on starting from the default unit.
        const Setup atMm = [at](ProjectorModel *p) {
            at(p);
            lengthUnit = UnitMillimetre;
        };
        QTest::newRow("x m") << at << int(ProjectorListWidget::ColX) << "1.50 m";
        QTest::newRow("y m") << at << int(ProjectorListWidget::ColY) << "2.00 m";
        QTest::newRow("z m") << at << int(ProjectorListWidget::ColZ) << "-3.25 m";
        QTest::newRow("x mm") << atMm << int(ProjectorListWidget::ColX) << "1500 mm";
        QTest::newRow("z mm") << atMm << int(ProjectorListWidget::ColZ) << "-3250 mm";
        // Positions are shown relative to the reference point: 1.5 - (-4.0) = 5.5. The explicit
        // Setup(...) is needed because the data column takes the registered type, and a bare
        // lambda has a type of its own.
        QTest::newRow("x from the reference origin")
            << Setup([at](ProjectorModel *p) {
                   at(p);
                   refPosition = QVector3D(-4.0f, 0.0f, 5.0f);
               })
            << int(ProjectorListWidget::ColX) << "5.50 m";
        // Centimetres carry one decimal: 3.456 m becomes 345.6 cm.
        QTest::newRow("distance in cm") << Setup([](ProjectorModel *p) {
            p->mProjDistance = 3.456f;
            lengthUnit = UnitCentimetre;
        }) << int(ProjectorListWidget::ColDistance) << "345.6 cm";
        QTest::newRow("resolution") << Setup([](ProjectorModel *p) {
            p->mResolutionW = 1920;
            p->mResolutionH = 1200;
        }) << int(ProjectorListWidget::ColResolution) << "1920x1200";
        QTest::newRow("brightness") << Setup([](ProjectorModel *p) { p->mBrightness = 5200.5f; })
                                    << int(ProjectorListWidget::ColBrightness) << "5200.5";
        QTest::newRow("no lens") << Setup([](ProjectorModel *) {}) << int(ProjectorListWidget::ColLens) << "-";
        // On a rebuild the cell shows the part of the name before "%%", so "L-2%%wide" reads
        // "L-2".
        QTest::newRow("lens part name") << Setup([](ProjectorModel *p) { p->mLensPartName = "L-2%%wide"; })
                                        << int(ProjectorListWidget::ColLens) << "L-2";
        QTest::newRow("ceiling") << Setup([](ProjectorModel *p) { p->mInstallation = InstallCeiling; })
                                 << int(ProjectorListWidget::ColInstallation) << "Ceiling";
        QTest::newRow("aspect") << Setup([](ProjectorModel *p) { p->mImageAspect = PrjAR_16_9; })
                                << int(ProjectorListWidget::ColAspectRatio) << "16:9";
        // A value without a known ratio still gets an item, with empty text.
        QTest::newRow("unknown aspect") << Setup([](ProjectorModel *p) { p->mImageAspect = 7; })
                                        << int(ProjectorListWidget::ColAspectRatio) << "";
        // Pitch is the x part of the rotation, with one decimal, so -12.34 reads -12.3; the 90
        // degrees in y must not show up.
        QTest::newRow("pitch") << Setup([](ProjectorModel *p) { p->rotation = QVector3D(-12.34f, 90.0f, 0.0f); })
                               << int(ProjectorListWidget::ColPitch) << "-12.3";
        QTest::newRow("throw ratio") << Setup([](ProjectorModel *p) { p->mThrowRatio = 1.5; })
                                     << int(ProjectorListWidget::ColThrowRatio) << "1.50";
        // Equal limits of the throw ratio mean that the lens cannot zoom, so a dash is shown
        // although mZoom holds 100.
        QTest::newRow("fixed lens zoom") << Setup([](ProjectorModel *p) {
            p->mThrowRatioMin = p->mThrowRatioMax = 2.0;
            p->mZoom = 100.0f;
        }) << int(ProjectorListWidget::ColZoom) << "-";
        // With a real range from 1.5 to 3.0 the zoom is shown, rounded to a whole number: 66.67
        // reads 67.
        QTest::newRow("zoom lens") << Setup([](ProjectorModel *p) {
            p->mThrowRatioMin = 1.5;
            p->mThrowRatioMax = 3.0;
            p->mZoom = 66.67f;
        }) << int(ProjectorListWidget::ColZoom) << "67";
        // In mode 1 the horizontal shift does not apply: its cell shows a dash in spite of the
        // stored 4.0, while the vertical one shows 10.00.
        const Setup verticalShift = [](ProjectorModel *p) {
            p->mLensShift.mode = 1;
            p->mLensShift.shiftV = 10.0f;
            p->mLensShift.shiftH = 4.0f;
        };
        QTest::newRow("vertical-only shift H") << verticalShift << int(ProjectorListWidget::ColShiftH) << "-";
        QTest::newRow("vertical-only shift V") << verticalShift << int(ProjectorListWidget::ColShiftV) << "10.00";
        // The angle is stored but keystone is not active, so the dash has to win over the 5.0.
        QTest::newRow("keystone off") << Setup([](ProjectorModel *p) { p->mKeystoneH = 5.0f; })
                                      << int(ProjectorListWidget::ColKeystoneH) << "-";
        const Setup keystone = [](ProjectorModel *p) {
            p->mKeystoneActive = true;
            p->mKeystoneH = 5.0f;
            p->mKeystoneV = -2.5f;
        };
        QTest::newRow("keystone H") << keystone << int(ProjectorListWidget::ColKeystoneH) << "5.0";
        QTest::newRow("keystone V") << keystone << int(ProjectorListWidget::ColKeystoneV) << "-2.5";
    }

    void cellTexts()
    {
        QFETCH(Setup, setup);
        QFETCH(int, column);
        QFETCH(QString, text);
        ProjectorModel *prj = s->add(QStringLiteral("P1"));
        // The model is changed before the rebuild, so these rows test the texts written by
        // updatePrjList() and not those written by the change slots.
        setup(prj);
        s->list->updatePrjList();
        QCOMPARE(cell(0, column), text);
        // Read-only and centred, like every cell.
        const QTableWidgetItem *item = table()->item(0, column);
        QVERIFY(!(item->flags() & Qt::ItemIsEditable));
        QVERIFY(item->flags() & Qt::ItemIsSelectable);
        QCOMPARE(Qt::Alignment(item->textAlignment()), Qt::Alignment(Qt::AlignCenter));
    }

    void rebuildSelectsTheCurrentRowSilently()
    {
        s->add(QStringLiteral("P1"));
        s->add(QStringLiteral("P2"));
        // The spy is in place before the first rebuild, so a signal caused by filling the table or
        // selecting the row would be counted.
        QSignalSpy spy(s->list.get(), &ProjectorListWidget::sigPrjModelChangedByTable);
        s->list->updatePrjList();
        QCOMPARE(table()->rowCount(), 2);
        QCOMPARE(table()->rowHeight(1), 20);
        const QModelIndexList rows = table()->selectionModel()->selectedRows(0);
        QCOMPARE(rows.size(), 1);
        // Nothing here sets the current projector, so the test counts on the last one added being
        // current, which is row 1.
        QCOMPARE(rows.first().row(), 1);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(s->list->headerLabels().first(), QStringLiteral("Name"));
        QCOMPARE(s->list->headerLabels().last(), QStringLiteral("Keystone V"));
        // Pins the number of columns; adding one means changing this figure, and the last label
        // above if the column goes at the end.
        QCOMPARE(s->list->headerLabels().size(), 20);
        // A second rebuild leaves no stale rows.
        modelRegistry.projectors.remove(modelRegistry.projectors.models.last());
        s->list->updatePrjList();
        QCOMPARE(table()->rowCount(), 1);
        QCOMPARE(spy.count(), 0);
    }

    void clickingARowReportsItsProjector()
    {
        s->add(QStringLiteral("P1"));
        ProjectorModel *second = s->add(QStringLiteral("P2"));
        s->add(QStringLiteral("P3"));
        // Starts the selection on row 0, so that the click on row 1 is a real change of selection.
        modelRegistry.projectors.current = 0;
        s->list->updatePrjList();
        s->list->resize(940, 300);
        s->list->show();
        // The click needs a window on screen, with its rows laid out, for visualRect() to point at
        // the right cell.
        QVERIFY(QTest::qWaitForWindowExposed(s->list.get()));
        QSignalSpy spy(s->list.get(), &ProjectorListWidget::sigPrjModelChangedByTable);
        const QRect rect = table()->visualRect(table()->model()->index(1, 3));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, rect.center());
        // One click selects a whole row of cells but must report once; column 3 is clicked to show
        // that the name column is not needed.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().value<ProjectorModel *>(), second);
    }

    // Orange header sections; a selected row keeps the dark background under its orange text.
    void headerAndSelectionLook()
    {
        s->add(QStringLiteral("P1"));
        s->add(QStringLiteral("P2"));
        modelRegistry.projectors.current = 0;
        s->list->updatePrjList();
        s->list->resize(940, 300);
        s->list->show();
        QVERIFY(QTest::qWaitForWindowExposed(s->list.get()));
        const QImage image = s->list->grab().toImage();
        // The image covers the whole list, so a point inside a child widget is mapped to the list
        // first. Its coordinates match image pixels at a device pixel ratio of 1.
        const auto pixel = [this, &image](QWidget *w, const QPoint &p) {
            return QColor(image.pixel(w->mapTo(s->list.get(), p))).rgb();
        };
        QHeaderView *header = table()->horizontalHeader();
        QCOMPARE(header->height(), 26);
        // The point lies a few pixels inside the section, to hit its background and not the
        // border.
        QCOMPARE(pixel(header, QPoint(header->sectionPosition(1) + 4, 8)), QColor(255, 153, 40).rgb());
        // Row 0 is the selected one because current was set to 0; row 1 serves for comparison, and
        // both have to show the same dark colour.
        const QRect selected = table()->visualRect(table()->model()->index(0, 3));
        const QRect other = table()->visualRect(table()->model()->index(1, 3));
        QCOMPARE(pixel(table()->viewport(), selected.topLeft() + QPoint(2, 2)), QColor(20, 20, 20).rgb());
        QCOMPARE(pixel(table()->viewport(), other.topLeft() + QPoint(2, 2)), QColor(20, 20, 20).rgb());
    }

    void selectProjectorRefreshesItsRowSilently()
    {
        ProjectorModel *first = s->add(QStringLiteral("P1"));
        ProjectorModel *second = s->add(QStringLiteral("P2"));
        s->list->updatePrjList();
        QSignalSpy spy(s->list.get(), &ProjectorListWidget::sigPrjModelChangedByTable);
        // Name and model are changed without any signal, so the new texts can come only from the
        // selectProjector() call below.
        first->owner->name = QStringLiteral("Renamed");
        first->mModelName = QStringLiteral("QZ-T2");
        s->list->selectProjector(first);
        QCOMPARE(cell(0, 0), QStringLiteral("Renamed"));
        QCOMPARE(cell(0, 1), QStringLiteral("QZ-T2"));
        QCOMPARE(table()->selectionModel()->selectedRows(0).first().row(), 0);
        // Not listed yet, or beyond the rows: nothing moves.
        second->mPrjIndex = -1;
        s->list->selectProjector(second);
        // The two rows are 0 and 1, so 2 is the first index past the end; -1 before it covers the
        // other side, and the null pointer after it must be accepted too.
        second->mPrjIndex = 2;
        s->list->selectProjector(second);
        s->list->selectProjector(nullptr);
        QCOMPARE(table()->selectionModel()->selectedRows(0).first().row(), 0);
        // Selecting from code must not come back as a choice made in the table, or the tree and
        // the list would keep answering each other.
        QCOMPARE(spy.count(), 0);
    }

    void aRowBeyondTheProjectorsReportsNothing()
    {
        s->add(QStringLiteral("P1"));
        ProjectorModel *gone = s->add(QStringLiteral("P2"));
        modelRegistry.projectors.current = 0;
        s->list->updatePrjList();
        // The projector left the list; the table has not been rebuilt yet.
        modelRegistry.projectors.remove(gone);
        QSignalSpy spy(s->list.get(), &ProjectorListWidget::sigPrjModelChangedByTable);
        // The table still has row 1 but the registry now holds one projector, so the row number
        // has to be checked against the registry before a model is taken from it.
        table()->selectRow(1);
        QCOMPARE(spy.count(), 0);
        table()->selectRow(0);
        // Row 0 still has its projector and does report, which shows that the zero above was not
        // due to a dead connection.
        QCOMPARE(spy.count(), 1);
    }

    void changeSlotsRewriteTheirColumns()
    {
        s->add(QStringLiteral("P1"));
        // The projector under test sits in row 1, so a slot that wrote to the first row by mistake
        // would be noticed.
        ProjectorModel *prj = s->add(QStringLiteral("P2"));
        s->list->updatePrjList();
        prj->position = QVector3D(1.0f, 2.0f, 3.0f);
        prj->mProjDistance = 4.0f;
        prj->mLensPartName = QStringLiteral("L-2%%wide");
        prj->mThrowRatio = 1.73;
        prj->mInstallation = InstallCeiling;
        // Only the slot's own columns change.
        s->list->slotPrjPositionChanged(prj);
        QCOMPARE(cell(1, ProjectorListWidget::ColZ), QStringLiteral("3.00 m"));
        // The model already says 4.0, but the distance is not a column of the position slot, so
        // the old 1.00 m has to stay.
        QCOMPARE(cell(1, ProjectorListWidget::ColDistance), QStringLiteral("1.00 m"));
        s->list->slotOptionalLensChanged(prj);
        QCOMPARE(cell(1, ProjectorListWidget::ColLens), QStringLiteral("L-2%%wide"));
        QCOMPARE(cell(1, ProjectorListWidget::ColThrowRatio), QStringLiteral("1.73"));
        // The installation has changed in the model as well; the cell keeps Desktop until its own
        // slot runs.
        QCOMPARE(cell(1, ProjectorListWidget::ColInstallation), QStringLiteral("Desktop"));
        s->list->slotInstallationChanged(prj);
        QCOMPARE(cell(1, ProjectorListWidget::ColInstallation), QStringLiteral("Ceiling"));
        lengthUnit = UnitCentimetre;
        // The unit slot takes no projector and rewrites the lengths of all rows: 4 m becomes 400.0
        // cm in row 1, and the height in row 0 reads 150.0 cm.
        s->list->slotLengthUnitChanged(UnitCentimetre);
        QCOMPARE(cell(1, ProjectorListWidget::ColDistance), QStringLiteral("400.0 cm"));
        QCOMPARE(cell(0, ProjectorListWidget::ColY), QStringLiteral("150.0 cm"));
        refPosition = QVector3D(0.0f, 1.0f, 0.0f);
        // The argument is a zero vector, yet the expected value follows the global refPosition: 2
        // m - 1 m = 100.0 cm.
        s->list->slotRefPosChanged(QVector3D());
        QCOMPARE(cell(1, ProjectorListWidget::ColY), QStringLiteral("100.0 cm"));
        // A projector the table does not show changes nothing.
        prj->mPrjIndex = 5;
        // Index 5 is past the two rows, so the slot has no row to write and Ceiling stays in the
        // table although the model says Desktop.
        prj->mInstallation = InstallDesktop;
        s->list->slotInstallationChanged(prj);
        QCOMPARE(cell(1, ProjectorListWidget::ColInstallation), QStringLiteral("Ceiling"));
    }

    void languageChangeRetranslates_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ceiling");
        QTest::addColumn<QString>("exportText");
        QTest::newRow("zh_CN") << "zh_CN" << QString::fromUtf8("名称") << QString::fromUtf8("吊装")
                               << QString::fromUtf8("导出为 CSV 文件");
        QTest::newRow("ja_JP") << "ja_JP" << QString::fromUtf8("名前") << QString::fromUtf8("天吊り")
                               << QString::fromUtf8("CSV ファイルにエクスポート");
    }

    void languageChangeRetranslates()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, ceiling);
        QFETCH(QString, exportText);
        s->add(QStringLiteral("P1"))->mInstallation = InstallCeiling;
        s->list->updatePrjList();
        if (!programTranslator)
            programTranslator = new QTranslator(qApp);
        QVERIFY(loadTranslation(code));
        // The language change arrives through the event loop, hence the wait. Once the header has
        // changed, the cells and the action are expected to be done too, so they are compared
        // directly.
        QTRY_COMPARE(table()->horizontalHeaderItem(0)->text(), name);
        QCOMPARE(cell(0, ProjectorListWidget::ColInstallation), ceiling);
        QCOMPARE(s->list->findChild<QAction *>(QStringLiteral("actionExportToCsvFile"))->text(), exportText);
        // Going back to English also checks the way back, and the other tests compare English
        // texts.
        QVERIFY(loadTranslation(QStringLiteral("en_US")));
        QTRY_COMPARE(table()->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
        QCOMPARE(cell(0, ProjectorListWidget::ColInstallation), QStringLiteral("Ceiling"));
    }

    void csvField_data()
    {
        QTest::addColumn<QString>("text");
        // True marks text that comes from outside, such as a name; false marks a text the list
        // formats itself, which is left without an apostrophe.
        QTest::addColumn<bool>("freeText");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "QZ-T1" << true << "QZ-T1";
        // A comma, a quote or a line break puts the field in quotes, and a quote inside is
        // doubled.
        QTest::newRow("comma") << "a,b" << true << "\"a,b\"";
        QTest::newRow("quote") << "say \"hi\"" << true << "\"say \"\"hi\"\"\"";
        QTest::newRow("line feed") << "a\nb" << true << "\"a\nb\"";
        // An apostrophe goes in front of free text that a spreadsheet could take for a formula, so
        // that it is read as text.
        QTest::newRow("formula") << "=1+1" << true << "'=1+1";
        QTest::newRow("plus") << "+A" << true << "'+A";
        QTest::newRow("minus") << "-B" << true << "'-B";
        QTest::newRow("at") << "@C" << true << "'@C";
        QTest::newRow("tab") << "\tD" << true << "'\tD";
        // A carriage return needs both treatments: the apostrophe as a leading character and the
        // quotes as a line break. The tab above needs just the apostrophe.
        QTest::newRow("carriage return") << "\rE" << true << "\"'\rE\"";
        // The apostrophe is added first and the quotes go around the result, so it stands inside
        // them.
        QTest::newRow("formula with comma") << "=SUM(1,2)" << true << "\"'=SUM(1,2)\"";
        // A negative number also starts with a minus, but an apostrophe would turn the list's own
        // figure into text.
        QTest::newRow("own number") << "-3.25 m" << false << "-3.25 m";
        QTest::newRow("own dash") << "-" << false << "-";
        QTest::newRow("empty") << "" << true << "";
    }

    void csvField()
    {
        QFETCH(QString, text);
        QFETCH(bool, freeText);
        QFETCH(QString, field);
        QCOMPARE(ProjectorListWidget::csvField(text, freeText), field);
    }

    void csvFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // The extension is added when the name does not end in the letters csv, in either case.
        // The dot is not part of that test, so "mycsv" stays as it is.
        QTest::newRow("no extension") << "/d/report" << "/d/report.csv";
        QTest::newRow("upper case") << "/d/report.CSV" << "/d/report.CSV";
        QTest::newRow("lower case") << "/d/report.csv" << "/d/report.csv";
        QTest::newRow("ends in csv") << "/d/mycsv" << "/d/mycsv";
        // A different extension is kept and .csv goes after it, so the result can differ from the
        // path picked in the dialog.
        QTest::newRow("other extension") << "/d/report.txt" << "/d/report.txt.csv";
    }

    void csvFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(ProjectorListWidget::csvFileName(chosen), written);
    }

    void exportAsksBeforeReplacing_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        // The queued No must not matter here: without an existing file no question is asked, and
        // the file is written.
        QTest::newRow("new file") << false << int(MsgNo) << true;
        QTest::newRow("existing, kept") << true << int(MsgNo) << false;
        QTest::newRow("existing, replaced") << true << int(MsgYes) << true;
    }

    void exportAsksBeforeReplacing()
    {
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(bool, written);
        // The dialog is expected to open in this folder, which is compared with the recorded
        // request below.
        QSettings().setValue(QStringLiteral("defaultProjectDir"), mDir.path());
        s->add(QStringLiteral("P1"));
        s->list->updatePrjList();
        const QString target = mDir.filePath(QStringLiteral("report.csv"));
        // The folder is shared by the rows, so a file written by the row before has to go first.
        QFile::remove(target);
        if (exists) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // Queued before the export, because the question comes up while the action is running.
        mAnswers << answer;
        // Typed without its extension: the question names the file replaced.
        exportTo(mDir.filePath(QStringLiteral("report")));
        QCOMPARE(mRequests.size(), 1);
        QCOMPARE(mRequests.first().caption, QStringLiteral("Export Projector list"));
        QCOMPARE(mRequests.first().nameFilter, QStringLiteral("CSV files (*.csv)"));
        QCOMPARE(mRequests.first().directory, mDir.path());
        // The dialog must not ask by itself: it would look for "report", while the file that gets
        // replaced is "report.csv". The widget puts the question once the final name is known.
        QVERIFY(!mRequests.first().confirmOverwrite);
        QCOMPARE(mMessages.size(), exists ? 1 : 0);
        if (exists)
            QVERIFY(mMessages.first().contains(QDir::toNativeSeparators(target)));
        const QByteArray bytes = readAll(target);
        // Comparing with csvBytes() tells both outcomes apart: equal after a write, different when
        // the old content was kept.
        QCOMPARE(bytes == s->list->csvBytes(), written);
        if (!written)
            QCOMPARE(bytes, QByteArray("old"));
        // The name as typed must not turn up as a second file without the extension.
        QVERIFY(!QFile::exists(mDir.filePath(QStringLiteral("report"))));
        // The setting keeps the path as the dialog returned it, before .csv was added.
        QCOMPARE(QSettings().value(QStringLiteral("defaultImageDir")).toString(),
                 mDir.filePath(QStringLiteral("report")));
    }

    void exportFailureIsReported_data()
    {
        QTest::addColumn<QString>("relative");
        // The targets fail in different ways: the parent folder does not exist, the parent is a
        // plain file, or the target itself is a folder.
        QTest::newRow("missing folder") << "missing/list.csv";
        QTest::newRow("a file as folder") << "plain.txt/list.csv";
        QTest::newRow("a folder as target") << "folder.csv";
    }

    void exportFailureIsReported()
    {
        QFETCH(QString, relative);
        // Opening for writing creates the file or empties it, so this can run again for each row
        // in the shared folder.
        QFile plain(mDir.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(QDir(mDir.path()).mkpath(QStringLiteral("folder.csv")));
        s->add(QStringLiteral("P1"));
        s->list->updatePrjList();
        // The listing is taken after the obstacles have been made, so that a difference at the end
        // can come only from the export.
        const QStringList before = QDir(mDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QString target = mDir.filePath(relative);
        mAnswers << MsgYes;
        exportTo(target);
        // One message is expected even for folder.csv, which exists, so no question about
        // replacing it may come before the failure.
        QCOMPARE(mMessages.size(), 1);
        QVERIFY2(mMessages.last().startsWith(QStringLiteral("Failed to write %1: ").arg(QDir::toNativeSeparators(target))),
                 qPrintable(mMessages.last()));
        // Some reason has to follow the prefix. Native separators do not change the length of a
        // path, so the plain target will do for the comparison.
        QVERIFY(mMessages.last().size() > QStringLiteral("Failed to write %1: ").arg(target).size());
        // The folder has to survive as a folder, and the other two targets must not have come into
        // being.
        QVERIFY(QFileInfo(target).isDir() || !QFileInfo::exists(target));
        // No partial or temporary file is left behind.
        QCOMPARE(QDir(mDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    void contextMenuOffersTheExportOnlyWithRows()
    {
        QStringList shown;
        // Returning null stands for a menu that is closed without a choice, so this test sees the
        // texts but starts no export.
        setMenuRunner([&shown](QMenu *menu, const QPoint &) {
            for (QAction *action : menu->actions())
                shown << action->text();
            return static_cast<QAction *>(nullptr);
        });
        // With no rows the menu must not be run at all; the runner would have noted its texts. The
        // slot is called directly, so no window has to be shown.
        s->list->slotCustomContextMenuRequested(QPoint(5, 5));
        QVERIFY(shown.isEmpty());
        s->add(QStringLiteral("P1"));
        s->list->updatePrjList();
        s->list->slotCustomContextMenuRequested(QPoint(5, 5));
        setMenuRunner({});
        QCOMPARE(shown, QStringList{QStringLiteral("Export to csv file")});
        QCOMPARE(table()->contextMenuPolicy(), Qt::CustomContextMenu);
        // Cancelling the file dialog writes nothing and says nothing.
        exportTo(QString());
        // The single request shows that the dialog did open, so the silence checked next comes
        // from the cancel and not from an action that did nothing.
        QCOMPARE(mRequests.size(), 1);
        QVERIFY(mMessages.isEmpty());
    }
};

TRELVO_TEST(TestProjectorListWidget, "ProjectorListWidget")
#include "tst_ProjectorListWidget.moc"

#include "testregistry.h"
#include "ModalDriver.h"
#include "mainwindowfixture.h"
#include "textfit.h"

#include "core/AppPaths.h"
#include "dialogs/ExportToFileDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>


namespace {

using testsupport::contrastRatio;
using testsupport::mostCommonColour;

QRect placeOf(QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The contrast of a widget's text with its ground (its most common colour),
// the text being the colour farthest from the ground.
double textContrast(const QImage &whole, QWidget *widget)
{
    const QRect area = placeOf(widget).intersected(whole.rect());
    const QRgb ground = mostCommonColour(whole, area);
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = qMax(best, contrastRatio(whole.pixel(x, y), ground));
    return best;
}

// Every visible text of the dialog (labels, text boxes, lists, buttons)
// below the contrast a reader needs, every label on a box of its own
// instead of the dialog's ground, every button in a colour of its own.
QStringList unreadable(QFileDialog *dialog)
{
    QStringList found;
    const QImage whole = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        QWidget *shown = nullptr;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            shown = label->text().isEmpty() ? nullptr : label;
            // The dialog's ground just left of the label.
            const QPoint beside = label->mapTo(dialog, QPoint(-2, label->height() / 2));
            if (shown && mostCommonColour(whole, placeOf(label)) != whole.pixel(beside))
                found << QStringLiteral("%1 (QLabel): a box of its own").arg(label->text());
        }
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            shown = edit->text().isEmpty() || qobject_cast<QComboBox *>(edit->parentWidget()) ? nullptr : edit;
        else if (auto *button = qobject_cast<QPushButton *>(w)) {
            shown = button->text().isEmpty() ? nullptr : button;
            if (shown && QColor(mostCommonColour(whole, placeOf(button))).hsvSaturationF() > 0.2)
                found << QStringLiteral("%1 (QPushButton): coloured").arg(button->text());
        }
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            shown = combo;
        else if (auto *view = qobject_cast<QAbstractItemView *>(w))
            shown = view->model() && view->model()->rowCount(view->rootIndex()) > 0 ? view->viewport() : nullptr;
        if (!shown)
            continue;
        const double ratio = textContrast(whole, shown);
        if (ratio < 4.5)
            found << QStringLiteral("%1 (%2): contrast %3").arg(w->objectName(), w->metaObject()->className())
                         .arg(ratio, 0, 'f', 1);
    }
    return found;
}

// The list's cells, the dates above all, that their column cuts.
QStringList cutCells(QFileDialog *dialog)
{
    QStringList found;
    auto *view = dialog->findChild<QTreeView *>();
    if (!view || !view->isVisible())
        return {QStringLiteral("no list shown")};
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        for (int column = 0; column < view->header()->count(); ++column) {
            const QModelIndex cell = view->model()->index(row, column, root);
            const QString text = cell.data().toString();
            const int needs = view->fontMetrics().horizontalAdvance(text);
            const int has = view->visualRect(cell).width() - (column == 0 ? view->iconSize().width() + 8 : 4);
            if (needs > has)
                found << QStringLiteral("%1: needs %2 px, has %3").arg(text).arg(needs).arg(has);
        }
    return found;
}

} // namespace

// Export to file -> PNG in the real window opens the program's own save
// dialog: readable on the dark theme, started in the user's pictures.
class TestFileDialogLook : public QObject, protected MainWindowCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!mWindow->splashScreen()->isVisible(), 5000);
        // The real file dialog, not the script.
        setFileDialogResponder({});
    }
    void cleanupTestCase() { closeWindow(); }

    void pngSaveDialogIsReadable()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Hall")));
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("stage.png"))));

        bool chosen = false;
        whenModal<ExportToFileDialog>(
            [](ExportToFileDialog *dialog) {
                dialog->findChild<QRadioButton *>(QStringLiteral("radioButton_PNG"))->click();
                dialog->findChild<QPushButton *>(QStringLiteral("pushButton_Export"))->click();
            },
            &chosen);
        QString started;
        QStringList problems;
        QStringList cut;
        bool looked = false;
        auto *exportButton = mWindow->findChild<QToolButton *>(QStringLiteral("toolButton_ToPDF"));
        QVERIFY(exportButton);
        exportButton->click();
        QVERIFY(chosen);
        whenModal<QFileDialog>(
            [&](QFileDialog *dialog) {
                started = dialog->directory().absolutePath();
                dialog->setDirectory(folder.path());
                dialog->selectFile(QStringLiteral("view.png"));
                // The folder's entries arrive from the file system model's thread.
                QTest::qWait(800);
                problems = unreadable(dialog);
                cut = testsupport::cutTexts(dialog) + cutCells(dialog);
                saveTestFrame(screenFrame(dialog), QStringLiteral("png-save-dialog.png"));
                dialog->reject();
            },
            &looked);
        QTRY_VERIFY_WITH_TIMEOUT(looked, 10000);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        QCOMPARE(started, QDir(picturesLocation()).absolutePath());
    }
};

TRELVO_TEST(TestFileDialogLook, "FileDialogLook")
#include "tst_FileDialogLook_gl.moc"

/*
 * Builds the program's about box, runs it modally and destroys it when it closes. showInfo()
 * drives this: the constructor lays out the form, styles it and fills the parts that do not
 * change, then the version and the model list go in before exec() blocks. The models come from the
 * projector database.
 */
#include "InfoDialog.h"
#include "ui_InfoDialog.h"

#include "widgets/StyleSheets.h"
#include "core/AppVersion.h"
#include "core/GlobalSettings.h"
#include "projectors/ProjectorDatabase.h"

#include <QFontDatabase>
#include <QScrollBar>

namespace {
const QString scrollBarSheet = QStringLiteral(
    "QDialog QScrollBar:vertical {background-color: transparent;width: 10px;border: 0px;}"
    "QDialog QScrollBar::handle:vertical{background: rgb(74, 74, 74);min-height: 30px;}"
    "QDialog QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background-color: none;}"
    "QDialog QScrollBar::sub-line:vertical, QScrollBar::add-line:vertical{background-color: none;}");

QString linkText(const QString &url)
{
    return QStringLiteral("<a style=\"color:#0CC9E2; text-decoration:none\" href=\"%1\">%1</a>").arg(url);
}
} // namespace

InfoDialog::InfoDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::InfoDialog)
{
    ui->setupUi(this);
    QFont versionFont = ui->label_Version->font();
    versionFont.setFamily(availableFontFamily(versionFont.family(), QStringLiteral("OmbraSans")));
    ui->label_Version->setFont(versionFont);

    setWindowTitle(QStringLiteral("%1 %2").arg(QStringLiteral("Vornal Imaging"), QStringLiteral("Trelvo")));
    ui->label_Copyright->setText(
        QStringLiteral("Copyright \u00A9 2026 Vornal Imaging. All rights reserved."));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    setStyleSheet(styleWidgetBase + scrollBarSheet);
    ui->frame_Content->setStyleSheet(styleCheckBox + styleToolTip + styleSpinBox + stylePanelPushButton);
    ui->frame_Confirm->setStyleSheet(stylePanelPushButton);
    ui->label_Version->setStyleSheet(QStringLiteral("font: bold 9pt \"OmbraSans\";"));
    ui->frame_Gradient->setStyleSheet(styleGradientFrame);
    ui->pushButton_Close->setStyleSheet(styleDialogPushButton);
    ui->label_NoteAndDisclaimer->setStyleSheet(QStringLiteral("color: rgb(255,255,0)"));
    ui->textBrowser_NoteAndDisclaimer->setStyleSheet(QStringLiteral("border: none;"));
    ui->plainTextEdit_SupportedModels->setStyleSheet(QStringLiteral(
        "QPlainTextEdit{background: transparent;color: white;font: Normal 10pt \"OmbraSans\";border: 1px solid rgb(90, 90, 90);}"));
    // The bars get the sheet directly because a widget's own sheet wins over those of its
    // ancestors. The browser's border rule above has no selector, so it reaches the scroll bar
    // inside it too.
    ui->plainTextEdit_SupportedModels->verticalScrollBar()->setStyleSheet(scrollBarSheet);
    ui->textBrowser_NoteAndDisclaimer->verticalScrollBar()->setStyleSheet(scrollBarSheet);

    const struct {
        QLabel *label;
        const char *url;
    } links[] = {
        {ui->label_OpenCV, "https://opencv.org/"},
        {ui->label_FreeType, "https://freetype.org/"},
        {ui->label_Assimp, "https://www.assimp.org/"},
    };
    for (const auto &link : links) {
        link.label->setTextFormat(Qt::RichText);
        link.label->setOpenExternalLinks(true);
        link.label->setText(linkText(QLatin1String(link.url)));
    }

    const QString list = QStringLiteral("<ol><li>%1</li><li>%2</li><li>%3</li></ol>")
                             .arg(tr("The value displayed in this simulator is a computational value and does not guarantee actual performance."),
                                  tr("The projection distance is calculated from the lens center and the tip of the lens to the screen."),
                                  tr("Specifications may change without notice."));
    // Both arguments go in through a single arg() call. Markers are replaced in one pass, so a
    // percent sign followed by a digit in a translated note stays as written.
    ui->textBrowser_NoteAndDisclaimer->setHtml(
        QStringLiteral("<html><head>%1</head><body>%2</body></html>")
            .arg(QStringLiteral("<style>li{margin-left: -25px;margin-bottom: 15px;}</style>"), list));
}

InfoDialog::~InfoDialog()
{
    // Frees just the struct of pointers; the widgets are children of the dialog and go with its
    // base class.
    delete ui;
}

void InfoDialog::showInfo()
{
    InfoDialog dialog;
    dialog.setVersion(QStringLiteral("%1").arg(QLatin1String(kAppVersion)));
    dialog.fillSupportedModels();
    dialog.exec();
}

void InfoDialog::setVersion(const QString &version)
{
    ui->label_Version->setText(version);
}

// Builds the whole text first and sets it in one call, replacing what was there, so a second call
// does not double the list. Each name ends in a newline: two models A and B give A, B and an empty
// last line, and no models give an empty field.
void InfoDialog::fillSupportedModels()
{
    ui->plainTextEdit_SupportedModels->clear();
    // The first list holds every model of every type, sorted and each once.
    const QStringList models = getModelsOfType(BrandQZ, 0);
    QString text;
    for (const QString &model : models)
        text += model + QLatin1Char('\n');
    ui->plainTextEdit_SupportedModels->setPlainText(text);
}

// Compares without regard to case but returns the name as the caller spelled it. The fallback is
// returned as given, without being looked up.
QString InfoDialog::availableFontFamily(const QString &family, const QString &fallback)
{
    return QFontDatabase().families().contains(family, Qt::CaseInsensitive) ? family : fallback;
}

// setupUi() connects this slot by its name, so renaming the button or the slot breaks the link
// with no compile error. Closing ends the exec() in showInfo().
void InfoDialog::on_pushButton_Close_clicked()
{
    close();
}

#include "textfit.h"

#include "core/MessageHelpers.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QTranslator>

namespace testsupport {

namespace {

// The text as drawn: "&&" shows one ampersand, a single "&" marks a mnemonic.
QString shownText(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("&&"), QString(QChar(1)));
    plain.remove(QLatin1Char('&'));
    plain.replace(QChar(1), QLatin1Char('&'));
    return plain;
}

int textWidth(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

// Lines of text laid out in width (no wrapping when width < 0).
int lineCount(const QFont &font, QString text, int width)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(width < 0 ? QTextOption::NoWrap : QTextOption::WordWrap);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width < 0 ? 1e6 : width);
        ++lines;
    }
    layout.endLayout();
    return qMax(1, lines);
}

QString describe(const QWidget *w, const QString &text)
{
    return QStringLiteral("%1 (%2) \"%3\"")
        .arg(w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName(),
             QString::fromLatin1(w->metaObject()->className()), text);
}

bool isScrollViewport(const QWidget *w)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
    return area && area->viewport() == w;
}

// The first ancestor (up to root) that does not show all of rect, given in
// w's coordinates; a scroll area's viewport cuts only sideways, since its
// contents scroll up and down.
const QWidget *clippingAncestor(const QWidget *w, QRect rect, const QWidget *root)
{
    for (const QWidget *child = w; child != root && child->parentWidget(); child = child->parentWidget()) {
        const QWidget *parent = child->parentWidget();
        rect.translate(child->pos());
        const QRect room = parent->rect();
        if (rect.left() < room.left() || rect.right() > room.right())
            return parent;
        if (isScrollViewport(parent)) {
            // What scrolled out of view up or down is not cut.
            rect.setTop(qMax(rect.top(), room.top()));
            rect.setBottom(qMin(rect.bottom(), room.bottom()));
            if (rect.height() <= 0)
                return nullptr;
        } else if (rect.top() < room.top() || rect.bottom() > room.bottom()) {
            return parent;
        }
        if (child->isWindow())
            break;
    }
    return nullptr;
}

void checkPlace(const QWidget *w, const QString &text, const QRect &textRect, const QWidget *root,
                QStringList *problems)
{
    if (const QWidget *by = clippingAncestor(w, textRect, root)) {
        problems->append(describe(w, text)
                         + QStringLiteral(": cut by %1 (%2)")
                               .arg(by->objectName(), QString::fromLatin1(by->metaObject()->className())));
    }
}

void checkLabel(const QLabel *label, const QWidget *root, QStringList *problems)
{
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
        return;
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QString shown = text;
    if (rich) {
        QTextDocument doc;
        doc.setHtml(text);
        shown = doc.toPlainText();
    }
    const QFontMetrics fm = label->fontMetrics();
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // Heights from the label's own font: a fallback font's larger line
    // spacing (Chinese, Japanese) is not a cut.
    const int lines = lineCount(label->font(), shown, label->wordWrap() ? room.width() : -1);
    // One pixel of rounding between the metrics and the label's own layout.
    const int needHeight = fm.height() + (lines - 1) * fm.lineSpacing() - 1;
    // Widths from the text as the label lays it out, fallback fonts
    // included: its size hint less what lies around the text.
    const int needWidth = label->wordWrap() ? 0 : label->minimumSizeHint().width() - (label->width() - room.width());
    if (needWidth > room.width() || needHeight > room.height()) {
        problems->append(describe(label, shown)
                         + QStringLiteral(": needs %1x%2, has %3x%4")
                               .arg(needWidth).arg(needHeight).arg(room.width()).arg(room.height()));
        return;
    }
    const QRect textRect = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                               QSize(label->wordWrap() ? room.width() : needWidth, needHeight), room);
    checkPlace(label, shown, textRect, root, problems);
}

// Push buttons, check boxes and radio buttons: the text beside its icon
// within the contents rectangle the style gives.
void checkButton(const QAbstractButton *button, const QWidget *root, QStringList *problems)
{
    const QString shown = shownText(button->text());
    if (shown.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
    } else if (qobject_cast<const QCheckBox *>(button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton *>(button)) {
        contents = QStyle::SE_RadioButtonContents;
    }
    QRect room = button->style()->subElementRect(contents, &option, button);
    // A push button's text may use its padding: only its edges cut it.
    if (contents == QStyle::SE_PushButtonContents && room.width() < button->width() - 4)
        room = QRect(2, room.top(), button->width() - 4, room.height());
    const QFontMetrics fm = button->fontMetrics();
    const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    const int need = textWidth(fm, shown) + iconWidth;
    if (need > room.width()) {
        problems->append(describe(button, shown)
                         + QStringLiteral(": needs %1 px, has %2").arg(need).arg(room.width()));
        return;
    }
    const Qt::Alignment align = contents == QStyle::SE_PushButtonContents ? Qt::AlignCenter
                                                                           : Qt::AlignLeft | Qt::AlignVCenter;
    const QRect textRect = QStyle::alignedRect(button->layoutDirection(), align,
                                               QSize(need, qMin(fm.height(), room.height())), room);
    checkPlace(button, shown, textRect, root, problems);
}

// A tool button shows its text unless it has an icon and shows only that.
void checkToolButton(const QToolButton *button, const QWidget *root, QStringList *problems)
{
    const QString shown = shownText(button->text());
    if (shown.isEmpty()
        || (button->toolButtonStyle() == Qt::ToolButtonIconOnly && !button->icon().isNull()))
        return;
    const int need = button->sizeHint().width();
    if (need > button->width()) {
        problems->append(describe(button, shown)
                         + QStringLiteral(": needs %1 px, has %2").arg(need).arg(button->width()));
        return;
    }
    checkPlace(button, shown, button->rect(), root, problems);
}

void checkHeader(const QHeaderView *header, QStringList *problems)
{
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical))
            continue;
        const QString text = header->model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const int need = header->sectionSizeHint(logical);
        const int has = header->sectionSize(logical);
        if (need > has) {
            problems->append(describe(header, text)
                             + QStringLiteral(": column %1 needs %2 px, has %3").arg(logical).arg(need).arg(has));
        }
    }
}

} // namespace

QStringList cutTexts(QWidget *root)
{
    QStringList problems;
    if (!root || !root->isVisible()) {
        problems.append(QStringLiteral("the widget to check is not shown"));
        return problems;
    }
    // Layouts and style sheets settle before anything is measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::Polish);
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : qAsConst(widgets)) {
        if (w != root && !w->isVisibleTo(root))
            continue;
        w->ensurePolished();
        if (const auto *label = qobject_cast<const QLabel *>(w))
            checkLabel(label, root, &problems);
        else if (const auto *tool = qobject_cast<const QToolButton *>(w))
            checkToolButton(tool, root, &problems);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            checkButton(button, root, &problems);
        else if (const auto *header = qobject_cast<const QHeaderView *>(w))
            checkHeader(header, &problems);
    }
    return problems;
}

QStringList interfaceLanguages()
{
    return {QStringLiteral("en_US"), QStringLiteral("zh_CN"), QStringLiteral("ja_JP")};
}

bool useLanguage(const QString &language)
{
    if (!programTranslator)
        programTranslator = new QTranslator(qApp);
    if (!loadTranslation(language))
        return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

} // namespace testsupport

/*
 * Measures a shown widget tree and returns one line per text that is cut or switch that cannot be
 * made out. cutTexts and hiddenSwitches walk the tree under a root and hand each fitting widget to
 * a checker for its class, which appends to one shared problem list. The text checkers compare the
 * size needed with the room inside the widget first; apart from headers, a text that passes goes
 * on to checkPlace, which looks for an ancestor that cuts it. The switch check works on pixels
 * instead, drawing the indicator unchecked and checked and comparing both with the ground taken
 * from a grab of the root. The last functions choose the interface language and have to run before
 * the measuring, since the texts depend on it.
 */
#include "textfit.h"

#include "core/MessageHelpers.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QTest>
#include <QTranslator>

#include <cmath>

namespace testsupport {

namespace {

// The text as drawn: "&&" shows one ampersand, a single "&" marks a mnemonic.
QString shownText(const QString &text)
{
    // Doubled ampersands are parked as character 1 while the mnemonic marks are removed, then put
    // back as one. "Save && &Quit" becomes "Save & Quit"; removing the marks first would lose both
    // kinds.
    QString plain = text;
    plain.replace(QLatin1String("&&"), QString(QChar(1)));
    plain.remove(QLatin1Char('&'));
    plain.replace(QChar(1), QLatin1Char('&'));
    return plain;
}

// Width of the widest line, as the lines stand below each other; an empty text gives 0.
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
    // QTextLayout breaks at a line separator, not at a newline character. The text is passed by
    // value, so the caller's string stays as it was.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(width < 0 ? QTextOption::NoWrap : QTextOption::WordWrap);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Without wrapping the line gets a width no text here reaches, so that only the separators
        // start a new line.
        line.setLineWidth(width < 0 ? 1e6 : width);
        ++lines;
    }
    layout.endLayout();
    // At least one line, so that (lines - 1) in checkLabel's height sum cannot go negative.
    return qMax(1, lines);
}

// Gives, for example, okButton (QPushButton) "OK". The three values go in through one arg call, so
// a "%1" inside the widget's text is not taken for a place marker.
QString describe(const QWidget *w, const QString &text)
{
    return QStringLiteral("%1 (%2) \"%3\"")
        .arg(w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName(),
             QString::fromLatin1(w->metaObject()->className()), text);
}

// A viewport is a direct child of its scroll area, so looking at the parent is enough.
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
        // The rectangle moves into the parent's coordinates before it is compared: a left edge at
        // 5 in a child placed at x 10 lies at 15 in the parent. The shift adds up over the levels,
        // so it must happen once per step.
        rect.translate(child->pos());
        const QRect room = parent->rect();
        if (rect.left() < room.left() || rect.right() > room.right())
            return parent;
        if (isScrollViewport(parent)) {
            // What scrolled out of view up or down is not cut.
            rect.setTop(qMax(rect.top(), room.top()));
            // The trimmed rectangle is carried on upward, so outer ancestors are tested just for
            // the part in view. With a viewport of rows 0 to 99 and a text at rows 120 to 135, the
            // bottom becomes 99 and the height negative: the text is wholly scrolled away and not
            // reported.
            rect.setBottom(qMin(rect.bottom(), room.bottom()));
            if (rect.height() <= 0)
                return nullptr;
        } else if (rect.top() < room.top() || rect.bottom() > room.bottom()) {
            // An ordinary parent cannot scroll, so a part above or below it is lost just like one
            // at the side.
            return parent;
        }
        if (child->isWindow())
            break;
    }
    return nullptr;
}

// Runs after the widget's own room has proved large enough, so a text gets one line at most:
// either too little room or cut by an ancestor. textRect is in w's coordinates.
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
    // AutoText is settled with Qt's own test for markup. Rich text is then reduced to its plain
    // form, or the tags would be counted as characters and lengthen the lines.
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
    // The label's margin lies inside its contents rectangle, so it comes off on all four sides
    // before anything is compared.
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // Heights from the label's own font: a fallback font's larger line
    // spacing (Chinese, Japanese) is not a cut.
    const int lines = lineCount(label->font(), shown, label->wordWrap() ? room.width() : -1);
    // One pixel of rounding between the metrics and the label's own layout.
    const int needHeight = fm.height() + (lines - 1) * fm.lineSpacing() - 1;
    // Widths from the text as the label lays it out, fallback fonts
    // included: its size hint less what lies around the text.
    const int needWidth = label->wordWrap() ? 0 : label->minimumSizeHint().width() - (label->width() - room.width());
    // With a font height of 16, a line spacing of 18 and three lines, the height needed is 16 + 2
    // * 18 - 1 = 51. A wrapping label has a needed width of 0 and cannot fail on width; being too
    // narrow gives it more lines and shows up as height.
    if (needWidth > room.width() || needHeight > room.height()) {
        problems->append(describe(label, shown)
                         + QStringLiteral(": needs %1x%2, has %3x%4")
                               .arg(needWidth).arg(needHeight).arg(room.width()).arg(room.height()));
        return;
    }
    // Where the text sits inside the label, so that a large label partly covered by its ancestor's
    // edge passes as long as the text itself is in view. Wrapped text is taken to fill the whole
    // width.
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
    // The style works out the contents rectangle from this option alone or together with the
    // widget, so the text, icon and features such as a menu are filled in before subElementRect is
    // asked.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    // Stays in force for a button that is neither check box nor radio button, so other button
    // classes are measured like push buttons.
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
    // An icon takes its own width plus 4 px: a 16 px icon beside 50 px of text needs 70 px.
    const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    const int need = textWidth(fm, shown) + iconWidth;
    if (need > room.width()) {
        problems->append(describe(button, shown)
                         + QStringLiteral(": needs %1 px, has %2").arg(need).arg(room.width()));
        return;
    }
    const Qt::Alignment align = contents == QStyle::SE_PushButtonContents ? Qt::AlignCenter
                                                                           : Qt::AlignLeft | Qt::AlignVCenter;
    // alignedRect mirrors left alignment in a right-to-left layout. The height is held to the
    // room's, so the ancestors are asked about no more than the contents rectangle can show.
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
    // The size hint already includes icon, text and the style's padding, so it is compared with
    // the full button width, and the whole button rectangle goes to checkPlace.
    const int need = button->sizeHint().width();
    if (need > button->width()) {
        problems->append(describe(button, shown)
                         + QStringLiteral(": needs %1 px, has %2").arg(need).arg(button->width()));
        return;
    }
    checkPlace(button, shown, button->rect(), root, problems);
}

// Compares sections by logical index, so a moved column is still reported under its number in the
// model. Sections are not passed to checkPlace; columns scrolled out sideways are therefore no
// problem.
void checkHeader(const QHeaderView *header, QStringList *problems)
{
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    for (int logical = 0; logical < header->count(); ++logical) {
        // A hidden section has size 0 and would otherwise be reported as too narrow.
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

// Relative luminance from 0 (black) to 1 (white): each channel is turned from sRGB into linear
// light, then weighted. Alpha is ignored.
double luminance(QRgb c)
{
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, equal colours 1; the added 0.05 also keeps the divisor above
    // zero.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The ground where widget lies in the picture of root.
QRgb groundColour(const QImage &picture, const QWidget *widget, const QWidget *root)
{
    return mostCommonColour(picture, QRect(widget->mapTo(root, QPoint(0, 0)), widget->size()));
}

// The switch's indicator as its style draws it in one state, on ground.
QImage indicatorPicture(const QAbstractButton *button, bool checked, QRgb ground, QRect *rect)
{
    const bool radio = qobject_cast<const QRadioButton *>(button);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    *rect = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                            &option, button);
    // Hover and focus are taken out so that the two pictures differ by the check state alone. The
    // option is a copy, and the button itself is never toggled.
    option.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_MouseOver | QStyle::State_HasFocus);
    option.state |= checked ? QStyle::State_On : QStyle::State_Off;
    // The picture is just as large as the indicator, so drawing starts at its corner instead of at
    // the indicator's place in the button.
    option.rect = QRect(QPoint(0, 0), rect->size());
    QImage picture(rect->size(), QImage::Format_RGB32);
    // Indicators may be partly transparent, so the real ground has to be there before the style
    // draws.
    picture.fill(ground);
    QPainter painter(&picture);
    button->style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &option,
                                   &painter, button);
    return picture;
}

void checkSwitch(const QAbstractButton *button, const QImage &picture, const QWidget *root, QStringList *problems)
{
    const QRgb ground = groundColour(picture, button, root);
    QRect rect;
    const QImage off = indicatorPicture(button, false, ground, &rect);
    const QImage on = indicatorPicture(button, true, ground, &rect);
    // Tested before the loops: with no pixels they would leave a contrast of 1.0 and report a poor
    // box instead of a missing one.
    if (rect.isEmpty()) {
        problems->append(describe(button, button->text()) + QStringLiteral(": no indicator"));
        return;
    }
    // The unchecked box stands out from the ground as a control must (3:1).
    double boxContrast = 1.0;
    int changed = 0;
    for (int y = 0; y < off.height(); ++y) {
        for (int x = 0; x < off.width(); ++x) {
            // The best single pixel counts here, so a thin but strong frame is enough to make the
            // box stand out.
            boxContrast = qMax(boxContrast, contrast(off.pixel(x, y), ground));
            if (contrast(off.pixel(x, y), on.pixel(x, y)) >= 3.0)
                ++changed;
        }
    }
    // At least a tenth of the pixels must differ clearly: for a 16 by 16 indicator, 25 changed
    // pixels fail (250 < 256) and 26 pass.
    const int area = rect.width() * rect.height();
    if (boxContrast < 3.0)
        problems->append(describe(button, button->text())
                         + QStringLiteral(": unchecked box contrast %1 on its ground").arg(boxContrast, 0, 'f', 1));
    // Checking it changes a good part of the picture to something else.
    if (changed * 10 < area)
        problems->append(describe(button, button->text())
                         + QStringLiteral(": checked looks like unchecked (%1 of %2 pixels differ)").arg(changed).arg(area));
}

} // namespace

unsigned int mostCommonColour(const QImage &picture, const QRect &area)
{
    // An area outside the picture leaves nothing to count, and the result is then opaque black.
    const QRect inside = area.intersected(picture.rect());
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000u];
    QRgb ground = qRgb(0, 0, 0);
    int most = -1;
    // QHash has no fixed order, so when two colours are equally common either may be returned.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    return ground;
}

double contrastRatio(unsigned int rgbA, unsigned int rgbB)
{
    return contrast(rgbA, rgbB);
}

QStringList hiddenSwitches(QWidget *root)
{
    QStringList problems;
    // A null or hidden root counts as a problem, so a test that forgot to show its widget fails
    // instead of passing with nothing checked.
    if (!root || !root->isVisible()) {
        problems.append(QStringLiteral("the widget to check is not shown"));
        return problems;
    }
    // Pending layouts run before the grab, since the buttons' positions are used to find their
    // ground in it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage picture = root->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(root)
            || !(qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)))
            continue;
        checkSwitch(button, picture, root, &problems);
    }
    return problems;
}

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
    // findChildren leaves out the root, which may itself be a label or button.
    widgets.prepend(root);
    for (QWidget *w : qAsConst(widgets)) {
        if (w != root && !w->isVisibleTo(root))
            continue;
        w->ensurePolished();
        // QToolButton is a QAbstractButton too, so it has to be tried before the general button
        // case.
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

void addLanguageRows()
{
    // The language serves as row name and value, so a failing row names its language.
    QTest::addColumn<QString>("language");
    for (const QString &language : interfaceLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

bool useLanguage(const QString &language)
{
    // Created once, before the translation is loaded, and owned by the application object, which
    // deletes it.
    if (!programTranslator)
        programTranslator = new QTranslator(qApp);
    if (!loadTranslation(language))
        return false;
    // Runs the events the change has queued, so callers can measure straight afterwards. A failed
    // load returns earlier, without this.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

} // namespace testsupport

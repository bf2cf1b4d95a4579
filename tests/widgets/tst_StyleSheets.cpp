/*
 * Applies the application's style sheets to real widgets and judges them by Qt's warnings and by
 * rendered pixels. Two tests walk through the whole list of sheets, for parse errors and for
 * missing pictures. The others put one widget with its sheet into a host made by makeHost(), grab
 * it without showing a window and look for a picture or colour in the result. Counts and colours
 * are fixed numbers here, so a deliberate change to the sheets has to be made in these tests too.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "AppColors.h"
#include "StyleSheets.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {
using testsupport::containsPicture;

// Gives a null image when the resource is missing, so callers check isNull() before they rely on
// it.
QImage icon(const QString &file)
{
    return QImage(QStringLiteral(":res/Icons/") + file);
}

// A dark host so that transparent parts of the pictures sit on a known colour.
std::unique_ptr<QWidget> makeHost(QWidget *child, const QString &sheet)
{
    auto host = std::make_unique<QWidget>();
    host->setStyleSheet(styleWidgetBase);
    // The child carries its own sheet while the host carries the base one; where both set the same
    // property, the sheet closer to the widget wins.
    child->setStyleSheet(sheet);
    auto *layout = new QVBoxLayout(host.get());
    // The layout makes the host the child's parent, so the returned pointer owns both and the
    // caller must not delete the child.
    layout->addWidget(child);
    host->resize(160, 60);
    return host;
}
} // namespace

class TestStyleSheets : public QObject
{
    Q_OBJECT

private slots:
    void everySheetParses()
    {
        const QStringList sheets = allStyleSheets();
        // Catches a sheet dropped from the list, which the loop below could not notice.
        QCOMPARE(sheets.size(), 23);
        for (const QString &sheet : sheets) {
            QVERIFY(!sheet.isEmpty());
            QStringList parseWarnings;
            {
                // The log covers this inner block alone. Its warnings are copied out before it
                // ends, so the check afterwards still has them.
                testsupport::MessageLog log;
                QWidget host;
                host.setStyleSheet(sheet);
                // Qt reports a sheet it cannot parse when it styles a widget with it. The children
                // and the grab() bring that about without opening a window.
                new QCheckBox(&host);
                new QSlider(Qt::Horizontal, &host);
                new QRadioButton(&host);
                host.grab();
                parseWarnings = log.warnings();
            }
            QVERIFY2(parseWarnings.isEmpty(), qPrintable(parseWarnings.join('\n') + "\n" + sheet));
        }
    }

    void everyNamedPictureExists()
    {
        // Captures what stands between the brackets: url(:res/Icons/Left_icon_block.png) yields
        // :res/Icons/Left_icon_block.png.
        const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
        int count = 0;
        for (const QString &sheet : allStyleSheets()) {
            auto it = url.globalMatch(sheet);
            while (it.hasNext()) {
                const QString path = it.next().captured(1);
                if (!path.startsWith(QLatin1String(":res/Icons/")))
                    continue;
                ++count;
                QVERIFY2(!QImage(path).isNull(), qPrintable(path));
            }
        }
        // Counts mentions, not different files, so a picture used in two sheets counts twice. The
        // number also guards against an expression that matches nothing and would let the loop
        // pass idle.
        QCOMPARE(count, 32);
    }

    // notPicture is the likeliest mix-up. For switches and check boxes it is the other kind's
    // picture in the same state; for the remaining kinds it is the same widget's picture in the
    // opposite state.
    void widgetsShowTheirPictures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("state");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("notPicture");
        QTest::newRow("switch on") << "switch" << true << "Left_icon_open.png" << "Left_icon_block_tick.png";
        QTest::newRow("switch off") << "switch" << false << "Left_icon_close.png" << "Left_icon_block.png";
        QTest::newRow("check box ticked") << "checkBox" << true << "Left_icon_block_tick.png" << "Left_icon_open.png";
        QTest::newRow("check box empty") << "checkBox" << false << "Left_icon_block.png" << "Left_icon_close.png";
        QTest::newRow("slider enabled") << "slider" << true << "Left_icon_bar_round.png" << "Left_icon_bar_round_gray.png";
        QTest::newRow("slider disabled") << "slider" << false << "Left_icon_bar_round_gray.png" << "Left_icon_bar_round.png";
        QTest::newRow("radio checked") << "radio" << true << "Left_icon_selected.png" << "Left_iconNot selected.png";
        QTest::newRow("radio unchecked") << "radio" << false << "Left_iconNot selected.png" << "Left_icon_selected.png";
        QTest::newRow("expand closed") << "expand" << false << "Left_icon_arrow.png" << "Left_icon_arrow_2.png";
        QTest::newRow("expand open") << "expand" << true << "Left_icon_arrow_2.png" << "Left_icon_arrow.png";
        QTest::newRow("accept disabled") << "accept" << false << "Right_icon_tick_gray.png" << "Right_icon_tick.png";
        QTest::newRow("accept enabled") << "accept" << true << "Right_icon_tick.png" << "Right_icon_tick_gray.png";
    }
    void widgetsShowTheirPictures()
    {
        QFETCH(QString, kind);
        QFETCH(bool, state);
        QFETCH(QString, picture);
        QFETCH(QString, notPicture);
        QWidget *w = nullptr;
        QString sheet;
        if (kind == QLatin1String("switch") || kind == QLatin1String("checkBox")) {
            auto *box = new QCheckBox;
            // Switch and check box share one class and one sheet, and the accessible name alone
            // tells them apart. It is set before makeHost() applies the sheet, because Qt does not
            // restyle a widget by itself when a property used in a selector changes later.
            if (kind == QLatin1String("switch"))
                box->setAccessibleName(QStringLiteral("checkbox_switch"));
            box->setChecked(state);
            w = box;
            sheet = styleCheckBox;
        } else if (kind == QLatin1String("slider")) {
            auto *slider = new QSlider(Qt::Horizontal);
            slider->setRange(0, 100);
            slider->setValue(50);
            slider->setEnabled(state);
            w = slider;
            sheet = styleSlider;
        } else if (kind == QLatin1String("radio")) {
            auto *radio = new QRadioButton;
            radio->setChecked(state);
            w = radio;
            sheet = styleRadioButton;
        } else {
            // Covers both remaining kinds, expand and accept, which differ in accessible name and
            // in what the state means.
            auto *button = new QToolButton;
            button->setAccessibleName(kind == QLatin1String("expand") ? QStringLiteral("expand_item")
                                                                      : QStringLiteral("accept_item"));
            // Has to come before setChecked(), which is ignored on a button that is not checkable.
            button->setCheckable(true);
            // For expand the state means checked; for accept it means enabled.
            if (kind == QLatin1String("expand"))
                button->setChecked(state);
            else
                button->setEnabled(state);
            w = button;
            sheet = styleItemToolButtons;
        }
        auto host = makeHost(w, sheet);
        const QImage shot = host->grab().toImage();
        // Rules out a missing resource first, so that a failure in the next line means the widget
        // did not draw the picture.
        QVERIFY(!icon(picture).isNull());
        QVERIFY2(containsPicture(shot, icon(picture)), qPrintable(picture));
        QVERIFY2(!containsPicture(shot, icon(notPicture)), qPrintable(notPicture));
    }

    void disabledSpinBoxTurnsLight_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("background");
        QTest::newRow("enabled") << true << QColor(20, 20, 20);
        QTest::newRow("disabled") << false << QColor(0xFA, 0xFA, 0xFA);
    }
    void disabledSpinBoxTurnsLight()
    {
        QFETCH(bool, enabled);
        QFETCH(QColor, background);
        auto *spin = new QDoubleSpinBox;
        spin->setEnabled(enabled);
        auto host = makeHost(spin, styleSpinBox);
        host->resize(200, 60);
        // Grabbing the host lays out its children, so the spin box has its final size when it is
        // grabbed by itself.
        host->grab();
        const QImage shot = spin->grab().toImage();
        // Samples a single pixel, 3 in from the left edge at half the height, and wants an exact
        // match. A thicker border or other padding in the sheet could move this spot off the
        // background.
        QCOMPARE(shot.pixelColor(3, shot.height() / 2), background);
    }

    void sharedColours()
    {
        QCOMPARE(roomLineColor, QColor(174, 208, 238));
        QCOMPARE(darkColor, QColor(44, 44, 44));
        QCOMPARE(colorAccent, QColor(255, 153, 40));
        QCOMPARE(roomLineColor.alpha(), 255);
    }
};

TRELVO_TEST(TestStyleSheets, "StyleSheets")
#include "tst_StyleSheets.moc"

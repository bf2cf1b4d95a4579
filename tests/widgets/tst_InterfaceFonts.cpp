/*
 * Checks that the OmbraSans family resolves, at three weights, to the font files shipped as
 * resources. initTestCase() registers the fonts first; each row then loads one file directly and
 * compares it with the face that the font database picks for the same weight.
 */
#include "testregistry.h"

#include "InterfaceFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QtTest>

class TestInterfaceFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(registerInterfaceFonts()); }

    void familyResolvesToShippedFace_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << int(QFont::Light) << "OmbraSans-Light.ttf";
        QTest::newRow("regular") << int(QFont::Normal) << "OmbraSans-Regular.ttf";
        QTest::newRow("semibold") << int(QFont::DemiBold) << "OmbraSans-SemiBold.ttf";
    }
    void familyResolvesToShippedFace()
    {
        QFETCH(int, weight);
        QFETCH(QString, file);
        QFile f(QStringLiteral(":res/Font/") + file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Size 11 means pixels here and points in the QFont below; the compared tables and names
        // do not depend on the size.
        const QRawFont shipped(f.readAll(), 11);
        QVERIFY(shipped.isValid());

        QFont font(QStringLiteral("OmbraSans"), 11, weight);
        QCOMPARE(QFontInfo(font).family(), shipped.familyName());
        const QRawFont resolved = QRawFont::fromFont(font);
        QVERIFY(resolved.isValid());
        // The face tables identify the exact file.
        QCOMPARE(resolved.fontTable("head"), shipped.fontTable("head"));
        QCOMPARE(resolved.styleName(), shipped.styleName());
    }
};

TRELVO_TEST(TestInterfaceFonts, "InterfaceFonts")
#include "tst_InterfaceFonts.moc"

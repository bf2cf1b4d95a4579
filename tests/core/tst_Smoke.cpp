/*
 * Registers one trivial test that passes once the test program runs.
 */
#include "testregistry.h"
#include <QtTest>

class TestSmoke : public QObject
{
    Q_OBJECT
private slots:
    void runs() { QVERIFY(true); }
};
TRELVO_TEST(TestSmoke, "Smoke")
#include "tst_Smoke.moc"

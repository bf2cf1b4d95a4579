/*
 * Checks that the program's log categories carry their expected names and answer to filter rules.
 * A table pairs category functions with names, and both tests walk it: once with no rules set,
 * once with rules that open or silence categories. Filter rules are global to the process, so they
 * are reset before a test and the test rules are put back after it.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "core/Logging.h"

#include <QtTest>

namespace {
using Category = const QLoggingCategory &(*)();
// Holds functions, not category objects, so a category is fetched only when a test calls its
// entry.
const std::pair<Category, const char *> kCategories[] = {
    {lcCore, "trelvo.core"},         {lcProjection, "trelvo.projection"},
    {lcWidgets, "trelvo.widgets"},   {lcDxf, "trelvo.dxf"},
    {lcUpdate, "trelvo.update"},     {lcDialogs, "trelvo.dialogs"},
    {lcView3d, "trelvo.view3d"},     {lcScreenPanels, "trelvo.screenpanels"},
    {lcPrjPanel, "trelvo.prjpanel"}, {lcObjPanels, "trelvo.objpanels"},
    {lcTree, "trelvo.tree"},         {lcApp, "trelvo.app"},
};
} // namespace

// One log category per library: quiet but for warnings, until the rules say otherwise.
class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    // The program's own rules: none.
    void init() { QLoggingCategory::setFilterRules(QString()); }
    void cleanup() { testsupport::useTestLogRules(); }

    void warningsOnDebugOff()
    {
        // Rules from this environment variable take precedence over setFilterRules and would spoil
        // the defaults checked below.
        QVERIFY(qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"));
        for (const auto &entry : kCategories) {
            const QLoggingCategory &category = entry.first();
            QCOMPARE(category.categoryName(), entry.second);
            QVERIFY2(!category.isDebugEnabled(), entry.second);
            QVERIFY2(!category.isInfoEnabled(), entry.second);
            QVERIFY2(category.isWarningEnabled(), entry.second);
            QVERIFY2(category.isCriticalEnabled(), entry.second);
        }
    }

    void rulesTurnDebugOn_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QStringList>("debugging");
        QStringList all;
        for (const auto &entry : kCategories)
            all << QString::fromLatin1(entry.second);
        QTest::newRow("every library") << "trelvo.*.debug=true" << all;
        QTest::newRow("one library") << "trelvo.view3d.debug=true" << QStringList{"trelvo.view3d"};
        // A rule without a type suffix covers all message types, so warnings go silent as well.
        QTest::newRow("warnings off too") << "trelvo.*=false" << QStringList();
    }
    void rulesTurnDebugOn()
    {
        QFETCH(QString, rules);
        QFETCH(QStringList, debugging);
        QLoggingCategory::setFilterRules(rules);
        for (const auto &entry : kCategories) {
            const QLoggingCategory &category = entry.first();
            QCOMPARE(category.isDebugEnabled(), debugging.contains(QLatin1String(entry.second)));
            // Only the rule that silences everything may touch warnings; turning debug on must
            // leave them enabled.
            QCOMPARE(category.isWarningEnabled(), rules != QLatin1String("trelvo.*=false"));
        }
    }
};

TRELVO_TEST(TestLogging, "Logging")
#include "tst_Logging.moc"

/*
 * Runs openAddProjectorDialog against a small hand-built tree: a root, a flat screen and its
 * projector group. A driver set up beforehand operates the modal dialog, and a lambda takes the
 * place of the page's add path, so the tests can count the calls, see their arguments and refuse
 * one. The projector tables are filled once for the whole class, since the dialog takes its
 * choices from them.
 */
#include "testregistry.h"
#include "../app/ModalDriver.h"

#include "core/SceneObject.h"
#include "dialogs/AddProjectorDialog.h"
#include "mainpage/AddProjectorOpener.h"
#include "projectors/OptionalLensModel.h"
#include "projectors/ProjectorDatabase.h"
#include "shapes/FlatScreenModel.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Nodes do not own their children: the test frees its tree.
struct TreeOwner {
    // Declared after the root and before the screen model, so on leaving the test the model goes
    // first, then the nodes, then the root.
    SceneObject &root;
    ~TreeOwner() { root.deleteAllChildren(); }
};
} // namespace

// The opener adds the chosen number of projectors through the page's add
// path, here a recording stand-in.
class TestAddProjectorOpener : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mDir;

private slots:
    void initTestCase()
    {
        clearProjectorTables();
        // The folder has to be set before the sync, which works on it, and the types and models
        // are read after that. A temporary folder keeps the test apart from a real database.
        setPrjDatabaseFolder(mDir.path());
        QVERIFY(syncProjectorDatabase());
        readProjectorTypes(BrandQZ);
        readProjectorModels(BrandQZ);
        deleteOptionalLensModels();
        createOptionalLensModel(BrandQZ);
        // The brand is a static of the dialog, so it is set before any dialog exists and has to
        // match the brand loaded above.
        AddProjectorDialog::sPrjBrand = BrandQZ;
    }

    void cleanupTestCase()
    {
        // Tables and folder setting outlive this object while mDir does not, so they are cleared
        // here.
        clearProjectorTables();
        deleteOptionalLensModels();
        setPrjDatabaseFolder(QString());
    }

    void addsTheCountAsOneStep_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("added");
        QTest::newRow("OK with 3") << true << 3;
        QTest::newRow("Cancel") << false << 0;
    }
    void addsTheCountAsOneStep()
    {
        QFETCH(bool, ok);
        QFETCH(int, added);
        SceneObject root(QStringLiteral("Project"), ObjRoot);
        TreeOwner owner{root};
        auto *screenObj = new SceneObject(QStringLiteral("Flat"), ObjFlat);
        auto *group = new SceneObject(QStringLiteral("MyProjector"), ObjProjectorGroup);
        root.addChild(screenObj);
        screenObj->addChild(group);
        FlatScreenModel screen(screenObj);

        QStringList calls;
        QList<bool> grouping;
        // Really adds a node, because makeUniqueObjectName can avoid a name just when the earlier
        // projector is already in the tree.
        const ProjectorAdder addOne = [&](SceneObject *into, const QString &model, const QString &lens) {
            const QString name = makeUniqueObjectName(&root, ObjProjector, QString());
            into->addChild(new SceneObject(name, ObjProjector));
            calls.append(model + QLatin1Char('|') + lens);
            return true;
        };
        bool ran = false;
        // Armed before the dialog opens, as the opening call does not return until the dialog is
        // closed. The ran flag proves that the driver got its turn; otherwise a dialog that never
        // opened would look like a Cancel.
        whenModal<AddProjectorDialog>(
            [&](AddProjectorDialog *dialog) {
                dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_Repeating"))->setValue(3);
                dialog->findChild<QPushButton *>(ok ? QStringLiteral("pushButton_OK") : QStringLiteral("pushButton_Cancel"))
                    ->click();
            },
            &ran);
        QCOMPARE(openAddProjectorDialog(&screen, addOne, [&](bool begin) { grouping.append(begin); }), added);
        QVERIFY(ran);
        QCOMPARE(group->children.size(), added);
        QCOMPARE(calls.size(), added);
        if (!ok) {
            // Cancel must not even open a group, or an empty step would be left behind.
            QVERIFY(grouping.isEmpty());
            return;
        }
        // One begin and one end around all three adds make them a single step.
        QCOMPARE(grouping, (QList<bool>{true, false}));
        // Read after the dialog has closed, since the dialog leaves its selection in these
        // statics.
        const QString expected = AddProjectorDialog::sPrjModelName + QLatin1Char('|') + AddProjectorDialog::sLensName;
        QVERIFY(!AddProjectorDialog::sPrjModelName.isEmpty());
        for (const QString &call : calls)
            QCOMPARE(call, expected);
        QStringList names;
        for (const SceneObject *child : group->children)
            names.append(child->name);
        // Three names must remain, so no two projectors share one.
        names.removeDuplicates();
        QCOMPARE(names.size(), 3);
    }

    void refusedAddStops()
    {
        SceneObject root(QStringLiteral("Project"), ObjRoot);
        TreeOwner owner{root};
        auto *screenObj = new SceneObject(QStringLiteral("Flat"), ObjFlat);
        screenObj->addChild(new SceneObject(QStringLiteral("MyProjector"), ObjProjectorGroup));
        root.addChild(screenObj);
        FlatScreenModel screen(screenObj);
        int tries = 0;
        bool ran = false;
        whenModal<AddProjectorDialog>(
            [&](AddProjectorDialog *dialog) {
                dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_Repeating"))->setValue(5);
                dialog->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
            },
            &ran);
        // the second projector is over the limit
        QCOMPARE(openAddProjectorDialog(&screen, [&](SceneObject *, const QString &, const QString &) {
                     // The first call makes tries 1 and succeeds, the second makes it 2 and is
                     // refused. The opener then returns 1 and makes no third call, although 5 were
                     // asked for.
                     return ++tries < 2;
                 }),
                 1);
        QCOMPARE(tries, 2);
        // a screen without a projector group opens nothing
        FlatScreenModel bare(nullptr);
        // No driver is armed here, so a dialog that did open would have nobody to close it.
        QCOMPARE(openAddProjectorDialog(&bare, [](SceneObject *, const QString &, const QString &) { return true; }), 0);
    }
};

TRELVO_TEST(TestAddProjectorOpener, "AddProjectorOpener")
#include "tst_AddProjectorOpener.moc"

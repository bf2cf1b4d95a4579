/*
 * Puts a block, a label and a custom 3D object into one room in turn and saves a picture of the
 * matching panel for each. The scene supplies both objects and panels, and shoot does the opening,
 * showing and saving; no pixels are compared here.
 */
#include "objpanelfixture.h"
#include "testregistry.h"

#include "panels/objects/BlockWidget.h"
#include "panels/objects/Custom3DWidget.h"
#include "panels/objects/LabelWidget.h"

#include <QToolButton>

// Pictures of the block, label and custom 3D panels with every section
// open, showing an object, written to test-frames/ in the build tree.
class TestObjectPanelPictures : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelScene> mScene;

    // Section buttons are recognised by their accessible name. Checking rather than toggling
    // leaves a section that is already open as it is.
    static void openSections(QWidget *panel)
    {
        for (QToolButton *b : panel->findChildren<QToolButton *>()) {
            if (b->accessibleName() == QLatin1String("expand_item"))
                b->setChecked(true);
        }
    }

    // Sections are opened before the panel is shown and saved, so the picture has their contents.
    static void shoot(ObjectPanelBase *panel, const char *file)
    {
        openSections(panel);
        panel->show();
        saveShot(panel, QString::fromLatin1(file));
    }

private slots:
    void initTestCase() { mScene.reset(new PanelScene); }
    void cleanupTestCase() { mScene.reset(); }
    void cleanup() { mScene->clear(); }

    void shots()
    {
        mScene->addRoom();
        shoot(mScene->panel<BlockWidget>(mScene->add(QStringLiteral("Block"), ObjBlock)), "BlockWidget.png");

        SceneObject *label = mScene->add(QStringLiteral("Label"), ObjLabel);
        // This label hangs directly under the room, so the flag is cleared before the panel takes
        // it over and reads its position.
        label->model->followsParent = false;
        shoot(mScene->panel<LabelWidget>(label), "LabelWidget.png");

        shoot(mScene->panel<Custom3DWidget>(mScene->add(QStringLiteral("Custom"), ObjCustom3D)), "Custom3DWidget.png");
    }
};

TRELVO_TEST(TestObjectPanelPictures, "ObjectPanelPictures")
#include "tst_ObjectPanelPictures.moc"

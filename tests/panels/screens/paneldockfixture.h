#pragma once
// The screen panels in the real main window: the page, the scene tree and
// the inspector, the page a selection shows, the progress dialog, and the
// projector selection dialog answered with one model. A test class derives
// from QObject first and from this second.

#include "../../app/mainwindowfixture.h"
#include "../../mainpage/mainpagetypes.h"

#include "panels/screens/LayoutAssistSeams.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QProgressDialog>
#include <QStackedWidget>
#include <QTreeWidget>

class PanelDockCase : protected MainWindowCase
{
protected:
    MainPage *page() const { return mWindow->mainPage(); }
    SceneWidget *tree() const { return mWindow->sceneWidget(); }
    InspectorWidget *inspector() const { return mWindow->inspectorWidget(); }

    // Chosen in the scene tree, as the user clicks its row.
    void select(SceneObject *obj) { tree()->treeWidget()->setCurrentItem(tree()->findTreeItem(obj)); }

    QString currentPage() const
    {
        return inspector()->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget()->objectName();
    }

    bool progressOpen() const { return page()->loadProgressDialog() && page()->loadProgressDialog()->isVisible(); }

    // The window open, the projector selection answering with model, and
    // the default scene's block, which stands in the room centre where the
    // round screens go, switched off.
    bool startWindowWithoutBlock(const QString &model)
    {
        if (!startWindow())
            return false;
        registerMainPageTypes();
        SceneObject *block = child(QStringLiteral("Block"));
        if (!block)
            return false;
        block->active = false;
        page()->slotRequestUpdateScene();
        answerLayoutModel(model);
        return true;
    }

    void closeWindowAndDialog()
    {
        answerLayoutModel(QString());
        closeWindow();
    }

    // The projector selection answers with model and no lens; empty: the
    // real dialog again.
    static void answerLayoutModel(const QString &model)
    {
        if (model.isEmpty()) {
            setLayoutProjectorChooser(nullptr);
            return;
        }
        setLayoutProjectorChooser([model](ScreenShapeModel *, QString *chosen, QString *lens) {
            *chosen = model;
            lens->clear();
            return true;
        });
    }
};

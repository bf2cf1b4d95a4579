#pragma once
// The object panels' test scene: a main page without a view, the default
// room through the page's own add path, and the relay the inspector will
// be: each panel signal reaches the page slot of the same name.

#include "../../mainpage/mainpagetypes.h"
#include "../../mainpage/treefixture.h"

#include "core/GlobalSettings.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "project/CommandCareTaker.h"
#include "shapes/Custom3DModel.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace objpanels {

inline void resetGlobals()
{
    globalSettings.roomWidth = 8.0f;
    globalSettings.roomHeight = 4.5f;
    globalSettings.roomDepth = 10.0f;
    refPosition = QVector3D(-4.0f, 0.0f, -5.0f);
    lengthUnit = 0;
    decimalPointComma = false;
}

class Scene
{
public:
    explicit Scene(MainPage *page) : mPage(page), tree(page)
    {
        resetGlobals();
        roomObject = tree.node(QStringLiteral("Space"), ObjSpace, nullptr);
        page->slotAddSpace(roomObject);
        room = dynamic_cast<SpaceModel *>(roomObject->model);
        currentSpace = room;
        page->resetCommandCareTaker();
    }
    ~Scene() { resetGlobals(); }

    SceneObject *add(const QString &name, int type, SceneObject *parent = nullptr)
    {
        SceneObject *obj = tree.node(name, type, parent ? parent : roomObject);
        switch (type) {
        case ObjBlock:
            mPage->slotAddBlock(obj);
            break;
        case ObjLabel:
            mPage->slotAddLabel(obj);
            break;
        case ObjCustom3D:
            mPage->slotAddCustom3D(obj, QString(), Custom3DDefault);
            break;
        default:
            break;
        }
        mPage->resetCommandCareTaker();
        return obj;
    }

    int undoEntries() const { return mPage->commandCareTaker()->undoList().size(); }

    MainPage *mPage;
    TreeFixture tree;
    SceneObject *roomObject = nullptr;
    SpaceModel *room = nullptr;
};

// An OBJ file of one box from min to max, in the test's temp folder.
inline QString writeBoxObj(const QDir &dir, const QString &name, const QVector3D &lo, const QVector3D &hi)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    QByteArray text;
    for (int i = 0; i < 8; ++i) {
        const QVector3D p(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
        text += QStringLiteral("v %1 %2 %3\n").arg(double(p.x())).arg(double(p.y())).arg(double(p.z())).toLatin1();
    }
    // Six faces of two triangles (1-based corner indexes).
    const int faces[12][3] = {{1, 2, 4}, {1, 4, 3}, {5, 7, 8}, {5, 8, 6}, {1, 5, 6}, {1, 6, 2},
                              {3, 4, 8}, {3, 8, 7}, {1, 3, 7}, {1, 7, 5}, {2, 6, 8}, {2, 8, 4}};
    for (const auto &f : faces)
        text += QStringLiteral("f %1 %2 %3\n").arg(f[0]).arg(f[1]).arg(f[2]).toLatin1();
    file.write(text);
    return path;
}

} // namespace objpanels

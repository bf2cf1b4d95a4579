#pragma once
// A project document with many projectors, made from a saved one: the first
// projector record it holds copied until its screen holds `count`, each copy
// 1 cm beside the one before. The scene that saved it never held them, so
// opening the document is the first time the view meets that many.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace projectorcopies {

inline bool fillProjectors(QJsonArray &entries, int count)
{
    const QString projector = QStringLiteral("Projector");
    const QString children = QStringLiteral("Children");
    for (int i = 0; i < entries.size(); ++i) {
        QJsonObject entry = entries.at(i).toObject();
        if (entry.value(QStringLiteral("ObjType")).toString() == projector) {
            QJsonArray filled;
            for (const QJsonValue &v : qAsConst(entries))
                if (v.toObject().value(QStringLiteral("ObjType")).toString() != projector)
                    filled.append(v);
            const QJsonObject position = entry.value(QStringLiteral("Position")).toObject();
            const double x = position.value(QStringLiteral("X")).toString().toDouble();
            for (int k = 0; k < count; ++k) {
                QJsonObject copy = entry;
                copy.insert(QStringLiteral("ObjName"), QStringLiteral("Projector %1").arg(k + 1));
                QJsonObject moved = position;
                moved.insert(QStringLiteral("X"), QString::number(x + 0.01 * k, 'f', 3));
                copy.insert(QStringLiteral("Position"), moved);
                filled.append(copy);
            }
            entries = filled;
            return true;
        }
        QJsonArray below = entry.value(children).toArray();
        if (fillProjectors(below, count)) {
            entry.insert(children, below);
            entries.replace(i, entry);
            return true;
        }
    }
    return false;
}

// False when the document holds no projector to copy.
inline bool withProjectors(QJsonObject &project, int count)
{
    QJsonObject scene = project.value(QStringLiteral("Scene")).toObject();
    QJsonArray entries = scene.value(QStringLiteral("Children")).toArray();
    if (!fillProjectors(entries, count))
        return false;
    scene.insert(QStringLiteral("Children"), entries);
    project.insert(QStringLiteral("Scene"), scene);
    return true;
}

} // namespace projectorcopies

/*
 * Applies a record's name and active state to its scene object on construction, and converts
 * positions between decimal texts and the model's vectors. The parser keeps the entry by
 * reference, so the JSON object passed in has to outlive it and all later reads.
 */
#include "SceneOjectParser.h"

#include "ProjectValues.h"

#include "core/SceneObject.h"
#include "core/SceneObjectModel.h"

SceneOjectParser::SceneOjectParser(const QJsonObject &entry, SceneObject *sceneObj)
    : mEntry(entry), mSceneObj(sceneObj)
{
    if (!mSceneObj)
        return;
    mSceneObj->name = pv::readString(entry, QStringLiteral("ObjName"));
    // Without the key the object keeps its state; readFlag alone would give false and switch it
    // off.
    if (pv::isPresent(entry, QStringLiteral("Active")))
        mSceneObj->setActive(pv::readFlag(entry, QStringLiteral("Active")));
}

void readPositionGroup(const QJsonObject &position, SceneObjectModel *model, bool withRotation)
{
    // A missing or unreadable coordinate becomes 0 and does not keep the old value.
    model->position = QVector3D(pv::readDecimal(position, QStringLiteral("X")),
                                pv::readDecimal(position, QStringLiteral("Y")),
                                pv::readDecimal(position, QStringLiteral("Z")));
    if (withRotation)
        model->rotation = QVector3D(pv::readDecimal(position, QStringLiteral("Rotate X")),
                                    pv::readDecimal(position, QStringLiteral("Rotate Y")),
                                    pv::readDecimal(position, QStringLiteral("Rotate Z")));
}

void writePositionGroup(const SceneObjectModel *model, QJsonObject &position, bool withRotation)
{
    // Saving rounds: a length of 1.23456 becomes "1.235", an angle of 45.26 becomes "45.3".
    position.insert(QStringLiteral("X"), pv::decimalText(model->position.x(), pv::kLengthDecimals));
    position.insert(QStringLiteral("Y"), pv::decimalText(model->position.y(), pv::kLengthDecimals));
    position.insert(QStringLiteral("Z"), pv::decimalText(model->position.z(), pv::kLengthDecimals));
    if (!withRotation)
        return;
    position.insert(QStringLiteral("Rotate X"), pv::decimalText(model->rotation.x(), pv::kAngleDecimals));
    position.insert(QStringLiteral("Rotate Y"), pv::decimalText(model->rotation.y(), pv::kAngleDecimals));
    position.insert(QStringLiteral("Rotate Z"), pv::decimalText(model->rotation.z(), pv::kAngleDecimals));
}

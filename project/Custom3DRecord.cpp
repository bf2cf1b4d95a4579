// The custom 3D record: placement, zoom, the model's source (a path in a
// saved project, the file's bytes in a portable one) and a reduced
// "Property" group.

#include "ScreenShapeRecords.h"

#include "ProjectValues.h"

#include "core/Units.h"
#include "shapes/Custom3DModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {
using pv::kPosition;
using pv::kShape;
const QString kImport = QStringLiteral("Import");
using pv::kImportData;

// The bytes of the model file the screen shows, when it was loaded from a
// regular file at its path; empty otherwise.
QByteArray loadedModelBytes(const Custom3DModel *model)
{
    if (model->mShape3DType != Custom3DImported || !model->mImportLoaded || model->mModelFile.isEmpty())
        return QByteArray();
    const QFileInfo info(model->mModelFile);
    if (!info.isFile())
        return QByteArray();
    QFile file(model->mModelFile);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
} // namespace

Custom3DParser &Custom3DParser::ParsePosition()
{
    if (mModel && pv::isPresent(mEntry, kPosition))
        readPositionGroup(pv::group(mEntry, kPosition), mModel, true);
    return *this;
}

Custom3DParser &Custom3DParser::ParseShape()
{
    if (!mModel || !pv::isPresent(mEntry, kShape))
        return *this;
    const QJsonObject shape = pv::group(mEntry, kShape);
    const float zoom[3] = {pv::readDecimal(shape, QStringLiteral("Zoom X")),
                           pv::readDecimal(shape, QStringLiteral("Zoom Y")),
                           pv::readDecimal(shape, QStringLiteral("Zoom Z"))};
    int type = Custom3DImported;
    if (pv::isPresent(shape, QStringLiteral("Type")))
        type = pv::readEnum(shape, QStringLiteral("Type"), 2);
    QString path;
    if (type == Custom3DImported && pv::isPresent(shape, kImport))
        path = pv::readString(shape, kImport);
    // A device, a pipe or a folder named by a file is never read as a model.
    const QFileInfo info(path);
    if (!path.isEmpty() && info.exists() && !info.isFile()) {
        qCWarning(lcView3d) << "Custom3DParser: the model path is not a regular file and is not used:" << path;
        path.clear();
    }
    QByteArray bytes;
    if (pv::isPresent(shape, kImportData))
        bytes = QByteArray::fromBase64(pv::readString(shape, kImportData).toLatin1());
    const int unit = pv::isPresent(shape, QStringLiteral("Length unit"))
                         ? lengthUnitFromKey(pv::readString(shape, QStringLiteral("Length unit")))
                         : int(UnitMetre);
    for (int i = 0; i < 3; ++i)
        mModel->mModelScale[i] = zoom[i];
    mModel->mShape3DType = type;
    mModel->mLengthUnit = unit;
    mModel->mModelFile = path;
    mModel->mModelData = bytes;
    return *this;
}

void writeCustom3DRecord(ScreenShapeModel *screen, QJsonObject &entry, bool exportModels, QStringList *missingModels)
{
    auto *model = dynamic_cast<Custom3DModel *>(screen);
    if (!model)
        return;
    QJsonObject position;
    writePositionGroup(model, position, true);
    entry.insert(kPosition, position);

    QJsonObject shape;
    shape.insert(QStringLiteral("Zoom X"), pv::decimalText(model->mModelScale[0], pv::kLengthDecimals));
    shape.insert(QStringLiteral("Zoom Y"), pv::decimalText(model->mModelScale[1], pv::kLengthDecimals));
    shape.insert(QStringLiteral("Zoom Z"), pv::decimalText(model->mModelScale[2], pv::kLengthDecimals));
    shape.insert(QStringLiteral("Type"), model->mShape3DType);
    shape.insert(QStringLiteral("Length unit"), lengthUnitKey(model->mLengthUnit));
    // A model that came from embedded bytes (a portable file opened as it
    // is) has no file: its bytes travel on in every form.
    const bool fromBytes = model->mShape3DType == Custom3DImported && model->mModelFile.isEmpty()
                           && !model->mModelData.isEmpty();
    if (exportModels) {
        const QByteArray bytes = fromBytes ? model->mModelData : loadedModelBytes(model);
        if (!bytes.isEmpty())
            shape.insert(kImportData, QString::fromLatin1(bytes.toBase64()));
        else if (model->mShape3DType == Custom3DImported && missingModels)
            missingModels->append(model->getName());
    } else {
        shape.insert(kImport, model->mShape3DType != Custom3DDefault ? model->mModelFile : QString());
        if (fromBytes)
            shape.insert(kImportData, QString::fromLatin1(model->mModelData.toBase64()));
    }
    entry.insert(kShape, shape);

    QJsonObject property;
    property.insert(QStringLiteral("See through"), model->mSeeThrough);
    property.insert(QStringLiteral("Opacity"), pv::decimalText(model->mOpacity, 0));
    property.insert(QStringLiteral("Screen gain"), pv::decimalText(model->mScreenGain, 2));
    entry.insert(QStringLiteral("Property"), property);
}

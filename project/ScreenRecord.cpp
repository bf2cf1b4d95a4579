/*
 * Moves a screen's display properties, layout assist settings and analysis texture between its
 * JSON record and a ScreenShapeModel. The parser finds the model once, in its constructor, and its
 * three Parse methods fill separate fields; each returns without effect when there is no such
 * model or its group is absent. Writing starts at writeScreenRecord, which hands a custom 3D
 * screen to its own writer and otherwise adds the shape, analysis, layout and property groups in
 * turn. Row settings carry no row number, so their order in the array ties them to the model's
 * rows.
 */
#include "ScreenRecord.h"

#include "ProjectValues.h"
#include "ScreenShapeRecords.h"
#include "TLXProject.h"

#include "core/SceneObject.h"
#include "shapes/ScreenShapeModel.h"

namespace {
using pv::kProperty;
const QString kLayout = QStringLiteral("Layout assist");
const QString kAnalyze = QStringLiteral("Analyze");
// The rows of a rule's layout: the edge blends of a reopened layout are cut
// along them again.
const QString kRows = QStringLiteral("Rows");
// The installation and stand height the layout was made with: the panel's
// and the record its rows share. A dome shows Desktop while that record
// still holds the created Ceiling, so the two are kept apart.
const QString kInstallation = QStringLiteral("Installation");
const QString kStandHeight = QStringLiteral("Stand height");
const QString kAllRows = QStringLiteral("All rows");
// Whether all rows share that record (the panel's Apply to all rows), and
// each row's own, in row order: a layout made row by row is laid out
// from them again.
const QString kApplyToAllRows = QStringLiteral("Apply to all rows");
const QString kRowSettings = QStringLiteral("Row settings");
// No room is taller.
constexpr double kHighestStand = 100.0;

// One row's entry into its record; an entry with a value that is not an
// installation or a stand height is passed over whole, its row kept.
void readRowSetting(const QJsonValue &entry, LayoutRowProperty *row)
{
    if (!entry.isObject())
        return;
    const QJsonObject o = entry.toObject();
    // Both values are gathered in locals and assigned together at the end, so a bad second value
    // cannot leave the first one applied: Installation 1 with Stand height 150 changes neither. A
    // missing key keeps the row's own value and does not reject the entry.
    int installation = row->installation;
    double stand = row->standHeight;
    if (pv::isPresent(o, kInstallation)) {
        // The -1 marks a value that is no whole number, so the test below refuses it; a default of
        // 0 would pass as a valid installation.
        installation = pv::readInt(o, kInstallation, -1);
        if (installation != 0 && installation != 1)
            return;
    }
    if (pv::isPresent(o, kStandHeight)) {
        const QJsonValue value = o.value(kStandHeight);
        // A value that is no number becomes -1 and fails the range test below, which accepts 0 and
        // 100 themselves.
        stand = value.isDouble() ? value.toDouble() : -1.0;
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too.
        if (!(stand >= 0.0 && stand <= kHighestStand))
            return;
    }
    row->installation = installation;
    row->standHeight = float(stand);
}

// Rows within what the layout assist offers; absent or no whole number: as they were.
int readLayoutRows(const QJsonObject &rule, int current)
{
    // The default 0 falls below the smallest valid count, so a missing key, a text, 0 and -2 all
    // end in current. A count above kMaxLayoutRows is lowered to it, not refused.
    const int rows = pv::readInt(rule, kRows, 0);
    return rows >= 1 ? qMin(rows, int(ScreenShapeModel::kMaxLayoutRows)) : current;
}
} // namespace

// The model is looked up here and not in a later step, so the scene object has to exist and carry
// its model before the parser is built.
ScreenShapeParser::ScreenShapeParser(const QJsonObject &entry, SceneObject *sceneObj)
    : SceneOjectParser(entry, sceneObj), mScreenModel(dynamic_cast<ScreenShapeModel *>(sceneObj->model))
{
}

ScreenShapeParser &ScreenShapeParser::ParseProperty()
{
    if (!mScreenModel || !pv::isPresent(mEntry, kProperty))
        return *this;
    const QJsonObject p = pv::group(mEntry, kProperty);
    const QString opacity = QStringLiteral("Opacity");
    const QString gain = QStringLiteral("Screen gain");
    // readDecimal gives 0 for a missing key, so presence is tested first to get an opacity of 100
    // and a gain of 1 instead. A key that is present but unreadable still reads 0.
    mScreenModel->mOpacity = pv::isPresent(p, opacity) ? pv::readDecimal(p, opacity) : 100.0f;
    mScreenModel->mScreenGain = pv::isPresent(p, gain) ? pv::readDecimal(p, gain) : 1.0f;
    mScreenModel->mShowGridLines = pv::readFlag(p, QStringLiteral("Grid lines"));
    mScreenModel->mSeeThrough = pv::readFlag(p, QStringLiteral("See through"));
    mScreenModel->mShowBorder = pv::readFlag(p, QStringLiteral("Screen border"));
    if (pv::isPresent(p, QStringLiteral("Screen Color")))
        mScreenModel->mScreenColor = pv::readColor(p.value(QStringLiteral("Screen Color")));
    if (pv::isPresent(p, QStringLiteral("Grid Line Color")))
        mScreenModel->mGridLineColor = pv::readColor(p.value(QStringLiteral("Grid Line Color")));
    if (pv::isPresent(p, QStringLiteral("Screen Border Color")))
        mScreenModel->mBorderColor = pv::readColor(p.value(QStringLiteral("Screen Border Color")));
    return *this;
}

// Both rules' groups are read whichever rule is active, so the settings of the other one are there
// when the user switches. A missing group leaves its fields alone; a key missing inside a present
// group gets the fallback named in its line, or for the row counts the current value.
ScreenShapeParser &ScreenShapeParser::ParseLayoutAssist()
{
    if (!mScreenModel || !pv::isPresent(mEntry, kLayout))
        return *this;
    const QJsonObject layout = pv::group(mEntry, kLayout);
    // Every user tests for 1 (by quantity): any other rule is by distance.
    const int rule = pv::readInt(layout, QStringLiteral("Rule"), 1);
    // Normalizes to two values: 1 stays 1, while 0, 2 or 7 become 2. A missing key or a value that
    // is no whole number counts as 1 through the default above.
    mScreenModel->mLayoutRule = rule == 1 ? 1 : 2;
    // Absent in older files: as the screen was created.
    mScreenModel->mLayoutInstallation = pv::readEnum(layout, kInstallation, 2, mScreenModel->mLayoutInstallation);
    mScreenModel->mStandHeight = float(pv::readNumber(layout, kStandHeight, mScreenModel->mStandHeight));
    // The shared record may be null, in which case the stored group is passed over.
    if (pv::isPresent(layout, kAllRows) && mScreenModel->mAllRowsProp) {
        const QJsonObject rows = pv::group(layout, kAllRows);
        LayoutRowProperty *all = mScreenModel->mAllRowsProp;
        all->installation = pv::readEnum(rows, kInstallation, 2, all->installation);
        all->standHeight = float(pv::readNumber(rows, kStandHeight, all->standHeight));
    }
    // Absent in older files: all rows as one, as they read before.
    const QJsonValue applied = layout.value(kApplyToAllRows);
    // Only a literal false separates the rows; a missing key, null, or a value such as 0 or
    // "false" gives true. readFlag with a default of true would differ, as it gives false for a
    // present value that is not the literal true.
    mScreenModel->mSameForAllRows = !applied.isBool() || applied.toBool();
    const QJsonArray rowSettings = pv::array(layout, kRowSettings);
    // Stops at the shorter of the two lists: of five entries for three row records the last two
    // are dropped, and with two entries the third record keeps its values. A null record is
    // skipped without shifting the entries after it.
    for (int i = 0; i < rowSettings.size() && i < mScreenModel->mRowProps.size(); ++i) {
        if (LayoutRowProperty *row = mScreenModel->mRowProps.at(i))
            readRowSetting(rowSettings.at(i), row);
    }
    if (pv::isPresent(layout, QStringLiteral("By distance"))) {
        const QJsonObject d = pv::group(layout, QStringLiteral("By distance"));
        mScreenModel->mDistModel = pv::readString(d, QStringLiteral("Model"));
        mScreenModel->mDistLens = pv::readString(d, QStringLiteral("Lens"));
        mScreenModel->mLayoutDistance = float(pv::readNumber(d, QStringLiteral("Distance"), 5.0));
        mScreenModel->mDistLumLimit = float(pv::readNumber(d, QStringLiteral("Luminance"), 200.0));
        mScreenModel->mRows = readLayoutRows(d, mScreenModel->mRows);
    }
    if (pv::isPresent(layout, QStringLiteral("By quantity"))) {
        const QJsonObject q = pv::group(layout, QStringLiteral("By quantity"));
        mScreenModel->mQtyModel = pv::readString(q, QStringLiteral("Model"));
        mScreenModel->mQtyLens = pv::readString(q, QStringLiteral("Lens"));
        mScreenModel->mQtyLumLimit = float(pv::readNumber(q, QStringLiteral("Luminance"), 200.0));
        mScreenModel->mQtyImageSizeLimit = float(pv::readNumber(q, QStringLiteral("Image size"), 300.0));
        // Each rule has its own row count: mQtyRows here, mRows for the distance rule.
        mScreenModel->mQtyRows = readLayoutRows(q, mScreenModel->mQtyRows);
    }
    if (pv::isPresent(layout, QStringLiteral("Image setting"))) {
        const QJsonObject image = pv::group(layout, QStringLiteral("Image setting"));
        mScreenModel->mOffsetH = float(pv::readNumber(image, QStringLiteral("Offset H")));
        mScreenModel->mOffsetV = float(pv::readNumber(image, QStringLiteral("Offset V")));
        // The two directions are guarded separately, so a record with only one of them leaves the
        // other as it was. The type is 0 to 2, and a larger or negative one becomes 0.
        if (pv::isPresent(image, QStringLiteral("Blend H"))) {
            const QJsonObject blend = pv::group(image, QStringLiteral("Blend H"));
            mScreenModel->mBlendH = float(pv::readNumber(blend, QStringLiteral("Value"), 10.0));
            mScreenModel->mBlendTypeH = pv::readEnum(blend, QStringLiteral("Type"), 3);
        }
        if (pv::isPresent(image, QStringLiteral("Blend V"))) {
            const QJsonObject blend = pv::group(image, QStringLiteral("Blend V"));
            mScreenModel->mBlendV = float(pv::readNumber(blend, QStringLiteral("Value"), 10.0));
            mScreenModel->mBlendTypeV = pv::readEnum(blend, QStringLiteral("Type"), 3);
        }
    }
    return *this;
}

// Both the outer group and the texture inside it must be present, or the model keeps its texture
// settings. Only the path and flags are set here; no image is loaded.
ScreenShapeParser &ScreenShapeParser::ParseAnalyze()
{
    if (!mScreenModel || !pv::isPresent(mEntry, kAnalyze))
        return *this;
    const QJsonObject analyze = pv::group(mEntry, kAnalyze);
    if (!pv::isPresent(analyze, QStringLiteral("Texture")))
        return *this;
    const QJsonObject texture = pv::group(analyze, QStringLiteral("Texture"));
    mScreenModel->mTexturePath = pv::readString(texture, QStringLiteral("Path"));
    mScreenModel->mTextureVisible = pv::readFlag(texture, QStringLiteral("Visible"));
    mScreenModel->mTextureBlended = pv::readFlag(texture, QStringLiteral("Blended"));
    return *this;
}

void TLXProject::writeTextureMap(ScreenShapeModel *screen, QJsonObject &map)
{
    QJsonObject texture;
    texture.insert(QStringLiteral("Path"), screen->mTexturePath);
    texture.insert(QStringLiteral("Visible"), screen->mTextureVisible);
    texture.insert(QStringLiteral("Blended"), screen->mTextureBlended);
    map.insert(QStringLiteral("Texture"), texture);
}

// Counterpart of ParseLayoutAssist: a key or value type changed here has to change there too.
// These quantities are JSON numbers, read with readNumber, unlike the decimal texts of the
// property group.
void TLXProject::writeLayoutAssistMap(ScreenShapeModel *screen, QJsonObject &map)
{
    map.insert(QStringLiteral("Rule"), screen->mLayoutRule);
    map.insert(kInstallation, screen->mLayoutInstallation);
    map.insert(kStandHeight, pv::numberValue(screen->mStandHeight));
    // Without a shared record the key is left out, and the reader then keeps what its own model
    // holds.
    if (const LayoutRowProperty *all = screen->mAllRowsProp) {
        QJsonObject rows;
        rows.insert(kInstallation, all->installation);
        rows.insert(kStandHeight, pv::numberValue(all->standHeight));
        map.insert(kAllRows, rows);
    }
    map.insert(kApplyToAllRows, screen->mSameForAllRows);
    // Every row record, also those the layout does not use now: a row set
    // on its own keeps its setting through a change of rows or of Apply to
    // all rows, and an entry's place is its row.
    QJsonArray rowSettings;
    // qAsConst keeps the loop from detaching, and so copying, a Qt container that shares its data.
    for (const LayoutRowProperty *row : qAsConst(screen->mRowProps)) {
        QJsonObject entry;
        if (row) {
            entry.insert(kInstallation, row->installation);
            entry.insert(kStandHeight, pv::numberValue(row->standHeight));
        }
        // A null record still adds an empty object to hold its place: for a first row, a null and
        // a third row, the third stays at index 2. Read back, the empty object changes nothing in
        // its row.
        rowSettings.append(entry);
    }
    map.insert(kRowSettings, rowSettings);
    QJsonObject quantity;
    quantity.insert(QStringLiteral("Model"), screen->mQtyModel);
    quantity.insert(QStringLiteral("Lens"), screen->mQtyLens);
    quantity.insert(QStringLiteral("Image size"), pv::numberValue(screen->mQtyImageSizeLimit));
    quantity.insert(QStringLiteral("Luminance"), pv::numberValue(screen->mQtyLumLimit));
    quantity.insert(kRows, screen->mQtyRows);
    map.insert(QStringLiteral("By quantity"), quantity);
    QJsonObject distance;
    distance.insert(QStringLiteral("Model"), screen->mDistModel);
    distance.insert(QStringLiteral("Lens"), screen->mDistLens);
    distance.insert(QStringLiteral("Distance"), pv::numberValue(screen->mLayoutDistance));
    distance.insert(QStringLiteral("Luminance"), pv::numberValue(screen->mDistLumLimit));
    distance.insert(kRows, screen->mRows);
    map.insert(QStringLiteral("By distance"), distance);
    QJsonObject image;
    image.insert(QStringLiteral("Offset H"), pv::numberValue(screen->mOffsetH));
    image.insert(QStringLiteral("Offset V"), pv::numberValue(screen->mOffsetV));
    QJsonObject blendH;
    blendH.insert(QStringLiteral("Type"), screen->mBlendTypeH);
    blendH.insert(QStringLiteral("Value"), pv::numberValue(screen->mBlendH));
    image.insert(QStringLiteral("Blend H"), blendH);
    QJsonObject blendV;
    blendV.insert(QStringLiteral("Type"), screen->mBlendTypeV);
    blendV.insert(QStringLiteral("Value"), pv::numberValue(screen->mBlendV));
    image.insert(QStringLiteral("Blend V"), blendV);
    map.insert(QStringLiteral("Image setting"), image);
}

void writeScreenProperty(const ScreenShapeModel *screen, QJsonObject &entry)
{
    QJsonObject p;
    p.insert(QStringLiteral("Grid lines"), screen->mShowGridLines);
    p.insert(QStringLiteral("See through"), screen->mSeeThrough);
    p.insert(QStringLiteral("Screen border"), screen->mShowBorder);
    // Rounded on saving: an opacity of 87.6 becomes "88", a gain of 1.256 becomes "1.26".
    // ParseProperty reads both with readDecimal, which would turn a plain JSON number into 0.
    p.insert(QStringLiteral("Opacity"), pv::decimalText(screen->mOpacity, 0));
    p.insert(QStringLiteral("Screen gain"), pv::decimalText(screen->mScreenGain, 2));
    p.insert(QStringLiteral("Grid Line Color"), pv::colorObject(screen->mGridLineColor));
    p.insert(QStringLiteral("Screen Border Color"), pv::colorObject(screen->mBorderColor));
    p.insert(QStringLiteral("Screen Color"), pv::colorObject(screen->mScreenColor));
    entry.insert(kProperty, p);
}

void writeScreenRecord(int kind, ScreenShapeModel *screen, QJsonObject &entry, bool exportModels,
                       QStringList *missingModels)
{
    // A custom 3D screen gets all its content from its own writer; none of the groups below is
    // added for it. exportModels and missingModels matter only on this path.
    if (kind == ObjCustom3D) {
        writeCustom3DRecord(screen, entry, exportModels, missingModels);
        return;
    }
    writeParametricScreenShape(kind, screen, entry);
    QJsonObject analyze;
    TLXProject::writeTextureMap(screen, analyze);
    entry.insert(kAnalyze, analyze);
    QJsonObject layout;
    TLXProject::writeLayoutAssistMap(screen, layout);
    entry.insert(kLayout, layout);
    // Inserts a whole new property object, so whatever an earlier step put under that key in entry
    // is replaced, not merged.
    writeScreenProperty(screen, entry);
}

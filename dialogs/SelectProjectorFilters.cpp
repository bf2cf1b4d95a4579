// The candidate models of each rule and the lens rows of a model.
#include "SelectProjectorDialog.h"

#include "core/LayoutMath.h"
#include "core/Optics.h"
#include "projectors/OptionalLensModel.h"
#include "projectors/ProjectorDatabase.h"
#include "shapes/ScreenShapeModel.h"
#include "core/Logging.h"

#include <QDebug>

#include <cmath>

namespace {

// A figure counts as known when it is finite and above zero. NaN, infinity, 0 and negative numbers
// all mean that there is no value, which lets callers use 0.0f as a plain marker for a failed
// computation.
bool known(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// QSizeF::isValid accepts a side of 0, so each side is tested again. A size of 4 by 0 is valid to
// Qt but gives no image area to spread light over, and NaN or infinite sides are refused too.
bool usableSize(const QSizeF &size)
{
    return size.isValid() && known(size.width()) && known(size.height());
}

// The brand is used directly as an index into the model and lens arrays, and sPrjBrand is a public
// static that other code can set. Each lookup here therefore runs this check first; a new brand
// needs both its array entries and a change in this line.
bool validFilterBrand(int brand)
{
    return brand == 0 || brand == 1;
}

// Tests a single value against the range at the filter's chosen index. It does not look at the
// enabled flag, so the caller must. An index outside the list yields the pair 0, 0, because
// QList::value returns a default there.
bool passesRange(const FilterChoice &filter, float value)
{
    const QPair<float, float> r = filter.range();
    return isInRange(r.first, r.second, value);
}

// Tests a whole span, such as a zoom lens's throw ratios, against the chosen range. Sharing a part
// is enough: a lens of 1.2 to 1.8 overlaps a filter of 1.5 to 2.0 although neither contains the
// other. As in passesRange, the enabled flag is left to the caller.
bool overlapsRange(const FilterChoice &filter, float min, float max)
{
    const QPair<float, float> r = filter.range();
    return isRangeOverlapped(min, max, r.first, r.second);
}

// An unknown luminance fails an enabled luminance filter.
bool passesLuminance(const FilterChoice &filter, float luminance)
{
    return !filter.enabled || (known(luminance) && passesRange(filter, luminance));
}

} // namespace

// Returns width divided by height. The stored sides are written through the pointers before they
// are checked, so a caller can tell a missing resolution (-1, -1) from a truly square one,
// although both return 1. Either pointer may be null.
float SelectProjectorDialog::modelAspect(const QString &modelName, int *width, int *height) const
{
    // The brand is checked before the array is indexed; an invalid brand and an unlisted model end
    // in the same pair of -1.
    const QPair<int, int> res = validFilterBrand(sPrjBrand) ? prjModelResolutions[sPrjBrand].value(modelName, qMakePair(-1, -1))
                                                      : qMakePair(-1, -1);
    if (width)
        *width = res.first;
    if (height)
        *height = res.second;
    // A side of 0 or less is no resolution: aspect 1.
    if (res.first <= 0 || res.second <= 0)
        return 1.0f;
    // Dividing as double and rounding once keeps the result close to the exact ratio; 1920 by 1200
    // gives 1.6. The aspect filter still compares with a tolerance of 0.001 rather than for
    // equality.
    return float(double(res.first) / double(res.second));
}

// Copies the three ranges of one lens. On failure facts is left untouched, so callers skip the
// lens instead of reading it.
bool SelectProjectorDialog::lensFacts(const QString &lensName, LensFacts &facts) const
{
    if (!validFilterBrand(sPrjBrand) || !optionalLensModels[sPrjBrand])
        return false;
    const OptionalLensModel *lenses = optionalLensModels[sPrjBrand];
    const int i = lenses->getLensIndex(lensName);
    // The three lists are parallel and share the lens index. A lens counts as present when every
    // one of them reaches that index, so a shorter list makes the lens unavailable rather than
    // causing a read past its end.
    if (i < 0 || i >= lenses->mThrowRatios.size() || i >= lenses->mDistances.size()
        || i >= lenses->mImageSizes.size())
        return false;
    facts.throwRatioMin = float(lenses->mThrowRatios.at(i).first);
    facts.throwRatioMax = float(lenses->mThrowRatios.at(i).second);
    facts.distanceMin = float(lenses->mDistances.at(i).first);
    facts.distanceMax = float(lenses->mDistances.at(i).second);
    facts.imageSizeMin = float(lenses->mImageSizes.at(i).first);
    facts.imageSizeMax = float(lenses->mImageSizes.at(i).second);
    return true;
}

// Looks up the lens first and then walks its series entries; the first entry with an equal series
// name wins. Because ratio keeps its old value on failure, a caller can preset a default or test
// the return value.
bool SelectProjectorDialog::getLensBriRatio(const QString &series, const QString &lensName, float &ratio) const
{
    if (!validFilterBrand(sPrjBrand) || !optionalLensModels[sPrjBrand])
        return false;
    const OptionalLensModel *lenses = optionalLensModels[sPrjBrand];
    const int i = lenses->getLensIndex(lensName);
    if (i < 0 || i >= lenses->mBriRatios.size())
        return false;
    for (const auto &row : lenses->mBriRatios.at(i)) {
        if (row.first == series) {
            ratio = float(row.second);
            return true;
        }
    }
    return false;
}

// Steps every computation shares: the model is in the database and passes
// the brightness, resolution and aspect filters; its lenses are read.
#define MODEL_PREAMBLE()                                                                               \
    if (!containsModelName(brand, name))                                                               \
        continue;                                                                                      \
    PrjModelInfo info;                                                                                 \
    info.name = name;                                                                                  \
    const float aspect = modelAspect(name, &info.width, &info.height);                                 \
    const bool hasResolution = info.width > 0 && info.height > 0;                                      \
    info.brightness = getModelBrightness(brand, name);                                                 \
    if (mBrightnessFilter.enabled && !passesRange(mBrightnessFilter, float(info.brightness)))          \
        continue;                                                                                      \
    if (mResolutionFilter.enabled                                                                      \
        && (prjModelResolutionDescs[brand].value(name).isEmpty()                                       \
            || prjModelResolutionDescs[brand].value(name) != mResolutionFilter.name()))                \
        continue;                                                                                      \
    if (mAspectRatioFilter.enabled                                                                     \
        && (!hasResolution || std::fabs(mAspectRatioFilter.range().first - aspect) > 0.001f))          \
        continue;                                                                                      \
    QStringList lenses;                                                                                \
    getOptionalLensNames(brand, lenses, name);                                                         \
    if (mOptionalLensOnly && lenses.isEmpty())                                                         \
        continue;

// Works from the database alone and needs no screen, so luminance, layout and the single throw
// distance stay unset and the luminance filter is not consulted. An invalid brand gives an empty
// list, with the old rows already cleared.
QStringList SelectProjectorDialog::getFilterPrjModels()
{
    mPrjModelInfos.clear();
    QStringList kept;
    const int brand = sPrjBrand;
    if (!validFilterBrand(brand))
        return kept;
    for (const QString &name : getModelsOfType(brand, 0)) {
        // The macro expects brand and name in scope and declares info, aspect, hasResolution and
        // lenses for the code below. Its continue statements skip to the next model, so it must
        // stand directly in the body of this loop, not inside a nested one.
        MODEL_PREAMBLE()
        bool keep = true;
        // A model with optional lenses is judged by them, and one lens must pass both filters
        // itself. If lens A fits just the throw ratio filter and lens B just the distance filter,
        // count stays 0 and the model is dropped. The model's own ranges stay unset in this
        // branch.
        if (!lenses.isEmpty()) {
            int count = 0;
            for (const QString &lens : qAsConst(lenses)) {
                LensFacts f;
                // Lenses without a complete database entry do not count, so a model that has no
                // other lenses is dropped even when both filters are off.
                if (!lensFacts(lens, f))
                    continue;
                if (mThrowRatioFilter.enabled && !overlapsRange(mThrowRatioFilter, f.throwRatioMin, f.throwRatioMax))
                    continue;
                if (mDistanceFilter.enabled && !overlapsRange(mDistanceFilter, f.distanceMin, f.distanceMax))
                    continue;
                ++count;
            }
            keep = count > 0;
        } else {
            // Without optional lenses the model's own ranges are shown and filtered. A model
            // without an entry gets -1 to -1 as image size and 0 to 0 as distance and throw ratio.
            const auto size = prjModelImageSizeRanges[brand].value(name, qMakePair(-1.0f, -1.0f));
            const auto dist = prjModelDistanceRanges[brand].value(name, qMakePair(0.0f, 0.0f));
            const auto tr = prjModelThrowRatioRanges[brand].value(name, qMakePair(0.0f, 0.0f));
            info.hasImageSize = info.hasDistanceRange = info.hasThrowRatio = true;
            info.imageSizeMin = size.first;
            info.imageSizeMax = size.second;
            info.distanceMin = dist.first;
            info.distanceMax = dist.second;
            info.throwRatioMin = tr.first;
            info.throwRatioMax = tr.second;
            if (mThrowRatioFilter.enabled && !overlapsRange(mThrowRatioFilter, tr.first, tr.second))
                keep = false;
            if (mDistanceFilter.enabled && !overlapsRange(mDistanceFilter, dist.first, dist.second))
                keep = false;
        }
        if (!keep)
            continue;
        // Both lists grow together, so position i means the same model in mPrjModelInfos and in
        // the returned names. Adding to one without the other would break that match.
        mPrjModelInfos.append(info);
        kept.append(name);
    }
    return kept;
}

// Starts from the screen: bestLayout picks a number of projectors and rows, perImageSize gives the
// image each one must fill, and the model has to be able to produce an image of that diagonal.
// Without a screen the result is empty.
QStringList SelectProjectorDialog::getFilterPrjModelsByPQ()
{
    mPrjModelInfos.clear();
    QStringList kept;
    const int brand = sPrjBrand;
    if (!validFilterBrand(brand) || !mScreen)
        return kept;
    const float gain = mScreen->mScreenGain;
    for (const QString &name : getModelsOfType(brand, 0)) {
        MODEL_PREAMBLE()
        if (!lenses.isEmpty()) {
            // Looks for one lens that passes the luminance filter and can produce the needed image
            // size. The layout is asked for per lens, since it can differ between them, and the
            // search ends at the first match.
            bool first = false;
            for (const QString &lens : qAsConst(lenses)) {
                LensFacts f;
                if (!lensFacts(lens, f))
                    continue;
                const QPair<int, int> layout = bestLayout(aspect, name, lens);
                const QSizeF size = perImageSize(layout.first, layout.second, aspect);
                if (!usableSize(size))
                    continue;
                const float diagonal = calcDiagonalInchOfSize(size.width(), size.height());
                // The enabled flag is tested here as well as in passesLuminance, because the
                // argument would otherwise be computed for each lens even with the filter off.
                if (mLuminanceFilter.enabled
                    && !passesLuminance(mLuminanceFilter,
                                        calcLuminanceByModel(size.width(), size.height(), name, lens, gain)))
                    continue;
                // The diagonal of one projector's image must lie in the lens's image size range:
                // with a range of 100 to 300, a diagonal of 150 fits and one of 350 does not.
                if (known(diagonal) && isInRange(f.imageSizeMin, f.imageSizeMax, diagonal)) {
                    first = true;
                    break;
                }
            }
            if (!first)
                continue;
            if (mDistanceFilter.enabled) {
                int count = 0;
                for (const QString &lens : qAsConst(lenses)) {
                    LensFacts f;
                    if (!lensFacts(lens, f))
                        continue;
                    if (mThrowRatioFilter.enabled
                        && !overlapsRange(mThrowRatioFilter, f.throwRatioMin, f.throwRatioMax))
                        continue;
                    if (!overlapsRange(mDistanceFilter, f.distanceMin, f.distanceMax))
                        continue;
                    ++count;
                }
                if (count == 0)
                    continue;
            }
        } else {
            // With no optional lenses there is one layout per model, so its results go into the
            // model's own row instead of a lens row.
            const QPair<int, int> layout = bestLayout(aspect, name, QString());
            const QSizeF size = perImageSize(layout.first, layout.second, aspect);
            const bool sized = usableSize(size);
            // The diagonal and luminance fall back to 0 when the layout gives no usable size.
            // known rejects 0, so hasLuminance becomes false and the size check below drops the
            // model.
            const float diagonal = sized ? calcDiagonalInchOfSize(size.width(), size.height()) : 0.0f;
            const float luminance =
                sized ? calcLuminanceByModel(size.width(), size.height(), name, QString(), gain) : 0.0f;
            info.hasLuminance = known(luminance);
            info.luminance = luminance;
            info.hasLayout = true;
            info.layoutCount = layout.first;
            info.layoutRows = layout.second;
            if (!passesLuminance(mLuminanceFilter, luminance))
                continue;
            const auto imageSize = prjModelImageSizeRanges[brand].value(name, qMakePair(-1.0f, -1.0f));
            info.hasImageSize = true;
            info.imageSizeMin = imageSize.first;
            info.imageSizeMax = imageSize.second;
            // This check applies with every filter off too: the model must be able to make the
            // image the layout asks for.
            if (!sized || !known(diagonal) || !isInRange(imageSize.first, imageSize.second, diagonal))
                continue;
            const auto dist = prjModelDistanceRanges[brand].value(name, qMakePair(0.0f, 0.0f));
            const auto tr = prjModelThrowRatioRanges[brand].value(name, qMakePair(0.0f, 0.0f));
            info.hasDistanceRange = info.hasThrowRatio = true;
            info.distanceMin = dist.first;
            info.distanceMax = dist.second;
            info.throwRatioMin = tr.first;
            info.throwRatioMax = tr.second;
            // The distance belongs to the low end of the throw ratio range, the nearest position
            // for this image. Area and aspect together fix the width: an image of 4 by 2.5 has
            // area 10 and aspect 1.6, and the square root of 10 times 1.6 is 4 again.
            const float distance = calcThrowDistance(tr.first, float(size.width() * size.height()), aspect);
            info.hasDistance = known(distance);
            info.distance = distance;
            // The filters are compared with the model's full ranges, not with the one distance
            // computed above.
            if (mThrowRatioFilter.enabled && !overlapsRange(mThrowRatioFilter, tr.first, tr.second))
                continue;
            if (mDistanceFilter.enabled && !overlapsRange(mDistanceFilter, dist.first, dist.second))
                continue;
        }
        mPrjModelInfos.append(info);
        kept.append(name);
    }
    qCDebug(lcDialogs) << "getFilterPrjModelsByPQ: prjModels = " << kept;
    return kept;
}

// Here the throw distance is given by the screen, and a model must work at that distance and reach
// the screen's luminance limit. The distance filter is not consulted in this method. Without a
// screen the result is empty.
QStringList SelectProjectorDialog::getFilterPrjModelsByDistance()
{
    mPrjModelInfos.clear();
    QStringList kept;
    const int brand = sPrjBrand;
    if (!validFilterBrand(brand) || !mScreen)
        return kept;
    const float gain = mScreen->mScreenGain;
    const float distance = mScreen->mLayoutDistance;
    const float expected = mScreen->mDistLumLimit;
    for (const QString &name : getModelsOfType(brand, 0)) {
        MODEL_PREAMBLE()
        info.hasDistance = known(distance);
        // The same screen distance goes into each model's row, whether or not the model has
        // optional lenses.
        info.distance = distance;
        if (!lenses.isEmpty()) {
            // One lens that passes the throw ratio filter and whose distance range holds the
            // screen's distance is enough, so the search stops there. A model without one is
            // dropped before any luminance is computed.
            bool first = false;
            for (const QString &lens : qAsConst(lenses)) {
                LensFacts f;
                if (!lensFacts(lens, f))
                    continue;
                if (mThrowRatioFilter.enabled && !overlapsRange(mThrowRatioFilter, f.throwRatioMin, f.throwRatioMax))
                    continue;
                if (isInRange(f.distanceMin, f.distanceMax, distance)) {
                    first = true;
                    break;
                }
            }
            if (!first)
                continue;
            const QString series = prjModelSeries[brand].value(name);
            bool evaluated = false;
            bool bright = false;
            for (const QString &lens : qAsConst(lenses)) {
                LensFacts f;
                if (!lensFacts(lens, f))
                    continue;
                // Preset to 100 percent because getLensBriRatio leaves it alone when the series
                // has no entry; such a lens then passes the full brightness. With an entry of 80,
                // a model of 10000 lumens counts as 8000.
                float ratio = 100.0f;
                getLensBriRatio(series, lens, ratio);
                const float lumens = float(info.brightness) * ratio / 100.0f;
                // Throw ratio is distance over image width: at distance 10, a ratio of 2 gives a
                // width of 5 and a ratio of 4 gives 2.5. Using the low end therefore takes the
                // largest and darkest image the lens makes from there.
                const float luminance = calcLuminanceByDistance(distance, f.throwRatioMin, aspect, lumens, gain);
                if (mLuminanceFilter.enabled && !passesLuminance(mLuminanceFilter, luminance))
                    continue;
                evaluated = true;
                bright = known(luminance) && luminance >= expected;
                // Stopping at the first lens that reaches the limit keeps a later, darker lens
                // from setting bright back to false.
                if (bright)
                    break;
            }
            // A model none of whose lenses the luminance filter let through is dropped.
            if (!evaluated || !bright)
                continue;
        } else {
            const auto dist = prjModelDistanceRanges[brand].value(name, qMakePair(0.0f, 0.0f));
            const auto tr = prjModelThrowRatioRanges[brand].value(name, qMakePair(0.0f, 0.0f));
            info.hasDistanceRange = info.hasThrowRatio = true;
            info.distanceMin = dist.first;
            info.distanceMax = dist.second;
            info.throwRatioMin = tr.first;
            info.throwRatioMax = tr.second;
            if (mThrowRatioFilter.enabled && !overlapsRange(mThrowRatioFilter, tr.first, tr.second))
                continue;
            // The model's own distance range must hold the screen's distance, whatever the filters
            // say.
            if (!isInRange(dist.first, dist.second, distance))
                continue;
            const auto imageSize = prjModelImageSizeRanges[brand].value(name, qMakePair(-1.0f, -1.0f));
            info.hasImageSize = true;
            info.imageSizeMin = imageSize.first;
            info.imageSizeMax = imageSize.second;
            // There is no lens ratio to apply in this branch, so the model's full brightness is
            // used, again at the low end of the throw ratio range.
            const float luminance =
                calcLuminanceByDistance(distance, tr.first, aspect, float(info.brightness), gain);
            info.hasLuminance = known(luminance);
            info.luminance = luminance;
            if (!passesLuminance(mLuminanceFilter, luminance))
                continue;
            // known must be asked as well, since a comparison with NaN is false and the limit test
            // alone would let such a luminance through.
            if (!known(luminance) || luminance < expected)
                continue;
        }
        mPrjModelInfos.append(info);
        kept.append(name);
    }
    return kept;
}
#undef MODEL_PREAMBLE

// The lens rows share the walk: every lens the database holds, with its
// ranges and its brightness ratio for the model's series.
#define LENS_PREAMBLE()                                                    \
    LensFacts f;                                                           \
    if (!lensFacts(lens, f))                                               \
        continue;                                                          \
    PrjLensInfo info;                                                      \
    info.name = lens;                                                      \
    info.hasBriRatio = getLensBriRatio(series, lens, info.briRatio);       \
    if (!info.hasBriRatio)                                                 \
        info.briRatio = 100.0f;                                            \
    info.throwRatioMin = f.throwRatioMin;                                  \
    info.throwRatioMax = f.throwRatioMax;                                  \
    info.distanceMin = f.distanceMin;                                      \
    info.distanceMax = f.distanceMax;                                      \
    info.imageSizeMin = f.imageSizeMin;                                    \
    info.imageSizeMax = f.imageSizeMax;

// Lists the model's lenses by database ranges alone and needs no screen. The series name is read
// once before the loop because each lens's brightness ratio is looked up under it.
QStringList SelectProjectorDialog::getFilterLenses(const QString &modelName)
{
    mPrjLensInfos.clear();
    QStringList kept;
    if (!validFilterBrand(sPrjBrand))
        return kept;
    QStringList lenses;
    getOptionalLensNames(sPrjBrand, lenses, modelName);
    const QString series = prjModelSeries[sPrjBrand].value(modelName);
    for (const QString &lens : qAsConst(lenses)) {
        // The macro reads lens and series from this scope and declares f and info. It skips a lens
        // without a complete entry, and a missing brightness ratio becomes 100 with hasBriRatio
        // false, so the row can tell a default from a stored 100.
        LENS_PREAMBLE()
        info.showLuminance = false;
        info.showDistance = false;
        if (mThrowRatioFilter.enabled && !overlapsRange(mThrowRatioFilter, f.throwRatioMin, f.throwRatioMax))
            continue;
        if (mDistanceFilter.enabled && !overlapsRange(mDistanceFilter, f.distanceMin, f.distanceMax))
            continue;
        // As with the models, the row and the name are added together so that both lists keep the
        // same order.
        mPrjLensInfos.append(info);
        kept.append(lens);
    }
    return kept;
}

// Each lens is tested by itself at the screen's fixed distance: it must pass the throw ratio and
// luminance filters, reach the luminance limit and have a range that holds the distance. An empty
// result means no lens meets all of these.
QStringList SelectProjectorDialog::getFilterLensesByDistance(const QString &modelName)
{
    mPrjLensInfos.clear();
    QStringList kept;
    if (!validFilterBrand(sPrjBrand) || !mScreen)
        return kept;
    QStringList lenses;
    getOptionalLensNames(sPrjBrand, lenses, modelName);
    const QString series = prjModelSeries[sPrjBrand].value(modelName);
    // An unknown resolution gives aspect 1 here, so the luminance is then worked out for a square
    // image.
    const float aspect = modelAspect(modelName);
    const float brightness = float(getModelBrightness(sPrjBrand, modelName));
    const float distance = mScreen->mLayoutDistance;
    for (const QString &lens : qAsConst(lenses)) {
        LENS_PREAMBLE()
        info.distance = distance;
        info.showDistance = known(distance);
        if (mThrowRatioFilter.enabled && !overlapsRange(mThrowRatioFilter, f.throwRatioMin, f.throwRatioMax))
            continue;
        // The lens's share of light is taken off first: 10000 lumens at 80 percent enter as 8000.
        // The low end of the throw ratio range stands for the largest image at this distance.
        const float luminance = calcLuminanceByDistance(distance, f.throwRatioMin, aspect,
                                                        brightness * info.briRatio / 100.0f, mScreen->mScreenGain);
        if (!passesLuminance(mLuminanceFilter, luminance))
            continue;
        info.luminance = luminance;
        info.showLuminance = known(luminance);
        // The limit and the distance range hold even with the luminance filter off; the filter can
        // just narrow the list further. known comes first because a NaN would slip past the
        // comparison.
        if (!known(luminance) || luminance < mScreen->mDistLumLimit
            || !isInRange(f.distanceMin, f.distanceMax, distance))
            continue;
        mPrjLensInfos.append(info);
        kept.append(lens);
    }
    return kept;
}

// The lens counterpart of the size computation for models: each lens gets its own layout and image
// size, and is listed if it can produce that size and passes the enabled filters.
QStringList SelectProjectorDialog::getFilterLensesByPQ(const QString &modelName)
{
    mPrjLensInfos.clear();
    QStringList kept;
    if (!validFilterBrand(sPrjBrand) || !mScreen)
        return kept;
    QStringList lenses;
    getOptionalLensNames(sPrjBrand, lenses, modelName);
    const QString series = prjModelSeries[sPrjBrand].value(modelName);
    const float aspect = modelAspect(modelName);
    const float brightness = float(getModelBrightness(sPrjBrand, modelName));
    for (const QString &lens : qAsConst(lenses)) {
        LENS_PREAMBLE()
        const QPair<int, int> layout = bestLayout(aspect, modelName, lens);
        info.hasLayout = true;
        info.layoutCount = layout.first;
        info.layoutRows = layout.second;
        const QSizeF size = perImageSize(layout.first, layout.second, aspect);
        const bool sized = usableSize(size);
        const float diagonal = sized ? calcDiagonalInchOfSize(size.width(), size.height()) : 0.0f;
        // Luminance comes from the image size rather than from a distance, with the model's
        // brightness already scaled by the lens ratio. An unusable size gives 0, which hides the
        // value and fails an enabled luminance filter.
        const float luminance = sized ? calcLuminanceBySize(size.width(), size.height(),
                                                            brightness * info.briRatio / 100.0f, mScreen->mScreenGain)
                                      : 0.0f;
        info.luminance = luminance;
        info.showLuminance = known(luminance);
        if (!passesLuminance(mLuminanceFilter, luminance))
            continue;
        // The check on sized also guards the distance below, which multiplies width by height and
        // needs real sides.
        if (!sized || !known(diagonal) || !isInRange(f.imageSizeMin, f.imageSizeMax, diagonal))
            continue;
        if (mThrowRatioFilter.enabled && !overlapsRange(mThrowRatioFilter, f.throwRatioMin, f.throwRatioMax))
            continue;
        if (mDistanceFilter.enabled && !overlapsRange(mDistanceFilter, f.distanceMin, f.distanceMax))
            continue;
        // Computed last, so that it is worked out just for lenses that stay in the list. It is the
        // distance at the low end of the throw ratio range, and showDistance turns false when no
        // positive finite value results.
        const float distance = calcThrowDistance(f.throwRatioMin, float(size.width() * size.height()), aspect);
        info.distance = distance;
        info.showDistance = known(distance);
        mPrjLensInfos.append(info);
        kept.append(lens);
    }
    return kept;
}
#undef LENS_PREAMBLE

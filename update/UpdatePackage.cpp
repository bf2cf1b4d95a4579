/*
 * Turns dotted version texts into four numbers and ranks packages by them, so 1.10 comes after
 * 1.9, which a plain text comparison would reverse.
 */
#include "UpdatePackage.h"

#include <QStringList>
#include <tuple>

namespace {
int wholePart(const QStringList &parts, int i)
{
    if (i >= parts.size())
        return 0;
    bool ok = false;
    const int v = parts.at(i).toInt(&ok, 10);
    // A part such as "3b", or one too large for int, fails as a whole and counts as 0.
    return ok ? v : 0;
}

// Tuples compare from the left, so patch decides before build, although the class declares build
// first.
auto versionKey(const UpdatePackage &p)
{
    return std::make_tuple(p.major, p.minor, p.patch, p.build);
}
} // namespace

void UpdatePackage::setVersion(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    major = wholePart(parts, 0);
    minor = wholePart(parts, 1);
    patch = wholePart(parts, 2);
    build = wholePart(parts, 3);
    versionText = text;
}

bool UpdatePackage::isNewerThan(int otherMajor, int otherMinor, int otherPatch, int otherBuild) const
{
    return versionKey(*this) > std::make_tuple(otherMajor, otherMinor, otherPatch, otherBuild);
}

QString UpdatePackage::versionString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(patch).arg(build);
}

bool lessUpdatePackage(const UpdatePackage &a, const UpdatePackage &b)
{
    return versionKey(a) < versionKey(b);
}

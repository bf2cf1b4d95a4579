/*
 * Loads three font faces from the resources and maps the name OmbraSans onto the family names they
 * report. QFontDatabase needs a running QGuiApplication, so call this after creating one and
 * before showing text in that font.
 */
#include "InterfaceFonts.h"
#include "core/Logging.h"

#include <QDebug>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

bool registerInterfaceFonts()
{
    static const char *const faces[] = {":res/Font/OmbraSans-Light.ttf",
                                        ":res/Font/OmbraSans-Regular.ttf",
                                        ":res/Font/OmbraSans-SemiBold.ttf"};
    const QString family = QStringLiteral("OmbraSans");
    bool ok = true;
    QStringList substitutes;
    for (const char *face : faces) {
        const int id = QFontDatabase::addApplicationFont(QLatin1String(face));
        // A face that fails to load does not stop the others.
        if (id < 0) {
            qCWarning(lcWidgets) << "registerInterfaceFonts: cannot add" << face;
            ok = false;
            continue;
        }
        // The files carry their own family name; map ours onto it.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        for (const QString &name : families) {
            // A face already named OmbraSans needs no mapping, and a family shared by several
            // faces is listed once.
            if (name != family && !substitutes.contains(name))
                substitutes.append(name);
        }
    }
    if (!substitutes.isEmpty())
        QFont::insertSubstitutions(family, substitutes);
    return ok;
}

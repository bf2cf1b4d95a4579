#pragma once
// Registry of the QtTest classes linked into one test executable; each class
// registers itself under the name CTest passes on the command line.
#include <QObject>
#include <QString>
#include <functional>
#include <map>

namespace testreg {
using Factory = std::function<QObject *()>;
inline std::map<QString, Factory> &classes()
{
    static std::map<QString, Factory> map;
    return map;
}
struct Registrar {
    Registrar(const char *name, Factory f) { classes()[QString::fromLatin1(name)] = std::move(f); }
};
} // namespace testreg

#define TRELVO_TEST(Class, Name) \
    static testreg::Registrar trelvo_registrar_##Class(Name, [] { return static_cast<QObject *>(new Class); });

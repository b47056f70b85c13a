/*
 * Keeps one table from class id to factory: registerClass changes it, and CoCreateInstance finds
 * the entry and lets the factory fill the caller's pointer and choose the result code.
 */
#include "ClassRegistry.h"

#include <QHash>

namespace {
QHash<QUuid, ClassFactory> &classRegistry()
{
    // Built on first use, so a registration made during static initialisation finds the table
    // ready.
    static QHash<QUuid, ClassFactory> registry;
    return registry;
}
} // namespace

void registerClass(const QUuid &clsid, ClassFactory factory)
{
    if (factory)
        classRegistry().insert(clsid, std::move(factory));
    else
        classRegistry().remove(clsid);
}

HRESULT CoCreateInstance(const QUuid &clsid, IUnknown *outer, unsigned classContext, const QUuid &iid,
                         UnknownPtr *instance)
{
    Q_UNUSED(classContext);
    // Cleared before any check, so each early return leaves the caller an empty pointer.
    instance->reset();
    if (outer)
        return E_NOTIMPL; // aggregation is not offered
    if (iid != IID_IUnknown)
        return E_NOINTERFACE;
    const auto factory = classRegistry().constFind(clsid);
    if (factory == classRegistry().constEnd())
        return REGDB_E_CLASSNOTREG;
    return (*factory)(instance);
}

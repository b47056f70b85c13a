#pragma once

#include "ComObjects.h"
#include "ErrorCodes.h"

#include <QUuid>

#include <functional>

// Components created by class id: whatever implements a class registers a factory for it, and
// callers create it through CoCreateInstance, so that a test can register a fake instead.
inline constexpr unsigned CLSCTX_INPROC_SERVER = 1;
inline constexpr unsigned CLSCTX_LOCAL_SERVER = 4;

using ClassFactory = std::function<HRESULT(UnknownPtr *instance)>;

// Registers (or, with an empty factory, removes) the implementation of a class.
void registerClass(const QUuid &clsid, ClassFactory factory);
// Creates an instance of a registered class; REGDB_E_CLASSNOTREG when none is registered.
HRESULT CoCreateInstance(const QUuid &clsid, IUnknown *outer, unsigned classContext, const QUuid &iid,
                         UnknownPtr *instance);

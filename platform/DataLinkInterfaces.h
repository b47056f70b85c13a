#pragma once

#include "ErrorCodes.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The data-link service as its callers see it: a component created by class id, asked for
// its interfaces, answering with result codes. Whatever implements the service registers a
// factory for CLSID_DataLinks; a test registers a fake and drives every path without a window.

inline const QUuid CLSID_DataLinks{QStringLiteral("{2206CDB2-19C1-11D1-89E0-00C04FD7A829}")};
inline const QUuid IID_IDataInitialize{QStringLiteral("{2206CCB1-19C1-11D1-89E0-00C04FD7A829}")};
inline const QUuid IID_IDBPromptInitialize{QStringLiteral("{2206CCB0-19C1-11D1-89E0-00C04FD7A829}")};
inline const QUuid IID_IUnknown{QStringLiteral("{00000000-0000-0000-C000-000000000046}")};

inline constexpr unsigned CLSCTX_INPROC_SERVER = 1;
inline constexpr unsigned CLSCTX_LOCAL_SERVER = 4;
inline constexpr unsigned DBPROMPTOPTIONS_NONE = 0;
inline constexpr unsigned DBPROMPTOPTIONS_PROPERTYSHEET = 2;

// Every component and data source derives from it; asking for an interface is a cast.
class IUnknown
{
public:
    virtual ~IUnknown() = default;
};
using UnknownPtr = std::shared_ptr<IUnknown>;

class IDataInitialize : public virtual IUnknown
{
public:
    // Makes a data source from an initialization string; *dataSource is left empty on failure.
    virtual HRESULT GetDataSource(IUnknown *outer, unsigned classContext, const QString &initializationString,
                                  const QUuid &iid, UnknownPtr *dataSource) = 0;
    // The data source's initialization string; *text stays empty when the service gives none.
    virtual HRESULT GetInitializationString(const UnknownPtr &dataSource, bool includePassword,
                                            std::optional<QString> *text) = 0;
};

class IDBPromptInitialize : public virtual IUnknown
{
public:
    // Shows the property sheet over parent, preset from *dataSource, which it replaces on success.
    virtual HRESULT PromptDataSource(IUnknown *outer, QWidget *parent, unsigned options, const QUuid &iid,
                                     UnknownPtr *dataSource) = 0;
    // Asks for a data-link file, starting in initialDirectory when one is given.
    virtual HRESULT PromptFileName(QWidget *parent, unsigned options, const std::optional<QString> &initialDirectory,
                                   const QString &initialFile, QString *selectedFile) = 0;
};

using ClassFactory = std::function<HRESULT(UnknownPtr *instance)>;

// Registers (or, with an empty factory, removes) the implementation of a class.
void registerClass(const QUuid &clsid, ClassFactory factory);
// Creates an instance of a registered class; REGDB_E_CLASSNOTREG when none is registered.
HRESULT CoCreateInstance(const QUuid &clsid, IUnknown *outer, unsigned classContext, const QUuid &iid,
                         UnknownPtr *instance);

#pragma once

#include "ComObjects.h"
#include "ErrorCodes.h"

#include <QString>
#include <QUuid>

#include <optional>

// The window-free half of the data-link service: making a data source from an initialization
// string and giving its string back. The service registers its factory for CLSID_DataLinks.
inline const QUuid CLSID_DataLinks{QStringLiteral("{2206CDB2-19C1-11D1-89E0-00C04FD7A829}")};
inline const QUuid IID_IDataInitialize{QStringLiteral("{2206CCB1-19C1-11D1-89E0-00C04FD7A829}")};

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

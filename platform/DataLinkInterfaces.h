#pragma once

#include "ClassRegistry.h"
#include "ComObjects.h"
#include "DataInitialize.h"
#include "ErrorCodes.h"

#include <QString>
#include <QUuid>

#include <optional>

class QWidget;

// The data-link service as its callers see it: a component created by class id, asked for
// its interfaces, answering with result codes. Whatever implements the service registers a
// factory for CLSID_DataLinks; a test registers a fake and drives every path without a window.
// The prompts take a parent window, so they live here, beside the window libraries; the rest
// is in the Core platform library.

inline const QUuid IID_IDBPromptInitialize{QStringLiteral("{2206CCB0-19C1-11D1-89E0-00C04FD7A829}")};

inline constexpr unsigned DBPROMPTOPTIONS_NONE = 0;
inline constexpr unsigned DBPROMPTOPTIONS_PROPERTYSHEET = 2;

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

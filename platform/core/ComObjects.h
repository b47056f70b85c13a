#pragma once

#include <QUuid>

#include <memory>

// What every component and data source is, and the interface id that asks for it as such.
inline const QUuid IID_IUnknown{QStringLiteral("{00000000-0000-0000-C000-000000000046}")};

// Every component and data source derives from it; asking for an interface is a cast.
class IUnknown
{
public:
    virtual ~IUnknown() = default;
};
using UnknownPtr = std::shared_ptr<IUnknown>;

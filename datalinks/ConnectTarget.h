#pragma once

#include "PropertyList.h"
#include "QuotingWarning.h"

#include <QList>
#include <QString>
#include <QStringView>

// What the driver manager connects to: a data source (DSN), or a driver (DRIVER, or FILEDSN
// through a file), whichever the string names first.
namespace datalinks {

// The properties with the connection keywords that the driver manager would ignore left out:
// DRIVER and FILEDSN when DSN comes before them in the list, DSN when one of them comes first.
// Each one left out is named in warnings.
struct ConnectTarget
{
    PropertyList properties;
    QList<QuotingWarning> warnings;
};
ConnectTarget usedConnectTarget(const PropertyList &properties);

// DSN, DRIVER and FILEDSN moved to the front, everything else in its order.
PropertyList connectionKeywordsFirst(const PropertyList &properties);

// The side of the choice a keyword stands on.
enum class ConnectSide { None, DataSource, Driver };

inline ConnectSide connectSideOf(QStringView keyword)
{
    // Cheap test first: most keywords are neither, and this runs once per pair.
    if (keyword.size() != 3 && keyword.size() != 6 && keyword.size() != 7)
        return ConnectSide::None;
    if (keyword.compare(u"DSN", Qt::CaseInsensitive) == 0)
        return ConnectSide::DataSource;
    if (keyword.compare(u"DRIVER", Qt::CaseInsensitive) == 0 || keyword.compare(u"FILEDSN", Qt::CaseInsensitive) == 0)
        return ConnectSide::Driver;
    return ConnectSide::None;
}

// Why a keyword of the other side is left out when the used side comes first.
QString ignoredSideReason(ConnectSide used);

} // namespace datalinks

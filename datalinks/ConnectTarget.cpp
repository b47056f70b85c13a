/*
 * Settles whether a property list connects through a data source or a driver. usedConnectTarget
 * lets list order decide, so calling connectionKeywordsFirst beforehand makes DSN win wherever it
 * stood. Both build a new list and leave their argument unchanged.
 */
#include "ConnectTarget.h"

#include <QCoreApplication>

namespace datalinks {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("datalinks", text);
}
} // namespace

QString ignoredSideReason(ConnectSide used)
{
    return used == ConnectSide::DataSource
        ? tr("DSN comes first, so the driver manager connects through the data source and ignores this "
             "keyword; it is left out.")
        : tr("DRIVER or FILEDSN comes first, so the driver manager connects through the driver and ignores "
             "this keyword; it is left out.");
}

ConnectTarget usedConnectTarget(const PropertyList &properties)
{
    ConnectTarget result;
    ConnectSide used = ConnectSide::None;
    bool conflict = false;
    // Runs to the end because a conflict may show only in a later property. DRIVER and FILEDSN
    // together are one side and no conflict.
    for (const Property &p : properties) {
        const ConnectSide side = connectSideOf(p.keyword);
        if (side == ConnectSide::None)
            continue;
        if (used == ConnectSide::None)
            used = side;
        else if (side != used)
            conflict = true;
    }
    if (!conflict) {
        result.properties = properties;
        return result;
    }
    result.properties.reserve(properties.size());
    // DSN=a, UID=b, DRIVER=c keeps DSN and UID and gives one warning, for DRIVER.
    for (const Property &p : properties) {
        const ConnectSide side = connectSideOf(p.keyword);
        if (side != ConnectSide::None && side != used)
            result.warnings.append({p.keyword, ignoredSideReason(used)});
        else
            result.properties.set(p.keyword, p.value);
    }
    return result;
}

PropertyList connectionKeywordsFirst(const PropertyList &properties)
{
    PropertyList result;
    for (QStringView keyword : {u"DSN", u"DRIVER", u"FILEDSN"}) {
        const qsizetype index = properties.indexOf(keyword);
        if (index >= 0)
            result.set(properties.at(index).keyword, properties.at(index).value);
    }
    // set() on a keyword already present replaces its value in place, so the moved ones stay in
    // front without duplicates.
    for (const Property &p : properties)
        result.set(p.keyword, p.value);
    return result;
}

} // namespace datalinks

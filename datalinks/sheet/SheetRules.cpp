/*
 * Edits property lists by position, builds the data-link directory and passes secret and failure
 * questions on to shared functions. The list functions return a new PropertyList and leave the
 * given one untouched, so a caller can prepare a change before storing it.
 */
#include "SheetRules.h"

#include "FailureCause.h"

#include "CommonFiles.h"
#include "SecretKeys.h"

#include <QCoreApplication>

namespace datalinks {

bool isPasswordKeyword(QStringView keyword, DriverFamily)
{
    return isSecretProperty(keyword);
}

PropertyList withoutPasswords(const PropertyList &properties, DriverFamily family)
{
    return withoutSecrets(properties, family);
}

PropertyList withPropertyAt(const PropertyList &properties, qsizetype index, const QString &keyword,
                            const QString &value)
{
    if (properties.contains(keyword) || index >= properties.size()) {
        PropertyList result = properties;
        result.set(keyword, value);
        return result;
    }
    // set appends a new keyword, so the list is rebuilt in order: X at index 1 of A, B gives A, X,
    // B.
    PropertyList result;
    for (qsizetype i = 0; i < properties.size(); ++i) {
        if (i == index)
            result.set(keyword, value);
        result.set(properties.at(i).keyword, properties.at(i).value);
    }
    return result;
}

// The keyword must not belong to another property, since set would then merge the two. An index
// outside the list changes nothing.
PropertyList renamedProperty(const PropertyList &properties, qsizetype index, const QString &keyword)
{
    PropertyList result;
    for (qsizetype i = 0; i < properties.size(); ++i) {
        const Property &p = properties.at(i);
        result.set(i == index ? keyword : p.keyword, p.value);
    }
    return result;
}

QString dataLinkDirectory()
{
    const QString common = commonFilesDirectory();
    // Without this check the result would be a path starting at the root.
    if (common.isEmpty())
        return {};
    return common + QStringLiteral("/System/OLE DB/Data Links");
}

QString explainConnectionFailure(const QString &sqlState, const QString &message)
{
    return explainDriverText(sqlState, message);
}

} // namespace datalinks

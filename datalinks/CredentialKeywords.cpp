/*
 * Finds the keyword that holds the user name or the password; both lookups share one search and
 * differ only in the role and the standard keyword they fall back to.
 */
#include "CredentialKeywords.h"

#include "DriverKeywords.h"

namespace datalinks {

namespace {
QString keywordWithRole(const PropertyList &properties, DriverFamily family, KeywordRole role,
                        QStringView fallback)
{
    // The first match wins, and it is returned as spelled in the properties.
    for (const Property &p : properties) {
        const KeywordInfo *info = findKeyword(family, p.keyword);
        if (info && info->role == role)
            return p.keyword;
    }
    const QString own = keywordForRole(family, role);
    if (!own.isEmpty())
        return own;
    // The family's table does not know the role: the ODBC standard keyword, or its long form.
    for (const Property &p : properties) {
        // Case is ignored, so a property written pwd yields pwd, not PWD.
        if (p.keyword.compare(fallback, Qt::CaseInsensitive) == 0)
            return p.keyword;
    }
    return fallback.toString();
}
} // namespace

QString userKeyword(const PropertyList &properties, DriverFamily family)
{
    return keywordWithRole(properties, family, KeywordRole::User, u"UID");
}

QString passwordKeyword(const PropertyList &properties, DriverFamily family)
{
    return keywordWithRole(properties, family, KeywordRole::Password, u"PWD");
}

} // namespace datalinks

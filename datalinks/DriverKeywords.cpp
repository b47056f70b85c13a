#include "DriverKeywords.h"
#include "OdbcCatalogue.h"

namespace datalinks {

const QList<KeywordInfo> &keywordsFor(DriverFamily)
{
    static const QList<KeywordInfo> none;
    return none;
}
const KeywordInfo *findKeyword(DriverFamily, QStringView) { return nullptr; }
QString keywordForRole(DriverFamily, KeywordRole) { return {}; }
bool isSecretKeyword(DriverFamily, QStringView) { return false; }
DriverFamily familyOf(const QString &, const QString &) { return DriverFamily::Generic; }
DriverFamily familyOf(const DriverInfo &driver) { return familyOf(driver.name, driver.driverLibrary); }

} // namespace datalinks

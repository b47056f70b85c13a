#include "OdbcForm.h"

#include "DriverKeywords.h"
#include "FormSupport.h"
#include "OdbcMapping.h"
#include "OdbcProvider.h"
#include "SecurityMapping.h"

namespace datalinks {

namespace {

using namespace formdetail;

DriverFamily familyOfDriver(const PropertyList &properties, const FamilyLookup &lookup)
{
    return lookup ? lookup(properties) : familyOf(properties.value(u"DRIVER"), QString());
}

FormResult fromProperties(const PropertyList &properties, const FamilyLookup &lookup)
{
    FormResult result;
    result.ok = true;
    result.settings = settingsFromOdbc(properties, familyOfDriver(properties, lookup));
    return result;
}

} // namespace

FormResult readOdbcString(QStringView text)
{
    return readOdbcString(text, FamilyLookup());
}

FormResult readOdbcString(QStringView text, const FamilyLookup &familyOf)
{
    const ParseResult parsed = parseOdbc(text);
    if (!parsed.ok)
        return failure(parsed.error, parsed.errorPosition);
    return fromProperties(parsed.properties, familyOf);
}

FormText writeOdbcString(const ConnectionSettings &settings, const WriteOptions &options)
{
    const OdbcMapping mapping = odbcPropertiesFor(settings, QString(), options);
    FormText out;
    out.leftOut = mapping.leftOut;
    out.secretsLeftOut = mapping.secretsLeftOut;
    // Some drivers read braces their own way (FreeTDS does not undouble '}}', the SQLite driver
    // reads none): a value that the driver manager would then read otherwise is left out, so
    // that the string means one thing to both.
    // A file or TLS mode left out so weakens the connection; pqopt may hold them too.
    const Dialect dialect = odbcDialect(settings.family);
    const auto weakens = [dialect](const QString &keyword, const QString &value) {
        if (sameKey(keyword, u"pqopt")) {
            const auto entries = libpqParameters(value);
            return entries && std::any_of(entries->begin(), entries->end(), [](const auto &entry) {
                       return dropWeakensSecurity(Dialect::Libpq, entry.first, entry.second);
                   });
        }
        return dropWeakensSecurity(dialect, keyword, value);
    };
    PropertyList agreed;
    for (const Property &p : mapping.properties) {
        const DriverWriteResult single = writeForDriver(PropertyList{p}, settings.family);
        const ParseResult parsed = parseOdbc(single.text);
        if (!single.warnings.isEmpty() || (parsed.ok && parsed.properties.value(p.keyword) == p.value))
            agreed.set(p.keyword, p.value);
        else
            out.leftOut.append({p.keyword,
                                tr("The driver and the driver manager would read this value differently."),
                                weakens(p.keyword, p.value)});
    }
    const DriverWriteResult written = writeForDriver(agreed, settings.family);
    out.text = written.text;
    for (const QuotingWarning &warning : written.warnings)
        out.leftOut.append({warning.keyword, warning.reason,
                            weakens(warning.keyword, agreed.value(warning.keyword))});
    return out;
}

FormResult readOleDbString(QStringView text)
{
    return readOleDbString(text, FamilyLookup());
}

FormResult readOleDbString(QStringView text, const FamilyLookup &familyOf)
{
    const ParseResult parsed = parseOleDb(text);
    if (!parsed.ok)
        return failure(parsed.error, parsed.errorPosition);
    if (!isOdbcProvider(parsed.properties.value(u"Provider")))
        return failure(tr("Only OLE DB strings for the ODBC provider (MSDASQL) can be read."));
    if (const auto extended = parsed.properties.find(u"Extended Properties")) {
        const ParseResult inner = parseOdbc(*extended);
        if (!inner.ok)
            return failure(tr("Extended Properties is not an ODBC connection string: %1").arg(inner.error));
    }
    // The sheet's own reading of the ODBC provider's properties, so that both name the same
    // driver or data source.
    const PropertyList odbc = mapOdbcProviderProperties(parsed.properties, nullptr, nullptr);
    return fromProperties(odbc, familyOf);
}

FormText writeOleDbString(const ConnectionSettings &settings, const WriteOptions &options)
{
    FormText odbc = writeOdbcString(settings, options);
    // Persist Security Info is OLE DB's name for the user's leave to save the password: a file
    // that says True keeps "Allow saving password" checked when it is read again, password or not.
    odbc.text = odbcProviderString(odbc.text, options.includePassword);
    return odbc;
}

} // namespace datalinks

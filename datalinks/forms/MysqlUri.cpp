#include "MysqlUri.h"

#include "FormSupport.h"
#include "SecurityMapping.h"

namespace datalinks {

namespace {

using namespace formdetail;

QString title() { return tr("MySQL URI"); }

constexpr std::initializer_list<QStringView> schemes = {u"mysql://", u"mariadb://"};

} // namespace

FormResult readMysqlUri(QStringView text)
{
    const auto [trimmed, lead] = trimmedText(text);
    const qsizetype schemeLength = formdetail::schemeLength(trimmed, schemes);
    if (schemeLength < 0)
        return failure(tr("A MySQL URI starts with mysql:// or mariadb://."), 0);
    const UrlSplit split = splitUrl(trimmed.sliced(schemeLength), lead + schemeLength, true);
    if (!split.ok)
        return failure(split.error, split.errorPosition);
    FormResult result;
    ConnectionSettings &settings = result.settings;
    settings.family = DriverFamily::MariaDB;
    settings.user = split.parts.user.value_or(QString());
    settings.password = split.parts.password;
    settings.hosts = split.parts.hosts;
    if (settings.hosts.size() == 1 && settings.hosts.constFirst() == HostPort())
        settings.hosts.clear();
    if (split.parts.path) {
        qsizetype bad = -1;
        const auto database = percentDecode(*split.parts.path, false, &bad);
        if (!database)
            return failure(tr("The database name holds a broken percent-encoding."), split.parts.pathOffset + bad);
        settings.database = *database;
    }
    if (split.parts.query) {
        const QuerySplit query = splitQuery(*split.parts.query, split.parts.queryOffset, false);
        if (!query.ok)
            return failure(query.error, query.errorPosition);
        for (const QueryPair &pair : query.pairs)
            settings.parameters.append({pair.key, pair.value, vocabulary::mysqlUri.toString()});
    }
    readSecurity(Dialect::MysqlUri, vocabulary::mysqlUri, &settings);
    result.ok = true;
    return result;
}

FormText writeMysqlUri(const ConnectionSettings &settings, const WriteOptions &options)
{
    FormText out;
    if (settings.family != DriverFamily::MariaDB) {
        out.leftOut.append({databaseName(settings.family), tr("%1 is for MariaDB and MySQL only.").arg(title())});
        return out;
    }
    QString text = QStringLiteral("mysql://");
    const bool withPassword = options.includePassword && settings.password.has_value();
    if (!settings.user.isEmpty() || withPassword) {
        text += percentEncode(settings.user);
        if (withPassword)
            text += u':' + percentEncode(*settings.password);
        text += u'@';
    }
    text += urlHostList(settings.hosts);
    if (!settings.database.isEmpty())
        text += u'/' + percentEncode(settings.database);
    text += urlQuery({}, writableParameters(settings, Dialect::MysqlUri, vocabulary::mysqlUri, title(), options, &out));
    out.text = text;
    return out;
}

} // namespace datalinks

/*
 * Answers small questions about settings and written texts: a parameter's value, the omissions
 * that weaken security, and the name of a family's database.
 */
#include "ConnectionSettings.h"

#include <QCoreApplication>

namespace datalinks {

std::optional<QString> parameterValue(const ConnectionSettings &settings, QStringView key)
{
    // The first match wins whatever its vocabulary, so a later parameter with the same key is not
    // seen.
    for (const Parameter &p : settings.parameters) {
        if (p.key.compare(key, Qt::CaseInsensitive) == 0)
            return p.value;
    }
    return std::nullopt;
}

QList<Omission> securityLosses(const FormText &text)
{
    QList<Omission> losses;
    for (const Omission &omission : text.leftOut) {
        if (omission.weakensSecurity)
            losses.append(omission);
    }
    return losses;
}

QString databaseName(DriverFamily family)
{
    switch (family) {
    case DriverFamily::PostgreSQL:
        return QStringLiteral("PostgreSQL");
    case DriverFamily::MariaDB:
        return QStringLiteral("MariaDB/MySQL");
    case DriverFamily::FreeTDS:
        return QStringLiteral("SQL Server");
    case DriverFamily::SQLite:
        return QStringLiteral("SQLite");
    case DriverFamily::Generic:
        // Generic falls through to the text after the switch, the one answer that is translated.
        break;
    }
    return QCoreApplication::translate("datalinks::Forms", "an unknown database");
}

} // namespace datalinks

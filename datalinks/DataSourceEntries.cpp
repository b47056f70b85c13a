/*
 * Looks up a data source's section in the odbc.ini files and fills in what a connection string
 * leaves unset. The string's first deciding keyword tells whether a data source is used at all; if
 * so, its entries are appended to a copy of the string's properties, which are never overwritten.
 */
#include "DataSourceEntries.h"

#include "ConnectTarget.h"
#include "DriverKeywords.h"
#include "OdbcConfigFile.h"
#include "OdbcConfigFiles.h"
#include "OdbcIni.h"

#include <algorithm>
#include <optional>

namespace datalinks {

namespace {

// The section of that name in the file, when the file is read and holds one.
std::optional<PropertyList> sectionIn(const QString &path, const QString &name)
{
    const ConfigFileRead read = readConfigFile(path);
    if (read.status != ConfigFileRead::Status::Read)
        return std::nullopt;
    const OdbcIniContents contents = readOdbcIni(read.bytes);
    const OdbcIniSection *section = contents.readable ? findOdbcIniSection(contents, name.toUtf8()) : nullptr;
    if (!section)
        return std::nullopt;
    PropertyList entries;
    for (const OdbcIniEntry &entry : section->entries) {
        const QString key = QString::fromUtf8(entry.key);
        // The reader takes the first of a key; so does the list.
        if (!entries.contains(key))
            entries.set(key, QString::fromUtf8(entry.value));
    }
    return entries;
}

// Whether the list sets the keyword's setting, under its name or any alias of it.
bool setsKeyword(const PropertyList &properties, DriverFamily family, const KeywordInfo &info)
{
    // Comparing addresses works because findKeyword gives the same KeywordInfo for a keyword's
    // name and its aliases.
    return std::any_of(properties.begin(), properties.end(),
                       [&](const Property &p) { return findKeyword(family, p.keyword) == &info; });
}

} // namespace

PropertyList dataSourceEntries(const QString &name)
{
    if (name.isEmpty())
        return {};
    const OdbcConfigFiles files = odbcConfigFiles();
    // The first file with the section supplies all the entries, even if the section is empty; the
    // two files are not merged.
    for (const QString &path : {files.userDataSources, files.systemDataSources}) {
        if (std::optional<PropertyList> entries = sectionIn(path, name))
            return *entries;
    }
    return {};
}

QString dataSourceUsed(const PropertyList &properties)
{
    // Order decides: DRIVER=x;DSN=y gives an empty result, DSN=y;DRIVER=x gives y.
    for (const Property &p : properties) {
        switch (connectSideOf(p.keyword)) {
        case ConnectSide::DataSource:
            return p.value;
        case ConnectSide::Driver:
            return {};
        case ConnectSide::None:
            break;
        }
    }
    return {};
}

PropertyList asReadThroughDataSource(const PropertyList &properties, DriverFamily family)
{
    const QString dataSource = dataSourceUsed(properties);
    if (dataSource.isEmpty())
        return properties;
    PropertyList result = properties;
    for (const Property &entry : dataSourceEntries(dataSource)) {
        // The section's own Driver entry must not join the string's connection keywords.
        if (connectSideOf(entry.keyword) != ConnectSide::None)
            continue;
        const KeywordInfo *info = findKeyword(family, entry.keyword);
        if (info && info->keyword.compare(entry.keyword, Qt::CaseInsensitive) != 0)
            continue;
        // Checked against result, so entries already added count too. With DSN=a;Port=1 and a
        // section holding Port=2, Port stays 1. A keyword the family does not know is matched by
        // its name alone.
        if (info ? setsKeyword(result, family, *info) : result.contains(entry.keyword))
            continue;
        result.set(entry.keyword, entry.value);
    }
    return result;
}

} // namespace datalinks

#include "DataLinkFileReference.h"

#include "DataLinkFile.h"

#include <QCoreApplication>

namespace datalinks {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("datalinks", text);
}
} // namespace

std::optional<QString> dataLinkFileReference(QStringView text)
{
    const ParseResult parsed = parseOleDb(text);
    if (parsed.ok) {
        if (auto path = parsed.properties.find(fileNameKeyword))
            return path;
        return std::nullopt;
    }
    // The editor writes "FILE NAME=" and the path unquoted, so a path with a quote or a ';'
    // does not parse; the whole rest of the text is then the path.
    const QStringView trimmed = text.trimmed();
    if (!trimmed.startsWith(fileNameKeyword, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView rest = trimmed.sliced(fileNameKeyword.size()).trimmed();
    if (!rest.startsWith(u'=') || rest.startsWith(u"=="))
        return std::nullopt;
    return rest.sliced(1).trimmed().toString();
}

ParseResult resolveDataLinkFileReference(QStringView text)
{
    const std::optional<QString> path = dataLinkFileReference(text);
    if (!path)
        return parseConnectionString(text);
    const DataLinkReadResult file = readDataLinkFile(*path);
    if (!file.ok) {
        ParseResult failed;
        failed.syntax = Syntax::OleDb;
        failed.error = file.error;
        return failed;
    }
    ParseResult stored = parseConnectionString(file.initString);
    if (!stored.ok) {
        stored.error = tr("The data-link file \u201c%1\u201d holds a string that cannot be read: %2")
                           .arg(*path, stored.error);
        stored.errorPosition = -1;
        return stored;
    }
    // The other properties of the referring string override the file's.
    const ParseResult referring = parseOleDb(text);
    if (referring.ok) {
        for (const Property &p : referring.properties) {
            if (p.keyword.compare(fileNameKeyword, Qt::CaseInsensitive) != 0)
                stored.properties.set(p.keyword, p.value);
        }
    }
    return stored;
}

} // namespace datalinks

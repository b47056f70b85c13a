#pragma once

#include "ConnectionStringReader.h"

#include <QString>
#include <QStringView>

#include <optional>

// A connection string that names a data-link file ("File Name=<path>") and the string it stands
// for: the one place where reading a string reads a file.
namespace datalinks {

// The keyword of the data-link file form: "File Name=<path>".
inline constexpr QStringView fileNameKeyword = u"File Name";

// The path of a data-link file that the text refers to, when the text is in OLE DB syntax and
// has a File Name keyword (any case); nothing otherwise.
std::optional<QString> dataLinkFileReference(QStringView text);

// Parses the text; when it refers to a data-link file, parses the string stored in that file
// instead, with the text's other properties applied over it. Errors name the file.
ParseResult resolveDataLinkFileReference(QStringView text);

} // namespace datalinks

#include "DataLinkFile.h"

namespace datalinks {

DataLinkReadResult decodeDataLinkFile(const QByteArray &, const QString &) { return {}; }
QByteArray encodeDataLinkFile(const QString &) { return {}; }
DataLinkReadResult readDataLinkFile(const QString &) { return {}; }
DataLinkWriteResult writeDataLinkFile(const QString &, const QString &, ExistingFile) { return {}; }

} // namespace datalinks

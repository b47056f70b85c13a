#include "OdbcConfigFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace datalinks {

namespace {

// unixODBC reads with fgets into a buffer of 1,000 bytes: at most 999 bytes a time.
constexpr qsizetype iniLineBytes = 999;

bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isCSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isCSpace(text.back()))
        text.chop(1);
    return text;
}

QString text(QByteArrayView bytes) { return QString::fromUtf8(bytes); }

// The lines as unixODBC's reader gets them, each cut at its first NUL.
QList<QByteArrayView> iniLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    while (!bytes.isEmpty()) {
        const qsizetype newline = bytes.first(std::min(iniLineBytes, bytes.size())).indexOf('\n');
        const qsizetype length = newline >= 0 ? newline + 1 : std::min(iniLineBytes, bytes.size());
        QByteArrayView line = bytes.first(length);
        bytes = bytes.sliced(length);
        if (const qsizetype nul = line.indexOf('\0'); nul >= 0)
            line = line.first(nul);
        lines.append(line);
    }
    return lines;
}

bool isComment(char c) { return c == '#' || c == ';'; }

QString sectionName(QByteArrayView line)
{
    QByteArrayView name = line.sliced(1);
    if (const qsizetype close = name.indexOf(']'); close >= 0)
        name = name.first(close);
    return text(trimmed(name));
}

} // namespace

IniFile parseOdbcIni(QByteArrayView bytes)
{
    IniFile file;
    int lineNumber = 0;
    for (const QByteArrayView line : iniLines(bytes)) {
        ++lineNumber;
        const QByteArrayView content = trimmed(line);
        if (content.isEmpty() || isComment(content.front()))
            continue;
        if (file.sections.isEmpty() && line.front() != '[') {
            // Before the first section the bracket must open the line itself.
            return {false, lineNumber, {}};
        }
        if (content.front() == '[') {
            file.sections.append({sectionName(content), {}});
            continue;
        }
        const qsizetype equals = content.indexOf('=');
        const QByteArrayView key = equals >= 0 ? content.first(equals) : content;
        const QByteArrayView value = equals >= 0 ? content.sliced(equals + 1) : QByteArrayView();
        file.sections.last().properties.append({text(trimmed(key)), text(trimmed(value))});
    }
    return file;
}

ConfigFileRead readConfigFile(const QString &path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    const auto failed = [](int error) {
        return ConfigFileRead{ConfigFileRead::Status::Unreadable, {}, QString::fromLocal8Bit(std::strerror(error))};
    };
    struct stat info = {};
    // Looking first opens nothing: opening some devices does something, even without reading.
    if (::stat(name.constData(), &info) != 0)
        return errno == ENOENT ? ConfigFileRead{} : failed(errno);
    if (!S_ISREG(info.st_mode))
        return {ConfigFileRead::Status::NotRegularFile, {}, {}};
    if (info.st_size > maxBytes)
        return {ConfigFileRead::Status::TooLarge, {}, {}};

    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? ConfigFileRead{} : failed(errno);
    ConfigFileRead result{ConfigFileRead::Status::Read, {}, {}};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = ConfigFileRead::Status::NotRegularFile;
    } else {
        // Read one byte past the bound, so that a file grown since fstat is still caught.
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result = failed(errno);
                break;
            }
            if (n == 0)
                break;
            if (result.bytes.size() + n > maxBytes) {
                result = {ConfigFileRead::Status::TooLarge, {}, {}};
                break;
            }
            result.bytes.append(buffer, n);
        }
    }
    ::close(fd);
    return result;
}

} // namespace datalinks

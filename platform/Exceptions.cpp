/*
 * Builds the messages of the exception kinds at construction. OLE errors use a supplied
 * description or the system's text, trimmed at the end, with the numeric code as the last resort.
 */
#include "Exceptions.h"

// m_utf8 is made from the member, since the parameter has been moved from; it keeps what()'s
// pointer valid.
Exception::Exception(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

EOleSysError::EOleSysError(HRESULT code)
    : EOleSysError(oleSysErrorMessage(code), code)
{
}

EOleSysError::EOleSysError(QString message, HRESULT code)
    : Exception(std::move(message))
    , m_code(code)
{
}

EOleException::EOleException(const QString &description, HRESULT code)
    : EOleSysError(description.isEmpty() ? oleSysErrorMessage(code) : trimOleMessage(description), code)
{
}

EIntfCastError::EIntfCastError()
    : Exception(QStringLiteral("Interface not supported"))
{
}

EOutOfResources::EOutOfResources()
    : Exception(QStringLiteral("Unable to insert a line"))
{
}

QString trimOleMessage(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1).unicode() <= 32 || text.at(end - 1) == u'.'))
        --end;
    text.truncate(end);
    return text;
}

QString oleSysErrorMessage(HRESULT code)
{
    // The system's buffer for the text holds 256 bytes, its terminator included.
    constexpr qsizetype bufferBytes = 256;
    // The size excludes the terminator and is taken before trimming, so 255 bytes still fit.
    if (const auto text = systemErrorText(code); text && text->toUtf8().size() < bufferBytes)
        return trimOleMessage(*text);
    // The unsigned cast avoids a minus sign; code 5 gives "OLE error 00000005".
    return QStringLiteral("OLE error %1").arg(QString::number(static_cast<quint32>(code), 16).toUpper(), 8, QLatin1Char('0'));
}

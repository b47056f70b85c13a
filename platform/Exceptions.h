#pragma once

#include "ErrorCodes.h"

#include <QByteArray>
#include <QString>
#include <exception>

// The failure kinds of the program. Each carries the message the user is shown.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    // The kind's name, as the start-up failure box names it.
    virtual const char *className() const noexcept { return "Exception"; }

private:
    QString m_message;
    QByteArray m_utf8;
};

// An OLE system error: the message is the system's text for the code.
class EOleSysError : public Exception
{
public:
    explicit EOleSysError(HRESULT code);
    HRESULT errorCode() const noexcept { return m_code; }
    const char *className() const noexcept override { return "EOleSysError"; }

protected:
    EOleSysError(QString message, HRESULT code);

private:
    HRESULT m_code;
};

// A call into an automation object failed; the object's description is the message.
class EOleException : public EOleSysError
{
public:
    EOleException(const QString &description, HRESULT code);
    const char *className() const noexcept override { return "EOleException"; }
};

class EIntfCastError : public Exception
{
public:
    EIntfCastError();
    const char *className() const noexcept override { return "EIntfCastError"; }
};

class EOutOfResources : public Exception
{
public:
    EOutOfResources();
    const char *className() const noexcept override { return "EOutOfResources"; }
};

// Removes every trailing character of code 0 to 32 and every trailing full stop.
QString trimOleMessage(QString text);
// The message of an EOleSysError for a code: the trimmed system text, or "OLE error %.8X"
// when there is none or it would not fit in 256 bytes.
QString oleSysErrorMessage(HRESULT code);

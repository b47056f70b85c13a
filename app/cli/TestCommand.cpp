#include "TestCommand.h"

#include "ConnectionTest.h"
#include "CredentialKeywords.h"
#include "DataLinkSettingsReader.h"
#include "ExitCode.h"
#include "OdbcCatalogue.h"
#include "StandardInput.h"
#include "TerminalText.h"

#include <QCommandLineParser>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace cli {

using namespace datalinks;

namespace {
constexpr int defaultLoginTimeout = 15;
constexpr int longestLoginTimeout = 3600;

QString causeName(FailureCause cause)
{
    switch (cause) {
    case FailureCause::Unknown: break;
    case FailureCause::HostNotFound: return QStringLiteral("host-not-found");
    case FailureCause::Refused: return QStringLiteral("refused");
    case FailureCause::NoAnswer: return QStringLiteral("no-answer");
    case FailureCause::OtherProtocol: return QStringLiteral("other-protocol");
    case FailureCause::Tls: return QStringLiteral("tls");
    case FailureCause::LogOnRefused: return QStringLiteral("logon-refused");
    case FailureCause::DatabaseUnavailable: return QStringLiteral("database-unavailable");
    }
    return QStringLiteral("unknown");
}

QString statusName(TestResult::Status status)
{
    switch (status) {
    case TestResult::Status::Success: return QStringLiteral("success");
    case TestResult::Status::Cancelled: return QStringLiteral("cancelled");
    case TestResult::Status::Failure: break;
    }
    return QStringLiteral("failure");
}

QJsonValue textOrNull(const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

// One object a line for scripts: the verdict, the driver's words, and on a success what the
// connection was. The result is masked already; nothing else of the string goes in.
QByteArray resultJson(const TestResult &result)
{
    const bool success = result.status == TestResult::Status::Success;
    QJsonObject object{
        {QStringLiteral("success"), success},
        {QStringLiteral("status"), statusName(result.status)},
        {QStringLiteral("message"), result.message},
        {QStringLiteral("sqlstate"), textOrNull(result.sqlState)},
        {QStringLiteral("information"), textOrNull(result.information)},
        {QStringLiteral("cause"), success ? QJsonValue() : QJsonValue(causeName(result.cause))},
        {QStringLiteral("explanation"), textOrNull(result.explanation)},
        {QStringLiteral("facts"), success ? QJsonValue(connectionFactsJson(result.facts)) : QJsonValue()},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

int TestCommand::execute(const QStringList &arguments, CommandStreams &streams)
{
    QCommandLineParser parser;
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"));
    const QCommandLineOption timeout(QStringLiteral("timeout"), QString(), QStringLiteral("SECONDS"));
    const QCommandLineOption json(QStringLiteral("json"));
    parser.addOptions({passwordStdin, timeout, json});
    parser.addPositionalArgument(QStringLiteral("STRING"), QString());
    if (!parser.parse(QStringList{name()} + arguments)) {
        streams.err << parser.errorText() << Qt::endl;
        return UsageError;
    }
    if (parser.positionalArguments().size() != 1) {
        streams.err << tr("test takes one connection string; quote it if it holds blanks or semicolons.") << Qt::endl;
        return UsageError;
    }
    int timeoutSeconds = defaultLoginTimeout;
    if (parser.isSet(timeout)) {
        bool ok = false;
        timeoutSeconds = parser.value(timeout).toInt(&ok);
        if (!ok || timeoutSeconds < 1 || timeoutSeconds > longestLoginTimeout) {
            streams.err << tr("The timeout must be a whole number of seconds from 1 to %1.").arg(longestLoginTimeout)
                        << Qt::endl;
            return UsageError;
        }
    }

    // The driver list is read once, and no library of it is loaded: the connection test loads
    // the one driver it uses.
    const DriverList driverList = readDriverList();
    const auto familyOf = [&driverList](const PropertyList &p) { return familyAmongDrivers(p, driverList.drivers); };
    const SettingsReading preset = readDataLinkSettings(parser.positionalArguments().constFirst(), familyOf);
    if (!preset.ok) {
        streams.err << tr("The connection string cannot be read: %1").arg(terminalSafe(preset.note, LineBreaks::Keep))
                    << Qt::endl;
        return Failure;
    }
    PropertyList properties = preset.settings.properties;
    if (properties.isEmpty()) {
        streams.err << tr("The connection string is empty.") << Qt::endl;
        return Failure;
    }
    // The driver manager would wait for ever on a FIFO where it expects a file.
    if (const QString blocking = blockingDriverFile(properties, driverList.drivers); !blocking.isEmpty()) {
        if (parser.isSet(json))
            streams.out << resultJson({TestResult::Status::Failure, {}, blocking}) << Qt::endl;
        else
            streams.out << tr("Test connection failed: %1").arg(terminalSafe(blocking)) << Qt::endl;
        return ConnectionFailed;
    }
    if (parser.isSet(passwordStdin)) {
        const InputText password = readSingleLine(streams.in);
        if (!password.text) {
            streams.err << tr("--password-stdin: %1 Nothing was tried.").arg(password.error)
                        << Qt::endl;
            return Failure;
        }
        properties.set(passwordKeyword(properties, preset.settings.family), *password.text);
    }

    const TestResult result = testConnection(connectionKeywordsFirst(properties), timeoutSeconds, m_helperProgram);
    if (parser.isSet(json)) {
        // JSON escapes every control character, so the driver's words cannot reach a terminal raw.
        streams.out << resultJson(result) << Qt::endl;
        return result.status == TestResult::Status::Success ? Success : ConnectionFailed;
    }
    switch (result.status) {
    case TestResult::Status::Success:
        streams.out << tr("Test connection succeeded.") << Qt::endl;
        // A warning that came with the success (a changed database, a server's notice) is
        // part of the verdict: the connection is not quite the one the string asked for.
        if (!result.information.isEmpty()) {
            const QString words = result.sqlState.isEmpty()
                ? result.information
                : tr("[SQLSTATE %1] %2").arg(result.sqlState, result.information);
            streams.out << tr("The driver said: %1").arg(words) << Qt::endl;
        }
        // What the connection was, after the verdict, so that a script reading the first line
        // reads what it always did.
        for (const QString &line : connectionFactLines(result.facts))
            streams.out << terminalSafe(line) << Qt::endl;
        return Success;
    case TestResult::Status::Cancelled:
    case TestResult::Status::Failure:
        break;
    }
    // The driver's words may carry a library path or its own output: shown, never obeyed.
    const QString message = terminalSafe(result.message, LineBreaks::Keep);
    if (!result.explanation.isEmpty()) {
        // The layer first, with what to try; the driver's words below it, as the sheet shows them.
        streams.out << tr("Test connection failed: %1").arg(terminalSafe(failureText(result), LineBreaks::Keep))
                    << Qt::endl;
        return ConnectionFailed;
    }
    streams.out << (result.sqlState.isEmpty()
                        ? tr("Test connection failed: %1").arg(message)
                        : tr("Test connection failed [SQLSTATE %1]: %2").arg(terminalSafe(result.sqlState), message))
                << Qt::endl;
    return ConnectionFailed;
}

} // namespace cli

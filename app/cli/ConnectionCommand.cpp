/*
 * Carries out what the commands that open a connection have in common, from the command line to
 * the exit code. run() checks the arguments, reads the string into properties, adds a password
 * from standard input and passes them to the subclass's connect(); the subclass's report() then
 * prints the result and chooses the exit code. Each step returns early on failure, so nothing is
 * tried with a half-read string or password. resultJsonFields() gives subclasses the common part
 * of their JSON object.
 */
#include "ConnectionCommand.h"

#include "CredentialKeywords.h"
#include "DataLinkSettingsReader.h"
#include "ExitCode.h"
#include "OdbcCatalogue.h"
#include "StandardInput.h"
#include "TerminalText.h"

#include <QCommandLineParser>
#include <QIODevice>
#include <QJsonObject>
#include <QTextStream>

namespace cli {

using namespace datalinks;

namespace {
// The help text in options() spells out this 15 itself, so the two must change together; the upper
// limit is filled in from its constant.
constexpr int defaultLoginTimeout = 15;
constexpr int longestLoginTimeout = 3600;

// These words are output for scripts, so they are not translated, and changing one changes the
// JSON format. Unknown leaves the switch and gets the word after it.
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

// A default QJsonValue is null, so a script can tell "nothing known" from a text.
QJsonValue textOrNull(const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }
} // namespace

QJsonObject resultJsonFields(const TestResult &result)
{
    const bool success = result.status == TestResult::Status::Success;
    // The message stays a string even when empty. The cause is null on success only: a cancelled
    // test names one too, "unknown" if nothing better is set.
    return QJsonObject{
        {QStringLiteral("success"), success},
        {QStringLiteral("status"), statusName(result.status)},
        {QStringLiteral("message"), result.message},
        {QStringLiteral("sqlstate"), textOrNull(result.sqlState)},
        {QStringLiteral("information"), textOrNull(result.information)},
        {QStringLiteral("cause"), success ? QJsonValue() : QJsonValue(causeName(result.cause))},
        {QStringLiteral("explanation"), textOrNull(result.explanation)},
    };
}

QList<CommandOption> ConnectionCommand::options() const
{
    return {
        {QCommandLineOption(QStringLiteral("password-stdin")),
         tr("read the password from standard input, which must\n"
            "hold that one line alone, so that it is not on the\n"
            "command line")},
        {QCommandLineOption(QStringLiteral("timeout"), QString(), tr("SECONDS")),
         tr("the login timeout, from 1 to %1; 15 unless given").arg(longestLoginTimeout)},
        {QCommandLineOption(QStringLiteral("json")), tr("print one JSON object on one line instead, for scripts")},
    };
}

QString ConnectionCommand::operands() const { return tr("STRING"); }

int ConnectionCommand::run(const QCommandLineParser &parser, CommandStreams &streams)
{
    // An unquoted string with a blank arrives as two operands, and none at all is refused here
    // too.
    if (parser.positionalArguments().size() != 1) {
        streams.err << tr("%1 takes one connection string; quote it if it holds blanks or semicolons.").arg(name())
                    << Qt::endl;
        return UsageError;
    }
    int timeoutSeconds = defaultLoginTimeout;
    if (parser.isSet(QStringLiteral("timeout"))) {
        bool ok = false;
        timeoutSeconds = parser.value(QStringLiteral("timeout")).toInt(&ok);
        // toInt() clears ok for text such as "15s" or an empty value; 0 and 3601 are numbers but
        // out of range.
        if (!ok || timeoutSeconds < 1 || timeoutSeconds > longestLoginTimeout) {
            streams.err << tr("The timeout must be a whole number of seconds from 1 to %1.").arg(longestLoginTimeout)
                        << Qt::endl;
            return UsageError;
        }
    }
    const bool json = parser.isSet(QStringLiteral("json"));

    // The driver list is read once, and no library of it is loaded: the helper loads the one
    // driver it uses.
    const DriverList driverList = readDriverList();
    // Lets the reader ask for the driver family using the list already read. The lambda holds a
    // reference to driverList, which must therefore outlive the reading.
    const auto familyOf = [&driverList](const PropertyList &p) { return familyAmongDrivers(p, driverList.drivers); };
    const SettingsReading preset = readDataLinkSettings(parser.positionalArguments().constFirst(), familyOf);
    // This failure, an empty string and an unreadable password are plain text on the error stream
    // even with --json. A blocking driver file and the connection itself go through report(), so
    // they follow --json and its exit code.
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
    if (const QString blocking = blockingDriverFile(properties, driverList.drivers); !blocking.isEmpty())
        return report({TestResult::Status::Failure, {}, blocking}, json, streams);
    // Read only after the string has been accepted, so that a string refused above leaves standard
    // input untouched.
    if (parser.isSet(QStringLiteral("password-stdin"))) {
        const InputText password = readSingleLine(streams.in);
        if (!password.text) {
            streams.err << tr("--password-stdin: %1 Nothing was tried.").arg(password.error) << Qt::endl;
            return Failure;
        }
        // The keyword for the password depends on the properties and the driver family, so it is
        // looked up rather than fixed.
        properties.set(passwordKeyword(properties, preset.settings.family), *password.text);
    }
    return report(connect(connectionKeywordsFirst(properties), timeoutSeconds, m_helperProgram), json, streams);
}

} // namespace cli

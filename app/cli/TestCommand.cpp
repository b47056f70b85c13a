#include "TestCommand.h"

#include "ConnectionTest.h"
#include "ExitCode.h"
#include "OdbcCatalogue.h"
#include "SheetRules.h"
#include "StandardInput.h"

#include <QCommandLineParser>
#include <QIODevice>
#include <QTextStream>

namespace cli {

using namespace datalinks;

namespace {
constexpr int defaultLoginTimeout = 15;
constexpr int longestLoginTimeout = 3600;

} // namespace

int TestCommand::execute(const QStringList &arguments, CommandStreams &streams)
{
    QCommandLineParser parser;
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"));
    const QCommandLineOption timeout(QStringLiteral("timeout"), QString(), QStringLiteral("SECONDS"));
    parser.addOptions({passwordStdin, timeout});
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

    const SheetPreset preset = presetFromString(parser.positionalArguments().constFirst(), familyForProperties);
    if (!preset.ok) {
        streams.err << tr("The connection string cannot be read: %1").arg(preset.note) << Qt::endl;
        return Failure;
    }
    PropertyList properties = preset.settings.properties;
    if (properties.isEmpty()) {
        streams.err << tr("The connection string is empty.") << Qt::endl;
        return Failure;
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
    switch (result.status) {
    case TestResult::Status::Success:
        streams.out << tr("Test connection succeeded.") << Qt::endl;
        return Success;
    case TestResult::Status::Cancelled:
    case TestResult::Status::Failure:
        break;
    }
    streams.out << (result.sqlState.isEmpty()
                        ? tr("Test connection failed: %1").arg(result.message)
                        : tr("Test connection failed [SQLSTATE %1]: %2").arg(result.sqlState, result.message))
                << Qt::endl;
    return ConnectionFailed;
}

} // namespace cli

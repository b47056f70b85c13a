#include "TestCommand.h"

#include "ExitCode.h"
#include "TerminalText.h"

#include <QJsonDocument>
#include <QTextStream>

namespace cli {

using namespace datalinks;

QString TestCommand::description() const
{
    return tr("open and close one connection and print the verdict,\n"
              "and on a success what the connection was; --json prints\n"
              "one JSON object instead, for scripts;\n"
              "--password-stdin reads the password from standard input,\n"
              "so that it is not on the command line; the input must hold\n"
              "that one line alone, and a second line is refused;\n"
              "the login timeout is 15 seconds unless given");
}

TestResult TestCommand::connect(const PropertyList &properties, int timeoutSeconds,
                                const QString &helperProgram) const
{
    return testConnection(properties, timeoutSeconds, helperProgram);
}

int TestCommand::report(const TestResult &result, bool json, CommandStreams &streams) const
{
    const bool success = result.status == TestResult::Status::Success;
    if (json) {
        // One object a line for scripts: the verdict, the driver's words, and on a success what
        // the connection was. JSON escapes every control character, so the driver's words
        // cannot reach a terminal raw.
        QJsonObject object = resultJsonFields(result);
        object.insert(QStringLiteral("facts"), success ? QJsonValue(connectionFactsJson(result.facts)) : QJsonValue());
        streams.out << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
        return success ? Success : ConnectionFailed;
    }
    if (success) {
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

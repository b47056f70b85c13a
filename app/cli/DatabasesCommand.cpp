/*
 * Supplies the two steps that ConnectionCommand leaves open for listing databases: connect() asks
 * the helper for the catalogs, and report() prints them. The arguments, the string and the
 * password are dealt with in the base class before either is called.
 */
#include "DatabasesCommand.h"

#include "ExitCode.h"
#include "TerminalText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace cli {

using namespace datalinks;

QString DatabasesCommand::description() const
{
    return tr("list the databases the server lets this user see, one a\n"
              "line, as the property sheet's Database list shows them;\n"
              "the options are test's, and so is the exit status");
}

TestResult DatabasesCommand::connect(const PropertyList &properties, int timeoutSeconds,
                                     const QString &helperProgram) const
{
    return listCatalogs(properties, timeoutSeconds, helperProgram);
}

// Also called without connect() having run, when the base class finds a blocking driver file; the
// result then holds a failure and its message.
int DatabasesCommand::report(const TestResult &result, bool json, CommandStreams &streams) const
{
    const bool success = result.status == TestResult::Status::Success;
    if (json) {
        QJsonObject object = resultJsonFields(result);
        // An empty list and a failure stay apart: a server that shows no database gives [], a
        // failed listing gives null.
        object.insert(QStringLiteral("databases"),
                      success ? QJsonValue(QJsonArray::fromStringList(result.catalogs)) : QJsonValue());
        streams.out << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
        // The exit code is the same with and without --json.
        return success ? Success : ConnectionFailed;
    }
    if (success) {
        // Names come from the server: none may reach a terminal as a control sequence, nor
        // split into two lines.
        for (const QString &database : result.catalogs)
            streams.out << terminalSafe(database) << Qt::endl;
        // Goes to the error stream, since a script would take it for a database name on the
        // output. Line breaks may stay here, unlike in a name, where one would make two entries.
        if (!result.information.isEmpty())
            streams.err << tr("The driver said: %1").arg(terminalSafe(result.information, LineBreaks::Keep))
                        << Qt::endl;
        return Success;
    }
    // A cancelled listing ends here as well, as does every status but Success.
    streams.err << tr("The databases cannot be listed: %1").arg(terminalSafe(failureText(result), LineBreaks::Keep))
                << Qt::endl;
    return ConnectionFailed;
}

} // namespace cli

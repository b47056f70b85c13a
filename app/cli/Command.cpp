/*
 * Turns what a command says of itself (name, description, options, operands) into its help, and
 * runs it. synopsis() feeds both the usage line of helpText() and the head of summary(), and
 * entry() lays out the two columns of both. execute() builds its parser from the same options()
 * that the help lists, deals with wrong options and --help itself, and only then hands over to
 * run().
 */
#include "Command.h"

#include "ExitCode.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace cli {

namespace {
// Command has no tr() of its own, so this class supplies the translation context for the texts
// here.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// Where help's descriptions start, as in the program's own --help and the GNU tools'.
constexpr qsizetype descriptionColumn = 24;

// Drops empty lines at the end and ends each remaining line with one line break, so callers can
// join blocks without counting breaks. Empty lines inside the text get no blanks.
QString indented(const QString &text, qsizetype column)
{
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    QString result;
    for (const QString &line : std::as_const(lines))
        result += (line.isEmpty() ? QString() : QString(column, u' ') + line) + u'\n';
    return result;
}

// The head of an entry ("  -h, --help"), then the description beside it when the head leaves
// room, else on the lines below.
QString entry(const QString &head, const QString &description)
{
    // Two blanks at least must separate the columns: "  -h, --help" has 12 characters and is
    // padded to 24, while a head of 23 goes on a line of its own. mid() cuts the first line's
    // indentation, which the padded head replaces.
    if (head.size() + 2 <= descriptionColumn)
        return head.leftJustified(descriptionColumn) + indented(description, descriptionColumn).mid(descriptionColumn);
    return head + u'\n' + indented(description, descriptionColumn);
}

QString optionText(const QCommandLineOption &option)
{
    // The last name is taken as the long one, so an option with two names must list the short one
    // first, as helpOption() does.
    QString text = QStringLiteral("--") + option.names().constLast();
    if (!option.valueName().isEmpty())
        text += u' ' + option.valueName();
    return text;
}

QCommandLineOption helpOption() { return QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}); }
} // namespace

QString Command::synopsis() const
{
    QStringList parts;
    for (const CommandOption &option : options()) {
        const QString text = optionText(option.option);
        parts.append(option.required ? text : u'[' + text + u']');
    }
    if (!operands().isEmpty())
        parts.append(operands());
    return parts.join(u' ');
}

QString Command::helpText() const
{
    const QString usage = synopsis().isEmpty() ? name() : name() + u' ' + synopsis();
    QString text = CommandLine::tr("Usage: quorlin %1").arg(usage) + u'\n' + indented(description(), 0) + u'\n'
                 + CommandLine::tr("Options:") + u'\n'
                 + entry(QStringLiteral("  -h, --help"), CommandLine::tr("show this help and exit"));
    for (const CommandOption &option : options()) {
        const QStringList names = option.option.names();
        // The four blanks stand in for "-h, ", so that long names line up whether or not there is
        // a short one.
        const QString shortName = names.size() > 1 ? u'-' + names.constFirst() + QStringLiteral(", ") : QString(4, u' ');
        text += entry(QStringLiteral("  ") + shortName + optionText(option.option), option.description);
    }
    return text;
}

QString Command::summary() const
{
    return entry(QStringLiteral("  ") + (synopsis().isEmpty() ? name() : name() + u' ' + synopsis()), description());
}

int Command::execute(const QStringList &arguments, CommandStreams &streams)
{
    QCommandLineParser parser;
    const QCommandLineOption help = helpOption();
    parser.addOption(help);
    for (const CommandOption &option : options())
        parser.addOption(option.option);
    // parse() reports an error instead of ending the program as process() would. It skips the
    // first element as the program's name, so name() fills that place.
    if (!parser.parse(QStringList{name()} + arguments)) {
        streams.err << parser.errorText() << Qt::endl;
        return UsageError;
    }
    // Checked before run(), so that help needs neither the required options nor the operands.
    if (parser.isSet(help)) {
        streams.out << helpText();
        return Success;
    }
    return run(parser, streams);
}

} // namespace cli

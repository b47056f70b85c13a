#include "ConvertCommand.h"

#include "DriverVocabulary.h"

#include "DriverKeywords.h"
#include "ExitCode.h"
#include "Forms.h"
#include "OdbcCatalogue.h"
#include "StandardInput.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace cli {

using namespace datalinks;

namespace {
void listForms(QTextStream &out)
{
    qsizetype width = 0;
    for (const Form &form : forms())
        width = std::max(width, form.id.size());
    for (const Form &form : forms())
        out << form.id.leftJustified(width) << "  " << form.title << Qt::endl;
}
// The family of the driver or data source an ODBC string names, as the property sheet finds it:
// the catalogue knows a data source's driver and an installed driver's library, which the name
// alone may not tell. A driver's name that tells its database tells it as the catalogue would,
// which also goes by the name before the library; so the driver list, which costs as much as
// the rest of the command, is read only for a data source or a name that does not tell.
DriverFamily familyOfNamedDriver(const PropertyList &properties)
{
    if (!properties.contains(u"DSN")) {
        if (!properties.contains(u"DRIVER"))
            return DriverFamily::Generic;
        const QString driver = properties.value(u"DRIVER");
        if (const DriverFamily byName = familyOf(driver, QString());
            byName != DriverFamily::Generic && !driver.contains(u'/'))
            return byName;
    }
    return familyForProperties(properties);
}
} // namespace

QString ConvertCommand::description() const
{
    return tr("write STRING in another form; the password is left out\n"
              "unless --with-password is given (--to list names the forms);\n"
              "when FORM cannot say a TLS or certificate setting, so that\n"
              "the result would connect less safely, nothing is written\n"
              "and the exit status is 1, unless --allow-weaker-security\n"
              "is given;\n"
              "with - for STRING, it is read from standard input: give a\n"
              "string that holds a password so, since any user can see a\n"
              "command line");
}

QList<CommandOption> ConvertCommand::options() const
{
    return {
        {QCommandLineOption(QStringLiteral("to"), QString(), tr("FORM")),
         tr("the form to write; list names the forms"), true},
        {QCommandLineOption(QStringLiteral("from"), QString(), tr("FORM")),
         tr("the form of STRING, when it is not to be recognised")},
        {QCommandLineOption(QStringLiteral("with-password")), tr("write the password and every other secret")},
        {QCommandLineOption(QStringLiteral("allow-weaker-security")),
         tr("write it even when a TLS or certificate setting is lost")},
    };
}

QString ConvertCommand::operands() const { return tr("STRING|-"); }

int ConvertCommand::run(const QCommandLineParser &parser, CommandStreams &streams)
{
    const QString to = QStringLiteral("to");
    const QString from = QStringLiteral("from");
    const QString withPassword = QStringLiteral("with-password");
    const QString allowWeakerSecurity = QStringLiteral("allow-weaker-security");
    if (!parser.isSet(to)) {
        streams.err << tr("convert needs --to FORM; --to list names the forms.") << Qt::endl;
        return UsageError;
    }
    if (parser.value(to) == u"list") {
        listForms(streams.out);
        return Success;
    }
    const Form *target = findForm(parser.value(to));
    const Form *source = parser.isSet(from) ? findForm(parser.value(from)) : nullptr;
    for (const auto &[option, form] : {std::pair{&to, target}, std::pair{&from, source}}) {
        if (parser.isSet(*option) && !form) {
            streams.err << tr("There is no form \u201c%1\u201d; --to list names the forms.").arg(parser.value(*option))
                        << Qt::endl;
            return UsageError;
        }
    }
    if (parser.positionalArguments().size() != 1) {
        streams.err << tr("convert takes one connection string; quote it if it holds blanks or semicolons.")
                    << Qt::endl;
        return UsageError;
    }

    // "-": from standard input, where a string that holds a password is seen by no other user,
    // and which has no length limit of the command line's.
    QString text = parser.positionalArguments().constFirst();
    if (text == u"-") {
        const InputText input = readWholeInput(streams.in);
        if (!input.text) {
            streams.err << tr("The string to convert cannot be read: %1").arg(input.error) << Qt::endl;
            return Failure;
        }
        text = *input.text;
    }
    if (!source)
        source = recogniseForm(text);
    if (!source)
        source = findForm(u"odbc");
    const FormResult read = readForm(*source, text, familyOfNamedDriver);
    if (!read.ok) {
        streams.err << (read.errorPosition >= 0
                            ? tr("The string cannot be read as %1 at character %2: %3")
                                  .arg(source->title)
                                  .arg(read.errorPosition + 1)
                                  .arg(read.error)
                            : tr("The string cannot be read as %1: %2").arg(source->title, read.error))
                    << Qt::endl;
        return Failure;
    }
    if (!formSupports(*target, read.settings.family)) {
        streams.err << tr("A %1 cannot be written for %2.").arg(target->title, databaseName(read.settings.family))
                    << Qt::endl;
        return Failure;
    }
    WriteOptions options;
    options.includePassword = parser.isSet(withPassword);
    const FormText written = target->write(read.settings, options);
    if (read.settings.password && !options.includePassword)
        streams.err << tr("The password is left out; --with-password writes it.") << Qt::endl;
    for (const QString &name : written.secretsLeftOut)
        streams.err << tr("The secret %1 is left out; --with-password writes it.").arg(name) << Qt::endl;
    for (const QString &name : read.settings.unmapped)
        streams.err << tr("Not carried over: %1").arg(name) << Qt::endl;
    // A keyword the driver does not read is ignored by it in silence, whatever form it goes to.
    for (const Parameter &p : read.settings.parameters) {
        if (p.vocabulary != vocabulary::odbc)
            continue;
        if (const std::optional<UnknownKeyword> unknown = unknownKeyword(read.settings.family, p.key))
            streams.err << unknownKeywordNote(read.settings.family, *unknown) << Qt::endl;
    }
    // A script would never see a string that connects less safely than the one it gave: such a
    // loss stops the conversion unless the user drops the setting explicitly.
    const bool refuseWeaker = !parser.isSet(allowWeakerSecurity) && !securityLosses(written).isEmpty();
    for (const Omission &omission : written.leftOut) {
        if (omission.weakensSecurity && refuseWeaker)
            streams.err << tr("Weaker security: %1 (%2)").arg(omission.name, omission.reason) << Qt::endl;
        else
            streams.err << tr("Left out: %1 (%2)").arg(omission.name, omission.reason) << Qt::endl;
    }
    if (refuseWeaker && !written.text.isEmpty()) {
        streams.err << tr("Nothing written: the %1 would connect less safely than the string given; "
                          "--allow-weaker-security writes it all the same.")
                           .arg(target->title)
                    << Qt::endl;
        return Failure;
    }
    if (written.text.isEmpty()) {
        streams.err << tr("A %1 cannot be written for these settings.").arg(target->title) << Qt::endl;
        return Failure;
    }
    streams.out << written.text << Qt::endl;
    return Success;
}

} // namespace cli

#pragma once

#include "Command.h"

#include <QCoreApplication>

namespace cli {

// quorlin convert --to FORM [--from FORM] [--with-password] STRING: the string in another of the
// forms "Copy as" offers. STRING "-" reads it from the input instead (see readWholeInput), where
// a password is out of every process list. The form of STRING is recognised unless --from names
// it; an ODBC string is taken when nothing marks another form, of the family the catalogue gives
// its driver or data source, as the sheet finds it (so the text is what the sheet's "Copy as"
// gives for the same settings and form). The password, and every other secret (a key's password,
// pqopt's password; see SecretKeys.h), is written only with --with-password; each one left out is
// named on the error stream. What the target form cannot express is named there too (never its
// value), and the text is still written, unless its loss weakens security (TLS no longer required or its certificate no longer checked, a certificate or
// key file dropped): then nothing is written and the exit is 1, unless --allow-weaker-security is
// given. Exit 1 too when STRING cannot be read or the form can say nothing for its database.
// "--to list" lists the forms.
class ConvertCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(ConvertCommand)

public:
    QString name() const override { return QStringLiteral("convert"); }
    QString description() const override;
    QList<CommandOption> options() const override;
    QString operands() const override;

protected:
    int run(const QCommandLineParser &parser, CommandStreams &streams) override;
};

} // namespace cli

#include "CopyAs.h"

#include "DialogRunner.h"
#include "OdbcMapping.h"
#include "OdbcProvider.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace datalinks {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("datalinks", text);
}

ClipboardWriter &clipboardWriter()
{
    static ClipboardWriter writer;
    return writer;
}

// Every form, ODBC's and OLE DB's included, through its writer in the list: the text is what
// `quorlin convert --to FORM` writes for the sheet's string, and the password goes in only when
// the user allowed saving it.
FormText sheetFormText(const DataLinkSettings &settings, const Form &form)
{
    // Another OLE DB provider's properties are no ODBC connection's settings, and no form but
    // that provider's own string can say them (convert refuses to read them too).
    if (isOleDbProviderString(settings.properties)) {
        FormText refused;
        refused.leftOut.append(
            {QStringLiteral("Provider"), tr("Only OLE DB strings for the ODBC provider (MSDASQL) can be read.")});
        return refused;
    }
    const WriteOptions options{settings.allowSavingPassword};
    return form.write(settingsFromOdbc(settings.properties, settings.family), options);
}

} // namespace

QList<const Form *> copyAsForms(DriverFamily family)
{
    QList<const Form *> offered;
    for (const Form &form : forms()) {
        if (formOffered(form, family))
            offered.append(&form);
    }
    return offered;
}

CopyAsText copyAsText(const DataLinkSettings &settings, const Form &form)
{
    const FormText written = sheetFormText(settings, form);
    QStringList names;
    for (const Omission &omission : written.leftOut) {
        if (!names.contains(omission.name))
            names.append(omission.name);
    }
    CopyAsText out;
    out.text = written.text;
    for (const Omission &omission : securityLosses(written)) {
        if (!out.weakened.contains(omission.name))
            out.weakened.append(omission.name);
    }
    if (written.text.isEmpty()) {
        out.note = tr("Nothing copied: a %1 cannot express these settings (%2).")
                       .arg(form.title, names.join(QStringLiteral(", ")));
    } else if (names.isEmpty()) {
        out.note = tr("Copied as a %1.").arg(form.title);
    } else {
        out.note = tr("Copied as a %1, without what it cannot express: %2.")
                       .arg(form.title, names.join(QStringLiteral(", ")));
    }
    if (!written.text.isEmpty() && !out.weakened.isEmpty())
        out.note = tr("Warning: a %1 would connect less safely than these settings, without %2. It is copied only "
                      "when you confirm.")
                       .arg(form.title, out.weakened.join(QStringLiteral(", ")));
    return out;
}

bool confirmWeakerCopy(QWidget *parent, const CopyAsText &text)
{
    QMessageBox box(QMessageBox::Warning, tr("Copy as"),
                    tr("The copied text would connect less safely than these settings, without: %1.\n\nCopy it "
                       "all the same?")
                        .arg(text.weakened.join(QStringLiteral(", "))),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("CopyAsWeakerSecurity"));
    box.setDefaultButton(QMessageBox::No);
    return runDialog(box) == QMessageBox::Yes;
}

void setClipboardWriter(ClipboardWriter writer)
{
    clipboardWriter() = std::move(writer);
}

void writeClipboard(const QString &text)
{
    if (clipboardWriter())
        clipboardWriter()(text);
    else if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace datalinks

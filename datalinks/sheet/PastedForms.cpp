#include "PastedForms.h"

#include "DriverKeywords.h"
#include "Forms.h"
#include "OdbcCatalogue.h"
#include "OdbcMapping.h"

#include <QCoreApplication>

namespace datalinks {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("datalinks", text);
}
} // namespace

std::optional<SheetPreset> presetFromPastedForm(QStringView text,
                                                const std::function<QString(DriverFamily)> &driverFor)
{
    const Form *form = recogniseForm(text);
    // The sheet holds an ODBC keyword list: an ODBC or OLE DB string is read into it as it stands
    // (the OLE DB one through mapOdbcProviderProperties, as the OLE DB form reads it), with its
    // order, its spellings and a File Name reference kept. Through the settings value and back,
    // the All grid would show it reordered and respelled.
    if (!form || form->id == u"odbc" || form->id == u"oledb")
        return std::nullopt;
    SheetPreset preset;
    const FormResult read = form->read(text);
    if (!read.ok) {
        preset.ok = false;
        preset.note = read.errorPosition >= 0
            ? tr("This looks like a %1, but it cannot be read at position %2: %3")
                  .arg(form->title)
                  .arg(read.errorPosition + 1)
                  .arg(read.error)
            : tr("This looks like a %1, but it cannot be read: %2").arg(form->title, read.error);
        return preset;
    }
    const ConnectionSettings &settings = read.settings;
    const QString driver = driverFor ? driverFor(settings.family) : QString();
    // The sheet holds the password as any other property; whether it is saved is the user's choice.
    const OdbcMapping mapping = odbcPropertiesFor(settings, driver, WriteOptions{true});
    preset.settings.properties = mapping.properties;
    preset.settings.family = settings.family;
    preset.settings.allowSavingPassword = settings.password.has_value();
    preset.note = tr("Read from a %1.").arg(form->title);
    if (!mapping.leftOut.isEmpty()) {
        QStringList names;
        for (const Omission &omission : mapping.leftOut)
            names.append(omission.name);
        preset.note += u' '
            + tr("Not carried over, having no place in the ODBC string: %1.").arg(names.join(QStringLiteral(", ")));
    }
    return preset;
}

QString installedDriverFor(DriverFamily family)
{
    QString found;
    for (const DriverInfo &driver : installedDrivers()) {
        if (driver.libraryMissing || familyOf(driver) != family)
            continue;
        if (driver.name.contains(u"Unicode", Qt::CaseInsensitive))
            return driver.name;
        if (found.isEmpty())
            found = driver.name;
    }
    return found;
}

} // namespace datalinks

/*
 * Connects callers to the connection-string dialogs: one function edits an object's
 * ConnectionString property, two others prompt through the data-link service. The property is
 * read, handed to the form and written back when the text differs. The prompts create their
 * service objects afresh on each call and ask them for the interface needed. A prompt that fails
 * gives back the initial text, while a missing property, object or interface throws.
 */
#include "AdoConEd.h"

#include "DataLinkInterfaces.h"
#include "Exceptions.h"
#include "PathRules.h"
#include "TConnEditForm.h"

#include <QApplication>
#include <QVariant>

namespace {
const char connectionStringProperty[] = "ConnectionString";

QString readConnectionString(const QObject *component)
{
    const QVariant value = component->property(connectionStringProperty);
    if (!value.isValid())
        throw Exception(QStringLiteral("Property %1 does not exist").arg(QLatin1String(connectionStringProperty)));
    return value.toString();
}

// setProperty reports failure through its return value alone; the exception keeps a lost edit from
// going unnoticed.
void writeConnectionString(QObject *component, const QString &text)
{
    if (!component->setProperty(connectionStringProperty, text))
        throw Exception(QStringLiteral("Property %1 cannot be written").arg(QLatin1String(connectionStringProperty)));
}

UnknownPtr createDataLinks()
{
    UnknownPtr instance;
    const HRESULT hr = CoCreateInstance(CLSID_DataLinks, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                        IID_IUnknown, &instance);
    if (FAILED(hr))
        throw EOleSysError(hr);
    return instance;
}

// The cast shares ownership with instance, so the result keeps the object alive after the caller's
// temporary pointer is gone. A null instance throws as well, so callers need no null check.
template<typename Interface>
std::shared_ptr<Interface> queryInterface(const UnknownPtr &instance)
{
    auto result = std::dynamic_pointer_cast<Interface>(instance);
    if (!result)
        throw EIntfCastError();
    return result;
}
} // namespace

bool RunConnectionEditor(QObject *component)
{
    // On the stack, so the dialog is destroyed on every path, also when the property throws.
    TConnEditForm form(QApplication::activeWindow());
    const QString ownerName = component->parent() ? component->parent()->objectName() : QString();
    // Owner Form1 and component Conn1 give "Form1.Conn1 ConnectionString"; without an owner the
    // title starts at the dot.
    form.setWindowTitle(QStringLiteral("%1%2%3 %4")
                            .arg(ownerName, QStringLiteral("."), component->objectName(),
                                 QLatin1String(connectionStringProperty)));
    const QString initial = readConnectionString(component);
    const QString result = form.ExecuteEditor(initial);
    if (result == initial)
        return false;
    writeConnectionString(component, result);
    return true;
}

QString ShowDataLinkDialog(QWidget *parent, const QString &initial)
{
    QString result = initial;
    const auto dataInitialize = queryInterface<IDataInitialize>(createDataLinks());
    UnknownPtr dataSource;
    if (!initial.isEmpty()) {
        // Whatever the service makes of the string (nothing, when it cannot parse it) presets the sheet.
        dataInitialize->GetDataSource(nullptr, CLSCTX_INPROC_SERVER, initial, IID_IUnknown, &dataSource);
    }
    const auto prompt = queryInterface<IDBPromptInitialize>(createDataLinks());
    // dataSource goes in as the preset and comes out as the user's choice; with an empty initial
    // string it goes in null.
    if (SUCCEEDED(prompt->PromptDataSource(nullptr, parent, DBPROMPTOPTIONS_PROPERTYSHEET, IID_IUnknown, &dataSource))) {
        std::optional<QString> text;
        dataInitialize->GetInitializationString(dataSource, /*includePassword=*/true, &text);
        result = text.value_or(QString());
    }
    return result;
}

QString BrowseDataLinkFile(QWidget *parent, const QString &initial)
{
    QString result = initial;
    const auto prompt = queryInterface<IDBPromptInitialize>(createDataLinks());
    const QString directory = directoryPart(initial);
    // A bare file name has no directory part; nullopt then passes no starting directory instead of
    // an empty one.
    const std::optional<QString> initialDirectory = directory.isEmpty() ? std::nullopt : std::optional(directory);
    QString selected;
    if (SUCCEEDED(prompt->PromptFileName(parent, DBPROMPTOPTIONS_NONE, initialDirectory, QStringLiteral("*.udl"), &selected)))
        result = selected;
    return result;
}

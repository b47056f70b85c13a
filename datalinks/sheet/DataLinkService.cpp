#include "DataLinkService.h"

#include "DataLinkSheet.h"
#include "DataLinkSource.h"
#include "DialogRunner.h"
#include "OdbcCatalogue.h"
#include "PastedForms.h"
#include "SheetRules.h"

#include <QCoreApplication>
#include <QFileDialog>

#include <new>
#include <utility>

using namespace datalinks;

namespace {
// What the last GetDataSource could not read (or kept as it stood). The editor reads the string
// with one instance and prompts with another, and a failed read leaves no data source to carry
// the reason, so the service keeps it until the next prompt shows it.
QString &pendingNote()
{
    static QString note;
    return note;
}

// A COM method never throws: whatever escapes becomes a result code.
template<typename Body>
HRESULT comCall(Body &&body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc &) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

QString tr(const char *text)
{
    return QCoreApplication::translate("DataLinkService", text);
}
} // namespace

HRESULT DataLinkService::GetDataSource(IUnknown *outer, unsigned classContext, const QString &initializationString,
                                       const QUuid &iid, UnknownPtr *dataSource)
{
    Q_UNUSED(classContext);
    return comCall([&] {
        if (!dataSource)
            return E_INVALIDARG;
        dataSource->reset();
        if (outer)
            return E_NOTIMPL; // aggregation is not offered
        if (iid != IID_IUnknown)
            return E_NOINTERFACE;
        // A URL or another tool's string pasted into the box is read as what it is, not as ODBC.
        std::optional<SheetPreset> pasted = presetFromPastedForm(initializationString, installedDriverFor);
        const SheetPreset preset =
            pasted ? std::move(*pasted) : presetFromString(initializationString, familyForProperties);
        if (!preset.ok) {
            pendingNote() = tr("The connection string cannot be read: %1").arg(preset.note);
            return E_FAIL;
        }
        pendingNote() = preset.note;
        *dataSource = std::make_shared<DataLinkSource>(preset.settings);
        return S_OK;
    });
}

HRESULT DataLinkService::GetInitializationString(const UnknownPtr &dataSource, bool includePassword,
                                                 std::optional<QString> *text)
{
    return comCall([&] {
        if (!text)
            return E_INVALIDARG;
        text->reset();
        const auto source = std::dynamic_pointer_cast<DataLinkSource>(dataSource);
        if (!source)
            return E_INVALIDARG;
        *text = initializationString(source->settings(), includePassword).text;
        return S_OK;
    });
}

HRESULT DataLinkService::PromptDataSource(IUnknown *outer, QWidget *parent, unsigned options, const QUuid &iid,
                                          UnknownPtr *dataSource)
{
    Q_UNUSED(options);
    return comCall([&] {
        if (!dataSource)
            return E_INVALIDARG;
        if (outer)
            return E_NOTIMPL;
        if (iid != IID_IUnknown)
            return E_NOINTERFACE;
        DataLinkSettings initial;
        if (*dataSource) {
            const auto source = std::dynamic_pointer_cast<DataLinkSource>(*dataSource);
            if (!source)
                return E_INVALIDARG;
            initial = source->settings();
        }
        const QString note = std::exchange(pendingNote(), QString());
        DataLinkSheet sheet(parent);
        sheet.preset(initial, note);
        if (runDialog(sheet) != QDialog::Accepted)
            return DB_E_CANCELED;
        *dataSource = std::make_shared<DataLinkSource>(sheet.settings());
        return S_OK;
    });
}

HRESULT DataLinkService::PromptFileName(QWidget *parent, unsigned options,
                                        const std::optional<QString> &initialDirectory, const QString &initialFile,
                                        QString *selectedFile)
{
    Q_UNUSED(options);
    return comCall([&] {
        if (!selectedFile)
            return E_INVALIDARG;
        QFileDialog dialog(parent, tr("Select Data Link File"));
        // Qt's own dialog behaves the same on every desktop, and a test can answer it.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({tr("Data Link Files (*.udl)"), tr("All Files (*)")});
        if (initialDirectory)
            dialog.setDirectory(*initialDirectory);
        dialog.selectFile(initialFile);
        if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return DB_E_CANCELED;
        *selectedFile = dialog.selectedFiles().constFirst();
        return S_OK;
    });
}

void registerDataLinkService()
{
    registerClass(CLSID_DataLinks, [](UnknownPtr *instance) {
        *instance = std::make_shared<DataLinkService>();
        return S_OK;
    });
}

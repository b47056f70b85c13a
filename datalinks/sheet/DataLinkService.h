#pragma once

#include "DataLinkInterfaces.h"

// The data-link service of this program: what CoCreateInstance(CLSID_DataLinks) gives the
// editor's prompts. GetDataSource reads an initialization string, PromptDataSource shows the
// property sheet, GetInitializationString writes the ODBC string, PromptFileName asks for a
// data-link file. Every dialog runs through datalinks::runDialog, so tests can answer it.
class DataLinkService final : public IDataInitialize, public IDBPromptInitialize
{
public:
    // S_OK with a data source; E_FAIL when the string cannot be read (the data source stays
    // empty, and the next PromptDataSource shows why); E_INVALIDARG, E_NOINTERFACE, E_NOTIMPL
    // for arguments the service does not take.
    HRESULT GetDataSource(IUnknown *outer, unsigned classContext, const QString &initializationString,
                          const QUuid &iid, UnknownPtr *dataSource) override;
    // The ODBC string for the data source's driver; the password only when includePassword is
    // set and the user allowed saving it. E_INVALIDARG for a data source not made here.
    HRESULT GetInitializationString(const UnknownPtr &dataSource, bool includePassword,
                                    std::optional<QString> *text) override;
    // The modal property sheet over parent, preset from *dataSource (empty: an empty sheet).
    // S_OK replaces *dataSource; DB_E_CANCELED leaves it.
    HRESULT PromptDataSource(IUnknown *outer, QWidget *parent, unsigned options, const QUuid &iid,
                             UnknownPtr *dataSource) override;
    // A non-native file dialog titled "Select Data Link File" over *.udl files, starting in
    // initialDirectory when given, with initialFile as the file name. S_OK with the full path,
    // or DB_E_CANCELED.
    HRESULT PromptFileName(QWidget *parent, unsigned options, const std::optional<QString> &initialDirectory,
                           const QString &initialFile, QString *selectedFile) override;
};

// Makes DataLinkService the implementation of CLSID_DataLinks.
void registerDataLinkService();

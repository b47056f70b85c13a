#pragma once

#include "DataSourceWriter.h"
#include "ui_SaveDataSourceDialog.h"

#include <QDialog>

// Asks for the name of the data source the sheet saves, and whether it is the user's or the
// system's (offered only when the system's odbc.ini may be written). properties are those that
// will be saved, passwordAllowed whether a password was allowed into them. The system's file,
// which every user reads, is not saved to when they hold a password: the dialog says why.
class SaveDataSourceDialog : public QDialog, public Ui::SaveDataSourceDialog
{
    Q_OBJECT

public:
    SaveDataSourceDialog(const datalinks::PropertyList &properties, bool passwordAllowed, QWidget *parent = nullptr);

    QString name() const;
    datalinks::DataSourceScope scope() const;

private:
    void showWhatIsSaved();

    datalinks::PropertyList m_properties;
    bool m_passwordAllowed;
};

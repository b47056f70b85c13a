#pragma once

#include "DataSourceWriter.h"
#include "ui_SaveDataSourceDialog.h"

#include <QDialog>

// Asks for the name of the data source the sheet saves, and whether it is the user's or the
// system's (offered only when the system's odbc.ini may be written).
class SaveDataSourceDialog : public QDialog, public Ui::SaveDataSourceDialog
{
    Q_OBJECT

public:
    SaveDataSourceDialog(bool passwordSaved, QWidget *parent = nullptr);

    QString name() const;
    datalinks::DataSourceScope scope() const;
};

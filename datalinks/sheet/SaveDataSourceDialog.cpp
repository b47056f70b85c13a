#include "SaveDataSourceDialog.h"

#include <QPushButton>

using namespace datalinks;

SaveDataSourceDialog::SaveDataSourceDialog(bool passwordSaved, QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    connect(ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    UserScope->setText(tr("&User data source, in %1").arg(dataSourceFile(DataSourceScope::User)));
    const bool systemWritable = canWriteDataSources(DataSourceScope::System);
    SystemScope->setText(systemWritable
                             ? tr("&System data source, in %1").arg(dataSourceFile(DataSourceScope::System))
                             : tr("&System data source (%1 may not be written)").arg(dataSourceFile(DataSourceScope::System)));
    SystemScope->setEnabled(systemWritable);
    PasswordNote->setText(passwordSaved
                              ? tr("The password is saved in the file, readable by whoever may read it.")
                              : tr("The password is not saved: “Allow saving password” is not checked."));
    const auto updateSave = [this] { ButtonBox->button(QDialogButtonBox::Save)->setEnabled(!Name->text().trimmed().isEmpty()); };
    connect(Name, &QLineEdit::textChanged, this, updateSave);
    updateSave();
}

QString SaveDataSourceDialog::name() const
{
    return Name->text();
}

DataSourceScope SaveDataSourceDialog::scope() const
{
    return SystemScope->isChecked() ? DataSourceScope::System : DataSourceScope::User;
}

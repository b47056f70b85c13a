#include "SaveDataSourceDialog.h"

#include <QPushButton>

using namespace datalinks;

namespace {

// A path in a button's label: "&" would underline the next letter instead of showing.
QString inLabel(const QString &path)
{
    return QString(path).replace(u'&', QStringLiteral("&&"));
}

} // namespace

SaveDataSourceDialog::SaveDataSourceDialog(bool passwordSaved, QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    connect(ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The files unixODBC reads, named as it finds them (not necessarily under $HOME).
    UserScope->setText(tr("&User data source, in %1").arg(inLabel(dataSourceFile(DataSourceScope::User))));
    const QString systemProblem = dataSourceFileProblem(DataSourceScope::System);
    SystemScope->setText(systemProblem.isEmpty()
                             ? tr("&System data source, in %1").arg(inLabel(dataSourceFile(DataSourceScope::System)))
                             : tr("&System data source (%1 may not be written)")
                                   .arg(inLabel(dataSourceFile(DataSourceScope::System))));
    SystemScope->setToolTip(systemProblem);
    SystemScope->setEnabled(systemProblem.isEmpty());
    PasswordNote->setText(passwordSaved
                              ? tr("The password is saved in the file, which is then made readable by its owner alone.")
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

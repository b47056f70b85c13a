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

SaveDataSourceDialog::SaveDataSourceDialog(const PropertyList &properties, bool passwordAllowed, QWidget *parent)
    : QDialog(parent)
    , m_properties(properties)
    , m_passwordAllowed(passwordAllowed)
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
    connect(Name, &QLineEdit::textChanged, this, &SaveDataSourceDialog::showWhatIsSaved);
    connect(SystemScope, &QRadioButton::toggled, this, &SaveDataSourceDialog::showWhatIsSaved);
    showWhatIsSaved();
}

// What happens to the password in the scope chosen, and whether the data source can be saved.
void SaveDataSourceDialog::showWhatIsSaved()
{
    const QString scopeProblem = dataSourceScopeProblem(m_properties, scope());
    if (!scopeProblem.isEmpty())
        PasswordNote->setText(scopeProblem);
    else if (!m_passwordAllowed)
        PasswordNote->setText(tr("The password is not saved: “Allow saving password” is not checked."));
    else if (scope() == DataSourceScope::User)
        PasswordNote->setText(tr("The password is saved in the file, which is then made readable by its owner alone."));
    else // the system's file holds no password here, or a blank one, and keeps its mode
        PasswordNote->clear();
    ButtonBox->button(QDialogButtonBox::Save)->setEnabled(!Name->text().trimmed().isEmpty() && scopeProblem.isEmpty());
}

QString SaveDataSourceDialog::name() const
{
    return Name->text();
}

DataSourceScope SaveDataSourceDialog::scope() const
{
    return SystemScope->isChecked() ? DataSourceScope::System : DataSourceScope::User;
}

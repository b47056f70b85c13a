#pragma once

#include "ConnEditRules.h"
#include "ui_ConnEditForm.h"

#include <QDialog>

// The modal dialog in which the user picks a data-link file or types or builds a connection
// string. Its rules live in ConnEditRules; this class applies them to the controls.
class TConnEditForm : public QDialog, public Ui::TConnEditForm
{
    Q_OBJECT

public:
    enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };
    static constexpr int helpContextId = 27270;
    // The layout's design: 96 pixels per inch, text height 13, client area 472 x 185.
    static constexpr int designTextHeight = 13;
    static constexpr QSize designClientSize{472, 185};

    explicit TConnEditForm(QWidget *parent = nullptr, DirectoryLookup dataLinkDirectory = {});
    ~TConnEditForm() override;

    // Loads initial, shows the dialog modally and returns the resulting string; initial on
    // any ending but OK.
    QString ExecuteEditor(const QString &initial);

    void SourceButtonClick(QObject *sender);
    void FormCreate(QObject *sender);
    void HelpButtonClick(QObject *sender);
    void BrowseClick(QObject *sender);
    void BuildClick(QObject *sender);
    // Ends the dialog with OK, unless the chosen data-link file's name cannot be given as text:
    // then it raises, and the dialog stays open as it was.
    void OkButtonClick(QObject *sender);

    int helpContext() const { return m_helpContext; }
    // The control that holds the keyboard focus, or will receive it when the dialog shows.
    QWidget *activeControl() const { return m_activeControl; }
    EditorState state() const;

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void connectHandlers();
    void scaleToFont();
    bool handleDialogKey(const QKeyEvent *key);
    void setActiveControl(QWidget *control);
    void setFieldColour(QWidget *field, FieldColour colour);
    static void updateTabStop(QRadioButton *radio, bool checked);

    DirectoryLookup m_dataLinkDirectory;
    int m_helpContext = 0;
    QWidget *m_activeControl = nullptr;
};

#pragma once

#include "LabelledComboBox.h"

// The database field of a driver with a server: an editable list that says when the user opens
// it, so that the databases can be fetched from the server then rather than on every edit.
class CatalogComboBox : public LabelledComboBox
{
    Q_OBJECT

public:
    explicit CatalogComboBox(QWidget *parent = nullptr);

    void showPopup() override;

signals:
    // The user opened the list (click, Alt+Down or F4), before it shows.
    void popupRequested();
};

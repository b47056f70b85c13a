#include "CatalogComboBox.h"

CatalogComboBox::CatalogComboBox(QWidget *parent)
    : LabelledComboBox(parent)
{
    setEditable(true);
    // A name the user types is the value, not a new entry of the server's list.
    setInsertPolicy(QComboBox::NoInsert);
}

void CatalogComboBox::showPopup()
{
    emit popupRequested();
    LabelledComboBox::showPopup();
}

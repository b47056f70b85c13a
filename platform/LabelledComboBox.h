#pragma once

#include <QComboBox>

// A combo box that assistive technology reads by its name, as every other control: its
// accessible name, or else the text of the label whose buddy it is. On Linux Qt's own accessible
// combo box gives its current value as its name ("shop" for a Database list), leaving the user
// of a screen reader a value with no label. The value stays where a reader looks for it: in the
// editor inside an editable list, and as the accessible value.
class LabelledComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit LabelledComboBox(QWidget *parent = nullptr);
};

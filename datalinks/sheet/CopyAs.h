#pragma once

#include "DataLinkSource.h"
#include "Forms.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// "Copy as": the sheet's settings in another tool's form, and the clipboard it goes to.
namespace datalinks {

struct CopyAsText
{
    // Empty when the form cannot say these settings at all: nothing is copied then.
    QString text;
    // One line for the sheet: what was copied, and by name every setting the form leaves out.
    QString note;
    // The settings whose loss makes the copied text connect less safely, by name: the text is
    // copied only when the user confirms.
    QStringList weakened;
};

// The forms offered for the family, in the order of forms().
QList<const Form *> copyAsForms(DriverFamily family);

// The settings in the form, written by the form's writer as `quorlin convert --to FORM` writes
// the sheet's string: the ODBC and OLE DB forms too, which keep the data source or driver the
// sheet names. The password goes in only when the user allowed saving it, as for the sheet's own
// result. Another OLE DB provider's properties give no text in any form.
CopyAsText copyAsText(const DataLinkSettings &settings, const Form &form);

// Asks the user, through the dialog seam, whether to copy a text that connects less safely than
// the settings; true to copy.
bool confirmWeakerCopy(QWidget *parent, const CopyAsText &text);

// Where copied text goes: the system clipboard, unless a test installs its own writer
// (nullptr restores the clipboard).
using ClipboardWriter = std::function<void(const QString &)>;
void setClipboardWriter(ClipboardWriter writer);
void writeClipboard(const QString &text);

} // namespace datalinks

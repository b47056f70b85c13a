#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

class QComboBox;
class QEvent;

// The data-link file that a drag carries: exactly one local file whose name ends in ".udl" (any
// case). Anything else (several files, a web address, another kind of file) is not one.
std::optional<QString> droppedDataLinkFile(const QList<QUrl> &urls);

// Takes a data-link file dragged onto the editor's file list as Browse takes a chosen one: the
// list's text becomes its full path. Returns whether the event was the list's to handle; other
// drags are left to the list as before.
bool handleDataLinkDrop(QComboBox *list, QEvent *event);

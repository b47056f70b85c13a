#pragma once

#include "ConnectionString.h"

#include <QList>
#include <QString>

// A reading's warnings as lines of the note shown beside its result.
namespace datalinks {

// Appends the line to *note, on a line of its own; nothing when note is null.
void appendNote(QString *note, const QString &line);
// Appends "keyword: reason" for each warning.
void appendWarnings(QString *note, const QList<QuotingWarning> &warnings);

} // namespace datalinks

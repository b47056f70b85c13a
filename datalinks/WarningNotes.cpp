/*
 * Builds a note of several lines, putting each break before a new line so that none trails the
 * last one.
 */
#include "WarningNotes.h"

#include <QCoreApplication>

namespace datalinks {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("datalinks", text);
}
} // namespace

void appendNote(QString *note, const QString &line)
{
    if (!note)
        return;
    if (!note->isEmpty())
        *note += u'\n';
    *note += line;
}

void appendWarnings(QString *note, const QList<QuotingWarning> &warnings)
{
    // One arg call fills both places, so a %1 inside a keyword stays as it is.
    for (const QuotingWarning &warning : warnings)
        appendNote(note, tr("%1: %2").arg(warning.keyword, warning.reason));
}

} // namespace datalinks

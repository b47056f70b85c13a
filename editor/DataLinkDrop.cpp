/*
 * Turns a drag that carries one data-link file into the list's text. Entering, moving and dropping
 * each check the URLs anew, since no state is kept between events; false leaves the event to the
 * caller.
 */
#include "DataLinkDrop.h"

#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>

std::optional<QString> droppedDataLinkFile(const QList<QUrl> &urls)
{
    // The count is tested first, because constFirst needs a non-empty list.
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return std::nullopt;
    const QString path = urls.constFirst().toLocalFile();
    if (!path.endsWith(QStringLiteral(".udl"), Qt::CaseInsensitive) || path.endsWith(u'/'))
        return std::nullopt;
    return path;
}

bool handleDataLinkDrop(QComboBox *list, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent is a QDragMoveEvent.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!drag->mimeData() || !droppedDataLinkFile(drag->mimeData()->urls()))
            return false;
        // Accepting the drag is what lets Qt deliver the later drop.
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const std::optional<QString> path = drop->mimeData() ? droppedDataLinkFile(drop->mimeData()->urls()) : std::nullopt;
        if (!path)
            return false;
        list->setEditText(*path);
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

/*
 * Constructs the connection holder, handing its owner to QObject as the parent.
 */
#include "TADOConnection.h"

TADOConnection::TADOConnection(QObject *owner)
    : QObject(owner)
{
}

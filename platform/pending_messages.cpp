/*
 * Runs Qt's event processing once, for every kind of queued event.
 */
#include "pending_messages.h"

#include <QCoreApplication>

namespace quorvane {

void ProcessPendingMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace quorvane

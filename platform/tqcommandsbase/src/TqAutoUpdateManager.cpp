/*
 * Reduces the update manager to log entries: a start request and the command-window event each add
 * one line to the call log.
 */
#include <TqCommandsBase/CTqAutoUpdateManager.h>

#include "CommandsBaseState.h"

#include <StandIn/CallLog.h>

#include <QEvent>

#include <string>

void CTqAutoUpdateManager::StartAppCast(int mode)
{
    standin::CallLog::add(tqcommandsbase::kLogName, "StartAppCast " + std::to_string(mode));
}

bool CTqAutoUpdateManager::event(QEvent* e)
{
    if (e->type() == static_cast<QEvent::Type>(kCommandWindowShownEvent))
    {
        standin::CallLog::add(tqcommandsbase::kLogName, "update manager: event 1269");
        // True marks the event as handled; other types go on to QObject.
        return true;
    }
    return QObject::event(e);
}

CTqAutoUpdateManager* GetTqAutoUpdateManager()
{
    static CTqAutoUpdateManager manager;
    return &manager;
}

/*
 * Builds an action that takes its texts from an item definition, when there is one, and on trigger
 * only logs its action number.
 */
#include <TqCommandsBase/CTqComponentControl.h>

#include "CommandsBaseState.h"

#include <StandIn/CallLog.h>

#include <Tq/CTqString.h>
#include <Tq/CTqUIItemDefinition.h>

#include <string>

CTqComponentControl::CTqComponentControl(QObject* parent, CTqUIItemDefinition* definition,
                                         Action action)
    : QAction(parent), m_action(action)
{
    if (definition)
    {
        // The texts are copied once, so renaming the definition later does not change the action.
        setText(definition->GetName().toQString());
        setToolTip(text());
        setStatusTip(definition->GetDescription().toQString());
    }
    connect(this, &QAction::triggered, this,
            [this]
            {
                standin::CallLog::add(tqcommandsbase::kLogName,
                                      "component control " + std::to_string(int(m_action)));
            });
}

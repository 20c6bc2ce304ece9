/*
 * Tells whether the current selection can be grouped or ungrouped; an answer set in the shared
 * state wins over the handler's own.
 */
#include <TqCommandsBase/CTqGroupHandler.h>

#include "CommandsBaseState.h"

#include <Tq/CTqDocument.h>
#include <Tq/TqRegistrations.h>

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

namespace
{

int groupHandlerPickFirstLength()
{
    CTqDocument* document = ACTIVE_DOCUMENT();
    const CTqSelectionSetImplPrivate* set =
        document ? ss_impl(document->GetMainSelection()) : nullptr;
    // No document or no selection counts as zero picked objects.
    return set ? set->GetLength() : 0;
}

} // namespace

bool CTqGroupHandler::canGroup()
{
    const auto& answers = tqcommandsbase::state().groupAnswers;
    // The optional separates "not set" from a set false, so a test can also force a refusal.
    if (answers.canGroup)
        return *answers.canGroup;
    return groupHandlerPickFirstLength() >= 2;
}

bool CTqGroupHandler::canUngroup()
{
    // The stand-in drawing keeps no groups, so no member can be picked.
    const auto& answers = tqcommandsbase::state().groupAnswers;
    return answers.canUngroup ? *answers.canUngroup : false;
}

namespace standin::commandsbase
{

GroupAnswers& groupAnswers()
{
    return tqcommandsbase::state().groupAnswers;
}

} // namespace standin::commandsbase

/*
 * Keeps one process-wide State for the file-dialog sources. The answers hook returns the queue
 * itself, so tests push into the one that requests draw from.
 */
#include "FileDialogsState.h"

#include <StandIn/Reset.h>

namespace tqfiledialogs
{

State& state()
{
    return standin::resettableState<State>();
}

} // namespace tqfiledialogs

namespace standin::filedialogs
{

standin::Answers<Answer>& answers()
{
    return tqfiledialogs::state().answers;
}

bool isCreated()
{
    return tqfiledialogs::state().created;
}

QString lastStartFolder()
{
    return tqfiledialogs::state().lastStartFolder;
}

} // namespace standin::filedialogs

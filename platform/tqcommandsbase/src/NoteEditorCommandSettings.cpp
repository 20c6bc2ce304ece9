#include <TqCommandsBase/NOTE_EDITOR_COMMAND_SETTINGS_CLS.h>

#include "CommandsBaseState.h"

QObject* NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(CTqDocument* document)
{
    const auto& open = tqcommandsbase::state().noteEditorObject;
    return open ? open(document) : nullptr;
}

namespace standin::commandsbase
{

NoteEditorObject& noteEditorObject()
{
    return tqcommandsbase::state().noteEditorObject;
}

} // namespace standin::commandsbase

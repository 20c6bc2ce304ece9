/*
 * Keeps the tracker object of the open note editor per document, unless a test hook is set to
 * answer instead.
 */
#include <TqCommandsBase/NOTE_EDITOR_COMMAND_SETTINGS_CLS.h>

#include "CommandsBaseState.h"

QObject* NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(CTqDocument* document)
{
    // A set hook answers alone: even its null is final and the map is not consulted.
    if (const auto& hook = tqcommandsbase::state().noteEditorObject)
        return hook(document);
    const auto& open = tqcommandsbase::state().noteEditorsOpen;
    const auto found = open.find(document);
    // The map holds QPointers, so an editor destroyed without being cleared reads as null here.
    return found != open.end() ? found->second.data() : nullptr;
}

void NOTE_EDITOR_COMMAND_SETTINGS_CLS::SetEditorTrackerObject(CTqDocument* document,
                                                               QObject* editor)
{
    auto& open = tqcommandsbase::state().noteEditorsOpen;
    if (editor != nullptr)
        open[document] = editor;
    else
        open.erase(document);
}

namespace standin::commandsbase
{

NoteEditorObject& noteEditorObject()
{
    return tqcommandsbase::state().noteEditorObject;
}

} // namespace standin::commandsbase

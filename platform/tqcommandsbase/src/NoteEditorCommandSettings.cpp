#include <TqCommandsBase/NOTE_EDITOR_COMMAND_SETTINGS_CLS.h>

#include "CommandsBaseState.h"

#include <QPointer>

#include <map>

namespace
{
std::map<CTqDocument*, QPointer<QObject>>& noteEditorsOpen()
{
    static std::map<CTqDocument*, QPointer<QObject>> open;
    return open;
}
} // namespace

QObject* NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(CTqDocument* document)
{
    if (const auto& hook = tqcommandsbase::state().noteEditorObject)
        return hook(document);
    const auto found = noteEditorsOpen().find(document);
    return found != noteEditorsOpen().end() ? found->second.data() : nullptr;
}

void NOTE_EDITOR_COMMAND_SETTINGS_CLS::SetEditorTrackerObject(CTqDocument* document,
                                                               QObject* editor)
{
    if (editor != nullptr)
        noteEditorsOpen()[document] = editor;
    else
        noteEditorsOpen().erase(document);
}

namespace standin::commandsbase
{

NoteEditorObject& noteEditorObject()
{
    return tqcommandsbase::state().noteEditorObject;
}

} // namespace standin::commandsbase

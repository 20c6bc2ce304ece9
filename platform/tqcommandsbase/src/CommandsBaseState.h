#pragma once
// Process-wide state of the commands-base stand-in, shared by its sources.

#include <TqCommandsBase/CTqSetVarValidator.h>
#include <TqCommandsBase/StandInHooks.h>

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>

class CTqDocument;

namespace tqcommandsbase
{

struct State
{
    std::unique_ptr<CTqSetVarValidator> validator;
    standin::commandsbase::SetVarRule setVarRule;
    standin::commandsbase::LastTemplate lastTemplate;
    standin::commandsbase::ProxyDetailInput proxyDetailInput;
    standin::commandsbase::FontStyleInput fontStyleInput;
    standin::commandsbase::NoteEditorObject noteEditorObject;
    // The note editor open in each document, named by the user input's wait.
    std::map<CTqDocument*, QPointer<QObject>> noteEditorsOpen;
    standin::commandsbase::GroupAnswers groupAnswers;
};

State& state();

// Name of this library in the call log.
inline constexpr const char* kLogName = "commandsbase";

} // namespace tqcommandsbase

/*
 * Creates the module's command objects, registers them with the command stack at load and takes
 * them out again at unload. The objects live in one function-local list, apart from the document
 * start-up command, which is a static of its own. The stack is given plain pointers to them, so
 * they must outlive their registration: unload removes each command by group and global name first
 * and empties the list afterwards. The same class may appear more than once under different names
 * and arguments.
 */
#include "TqCommandsModule.h"

#include "TqAboutCommand.h"
#include "TqActionRecordCommand.h"
#include "TqActionStopCommand.h"
#include "TqArcCommand.h"
#include "TqChPropCommand.h"
#include "TqCheckCommand.h"
#include "TqCircleCommand.h"
#include "TqCloseCommand.h"
#include "TqDocInitCommand.h"
#include "TqDropGeometryCommand.h"
#include "TqEditImageCommand.h"
#include "TqPdfSnapshotCommand.h"
#include "TqEraseCommand.h"
#include "TqExplodeCommand.h"
#include "TqListCommand.h"
#include "TqHelpCommand.h"
#include "TqShapeCommand.h"
#include "TqSheetViewports.h"
#include "TqSheetControlCommand.h"
#include "TqSheetModeCommand.h"
#include "TqColorCommand.h"
#include "TqLineCommand.h"
#include "TqLoadScriptCommand.h"
#include "TqLockInterfaceCommand.h"
#include "TqMainSelectCommand.h"
#include "TqModelModeCommand.h"
#include "TqMoveCommand.h"
#include "TqNewCommand.h"
#include "TqOptChPropCommand.h"
#include "TqOpenCommand.h"
#include "TqPLineCommand.h"
#include "TqPanCommand.h"
#include "TqPanInternalCommand.h"
#include "TqPageSetupCommand.h"
#include "TqPreviewCommand.h"
#include "TqPurgeCommand.h"
#include "TqQSaveCommand.h"
#include "TqQuitCommand.h"
#include "TqRecoverOpenCommand.h"
#include "TqRedoCommand.h"
#include "TqRepeatCommand.h"
#include "TqReplaceRecoverCommand.h"
#include "TqSaveAsCommand.h"
#include "TqSetActiveDocumentCommand.h"
#include "TqActivateViewportCommand.h"
#include "TqSetVarCommand.h"
#include "TqLayerStateCommand.h"
#include "TqSettingsCommand.h"
#include "TqSnapGripCommand.h"
#include "TqStatisticsCommand.h"
#include "TqTextCommand.h"
#include "TqTextEditCommand.h"
#include "TqToolbarsCommand.h"
#include "TqUndeleteCommand.h"
#include "TqUndoCommand.h"
#include "TqZoomCommand.h"

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdStaticRxObject.h>

#include <OdRoot/OdRxMacModule.h>

#include <StandIn/CallLog.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Kept outside the list below, so both initApp and uninitApp have to handle it separately.
OdStaticRxObject<CTqDocInitCommand> s_docInit;

// The module's commands while it is loaded; made at load, dropped at unload.
std::vector<std::unique_ptr<OdEdCommand>>& commands()
{
    // Built on the first call and shared by add(), initApp and uninitApp.
    static std::vector<std::unique_ptr<OdEdCommand>> list;
    return list;
}

// Arguments are taken by value, so a string literal arrives as a pointer to static text and passes
// through to the command's constructor unchanged.
template <class Command, class... Args> void add(Args... args)
{
    // OdStaticRxObject leaves the object's lifetime to its owner instead of a reference count, so
    // the unique_ptr alone decides when the command is destroyed.
    commands().push_back(std::make_unique<OdStaticRxObject<Command>>(args...));
}
} // namespace

void CTqCommandsModule::initApp()
{
    odedRegCmds()->addCommand(&s_docInit);
    add<CTqLineCommand>();
    add<CTqCircleCommand>();
    add<CTqArcCommand>();
    add<CTqPLineCommand>();
    add<CTqTextCommand>();
    add<CTqTextEditCommand>();
    add<CTqEraseCommand>();
    add<CTqExplodeCommand>();
    add<CTqListCommand>();
    add<CTqPurgeCommand>();
    add<CTqPageSetupCommand>();
    // One class serves both names; the flag is what sets COPY apart from MOVE.
    add<CTqMoveCommand>(L"MOVE", false);
    add<CTqMoveCommand>(L"COPY", true);
    add<CTqSetVarCommand>();
    add<CTqQuitCommand>(L"QUIT");
    add<CTqQuitCommand>(L"EXIT");
    add<CTqSaveAsCommand>();
    add<CTqQSaveCommand>();
    add<CTqOpenCommand>();
    add<CTqNewCommand>();
    add<CTqCloseCommand>();
    add<CTqLoadScriptCommand>(L"LOADSCRIPT");
    add<CTqLoadScriptCommand>(L"SCRIPT");
    add<CTqSetActiveDocumentCommand>();
    add<CTqActivateViewportCommand>();
    add<CTqSheetModeCommand>();
    add<CTqModelModeCommand>();
    add<CTqUndoCommand>(L"UNDO", true);
    add<CTqUndoCommand>(L"U", false);
    add<CTqRedoCommand>();
    add<CTqHelpCommand>();
    add<CTqAboutCommand>();
    add<CTqZoomCommand>();
    add<CTqPanCommand>();
    add<CTqPanInternalCommand>();
    add<CTqUndeleteCommand>();
    add<CTqRepeatCommand>();
    add<CTqLockInterfaceCommand>();
    add<CTqSettingsCommand>(L"OPTIONS", L"Options", CTqSettingsCommand::OptionsPages(), false,
                            true);
    // Besides the name, the plain and the "+" form differ only in the last argument; title and
    // pages are the same.
    add<CTqSettingsCommand>(L"DRAFTINGOPTIONS", L"Drafting Options",
                            CTqSettingsCommand::DraftingPages(), false);
    add<CTqSettingsCommand>(L"+DRAFTINGOPTIONS", L"Drafting Options",
                            CTqSettingsCommand::DraftingPages(), true);
    add<CTqSettingsCommand>(L"LINEWEIGHT", L"Lineweight Settings",
                            CTqSettingsCommand::LineweightPages(), false);
    add<CTqStatisticsCommand>();
    add<CTqToolbarsCommand>(L"TOOLBARS", L"Toolbars");
    add<CTqToolbarsCommand>(L"CUSTOMIZE", L"Customize");
    add<CTqCheckCommand>();
    add<CTqRecoverOpenCommand>();
    add<CTqReplaceRecoverCommand>();
    add<CTqDropGeometryCommand>();
    add<CTqMainSelectCommand>();
    add<CTqSnapGripCommand>();
    add<CTqEditImageCommand>();
    add<CTqShapeCommand>();
    add<CTqColorCommand>();
    add<CTqSheetControlCommand>();
    add<CTqPreviewCommand>(L"PREVIEW", false);
    add<CTqPreviewCommand>(L"PRINT", true);
    add<CTqPdfSnapshotCommand>();
    add<CTqLayerStateCommand>();
    add<CTqLayerStateCommand>(L"LAYER");
    add<CTqChPropCommand>();
    add<CTqOptChPropCommand>();
    add<CTqActionRecordCommand>();
    add<CTqActionStopCommand>();
    // Runs once the list is complete. Adding a command takes one add<>() line above; this loop and
    // the one in uninitApp pick it up.
    for (const auto& command : commands())
        odedRegCmds()->addCommand(command.get());
    standin::CallLog::add("tqcommands", std::string("module: initApp ") + TQ_MODULE_LABEL);
}

void CTqCommandsModule::uninitApp()
{
    // Without a command stack there is nothing to unregister, but the list is still cleared below.
    if (OdEdCommandStackPtr stack = odedRegCmds(); !stack.isNull())
    {
        stack->removeCmd(s_docInit.groupName(), s_docInit.globalName());
        for (const auto& command : commands())
            stack->removeCmd(command->groupName(), command->globalName());
    }
    // Destroys the command objects, so it has to come after removeCmd; the other order would leave
    // the stack with pointers to freed commands, and the loop above would find no names to remove.
    commands().clear();
    CTqSheetViewports::ForgetAll();
    standin::CallLog::add("tqcommands", std::string("module: uninitApp ") + TQ_MODULE_LABEL);
}

ODRX_DEFINE_MODULE(CTqCommandsModule)

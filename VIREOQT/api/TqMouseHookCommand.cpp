#include "api/TqMouseHookCommand.h"

#include "api/KSXMouseReactor.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdRxObjectImpl.h>

CTqMouseHookCommand* CTqMouseHookCommand::s_pCommandMouseHook = nullptr;

namespace
{
// No echo of the command name, no undo mark at its start, picks kept.
constexpr OdInt32 kFlags = 0x1800000 | 2;
} // namespace

CTqMouseHookCommand::CTqMouseHookCommand()
{
    CKSXMouseReactor::s_pKSXMouseReactor = new CKSXMouseReactor;
}

CTqMouseHookCommand::~CTqMouseHookCommand()
{
    delete CKSXMouseReactor::s_pKSXMouseReactor;
    CKSXMouseReactor::s_pKSXMouseReactor = nullptr;
}

void CTqMouseHookCommand::Create()
{
    if (s_pCommandMouseHook)
        return;
    OdSmartPtr<CTqMouseHookCommand> command = OdRxObjectImpl<CTqMouseHookCommand>::createObject();
    // The stack holds one reference, this pointer another, released by Destroy.
    s_pCommandMouseHook = command.detach();
    odedRegCmds()->addCommand(s_pCommandMouseHook);
}

void CTqMouseHookCommand::Destroy()
{
    if (!s_pCommandMouseHook)
        return;
    CTqMouseHookCommand* command = s_pCommandMouseHook;
    odedRegCmds()->removeCmd(command);
    s_pCommandMouseHook = nullptr;
    command->release();
}

const OdString CTqMouseHookCommand::groupName() const
{
    return OdString(GetBuiltInGroupName());
}

const OdString CTqMouseHookCommand::globalName() const
{
    return OdString(L"_MOUSEHOOK");
}

OdInt32 CTqMouseHookCommand::flags() const
{
    return kFlags;
}

void CTqMouseHookCommand::execute(OdEdCommandContext* context)
{
    Execute(dynamic_cast<CTqCommandContext*>(context));
}

int CTqMouseHookCommand::Execute(CTqCommandContext* context)
{
    CTqDocument* document = context ? context->GetTqDocument() : nullptr;
    CTqUserIO* io = document ? document->GetTqUserIO() : nullptr;
    if (!io)
        return -5001;
    int button = 0;
    OdGePoint3d point1;
    OdGePoint3d point2;
    int result = io->GetInt(CTqString(L""), nullptr, &button);
    if (result == tqres::kOk)
        result = io->GetPoint(CTqString(L""), nullptr, nullptr, &point1);
    if (result == tqres::kOk)
        result = io->GetPoint(CTqString(L""), nullptr, nullptr, &point2);
    if (result != tqres::kOk)
        return result;
    CKSXMouseReactor::CallMouseHook(button, point1, point2);
    return tqres::kOk;
}

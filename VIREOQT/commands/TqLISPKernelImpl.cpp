/*
 * Connects one document to its LISP engine in both directions. InitializeLISP must have obtained
 * an engine before the other engine calls have any effect; ExecuteLISP, RunStartup and
 * UninitializeLISP then forward to it. The engine calls back through the ZVCO_ methods, which
 * answer with short codes and work on the command stack, where LISP-defined commands carry a
 * pointer to this kernel. The destructor therefore takes those commands out of the stack before it
 * gives the engine back.
 */
#include "commands/TqLISPKernelImpl.h"
#include "commands/TqRegisteredCommands.h"

#include "app/TqLISPModule.h"
#include "commands/TqExecutionContextImpl.h"
#include "commands/TqLISPCommand.h"
#include "documents/TqDocumentImpl.h"
#include "documents/TqDocumentManagerImpl.h"

#include <Tq/CTqCommand.h>
#include <Tq/CTqDatabase.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqLISP/CTqLISP.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxIterator.h>

#include <vector>

namespace
{
constexpr short kLISPKernelImplFailed = -1;
constexpr short kFound = 1;
constexpr short kDone = 0;
constexpr short kNoDrawingErrno = 74;
constexpr int kEngineOk = 0;
constexpr int kGlobalAndLocalNames = 3;

bool isEmpty(const wchar_t* text)
{
    return text == nullptr || *text == 0;
}

CTqString lISPKernelImplUpperName(const wchar_t* name)
{
    CTqString upper(name);
    upper.makeUpper();
    return upper;
}

CTqLISPModule* lispModule()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr ? services->GetTqLISPModule() : nullptr;
}

// The command of that (upper-case) global name in the document's LISP command group,
// disabled or not; null when the group has none.
OdEdCommandPtr findInLISPGroup(const CTqDocumentImpl* document, const CTqString& name)
{
    // Walks the registered commands instead of using the stack's look-up, which does not show
    // disabled ones: a disabled definition must still be found to be replaced or removed.
    const CTqString group = CTqCommand::GetLISPGroupName(document);
    for (const OdEdCommandPtr& command : TqRegisteredCommands())
    {
        if (CTqString(command->groupName()) == group &&
            CTqString(command->globalName()).equalNoCase(name))
            return command;
    }
    return OdEdCommandPtr();
}

CTqDatabase* drawingOf(const CTqDocumentImpl* document)
{
    return dynamic_cast<CTqDatabase*>(document->GetDatabase());
}
} // namespace

CTqLISPKernelImpl::CTqLISPKernelImpl(CTqDocumentImpl* document) : m_document(document) {}

CTqLISPKernelImpl::~CTqLISPKernelImpl()
{
    // Commands of this kernel still in the stack (a document destroyed without being
    // closed) would run on a kernel that is gone.
    for (const OdEdCommandPtr& command : TqRegisteredCommands())
    {
        // The list can also hold commands of other kinds and of other kernels; those stay.
        const auto* lisp = dynamic_cast<const CTqLISPCommand*>(command.get());
        if (lisp != nullptr && lisp->GetKernel() == this)
            odedRegCmds()->removeCmd(command.get());
    }
    if (m_engine == nullptr)
        return;
    // The module is asked for again because it may be gone by now; the engine pointer is then
    // dropped without a release.
    if (CTqLISPModule* module = lispModule())
        module->ReleaseTqLISP(m_engine);
    m_engine = nullptr;
}

void CTqLISPKernelImpl::InitializeLISP(CTqAPI* api)
{
    // Taken over at each call, even when the existing engine is kept below.
    m_api = api;
    // A document that attaches a drawing again keeps its engine.
    if (m_engine != nullptr)
        return;
    if (CTqLISPModule* module = lispModule())
        m_engine = module->CreateTqLISP();
    if (m_engine != nullptr)
        m_engine->Attach(this);
}

void CTqLISPKernelImpl::RunStartup()
{
    if (m_engine != nullptr)
        m_engine->RunStartup();
}

void CTqLISPKernelImpl::UninitializeLISP()
{
    // m_engine stays set after the shut-down; the destructor is what gives the engine back.
    if (m_engine != nullptr)
        m_engine->Shutdown();
}

void CTqLISPKernelImpl::ExecuteLISP(const CTqString& expression, OdResBufPtr& result,
                                    bool resultWanted)
{
    if (m_engine == nullptr)
        return;
    OdResBufPtr value;
    const int status = m_engine->Evaluate(expression, value, resultWanted);
    // A cancel or an error replaces result even when no value was wanted, so the caller can tell
    // it from success. Success without a value leaves result as it came.
    if (status == tqres::kCancel)
        result = OdResBuf::newRb(tqres::kCancel);
    else if (status != kEngineOk)
        result = OdResBuf::newRb(tqres::kFailed);
    else if (resultWanted && !value.isNull())
        result = value;
}

// Not limited to the document's LISP group. State 1 enables the command and 0 disables it; another
// value changes nothing, so the call then just tells whether the command exists: 1 if it does, -1
// if not.
short CTqLISPKernelImpl::ZVCO_SetCommandState(const wchar_t* name, short state)
{
    if (isEmpty(name))
        return kLISPKernelImplFailed;
    OdEdCommandPtr command = odedRegCmds()->lookupCmd(OdString(name), kGlobalAndLocalNames);
    // A disabled command is invisible to the look-up, yet state 1 must reach it.
    if (command.isNull())
    {
        const CTqString wanted(name);
        for (const OdEdCommandPtr& candidate : TqRegisteredCommands())
        {
            if (candidate->isUndefined() &&
                (CTqString(candidate->globalName()).equalNoCase(wanted) ||
                 CTqString(candidate->localName()).equalNoCase(wanted)))
            {
                command = candidate;
                break;
            }
        }
    }
    if (command.isNull())
        return kLISPKernelImplFailed;
    if (state == 1)
        command->undefine(false);
    else if (state == 0)
        command->undefine(true);
    return kFound;
}

short CTqLISPKernelImpl::ZVCO_RegisterCmd(const wchar_t* name, short type)
{
    if (isEmpty(name))
        return kLISPKernelImplFailed;
    // Upper-casing here lets "foo" and a later "FOO" meet as one command, since the group search
    // and the new command both use this form.
    const CTqString upper = lISPKernelImplUpperName(name);
    // A new definition replaces the old one: the group never holds a name twice.
    OdEdCommandPtr previous = findInLISPGroup(m_document, upper);
    if (!previous.isNull())
        odedRegCmds()->removeCmd(previous.get());
    OdSmartPtr<CTqLISPCommand> command = CTqLISPCommand::createObject(upper, type, this);
    odedRegCmds()->addCommand(command.get());
    return kDone;
}

short CTqLISPKernelImpl::ZVCO_UnregisterCmd(const wchar_t* name)
{
    if (isEmpty(name))
        return kLISPKernelImplFailed;
    OdEdCommandPtr command = findInLISPGroup(m_document, lISPKernelImplUpperName(name));
    if (command.isNull())
        return kLISPKernelImplFailed;
    odedRegCmds()->removeCmd(command.get());
    return kDone;
}

short CTqLISPKernelImpl::ZVCO_SetExtCmdHelp(const wchar_t* name, const wchar_t* helpFile,
                                            const wchar_t* helpKey)
{
    if (isEmpty(name))
        return kLISPKernelImplFailed;
    OdEdCommandPtr command = findInLISPGroup(m_document, lISPKernelImplUpperName(name));
    // Casting a null pointer gives null, so a name without a command passes through here without
    // effect.
    if (auto* lisp = dynamic_cast<CTqLISPCommand*>(command.get()))
        lisp->SetHelpInfo(CTqString(helpFile), CTqString(helpKey));
    // The engine's contract: this call always answers failure.
    return kLISPKernelImplFailed;
}

void* CTqLISPKernelImpl::LoadLib(const wchar_t* name) const
{
    return CTqLISPModule::LoadLibraryInternal(name);
}

void CTqLISPKernelImpl::CancelWaitingCommands()
{
    CTqExecutionContextImpl::CancelWaiting(m_document, m_document->GetLISPDepth());
}

bool CTqLISPKernelImpl::IsDocumentClosed() const
{
    if (!m_document->IsValid())
        return true;
    CTqSystemServices* services = GetTqSystemServices();
    // Without a services object, or with a manager of another type, the cast gives null and a
    // valid document counts as open.
    const auto* manager = dynamic_cast<const CTqDocumentManagerImpl*>(
        services != nullptr ? services->GetTqDocumentManager() : nullptr);
    // One whose replacement (a recovered copy) became active runs on until it closes.
    return manager != nullptr && manager->IsClosingLast(m_document);
}

short CTqLISPKernelImpl::GetZVERRNO() const
{
    // Without a drawing there is no variable to read, so a fixed code is answered; SetZVERRNO
    // drops its value in the same case.
    const CTqDatabase* drawing = drawingOf(m_document);
    return drawing != nullptr ? drawing->getERRNO() : kNoDrawingErrno;
}

void CTqLISPKernelImpl::SetZVERRNO(short value)
{
    if (CTqDatabase* drawing = drawingOf(m_document))
        drawing->setERRNO(value);
}

#include "commands/TqLISPCommand.h"

#include "commands/TqLISPKernelImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdEdCancel.h>
#include <OdRoot/OdError.h>
#include <OdDb/OdEditorImpl.h>
#include <OdDb/OdEditorReactor.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdStaticRxObject.h>

namespace
{

// Hears whether a LISP evaluation was cancelled while it listens.
class LispCommandCancelWatch : public OdEditorReactor
{
public:
    bool cancelled = false;
    void lispCancelled(OdEdCommandContext*) override { cancelled = true; }
};
} // namespace

CTqLISPCommand::CTqLISPCommand(const CTqString& name, short type, CTqLISPKernelImpl* kernel)
    : m_type(type), m_name(name),
      m_group(CTqCommand::GetLISPGroupName(kernel->GetTqDocumentImpl())), m_kernel(kernel)
{
}

OdSmartPtr<CTqLISPCommand> CTqLISPCommand::createObject(const CTqString& name, short type,
                                                        CTqLISPKernelImpl* kernel)
{
    return OdSmartPtr<CTqLISPCommand>(new OdRxObjectImpl<CTqLISPCommand>(name, type, kernel),
                                      kOdRxObjAttach);
}

const OdString CTqLISPCommand::groupName() const
{
    return OdString(m_group);
}

const OdString CTqLISPCommand::globalName() const
{
    return OdString(m_name);
}

const OdString CTqLISPCommand::localName() const
{
    return OdString(m_name);
}

void CTqLISPCommand::execute(OdEdCommandContext* context)
{
    // The command stack tells its reactors how the command ended from how execute
    // leaves: a cancelled or failed evaluation is no completed command.
    const int result = Execute(dynamic_cast<CTqCommandContext*>(context));
    if (result == tqres::kCancel)
        throw OdEdCancel();
    if (result == tqres::kFailed)
        throw OdError(eInvalidInput);
}

int CTqLISPCommand::Execute(CTqCommandContext*)
{
    const CTqString expression = CTqString(L"(C:") + m_name + CTqString(L") ");
    CTqUserIOImpl* io = m_kernel->GetTqDocumentImpl()->GetTqUserIOImpl();
    CTqExpressionParser* parser = io != nullptr ? io->GetParameterParser() : nullptr;
    if (parser == nullptr)
        return tqres::kFailed;

    // The function's value is not an answer to the prompt: the parser must not keep it.
    struct ResultSwitch
    {
        CTqExpressionParser* parser;
        bool wanted;
        ~ResultSwitch() { parser->SetLispResultWanted(wanted); }
    } restore{parser, parser->IsLispResultWanted()};
    parser->SetLispResultWanted(false);

    // The parser turns a cancelled evaluation into no result; the editor still tells
    // of the cancel, and the command must not end as completed then.
    OdStaticRxObject<LispCommandCancelWatch> watch;
    OdEditorImplPtr editor;
    try
    {
        editor = odedEditor();
    }
    catch (const OdError&)
    {
    }
    struct Watching
    {
        OdEditorImplPtr editor;
        OdRxEventReactor* watch;
        ~Watching()
        {
            if (!editor.isNull())
                editor->removeReactor(watch);
        }
    } watching{editor, &watch};
    if (!editor.isNull())
        editor->addReactor(&watch);

    OdResBufPtr result = OdResBuf::newRb();
    parser->ProcessToken(OdResBuf::newRb(OdResBuf::kRtString, OdString(expression)), result);
    // An evaluation that closed its own drawing ends there, as the command asked: no
    // cancel of the script that ran it.
    if (m_kernel->IsDocumentClosed())
        return tqres::kOk;
    if (watch.cancelled)
        return tqres::kCancel;
    const int code = result.isNull() ? tqres::kOk : result->restype();
    return code == tqres::kFailed || code == tqres::kCancel ? code : tqres::kOk;
}

void CTqLISPCommand::Help() const
{
    CTqCommand::OpenHelp();
}

void CTqLISPCommand::SetHelpInfo(const CTqString& helpFile, const CTqString& helpKey)
{
    m_helpFile = helpFile;
    m_helpKey = helpKey;
}

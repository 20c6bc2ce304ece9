#include "commands/TqLISPCommand.h"

#include "commands/TqLISPKernelImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqExpressionParser.h>

#include <OdDb/OdEdCancel.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

namespace
{
constexpr int kLISPCommandOk = 5100;
constexpr int kLISPCommandError = -5001;
constexpr int kLISPCommandCancel = -5002;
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
    if (result == kLISPCommandCancel)
        throw OdEdCancel();
    if (result == kLISPCommandError)
        throw OdError(eInvalidInput);
}

int CTqLISPCommand::Execute(CTqCommandContext*)
{
    const CTqString expression = CTqString(L"(C:") + m_name + CTqString(L") ");
    CTqUserIOImpl* io = m_kernel->GetTqDocumentImpl()->GetTqUserIOImpl();
    CTqExpressionParser* parser = io != nullptr ? io->GetParameterParser() : nullptr;
    if (parser == nullptr)
        return kLISPCommandError;

    // The function's value is not an answer to the prompt: the parser must not keep it.
    struct ResultSwitch
    {
        CTqExpressionParser* parser;
        bool wanted;
        ~ResultSwitch() { parser->SetLispResultWanted(wanted); }
    } restore{parser, parser->IsLispResultWanted()};
    parser->SetLispResultWanted(false);

    OdResBufPtr result = OdResBuf::newRb();
    parser->ProcessToken(OdResBuf::newRb(OdResBuf::kRtString, OdString(expression)), result);
    const int code = result.isNull() ? kLISPCommandOk : result->restype();
    return code == kLISPCommandError || code == kLISPCommandCancel ? code : kLISPCommandOk;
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

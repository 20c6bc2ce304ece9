// Commands for add-ons from pairs of a type code and its value, the dialog mode of
// the next command, and commands of the command stack enabled, disabled and named.

#include "api/KsxResBufChain.h"
#include "commands/TqRegisteredCommands.h"
#include "commands/TqCommandContextImpl.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqString.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxIterator.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kCmdTokensErrnoBadType = 13;
constexpr int kCmdTokensErrnoNoMemory = 52;
// The token buffer of a command holds this many characters besides its terminator.
constexpr std::size_t kCmdTokensLongest = 255;
constexpr int kCmdTokensGlobalNames = 1;
constexpr int kCmdTokensLocalNames = 2;
constexpr int kCmdTokensBothNames = kCmdTokensGlobalNames | kCmdTokensLocalNames;
// The code page the system's narrow texts enter the CAD library's strings with.
constexpr auto kCmdTokensNarrowCodePage = static_cast<OdCodePageId>(45);

// The command a chain of either width runs.
int cmdTokensRunChain(CTqAPIImpl* api, resbuf_iW* head)
{
    return api->ksx_cmdW(head != nullptr ? &head->rb : nullptr);
}

int cmdTokensRunChain(CTqAPIImpl* api, resbuf_iA* head)
{
    return api->ksx_cmdA(head != nullptr ? &head->rb : nullptr);
}

double cmdTokensElevation(const CTqAPIImpl* api)
{
    const OdDbDatabase* database = api->GetTqDatabase();
    return database != nullptr ? database->getELEVATION() : 0.0;
}

template <class Char> int cmdTokensRun(CTqAPIImpl* api, int type, va_list args)
{
    using Form = ksxi_chain::Form<Char>;
    typename Form::Node* head = nullptr;
    auto release = [&]
    {
        if (head != nullptr)
            Form::release(*api, &head->rb);
    };
    auto fail = [&](int result, int errnoCode)
    {
        release();
        // After the release, which zeroes ERRNO.
        if (errnoCode != 0)
            api->setERRNO(errnoCode);
        return result;
    };
    int depth = 0;
    for (int code = type; code != 0; code = va_arg(args, int))
    {
        const int kind = api->ksx_norm_dxfcode(code);
        if (kind == tqres::kRtNone)
            break;
        ksx_u_valW value{};
        const void* source = &value;
        int addAs = code;
        int length = 0;
        switch (kind)
        {
        case 5001:
        case 5004:
            value.rreal = va_arg(args, double);
            break;
        case 5002:
        case 5008:
        case 5009:
            if (const double* point = va_arg(args, const double*))
                std::memcpy(value.rpoint, point, sizeof(value.rpoint));
            if (kind == 5002)
            {
                addAs = 5009;
                value.rpoint[2] = cmdTokensElevation(api);
            }
            break;
        case 5003:
            value.rint = static_cast<short>(va_arg(args, int));
            break;
        case 5006:
        case 5007:
            if (const unsigned long* name = va_arg(args, const unsigned long*))
                std::memcpy(value.rlname, name, sizeof(ksx_name));
            break;
        case 5010:
            value.rlong = va_arg(args, int);
            break;
        case 5016:
            ++depth;
            source = nullptr;
            break;
        case 5017:
            --depth;
            source = nullptr;
            break;
        case 5014:
        case 5018:
        case 5019:
        case 5021:
        case -3:
            source = nullptr;
            break;
        case 5005:
        case 5020:
        {
            const Char* text = va_arg(args, const Char*);
            // A longer text would not fit the command's token: refused, not cut.
            if (text != nullptr && std::char_traits<Char>::length(text) > kCmdTokensLongest)
                return fail(tqres::kFailed, 0);
            source = text;
            if (kind == 5020)
                addAs = 0;
            break;
        }
        case 5022:
            length = static_cast<short>(va_arg(args, int));
            source = va_arg(args, const unsigned char*);
            break;
        default:
            return fail(tqres::kFailed, kCmdTokensErrnoBadType);
        }
        if (Form::add(*api, &head, addAs, source, length) != 0)
            return fail(tqres::kNoMemory, kCmdTokensErrnoNoMemory);
    }
    if (depth != 0)
        return fail(tqres::kFailed, 0);
    const int result = cmdTokensRunChain(api, head);
    release();
    return result;
}

// The first command of the stack whose global (names & 1) or local (names & 2) name
// is name, letter case aside; null when there is none.
OdEdCommandPtr cmdTokensFind(const CTqString& name, int names)
{
    for (const OdEdCommandPtr& command : TqRegisteredCommands())
    {
        if ((names & kCmdTokensGlobalNames) != 0 &&
            CTqString(command->globalName()).equalNoCase(name))
            return command;
        if ((names & kCmdTokensLocalNames) != 0 &&
            CTqString(command->localName()).equalNoCase(name))
            return command;
    }
    return OdEdCommandPtr();
}

int cmdTokensUndefine(const wchar_t* name, bool undefine)
{
    if (name == nullptr || *name == 0)
        return tqres::kFailed;
    OdEdCommandPtr command = cmdTokensFind(CTqString(name), kCmdTokensBothNames);
    if (command.isNull())
        return tqres::kFailed;
    command->undefine(undefine);
    return tqres::kOk;
}
} // namespace

int CTqAPIImpl::ksx_commandW(int type, ...)
{
    ResetZVERRNO();
    va_list args;
    va_start(args, type);
    const int result = ksx_commandW(type, args);
    va_end(args);
    return result;
}

int CTqAPIImpl::ksx_commandW(int type, va_list args)
{
    ResetZVERRNO();
    // A command may close the document, and this object with it, before the answer.
    const OdRxObjectPtr keep(m_document != nullptr ? static_cast<CTqCommandContextImpl*>(m_document)
                                                   : nullptr);
    if (type == 0)
        return tqres::kRtNone;
    // A null argument list holds no values: no command can be made of it.
    if (ksxi_chain::vaListIsNull(args))
        return tqres::kFailed;
    return cmdTokensRun<wchar_t>(this, type, args);
}

int CTqAPIImpl::ksx_commandA(int type, ...)
{
    ResetZVERRNO();
    va_list args;
    va_start(args, type);
    const int result = ksx_commandA(type, args);
    va_end(args);
    return result;
}

int CTqAPIImpl::ksx_commandA(int type, va_list args)
{
    ResetZVERRNO();
    const OdRxObjectPtr keep(m_document != nullptr ? static_cast<CTqCommandContextImpl*>(m_document)
                                                   : nullptr);
    if (type == 0)
        return tqres::kRtNone;
    // A null argument list holds no values: no command can be made of it.
    if (ksxi_chain::vaListIsNull(args))
        return tqres::kFailed;
    return cmdTokensRun<char>(this, type, args);
}

int CTqAPIImpl::ksx_initdialog(int value)
{
    ResetZVERRNO();
    if (m_document != nullptr)
        m_document->SetInitdia(value);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_delcmdW(const wchar_t* name)
{
    ResetZVERRNO();
    return cmdTokensUndefine(name, true);
}

int CTqAPIImpl::ksx_actcmdW(const wchar_t* name)
{
    ResetZVERRNO();
    return cmdTokensUndefine(name, false);
}

int CTqAPIImpl::ksx_delcmdA(const char* name)
{
    return ksx_delcmdW(Conv(name).wide_str());
}

int CTqAPIImpl::ksx_actcmdA(const char* name)
{
    return ksx_actcmdW(Conv(name).wide_str());
}

int CTqAPIImpl::ksx_getcnameW(const wchar_t* name, wchar_t** out)
{
    ResetZVERRNO();
    if (out == nullptr)
        return tqres::kFailed;
    *out = nullptr;
    if (name == nullptr || *name == 0)
        return tqres::kFailed;
    const CTqString wanted(name);
    OdEdCommandPtr command = cmdTokensFind(wanted, kCmdTokensGlobalNames);
    CTqString other;
    if (!command.isNull())
        other = CTqString(command->localName());
    else
    {
        command = cmdTokensFind(wanted, kCmdTokensLocalNames);
        if (command.isNull())
            return tqres::kFailed;
        other = CTqString(command->globalName());
    }
    return string_duplicateW(other.wide_str(), out) == tqres::kOk ? tqres::kOk
                                                                    : tqres::kFailed;
}

int CTqAPIImpl::ksx_getcnameA(const char* name, char** out)
{
    ResetZVERRNO();
    if (out == nullptr)
        return tqres::kFailed;
    *out = nullptr;
    if (name == nullptr || *name == 0)
        return tqres::kFailed;
    const OdEdCommandPtr command =
        cmdTokensFind(CTqString(OdString(name, kCmdTokensNarrowCodePage)), kCmdTokensBothNames);
    if (command.isNull())
        return tqres::kFailed;
    const std::string global = CTqString(command->globalName()).ansi_str();
    return string_duplicateA(global.c_str(), out) == tqres::kOk ? tqres::kOk : tqres::kFailed;
}

// Prompt texts, keywords, input flags and the answers shared by every request of
// the user input object.

#include "input/TqUserIOImpl.h"
#include "app/TqAccess.h"
#include "input/TqInputWait.h"
#include "input/TqUserIORecorder.h"

#include "app/TqApplication.h"
#include "commands/TqCommandWindow.h"
#include "commands/TqCommandsHistoryImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHistoryArg.h>
#include <Tq/CTqHistoryObject.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqCommandsBase/CTqUserIOTracker.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdEdCancel.h>
#include <OdDb/OdEdKeyword.h>
#include <OdRoot/OdError.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cmath>
#include <numbers>

namespace
{
const CTqString s_end(L"&raquo;</b> ");

CTqString userIOPromptsIoTr(const char* text)
{
    return CTqString(QCoreApplication::translate("CTqUserIOImpl", text));
}

CTqString keywordTr(const char* text, const char* comment)
{
    return CTqString(QCoreApplication::translate("CTqUserIOImpl", text, comment));
}

CTqString defaultBlock(const CTqString& shown)
{
    return userIOPromptsIoTr("Default:") + CTqString(L" <font color=\"") + CTqUtils::getKwdDefaultColor() +
           CTqString(L"\"><b>") + shown + CTqString(L"</b></font><br> ");
}

CTqCommandWindow* userIOPromptsCommandWindow()
{
    CTqMainWindowImpl* window = TqMainWindow();
    return window ? window->GetCommandWindow() : nullptr;
}

// Text answers lose trailing blanks, then trailing line feeds.
CTqString trimmedAnswer(const CTqString& text, bool blanks = true)
{
    CTqString trimmed = text;
    if (blanks)
        trimmed.trimRight(L" ");
    trimmed.trimRight(L"\n");
    return trimmed;
}

struct MessageBoxPair
{
    const wchar_t* global;
    const char* local;
};

const char* const s_messageBoxComment =
    "[MESSAGE BOX] Command Option: Upper- and Lowercase letters are relevant.";
} // namespace

void CTqUserIOImpl::Initget(int flags, const std::vector<CTqString>& globalKeywords,
                            const std::vector<CTqString>& localKeywords)
{
    if (CTqUserIOContext* context = GetCurrentIOContext())
        context->m_inputFlags = flags;
    m_keywords.SetKeywords(globalKeywords, localKeywords);
    m_prompt = CTqString(L"");
    m_promptExplanation = CTqString(L"");
}

void CTqUserIOImpl::Initget(int flags, const CTqKeywordArray& keywords)
{
    std::vector<CTqString> globals;
    std::vector<CTqString> locals;
    for (const auto& pair : keywords)
    {
        globals.push_back(pair.first);
        locals.push_back(pair.second);
    }
    Initget(flags, globals, locals);
}

void CTqUserIOImpl::Initget(int flags)
{
    if (CTqUserIOContext* context = GetCurrentIOContext())
        context->m_inputFlags = flags;
    m_keywords.SetKeywords({}, {});
    m_promptExplanation = CTqString(L"");
}

CTqString CTqUserIOImpl::GetInitGetErrorPrompt(eCalledFunction kind) const
{
    const int flags = InitgetFlags();
    if (kind != kPoint)
    {
        const bool noZero = (flags & kNoZero) != 0;
        const bool noNegative = (flags & kNoNegative) != 0;
        if (noZero && noNegative)
            return userIOPromptsIoTr("\nValue must be positive and nonzero.");
        if (noZero)
            return userIOPromptsIoTr("\nValue must be nonzero.");
        if (noNegative)
            return userIOPromptsIoTr("\nValue must be positive.");
    }
    else if (const OdDbDatabase* database = m_document->GetDatabase();
             database != nullptr && database->getLIMCHECK())
        return userIOPromptsIoTr("\nOutside drawing boundaries") + CTqString(L"\n");
    return CTqString(L"\nERROR!");
}

CTqString CTqUserIOImpl::OptionsLine(const CTqString& label) const
{
    const CTqString keywords = m_keywords.GetKeywordsPrompt(&m_promptExplanation);
    if (keywords.empty())
        return CTqString(L"");
    return label + CTqString(L" ") + keywords + CTqString(L" ") + userIOPromptsIoTr("or") + CTqString(L"<br>");
}

CTqString CTqUserIOImpl::WithDefault(const CTqString& shown, const CTqString& message) const
{
    return CTqString(L"\n") + defaultBlock(shown) + OptionsLine(userIOPromptsIoTr("Options:")) +
           CTqString(L"<b>") + message + s_end;
}

CTqString CTqUserIOImpl::GetPrompt(const CTqString& message) const
{
    return CTqString(L"\n") + OptionsLine(userIOPromptsIoTr("Options:")) + CTqString(L"<b>") + message + s_end;
}

CTqString CTqUserIOImpl::GetPrompt(const CTqString& message, const CTqString& extra) const
{
    return GetPrompt(message + CTqString(L" (") + extra + CTqString(L")"));
}

CTqString CTqUserIOImpl::GetPromptPoint(const CTqString& message,
                                        const OdGePoint2d* defaultPoint) const
{
    if (defaultPoint == nullptr)
        return GetPrompt(message);
    CTqString x;
    CTqString y;
    const CTqUnitsFormatter* units = GetUnitsFormatter();
    if (units->DistanceToString(x, defaultPoint->x) != tqres::kOk ||
        units->DistanceToString(y, defaultPoint->y) != tqres::kOk)
        return CTqString(L"");
    return WithDefault(x + CTqString(L",") + y, message);
}

CTqString CTqUserIOImpl::GetPromptPoint(const CTqString& message,
                                        const OdGePoint3d* defaultPoint) const
{
    if (defaultPoint == nullptr)
        return GetPrompt(message);
    CTqString shown;
    if (GetUnitsFormatter()->PointToString(shown, *defaultPoint, false, -1, -1, L',') != tqres::kOk)
        return CTqString(L"");
    return CTqString(L"\n") + defaultBlock(shown) + OptionsLine(userIOPromptsIoTr("Options: ")) +
           CTqString(L"<b>") + message + s_end;
}

CTqString CTqUserIOImpl::GetPromptString(const CTqString& message,
                                         const CTqString* defaultText) const
{
    if (defaultText == nullptr || defaultText->empty())
        return GetPrompt(message);
    return WithDefault(*defaultText, message);
}

CTqString CTqUserIOImpl::GetPromptString(const CTqString& message, const CTqString* defaultText,
                                         const CTqString& extra) const
{
    if (defaultText == nullptr || defaultText->empty())
        return GetPrompt(message);
    return WithDefault(*defaultText, message + CTqString(L" (") + extra + CTqString(L")"));
}

CTqString CTqUserIOImpl::GetPromptDist(const CTqString& message, const double* defaultValue) const
{
    if (defaultValue == nullptr)
        return GetPrompt(message);
    CTqString shown;
    if (GetUnitsFormatter()->DistanceToString(shown, *defaultValue) != tqres::kOk)
        return CTqString(L"");
    return WithDefault(shown, message);
}

CTqString CTqUserIOImpl::GetPromptReal(const CTqString& message, const double* defaultValue) const
{
    if (defaultValue == nullptr)
        return GetPrompt(message);
    CTqString shown;
    if (GetUnitsFormatter()->DistanceToString(shown, *defaultValue, 2) != tqres::kOk)
        return CTqString(L"");
    return WithDefault(shown, message);
}

CTqString CTqUserIOImpl::GetPromptAngle(const CTqString& message, const double* defaultValue,
                                        bool fromBase) const
{
    if (defaultValue == nullptr)
        return GetPrompt(message);
    CTqString shown(L"");
    const OdDbDatabase* database = m_document->GetDatabase();
    if (*defaultValue == 2.0 * std::numbers::pi)
    {
        // A full turn is written as such, not as the 0 the formatter would give.
        static const wchar_t* const fullTurn[] = {L"360", L"360d", L"400g", nullptr, L"N 90d E"};
        const int aunits = database != nullptr ? database->getAUNITS() : -1;
        if (aunits == 3)
            shown = CTqString(QString::number(*defaultValue, 'f', database->getAUPREC()) +
                              QLatin1Char('r'));
        else if (aunits >= 0 && aunits <= 4)
            shown = CTqString(fullTurn[aunits]);
    }
    else if (GetUnitsFormatter()->AngleToString(shown, *defaultValue, fromBase) != tqres::kOk)
        return CTqString(L"");
    return WithDefault(shown, message);
}

CTqString CTqUserIOImpl::GetPromptInt(const CTqString& message, const int* defaultValue) const
{
    if (defaultValue == nullptr)
        return GetPrompt(message);
    CTqString shown;
    if (GetUnitsFormatter()->IntToString(shown, *defaultValue) != tqres::kOk)
        return CTqString(L"");
    return WithDefault(shown, message);
}

CTqString CTqUserIOImpl::GetPromptInt(const CTqString& message, const int* defaultValue,
                                      const CTqString& extra) const
{
    if (defaultValue == nullptr)
        return GetPrompt(message);
    return GetPromptInt(message + CTqString(L" (") + extra + CTqString(L")"), defaultValue);
}

CTqString CTqUserIOImpl::GetPromptKeyword(const CTqString& message,
                                          const CTqString* defaultKeyword) const
{
    const CTqString body = userIOPromptsIoTr("Confirm:") + CTqString(L" <b>") + message +
                           CTqString(L"</b><br><b>") + userIOPromptsIoTr("Specify") + CTqString(L" ") +
                           m_keywords.GetKeywordsPromptInclOr(&m_promptExplanation) + s_end;
    if (defaultKeyword == nullptr || defaultKeyword->empty())
        return CTqString(L"\n") + body;
    return CTqString(L"\n") + defaultBlock(*defaultKeyword) + body;
}

CTqString CTqUserIOImpl::GetPromptKeyword(const CTqString* defaultKeyword,
                                          const CTqString* message) const
{
    const CTqString body = userIOPromptsIoTr("Options:") + CTqString(L" ") +
                           m_keywords.GetKeywordsPromptInclOr(&m_promptExplanation) +
                           CTqString(L"<br><b>") +
                           (message != nullptr ? *message : userIOPromptsIoTr("Specify option")) + s_end;
    if (defaultKeyword == nullptr || defaultKeyword->empty())
        return CTqString(L"\n") + body;
    return CTqString(L"\n") + defaultBlock(*defaultKeyword) + body;
}

void CTqUserIOImpl::SplitKeywords(const OdString& keywords, CTqKeywordArray& out)
{
    const QString text = CTqString(keywords);
    if (text.isEmpty())
        return;
    out.clear();
    const qsizetype divider = text.indexOf(QLatin1Char('_'));
    const QStringList locals =
        text.left(divider < 0 ? text.size() : divider).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (divider < 0)
    {
        for (const QString& word : locals)
            out.push_back(CTqString(QLatin1Char('_') + word), CTqString(word));
        return;
    }
    const QStringList globals = text.mid(divider + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (globals.size() != locals.size())
        return;
    for (qsizetype i = 0; i < locals.size(); ++i)
        out.push_back(CTqString(QLatin1Char('_') + globals[i]), CTqString(locals[i]));
}

int CTqUserIOImpl::ProcessAmbiguousKeywords(CTqUserIOImpl* io, const CTqKeywordsResolver& resolver,
                                            const OdArray<int>& matches, CTqString& out)
{
    CTqKeywordsResolver local;
    local.SetKeywords(resolver.GetKeywords(), resolver.GetKeywordsLocal());
    io->ExactWrite(userIOPromptsIoTr("\nAmbiguous response, please clarify..."));
    if (matches.isEmpty())
        throw OdError_InvalidIndex();
    const std::vector<CTqString>& words = local.GetKeywordsLocal();
    CTqString question = CTqString(L"\n") + words[std::size_t(matches[0])];
    for (unsigned i = 1; i < matches.size(); ++i)
        question += userIOPromptsIoTr(" or ") + words[std::size_t(matches[i])];
    question += CTqString(L"? ");

    io->m_userInput = CTqString(L"");
    CTqUserIOTracker tracker(nullptr);
    for (;;)
    {
        const OdResBufPtr answer =
            io->WaitForAnswer(question, false, false, false, &tracker, nullptr);
        const int code = answer->restype();
        if (code == tqres::kCancel || code == 5019)
        {
            io->PrintParameter(OdResBuf::newRb(tqres::kCancel));
            return tqres::kCancel;
        }
        if (code == tqres::kFailed)
        {
            io->PrintParameter(answer);
            return tqres::kFailed;
        }
        if (code != OdResBuf::kRtString)
            continue;
        io->PrintParameter(answer);
        const CTqString text = trimmedAnswer(CTqString(answer->getString()));
        io->m_userInput = text;
        if (text.empty())
        {
            if (!io->IsOutputSuppressed())
                io->ExactWrite(userIOPromptsIoTr("\nInvalid option keyword."));
            continue;
        }
        OdArray<int> found;
        const int count = local.FindKeyword(text, io->m_userInput, found);
        if (count == 1)
        {
            out = io->m_userInput;
            return tqres::kOk;
        }
        if (count == 0)
            return tqres::kFailed;
        io->ExactWrite(userIOPromptsIoTr("\nAmbiguous response, please clarify..."));
    }
}

bool CTqUserIOImpl::ProcessResult(int code, const CTqKeywordArray& keywords) const
{
    switch (code)
    {
    case tqres::kOk:
        return true;
    case tqres::kCancel:
        throw OdEdCancel();
    case tqres::kKeyword:
    {
        const CTqString input = GetUserInput();
        if (input.empty())
            return true;
        for (std::size_t i = 0; i < keywords.size(); ++i)
            if (keywords[i].first.equalNoCase(input))
                throw OdEdKeyword(int(i), OdString(input));
        return true;
    }
    default:
        return false;
    }
}

int CTqUserIOImpl::MessageBox(bool asDialog, const CTqString& text, const CTqString& caption,
                              unsigned int type)
{
    if (asDialog)
    {
        CTqSystemServices* services = GetTqSystemServices();
        const int answer = services != nullptr ? services->MessageBox(text, caption, type) : 0;
        static const wchar_t* const keywordOf[] = {nullptr,   L"_OK",     nullptr, L"_ABORT",
                                                   L"_RETRY", L"_IGNORE", L"_YES", L"_NO"};
        if (answer == 2)
            return tqres::kCancel;
        if (answer < 1 || answer > 7 || keywordOf[answer] == nullptr)
            return tqres::kFailed;
        m_userInput = CTqString(keywordOf[answer]);
        return tqres::kKeyword;
    }

    static const std::vector<MessageBoxPair> pairsOfType[] = {
        {{L"_OK", "OK"}},
        {{L"_OK", "OK"}, {L"_Cancel", "Cancel"}},
        {{L"_Abort", "Abort"}, {L"_Retry", "Retry"}, {L"_Ignore", "Ignore"}},
        {{L"_Cancel", "Cancel"}, {L"_Yes", "Yes"}, {L"_No", "No"}},
        {{L"_Yes", "Yes"}, {L"_No", "No"}},
        {{L"_Cancel", "Cancel"}, {L"_Retry", "Retry"}},
        {},
        {},
        {},
        {{L"_Save", "Save"}, {L"_Discard", "Discard"}, {L"_Cancel", "Cancel"}},
    };
    const unsigned int kind = type & 15;
    CTqKeywordArray pairs;
    if (kind < std::size(pairsOfType))
        for (const MessageBoxPair& pair : pairsOfType[kind])
            pairs.push_back(CTqString(pair.global), keywordTr(pair.local, s_messageBoxComment));
    Initget(0, pairs);
    const CTqString prompt = GetPrompt(text);
    if (kind == 9)
    {
        // A dialog reports Save and Discard as Yes and No; the typed form takes both.
        pairs.push_back(CTqString(L"_Yes"), keywordTr("Yes", s_messageBoxComment));
        pairs.push_back(CTqString(L"_No"), keywordTr("No", s_messageBoxComment));
        Initget(0, pairs);
    }
    CTqString answer;
    const int code = GetKeyword(prompt, CTqString(L""), &answer);
    if (answer.equalNoCase(CTqString(L"_Cancel")))
        return tqres::kCancel;
    return code == tqres::kOk ? tqres::kKeyword : code;
}

CTqUnitsFormatter* CTqUserIOImpl::GetUnitsFormatter() const
{
    // The drawing's own formatter, so that prompts and the drawing format alike;
    // the object's own one serves a drawing that has none.
    if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(m_document->GetDatabase()))
        if (CTqUnitsFormatter* own = drawing->GetUnitsFormatter())
            return own;
    m_formatter.SetDatabase(m_document->GetDatabase());
    return &m_formatter;
}

void CTqUserIOImpl::ExactWrite(const CTqString& text)
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->Write(text, m_document);
}

bool CTqUserIOImpl::IsOutputSuppressed() const
{
    CTqExpressionParser* parser = GetParameterParser();
    return parser != nullptr && parser->IsSystemOutputSuppressed();
}

void CTqUserIOImpl::PrintParameter(const OdResBufPtr& result)
{
    if (result.isNull() || IsOutputSuppressed())
        return;
    const int code = result->restype();
    if (code == tqres::kCancel || code == tqres::kFailed)
    {
        const char* text = code == tqres::kCancel ? "Cancel" : "Error";
        ExactWrite(CTqUtils::quoteString(
            CTqString(QCoreApplication::translate("CTqMainTracker", text)), true));
        return;
    }
    CTqCommandWindow* window = userIOPromptsCommandWindow();
    if (window != nullptr && window->HasLiteralInput(m_document))
    {
        ExactWrite(CTqString(L"\n").EncodeHTML());
        return;
    }
    CTqString text;
    if (CTqUtils::ConvertToString(text, result.get()) != tqres::kOk || text.empty())
        return;
    ExactWrite((text + CTqString(L"\n")).EncodeHTML());
}

OdResBufPtr CTqUserIOImpl::WaitForAnswer(const CTqString& prompt, bool acceptPress,
                                         bool releaseEnds, bool ignoreWhiteSpace,
                                         CTqTracker* tracker, std::vector<CTqTracker*>* trackers)
{
    CTqAnswerWait how;
    how.echo = CTqAnswerWait::Echo::kEveryPass;
    how.prompt = &prompt;
    // Queued answers (typed ahead, scripts, menu macros) are delivered here: the
    // recorder hears their kind as it does a waited-for one's.
    how.tellRecorder = true;
    how.wait = [&](OdResBufPtr& answer, bool noQueuedToken)
    {
        MessageLoop(acceptPress, releaseEnds, ignoreWhiteSpace, tracker, answer, trackers,
                    noQueuedToken);
    };
    return WaitForOneAnswer(how);
}

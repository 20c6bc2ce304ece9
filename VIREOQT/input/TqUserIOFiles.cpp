// File-name input of the user input object: a name typed at the command line (with
// FILEDIA 0, or from a script) or chosen in the services object's file dialog; the
// dialog form also takes a name queued by a script or menu macro. Also the wait of
// the in-place note editor.

#include "input/TqUserIOImpl.h"

#include "commands/TqCommandsHistoryImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqInputWait.h"

#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHistoryArg.h>
#include <Tq/CTqHistoryObject.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqCommandsBase/CTqNoteEditorTracker.h>
#include <TqCommandsBase/NOTE_EDITOR_COMMAND_SETTINGS_CLS.h>

#include <OdRoot/OdCharMapper.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

namespace
{

// The code page chosen at a file-names prompt; kept for the program's life.
OdCodePageId s_chosenCodePage = CP_UNDEFINED;

// One prompt level of a file request: the parser ignores blanks (a file name may
// hold them) and the context counts one more wait; all is put back on every way out.
class FileRequestScope
{
public:
    FileRequestScope(CTqExpressionParser* parser, CTqUserIOContext* context)
        : m_waiting(context), m_parser(parser)
    {
        if (m_parser != nullptr)
        {
            m_whiteSpace = m_parser->IsWhiteSpaceIgnored();
            m_parser->SetIgnoreWhiteSpace(true);
        }
    }
    ~FileRequestScope()
    {
        if (m_parser != nullptr)
            m_parser->SetIgnoreWhiteSpace(m_whiteSpace);
    }
    FileRequestScope(const FileRequestScope&) = delete;
    FileRequestScope& operator=(const FileRequestScope&) = delete;

private:
    CTqInputWaitCount m_waiting;
    CTqExpressionParser* m_parser;
    bool m_whiteSpace = false;
};

// A queued name taken in dialog mode: -5001 for a cancel or error token, else 5100
// with the name (empty for a token that is not text); 5000 when nothing is queued.
int takeQueuedName(CTqExpressionParser* parser, CTqString& name)
{
    OdResBufPtr token;
    if (parser == nullptr || !parser->GetToken(token))
        return 5000;
    OdResBufPtr answer;
    parser->ProcessToken(token, answer);
    if (answer.isNull())
        answer = token;
    TqAddAnswerToHistory(answer);
    const int kind = answer->restype();
    if (kind == -5002 || kind == tqres::kFailed || kind == 5019)
        return tqres::kFailed;
    name = kind == OdResBuf::kRtString ? CTqString(answer->getString()) : CTqString(L"");
    name.trimRight(L" \n");
    return tqres::kOk;
}
} // namespace

int CTqUserIOImpl::GetFileName(bool& useDialog, const CTqString& prompt,
                               const CTqString& defaultName, CTqUserIO::_FileNameRetVal* retVal,
                               CTqString* out, int option, CTqUserIO::_FileNameType type,
                               const CTqString& caption, const CTqString& extension,
                               const CTqString& filter, const CTqString& fourthText,
                               int* filterIndex, CTqString* extra, CTqUserIO::_FileNameFlags flags,
                               OdCodePageId** codePage)
{
    CTqInputLevel level(this);
    Fire_BeginGetFileName();
    if (out == nullptr)
    {
        Fire_EndGetFileName(tqres::kFailed, CTqString(L""));
        return tqres::kFailed;
    }
    int code = tqres::kFailed;
    {
        FileRequestScope scope(GetParameterParser(), GetCurrentIOContext());
        auto dialog = [&]
        {
            CTqSystemServices* services = GetTqSystemServices();
            return services == nullptr
                       ? tqres::kFailed
                       : services->FileDialog(retVal, out, option, type, caption, extension, filter,
                                              fourthText, filterIndex, extra, flags, nullptr);
        };
        if (!useDialog)
        {
            code = GetString(true, GetPromptString(prompt, &defaultName), defaultName, out);
            if (code == tqres::kOk && *out == L"~")
            {
                useDialog = true;
                code = dialog();
            }
        }
        else
        {
            m_userInput = CTqString(L"");
            CTqString name;
            code = takeQueuedName(GetParameterParser(), name);
            if (code == tqres::kOk)
            {
                if (name.empty())
                    name = defaultName;
                if (name.empty())
                    code = tqres::kKeyword;
                else
                    *out = name;
            }
            else if (code == 5000)
                code = dialog();
        }
    }
    Fire_EndGetFileName(code, *out);
    return code;
}

int CTqUserIOImpl::GetFileNames(bool& useDialog, const CTqString& prompt,
                                const CTqString& defaultName, CTqUserIO::_FileNameRetVal* retVal,
                                std::vector<CTqString>* out, int option,
                                CTqUserIO::_FileNameType type, const CTqString& caption,
                                const CTqString& extension, const CTqString& filter,
                                const CTqString& fourthText, int* filterIndex, CTqString* extra,
                                CTqUserIO::_FileNameFlags flags, OdCodePageId** codePage)
{
    CTqInputLevel level(this);
    Fire_BeginGetFileNames();
    if (out == nullptr)
    {
        Fire_EndGetFileNames(tqres::kFailed, std::vector<CTqString>());
        return tqres::kFailed;
    }
    auto append = [out](const CTqString& name)
    {
        if (std::find(out->begin(), out->end(), name) == out->end())
            out->push_back(name);
    };
    int code = tqres::kFailed;
    {
        FileRequestScope scope(GetParameterParser(), GetCurrentIOContext());
        auto dialog = [&]
        {
            CTqSystemServices* services = GetTqSystemServices();
            return services == nullptr
                       ? tqres::kFailed
                       : services->FileDialog(retVal, out, option, type, caption, extension, filter,
                                              fourthText, filterIndex, extra, flags, codePage);
        };
        if (!useDialog)
        {
            const CTqString codePageLocal(QCoreApplication::translate(
                "CTqUserIOImpl", "CODEPAGE", "Command Option: Codepage conversion."));
            for (;;)
            {
                CTqKeywordArray keywords;
                keywords.push_back({CTqString(L"_CODEPAGE"), codePageLocal});
                Initget(0, keywords);
                CTqString name;
                code = GetString(true, GetPromptString(prompt, &defaultName), defaultName, &name);
                if (code == tqres::kKeyword)
                {
                    if (m_userInput.equalNoCase(CTqString(L"_CODEPAGE")))
                        AskCodePage(codePage);
                    continue;
                }
                if (code == tqres::kOk && name == L"~")
                {
                    useDialog = true;
                    code = dialog();
                }
                else if (code == tqres::kOk)
                    append(name);
                break;
            }
        }
        else
        {
            m_userInput = CTqString(L"");
            CTqString name;
            code = takeQueuedName(GetParameterParser(), name);
            if (code == tqres::kOk)
            {
                if (name.length() >= 3 && name[0] == L'"' && name[name.length() - 1] == L'"')
                    name = name.mid(1, name.length() - 2);
                if (name.empty())
                    name = defaultName;
                if (name.empty())
                    code = tqres::kKeyword;
                else
                    append(name);
            }
            else if (code == 5000)
                code = dialog();
        }
    }
    Fire_EndGetFileNames(code, *out);
    return code;
}

void CTqUserIOImpl::AskCodePage(OdCodePageId** codePage)
{
    CTqKeywordArray keywords;
    for (int id = 1; id <= 43; ++id)
    {
        OdString description;
        if (OdCharMapper::codepageIdToDesc(static_cast<OdCodePageId>(id), description) == eOk)
            keywords.push_back({CTqString(description), CTqString(description)});
    }
    CTqString systemDescription(L"");
    if (CTqSystemServices* services = GetTqSystemServices())
    {
        OdString description;
        if (OdCharMapper::codepageIdToDesc(services->GetSystemCodepage(), description) == eOk)
            systemDescription = CTqString(description);
    }
    Initget(0, keywords);
    const CTqString question(QCoreApplication::translate("CTqUserIOImpl", "Input codepage"));
    CTqString answer;
    GetString(true, GetPromptString(question, &systemDescription), systemDescription, &answer);
    // A keyword answer leaves the keyword's text in the user input.
    const CTqString chosen = answer.empty() ? m_userInput : answer;
    OdCodePageId id = CP_UNDEFINED;
    if (OdCharMapper::codepageDescToId(OdString(chosen), id) == eOk)
    {
        s_chosenCodePage = id;
        if (codePage != nullptr)
            *codePage = &s_chosenCodePage;
    }
}

int CTqUserIOImpl::GetNoteEditor(OdSmartPtr<OdDbEntity>& note, int option1, int option2,
                                 const CTqString&, std::vector<CTqTracker*>* trackers,
                                 const OdGePlane*, bool flag)
{
    CTqInputLevel level(this);
    // Nothing can be edited without a drawing: a failure, not a finished edit.
    if (m_document == nullptr || m_document->GetDatabase() == nullptr)
        return tqres::kFailed;

    CTqNoteEditorTracker editor(note, option1, GetWorkingPlane(), flag, option2);
    // The editor takes no script lines as keys: a running script gives the new text
    // as its next line, Enter keeping the text as it is; with no line left the edit
    // is cancelled and the script goes on.
    if (m_document->IsScriptActive())
    {
        const CTqString current(editor.GetText());
        CTqString text;
        const CTqString prompt(QCoreApplication::translate("CTqUserIOImpl", "Text"));
        const int code = GetString(true, GetPromptString(prompt, &current), current, &text);
        if (code != tqres::kOk)
            return code == tqres::kFailed ? tqres::kFailed : -5002;
        // The same text leaves the note as it is: nothing to write, nothing modified.
        if (text == current)
            return tqres::kOk;
        editor.SetText(text.toQString());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        bool done = false;
        OdResBufPtr result;
        editor.eventFilter(nullptr, &enter, &done, result);
        return done && !result.isNull() ? result->restype() : tqres::kFailed;
    }
    std::vector<CTqTracker*> localTrackers;
    std::vector<CTqTracker*>* extra = trackers != nullptr ? trackers : &localTrackers;
    CTqAnswerWait how;
    how.queued = CTqAnswerWait::Queued::kNever;
    how.addToHistory = false;
    how.wait = [&](OdResBufPtr& answer, bool)
    { MessageLoopEx(true, true, false, &editor, answer, extra); };
    for (;;)
    {
        m_userInput = CTqString(L"");
        OdResBufPtr result;
        {
            // The editor is on the list while it runs. The document names its open
            // editor meanwhile, so keys that would run commands leave it alone.
            struct Editing
            {
                std::vector<CTqTracker*>* extra;
                CTqDocument* document;
                Editing(std::vector<CTqTracker*>* e, CTqNoteEditorTracker* editor, CTqDocument* d)
                    : extra(e), document(d)
                {
                    extra->push_back(editor);
                    NOTE_EDITOR_COMMAND_SETTINGS_CLS::SetEditorTrackerObject(document, editor);
                }
                ~Editing()
                {
                    NOTE_EDITOR_COMMAND_SETTINGS_CLS::SetEditorTrackerObject(document, nullptr);
                    extra->pop_back();
                }
            } editing(extra, &editor, m_document);
            result = WaitForOneAnswer(how);
        }
        switch (result->restype())
        {
        case tqres::kOk:
            return tqres::kOk;
        case 5009:
            return 5000;
        case -5002:
        case tqres::kFailed:
            PrintParameter(result);
            return result->restype();
        default:
            break;
        }
    }
}

#include "commands/TqCommandParser.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqApplicationsImpl.h"
#include "app/TqBatchRun.h"
#include "app/TqCIPExceptionRecorder.h"
#include "app/TqSystemServicesImpl.h"
#include "commands/TqCommandLine.h"
#include "commands/TqCommandWindow.h"
#include "commands/TqExecutionContextImpl.h"
#include "commands/TqLISPCommand.h"
#include "commands/TqLISPKernelImpl.h"
#include "commands/TqScriptEngineImpl.h"
#include "commands/TqSendCommand.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDocumentImpl.h"
#include "documents/TqDocumentManagerImpl.h"
#include "input/TqUserIOImpl.h"
#include "macros/TqActionRecorderImpl.h"
#include "settings/TqProfile.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqCommand.h>
#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqMemoryReserve.h>
#include <Tq/TqRegistrations.h>

#include <TqRenderBase/CTqEditor.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdEdCancel.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdError.h>

#include <QCoreApplication>
#include <QKeySequence>

#include <cstdio>

namespace
{
constexpr unsigned kMaxCommandStackDepth = 11;

// Input this long (a script line of megabytes) is never copied whole on the road.
constexpr int kLongInput = 1 << 16;

QString commandParserTr(const char* text, const char* context = "CTqCommandParser")
{
    return QCoreApplication::translate(context, text);
}

// Output without the suppression test where the services object offers it.
void commandParserExactWrite(const CTqString& text, const CTqDocument* document, bool line = false)
{
    CTqSystemServices* services = GetTqSystemServices();
    if (services == nullptr)
        return;
    if (auto* impl = dynamic_cast<CTqSystemServicesImpl*>(services))
    {
        if (line)
            impl->ExactWriteLine(text, document);
        else
            impl->ExactWrite(text, document);
        return;
    }
    if (line)
        services->WriteLine(text, document);
    else
        services->Write(text, document);
}

// The echo of the input: a line too long to show whole goes as plain text, which is
// shortened on screen and written to standard error in blocks, never copied whole.
void commandParserEcho(const CTqString& text, const CTqString& tail, const CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqSystemServicesImpl*>(GetTqSystemServices());
    if (impl == nullptr || text.length() <= kLongInput)
    {
        commandParserExactWrite(text.EncodeHTML() + tail, document);
        return;
    }
    impl->ExactWritePlain(text.view(), document);
    if (!tail.empty())
        impl->ExactWrite(tail, document);
}

CTqCommandWindow* commandParserCommandWindow()
{
    CTqApplication* application = GetApp();
    CTqMainWindowImpl* window = application != nullptr ? application->GetMainFrameImpl() : nullptr;
    return window != nullptr ? window->GetCommandWindow() : nullptr;
}

// True when the command window already shows what the user typed for the document,
// so writing the token's text again would show it twice.
bool showsLiteralInput(const CTqDocument* document)
{
    CTqCommandWindow* window = commandParserCommandWindow();
    return window != nullptr && window->HasLiteralInput(document);
}

void commandParserWriteLine(const CTqString& text)
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->WriteLine(text, nullptr);
}

// A refused word as a message repeats it: a long one (a script line of megabytes) by
// its start and its length, since the echo above the message shows it whole.
QString commandParserShownWord(const CTqString& word)
{
    constexpr int kLongestShown = 80;
    constexpr int kShownStart = 40;
    if (word.length() <= kLongestShown)
        return word.toQString();
    return commandParserTr("%1... (%2 characters)")
        .arg(CTqString::toQString(std::wstring_view(word.wide_str(), kShownStart)))
        .arg(word.length());
}

// Whether document is the last drawing, whose close waits for what runs in it.
bool commandParserIsClosingLast(const CTqDocument* document)
{
    CTqSystemServices* services = GetTqSystemServices();
    const auto* manager = dynamic_cast<const CTqDocumentManagerImpl*>(
        services != nullptr ? services->GetTqDocumentManager() : nullptr);
    return document != nullptr && manager != nullptr && manager->IsClosingLast(document);
}

// A script stops: a batch run ends with the reason; at the screen the person reads why
// the rest did not run.
void commandParserStopScript(const QString& reason, bool failedSave = false)
{
    if (!CTqBatchRun::IsBatchRun())
        commandParserWriteLine(CTqString(reason.toHtmlEscaped()));
    else if (failedSave)
        CTqBatchRun::StopAfterFailedSave(reason);
    else
        CTqBatchRun::Stop(reason);
}

CTqString stripTrailing(const CTqString& text)
{
    CTqString trimmed = text;
    trimmed.trimRight(L" ");
    trimmed.trimRight(L"\n");
    return trimmed;
}

int resultCode(const OdResBufPtr& result)
{
    return result.isNull() ? -5001 : result->restype();
}

bool hasFlag(const OdEdCommand* command, OdUInt32 flag)
{
    return command != nullptr && (static_cast<OdUInt32>(command->flags()) & flag) != 0;
}

// The program's editor as registered in the CAD library; null before it exists.
CTqEditorPtr commandParserProgramEditor()
{
    try
    {
        OdEditorImplPtr editor = odedEditor();
        return CTqEditorPtr(dynamic_cast<CTqEditor*>(editor.get()));
    }
    catch (const OdError&)
    {
        return CTqEditorPtr();
    }
}

// A typed name that names neither a command nor a variable may be one of the current
// profile's aliases ("L" for LINE): the token of the command it stands for, typed with
// the same apostrophe, periods and underscore. The token stays as it is when there is
// no alias or the alias stands for nothing the program knows, so that the refusal
// names what was typed.
void commandParserResolveAlias(CTqCommandToken& token, const CTqString& text,
                               const CTqExpressionParser* parser)
{
    if (token.IsLISP() || token.GetCommand() != nullptr || token.GetCommandName().empty())
        return;
    const CTqProfile* profile = TqCurrentProfile();
    if (profile == nullptr)
        return;
    const CTqString& name = token.GetCommandName();
    CTqString target = profile->ResolveAlias(name);
    target.trim(L" ");
    if (target.empty() || target == name)
        return;
    // An alias file may name the command with its own prefixes ("_LINE").
    const CTqString prefix = text.left(text.length() - name.length());
    const CTqCommandToken aliased(prefix + target, parser);
    if (aliased.GetCommand() != nullptr)
        token = aliased;
}

// Keeps the processing flag and the static parser right on every way out.
class ProcessingScope
{
public:
    explicit ProcessingScope(CTqExpressionParser* parser)
        : m_parser(parser), m_wasProcessing(parser->IsProcessing())
    {
        parser->SetProcessing(true);
    }
    ~ProcessingScope()
    {
        m_parser->SetProcessing(m_wasProcessing);
        if (m_releaseStatic && CTqExpressionParser::GetStaticExpressionParser() == m_parser)
            CTqExpressionParser::SetStaticExpressionParser(m_previousStatic);
    }
    void BecomeStatic()
    {
        m_previousStatic = CTqExpressionParser::GetStaticExpressionParser();
        CTqExpressionParser::SetStaticExpressionParser(m_parser);
        m_releaseStatic = true;
    }

private:
    CTqExpressionParser* m_parser;
    bool m_wasProcessing;
    bool m_releaseStatic = false;
    CTqExpressionParser* m_previousStatic = nullptr;
};

// Pops the pushed token if a command's foreign exception passes through.
class TokenScope
{
public:
    explicit TokenScope(CTqDocumentImpl* document) : m_document(document) {}
    ~TokenScope()
    {
        if (m_pushed && m_document != nullptr)
            m_document->PopToken();
    }
    void Push(const CTqCommandToken& token)
    {
        if (m_document == nullptr)
            return;
        m_document->PushToken(token);
        m_pushed = true;
    }
    void Pop()
    {
        if (m_pushed && m_document != nullptr)
            m_document->PopToken();
        m_pushed = false;
    }

private:
    CTqDocumentImpl* m_document;
    bool m_pushed = false;
};

// Sets an execution mode and puts 0 back on every way out.
class ModeScope
{
public:
    ModeScope(CTqExecutionContext* context, CTqExecutionContext::ExecutionMode mode)
        : m_context(context)
    {
        if (m_context != nullptr)
            m_context->SetExecutionMode(mode);
    }
    ~ModeScope()
    {
        if (m_context != nullptr)
            m_context->SetExecutionMode(CTqExecutionContext::kIdle);
    }

private:
    CTqExecutionContext* m_context;
};
} // namespace

CTqCommandParser::CTqCommandParser(CTqDocument* document, const OdResBufPtr& input)
    : CTqExpressionParser(document, input)
{
}

CTqDocumentImpl* CTqCommandParser::DocumentImpl() const
{
    return dynamic_cast<CTqDocumentImpl*>(GetTqDocument());
}

CTqString CTqCommandParser::ParseString(const CTqString& text, OdResBufPtr& token)
{
    CTqString rest = text;
    const CTqString cut =
        ExtractToken(rest, IsWhiteSpaceIgnored(), true, IsDoubleQuotesIgnored(), true, false);
    token = OdResBuf::newRb(OdResBuf::kRtString, OdString(cut));
    return cut;
}

void CTqCommandParser::ProcessToken(const OdResBufPtr& token, OdResBufPtr& result)
{
    const bool wasProcessing = IsProcessing();
    SetProcessing(true);
    struct Restore
    {
        CTqExpressionParser* parser;
        bool processing;
        ~Restore() { parser->SetProcessing(processing); }
    } restore{this, wasProcessing};

    if (CTqExpressionParser* chained = GetLastParser())
    {
        chained->ProcessToken(token, result);
        if (chained->IsEmpty() && !chained->IsProcessing() && GetLastParser() == chained)
            PopLastParser();
        return;
    }
    if (!token.isNull() && token->restype() == OdResBuf::kRtNone)
    {
        // A node without value in an input chain (a played-back macro's answer "Enter
        // without a value") answers a waiting prompt as the Enter key does.
        CTqDocumentImpl* document = DocumentImpl();
        if (document != nullptr && document->GetTqUserIOImpl()->IsPending())
        {
            result = OdResBuf::newRb(OdResBuf::kRtString, OdString(L""));
            return;
        }
    }
    if (token.isNull() || token->restype() != OdResBuf::kRtString)
    {
        result = token;
        return;
    }
    ProcessString(token, result);
}

void CTqCommandParser::ProcessString(const OdResBufPtr& token, OdResBufPtr& result)
{
    CTqDocumentImpl* document = DocumentImpl();
    CTqUserIOImpl* io = document != nullptr ? document->GetTqUserIOImpl() : nullptr;
    if (document != nullptr)
        document->GetExecutionString() = CTqString(L"");
    // The text shares the token's buffer.
    CTqString text(token->getString());
    CTqString more;
    // The LISP expressions of one line, typed or a script's, are one evaluation: a
    // command that one leaves waiting takes the next one's answers. Those that answer
    // a waiting prompt stay one answer each.
    if (io != nullptr && !io->IsPending() && !IsLISPIgnored() && !text.empty() && text[0] == L'(')
    {
        more = TakeLISPOnLine();
        if (!more.empty())
            text += more;
    }
    const int untrimmed = text.length();
    int trimmed = untrimmed;
    while (trimmed > 0 && text[trimmed - 1] == L' ')
        --trimmed;
    while (trimmed > 0 && text[trimmed - 1] == L'\n')
        --trimmed;
    const CTqString tail(more.empty() ? text.mid(trimmed)
                                      : more.mid(more.length() - (untrimmed - trimmed)));
    if (trimmed < untrimmed)
    {
        // A long line loses its end where it lies: the token lets go of the text while
        // it is cut and then shares what is left, so that a line of megabytes is not
        // copied.
        const bool release = more.empty() && untrimmed >= kLongInput;
        if (release)
            token->setString(OdString());
        text.deleteChars(trimmed, untrimmed - trimmed);
        if (release)
            token->setString(OdString(text));
    }
    const bool blank = text.empty();

    if (text.equalNoCase(CTqString(L"^C")))
    {
        result = OdResBuf::newRb(-5002);
        return;
    }
    if (text == L"\\")
    {
        result = OdResBuf::newRb(OdResBuf::kRtNone);
        return;
    }
    if (text.empty() && !IsContinuousCommand() && document != nullptr && !io->IsPending())
    {
        text = document->GetLastCommandName(false);
        if (text.empty())
            text = CTqString(L"_HELP");
    }

    ProcessingScope scope(this);
    if (document == nullptr && GetStaticExpressionParser() == this)
    {
        result = token;
        return;
    }
    // The parser stays the static one only for this token: whatever way this call
    // ends, the slot is handed back, so nothing can keep a deleted parser there.
    scope.BecomeStatic();

    if (document != nullptr && !document->IsDatabaseAttached() && text != L"._DOCINIT")
    {
        result = token;
        return;
    }
    CTqCommandToken commandToken(text, this);
    // At a prompt only a transparent (quoted) name is a command.
    if (io == nullptr || !io->IsPending() || commandToken.IsQuoted())
        commandParserResolveAlias(commandToken, text, this);
    OdEdCommand* command = commandToken.GetCommand();

    if (io != nullptr && io->IsPending())
    {
        if (!commandToken.IsQuoted() && !commandToken.IsLISP())
        {
            result = token;
            return;
        }
        const CTqCommandToken* active = document->GetActiveCommandToken();
        if (hasFlag(command, OdEdCommand::kViewCommand) && active != nullptr &&
            hasFlag(active->GetCommand(), OdEdCommand::kViewCommand))
        {
            if (active->GetCommand() == command)
            {
                result = OdResBuf::newRb(OdResBuf::kRtNone);
            }
            else
            {
                result = OdResBuf::newRb(-5002);
                OdResBufPtr copy = OdResBuf::newRb(OdResBuf::kRtString, token->getString());
                copy->setNext(GetBuffer().get());
                // The input goes out again as a whole; kept here too, it would run twice.
                ClearBuffer();
                TqSendCommand(false, document, nullptr, copy);
            }
            return;
        }
        if (IsLISPIgnored())
        {
            result = OdResBuf::newRb(OdResBuf::kRtString, OdString(text));
            return;
        }
    }
    // Programs end their command calls with one Enter more to be sure the command has
    // ended: at an idle prompt inside LISP it does nothing.
    if (text.empty() && IsContinuousCommand() && document != nullptr && document->IsLISPActive())
    {
        result = OdResBuf::newRb(OdResBuf::kRtNone);
        return;
    }
    if (text.empty())
    {
        commandParserExactWrite(CTqUtils::quoteString(CTqString(commandParserTr("Cancel", "CTqMainTracker")), true),
                   document);
        result = OdResBuf::newRb(-5002);
        return;
    }
    if (document != nullptr)
    {
        if (document->GetCommandStackDepth() >= kMaxCommandStackDepth)
        {
            const QString refused =
                commandParserTr("Exceeded maximum command stack depth '%1' was not executed.");
            const QString shown = commandParserShownWord(text);
            commandParserWriteLine(CTqString(refused.arg(shown.toHtmlEscaped())));
            result = OdResBuf::newRb(-5001);
            // However deep in scripts and LISP, a batch run has failed at its work.
            if (document->IsScriptActive())
                CTqBatchRun::Stop(commandParserTr("The script stopped: %1").arg(refused.arg(shown)));
            return;
        }
        if (document->IsQuiescent())
            io->Fire_EndQuiescentState();
    }

    // Judged before the token counts as running: a LISP expression deepens the LISP level.
    const bool scriptLine = RunsScriptLine(document);
    TokenScope stacked(document);
    if (commandToken.IsLISP())
    {
        if (document != nullptr)
        {
            document->BeginTokenProcessing(&commandToken);
            stacked.Push(commandToken);
        }
        if (!IsCommandNamesSuppressed() && !IsSystemOutputSuppressed())
        {
            if (showsLiteralInput(document))
                commandParserExactWrite(tail, document);
            else
                commandParserEcho(text, tail, document);
        }
        // The token keeps the expression as it stands, without the line end.
        if (more.empty() && token->getString().getLength() != text.length())
            token->setString(OdString(text));
        // An expression typed at a prompt asks its own questions with its own keywords
        // and flags; the prompt it interrupted has its own back once it has run.
        struct PromptKept
        {
            CTqUserIOImpl* io = nullptr;
            CTqString prompt;
            std::vector<CTqString> globals;
            std::vector<CTqString> locals;
            int flags = 0;
            void Restore()
            {
                if (io != nullptr && io->IsPending())
                {
                    io->Initget(flags, globals, locals);
                    io->SetCurrentPrompt(prompt);
                }
                io = nullptr;
            }
            ~PromptKept() { Restore(); }
        } kept;
        if (io != nullptr && io->IsPending())
        {
            kept.io = io;
            kept.prompt = io->GetCurrentPrompt();
            kept.globals = io->GetKeywordsResolver().GetKeywords();
            kept.locals = io->GetKeywordsResolver().GetKeywordsLocal();
            kept.flags = io->GetInitGetFlags();
        }
        ExecuteLISP(text, result);
        kept.Restore();
        if (document == nullptr)
            return;
        stacked.Pop();
        document->EndTokenProcessing(&commandToken, result);
        if (scriptLine)
            AfterScriptLine(document, result, &text);
        FollowUp(commandToken);
        return;
    }

    if (document != nullptr && command != nullptr && document->IsQuiescent() &&
        hasFlag(command, OdEdCommand::kNoRefEdit) && document->IsRefeditActive())
    {
        commandParserWriteLine(CTqString(commandParserTr("%1 command not allowed during reference editing.\n")
                                .arg(CTqString(command->localName()).toQString().toHtmlEscaped())));
        ClearBuffer();
        FollowUp(commandToken);
        return;
    }
    // A silent command's switches hold for that command only: the input after it (a
    // script's next lines) is shown again.
    struct Unsilenced
    {
        CTqExpressionParser* parser;
        bool names;
        bool output;
        ~Unsilenced()
        {
            parser->SuppressCommandNames(names);
            parser->SuppressSystemOutput(output);
        }
    } unsilenced{this, IsCommandNamesSuppressed(), IsSystemOutputSuppressed()};
    if (document != nullptr)
    {
        document->BeginTokenProcessing(&commandToken);
        stacked.Push(commandToken);
        if (hasFlag(command, OdEdCommand::kSilent))
        {
            SuppressCommandNames(true);
            SuppressSystemOutput(true);
        }
        if (hasFlag(command, OdEdCommand::kNoHistory))
            SuppressCommandNames(true);
    }
    if (!IsCommandNamesSuppressed())
    {
        // The command line shows HTML: the input is echoed as it was typed.
        if (blank || !showsLiteralInput(document))
            commandParserEcho(text, CTqString(L""), document);
        if (command != nullptr && !commandToken.IsSetVarCommand())
        {
            CTqString typed = text;
            typed.trimLeft(L"'");
            typed.trimLeft(L".");
            typed = stripTrailing(typed);
            const CTqString local(command->localName());
            if (!typed.equalNoCase(local) && !typed.equalNoCase(CTqString(command->globalName())))
                commandParserExactWrite(local, document, true);
        }
    }

    CTqString savedPrompt;
    std::vector<CTqString> savedGlobals;
    std::vector<CTqString> savedLocals;
    int savedFlags = 0;
    const bool transparent = document != nullptr && commandToken.IsQuoted();
    if (transparent)
    {
        savedPrompt = io->GetCurrentPrompt();
        savedGlobals = io->GetKeywordsResolver().GetKeywords();
        savedLocals = io->GetKeywordsResolver().GetKeywordsLocal();
        savedFlags = io->GetInitGetFlags();
    }

    const bool runStartup = hasFlag(command, OdEdCommand::kDocumentStartup);
    if (document != nullptr)
        ExecuteCommand(commandToken, result);
    else if (hasFlag(command, OdEdCommand::kNoDocument))
        ExecuteCommand(commandToken, result);

    if (document != nullptr)
    {
        if (document->IsMultipleActive())
        {
            if (command == nullptr)
            {
                document->SetMultipleActive(false);
            }
            else
            {
                CTqSystemServices::CTqExpressionParserData settings;
                const CTqString name(command->globalName());
                TqSendCommand(true, document, &settings, OdResBuf::kRtString, name.wide_str(),
                              OdResBuf::kRtNone);
            }
        }
        stacked.Pop();
        if (transparent && !document->IsQuiescent())
        {
            io->Initget(savedFlags, savedGlobals, savedLocals);
            io->SetCurrentPrompt(savedPrompt);
            if (!hasFlag(command, OdEdCommand::kSilent))
                commandParserWriteLine(CTqString(
                    commandParserTr("Resuming %1 command.")
                        .arg(document->GetActiveCommandName().toQString().toHtmlEscaped())));
        }
        document->EndTokenProcessing(&commandToken, result);
        if (command != nullptr &&
            CTqString(command->globalName()).equalNoCase(CTqString(L"_REPEAT")))
            document->SetMultipleActive(true);
    }
    if (runStartup && document != nullptr)
    {
        CTqSystemServices* services = GetTqSystemServices();
        if (CTqApplicationsImpl* applications =
                services ? services->GetTqApplicationsImpl() : nullptr)
            applications->ExecuteDocumentStartup(document);
    }

    if (scriptLine)
        AfterScriptLine(document, result, nullptr);
    if (document != nullptr)
        FollowUp(commandToken);
    if (command != nullptr && CTqString(command->globalName()).equalNoCase(CTqString(L"_REPEAT")))
    {
        if (CTqSystemServices* services = GetTqSystemServices())
            services->Write(CTqString(QStringLiteral("<b>") + commandParserTr("Specify command name") +
                                      QStringLiteral("&raquo;</b>")),
                            nullptr);
    }
}

bool CTqCommandParser::RunsScriptLine(const CTqDocumentImpl* document) const
{
    if (document == nullptr || !document->IsScriptActive() ||
        !document->GetTqScriptEngineImpl()->IsScriptLine(document->GetLISPDepth()))
        return false;
    // A LISP command's evaluation goes through a parser of the document's own, outside
    // the run that reads the script.
    const CTqExecutionContext* context = CTqExecutionContext::GetActiveTqExecutionContext();
    return context != nullptr && context->GetTqExpressionParser() == this;
}

void CTqCommandParser::AfterScriptLine(CTqDocumentImpl* document, const OdResBufPtr& result,
                                       const CTqString* expression)
{
    // A drawing the line closed takes nothing more; the drawing that became active
    // runs the rest.
    if (document == nullptr || !document->IsValid())
        return;
    bool failedSave = false;
    const QString stopped = document->GetTqScriptEngineImpl()->TakeFailedFileCommand(&failedSave);
    if (!stopped.isEmpty())
    {
        commandParserStopScript(stopped, failedSave);
        ClearBuffer();
        return;
    }
    if (expression != nullptr && resultCode(result) == -5001)
        CTqBatchRun::NoteFailure(commandParserTr("The LISP expression %1 failed.")
                                     .arg(commandParserShownWord(*expression)));
}

void CTqCommandParser::FollowUp(const CTqCommandToken& token)
{
    CTqDocumentImpl* document = DocumentImpl();
    // A document its own CLOSE has closed waits for nothing more.
    if (document == nullptr || !document->IsValid())
        return;
    CTqUserIOImpl* io = document->GetTqUserIOImpl();
    OdEdCommand* command = token.GetCommand();
    const bool switchedDocument =
        command != nullptr && CTqString(command->globalName()) == L"_SETACTIVEDOCUMENT";
    if (!switchedDocument && !IsCommandOutputSuppressed())
    {
        const CTqString prompt = io->GetCurrentPrompt();
        if (prompt.empty() || document->IsQuiescent())
            commandParserExactWrite(CTqString(L"\n"), document);
        else
            commandParserExactWrite(prompt, document);
        if (CTqCommandWindow* window = commandParserCommandWindow())
            window->RefreshInputLine();
    }
    // A batch run's transcript (buffered standard error) is whole after each command.
    std::fflush(stderr);
    OdResBufPtr expression = document->TakeExpressionToExecute();
    if (!expression.isNull())
    {
        // Hidden commands stay refused: a script or a stored expression is outside
        // input and gets no more than typed input does.
        CTqSystemServices::CTqExpressionParserData settings;
        CTqScriptEngineImpl* engine = document->GetTqScriptEngineImpl();
        // A script run from a script leaves the outer one running when it ends.
        const bool outermost = !engine->IsActive();
        // A failure noted for a script that has ended stops no other.
        if (outermost)
            engine->TakeFailedFileCommand();
        engine->SetActive(true);
        engine->EnterScript(document->GetLISPDepth());
        struct Inactive
        {
            CTqScriptEngineImpl* engine;
            bool active;
            ~Inactive()
            {
                engine->LeaveScript();
                engine->SetActive(active);
            }
        } inactive{engine, !outermost};
        // Handed over, not shared: the lines already run are freed as the parser
        // moves on, so a long script does not keep all its text until its end.
        TqSendCommand(true, document, &settings, std::move(expression));
        if (outermost)
        {
            engine->SetActive(false);
            CTqBatchRun::ScriptFinished();
        }
        if (!document->IsValid())
            return;
    }
    if (document->IsQuiescent())
    {
        io->Fire_BeginQuiescentState();
        CTqApplication* app = GetApp();
        OdResBufPtr posted = app != nullptr ? app->GetPostedExpr() : OdResBufPtr();
        if (!posted.isNull())
        {
            CTqSystemServices::CTqExpressionParserData settings;
            TqSendCommand(true, document, &settings, posted);
        }
    }
    else if (CTqSelectionSet* set = io->GetTqCurrentSelectionSet())
    {
        if (CTqSelectionSetImpl* impl = ss_impl(set))
            impl->Remove(impl->GetRemoveFlags(), io, false);
    }
}

namespace
{
// Whether the command's global name is one of names.
template <std::size_t N>
bool commandParserIsOneOf(const OdEdCommandPtr& command, const wchar_t* const (&names)[N])
{
    if (command.isNull())
        return false;
    const CTqString name(command->globalName());
    for (const wchar_t* one : names)
        if (name.equalNoCase(CTqString(one)))
            return true;
    return false;
}

// The commands whose failure is a failed save of the drawing: QSAVE, SAVE and SAVEAS,
// and CLOSE and QUIT, which fail only when the save their answer asked for fails.
bool commandParserSavesDrawing(const OdEdCommandPtr& command)
{
    static const wchar_t* const kSavingCommands[] = {L"_QSAVE", L"_SAVE", L"_SAVEAS", L"_CLOSE",
                                                     L"_QUIT"};
    return commandParserIsOneOf(command, kSavingCommands);
}

// The command a script stopped in, as the user typed or knows it: its local name,
// never the name of the command underneath (RECOVER, not _ROPEN).
QString commandParserName(const OdEdCommandPtr& command, const CTqCommandToken& token)
{
    if (command.isNull())
        return token.GetCommandName().toQString();
    const QString local = CTqString(command->localName()).toQString();
    return local.isEmpty() ? CTqString(command->globalName()).toQString() : local;
}

// The commands that need no drawing of their own: the last drawing, closing, runs them
// for the script that goes on (open the next drawing, set a variable, end the program).
bool commandParserRunsWithoutDrawing(const OdEdCommandPtr& command, const CTqCommandToken& token)
{
    static const wchar_t* const kWithoutDrawing[] = {
        L"_OPEN",   L"_ROPEN",      L"_NEW",   L"_QUIT",   L"_EXIT",
        L"_SCRIPT", L"_LOADSCRIPT", L"_CLOSE", L"_SETVAR", L"_SETACTIVEDOCUMENT"};
    return token.IsSetVarCommand() || commandParserIsOneOf(command, kWithoutDrawing);
}

// The commands that open, make, save or close drawings or run scripts: when one fails,
// the lines after it would meet another drawing than they were written for.
bool commandParserIsFileCommand(const OdEdCommandPtr& command)
{
    static const wchar_t* const kFileCommands[] = {
        L"_OPEN", L"_ROPEN", L"_NEW",    L"_SAVEAS",     L"_QSAVE",
        L"_SAVE", L"_CLOSE", L"_SCRIPT", L"_LOADSCRIPT", L"_REPLACERECOVER"};
    return commandParserIsOneOf(command, kFileCommands);
}
} // namespace

void CTqCommandParser::ExecuteCommand(const CTqCommandToken& token, OdResBufPtr& result)
{
    CTqDocumentImpl* document = DocumentImpl();
    OdEdCommandPtr command = token.GetCommand();
    if (!command.isNull())
    {
        const CTqString group(command->groupName());
        if (group.find(CTqString(L"LISP")) >= 0 && group != CTqCommand::GetLISPGroupName(document))
            command = OdEdCommandPtr();
    }
    if (!command.isNull() && token.IsQuoted() && document != nullptr &&
        document->GetCommandStackDepth() >= 2 && !hasFlag(command.get(), OdEdCommand::kTransparent))
    {
        document->GetTqUserIOImpl()->Write(CTqUtils::quoteString(
            CTqString(commandParserTr("Command cannot be activated while another command is active")), true));
        result = OdResBuf::newRb(OdResBuf::kRtNone);
        return;
    }
    CTqAPIImpl* api = document != nullptr ? document->GetTqAPIImpl() : nullptr;
    if (api != nullptr && !command.isNull())
        api->ksxi_notify(10, CTqString(command->globalName()).wide_str());

    {
        ModeScope mode(GetExecutionContext(), CTqExecutionContext::kCommand);
        bool entryOpen = false;
        struct Entry
        {
            bool& open;
            ~Entry()
            {
                if (open)
                    CTqCommandsHistoryImpl::SetCurrentCommand(static_cast<OdEdCommand*>(nullptr));
            }
        } entry{entryOpen};
        const bool scriptRuns = document != nullptr && document->IsScriptActive();
        // A step of a played action macro that fails is the macro's to tell, naming the
        // step: the macro stops there, and a script that played it stops with it.
        CTqActionRecorderImpl* playing =
            document != nullptr ? document->GetActionRecorder() : nullptr;
        if (playing != nullptr && !playing->IsPlaying())
            playing = nullptr;
        // The script's own lines, not the list of a LISP command call it made; a script
        // that LISP ran has its own lines too.
        const bool scriptLines =
            scriptRuns && document->GetTqScriptEngineImpl()->IsScriptLine(document->GetLISPDepth());
        try
        {
            if (command.isNull())
            {
                command = odedFireUnknownCommand(odedRegCmds().get(),
                                                 OdString(token.GetCommandName()), document);
                if (scriptRuns)
                    ClearBuffer();
            }
            // The changes to a closing last drawing were answered already: no command
            // draws in it or saves it any more.
            if (!command.isNull() && commandParserIsClosingLast(document) &&
                !commandParserRunsWithoutDrawing(command, token))
            {
                const QString text =
                    commandParserTr("%1 was not run: the drawing is closing.")
                        .arg(commandParserShownWord(CTqString(command->localName())));
                commandParserWriteLine(CTqString(text.toHtmlEscaped()));
                throw OdError(OdString(text.toStdWString().c_str()));
            }
            if (!command.isNull())
            {
                CTqCommandsHistoryImpl::SetCurrentCommand(command.get());
                entryOpen = true;
                odedRegCmds()->executeCommand(command.get(), document);
                entryOpen = false;
                CTqCommandsHistoryImpl::SetCurrentCommand(static_cast<OdEdCommand*>(nullptr));
            }
            else
            {
                CTqCommandsHistoryImpl::SetCurrentCommand(token.GetCommandName());
                CTqCommandsHistoryImpl::SetCurrentCommand(CTqString(L""));
                const QString help =
                    QKeySequence(QKeySequence::HelpContents).toString(QKeySequence::NativeText);
                const QString name = commandParserShownWord(token.GetCommandName());
                auto unknown = [&help](const QString& shownName)
                {
                    return commandParserTr("Unrecognized command") + QStringLiteral(" ") +
                           shownName + QStringLiteral(". ") +
                           commandParserTr("Press %1 for help.").arg(help);
                };
                commandParserWriteLine(CTqString(unknown(name.toHtmlEscaped())));
                // The script's input is gone: a batch run has nothing left to do.
                if (scriptLines && playing == nullptr)
                    CTqBatchRun::Stop(unknown(name));
                if (playing != nullptr)
                    throw OdError(OdString((commandParserTr("Unrecognized command") + QStringLiteral(" ") + name)
                                               .toStdWString()
                                               .c_str()));
            }
            result = OdResBuf::newRb(OdResBuf::kRtNone);
        }
        catch (const OdEdCancel&)
        {
            result = OdResBuf::newRb(-5002);
            // A cancel where the script has no more input is how it ends inside a
            // prompt; one that drops lines still to come stops it.
            if (scriptLines && !IsEmpty())
                CTqBatchRun::Stop(commandParserTr("The script stopped: %1 was cancelled.")
                                      .arg(commandParserName(command, token)));
            if (document != nullptr && (scriptRuns || document->IsLISPActive()))
                ClearBuffer();
        }
        catch (const OdError& error)
        {
            result = OdResBuf::newRb(-5001);
            if (playing != nullptr && playing->IsPlaying())
                playing->NoteFailedStep(CTqString(error.description()));
            if (CTqCIPExceptionRecorder* recorder = GetCIPExceptionRecorder();
                recorder != nullptr && !command.isNull())
                recorder->RecordException(document, CTqString(command->globalName()),
                                          CTqString(error.description()));
            // A command that gave up because memory ran out (an open too large) says so,
            // as the script's next line would.
            const QString stopped = TqMemoryReserve::IsReleased()
                                        ? commandParserTr("The script stopped: memory ran out.")
                                        : commandParserTr("The script stopped: %1 failed: %2")
                                              .arg(commandParserName(command, token),
                                                   CTqString(error.description()).toQString());
            const bool saves = commandParserSavesDrawing(command);
            // A command a LISP program defined fails as its evaluation failed: the
            // error is LISP's, so the script goes on, however the command was called,
            // and the batch run says it did not do all its work.
            const bool lispCommand = dynamic_cast<const CTqLISPCommand*>(command.get()) != nullptr;
            if (lispCommand && scriptRuns)
                CTqBatchRun::NoteFailure(commandParserTr("The command %1 failed.")
                                             .arg(commandParserName(command, token)));
            if (lispCommand && scriptRuns)
            {
                // The script's own lines stay; a LISP call's list ends with the command.
                if (!scriptLines)
                    ClearBuffer();
            }
            // A save refused or failed leaves the changes nowhere else: the run keeps
            // their recovery copies, a played macro's save too.
            else if (scriptLines && (playing == nullptr || saves))
                commandParserStopScript(stopped, saves);
            // LISP gets the call's nil and its evaluation goes on; the script's line
            // that ran it stops the script when it ends.
            else if (scriptRuns && document->IsLISPActive() && commandParserIsFileCommand(command))
                document->GetTqScriptEngineImpl()->NoteFailedFileCommand(stopped, saves);
            if (document != nullptr && scriptRuns && !lispCommand)
                ClearBuffer();
        }
        catch (...)
        {
            // A foreign exception leaves the command, but not this command road:
            // the entry and mode scopes close, the run turns it into -5001.
            if (document != nullptr)
                document->SetInitdia(0);
            throw;
        }
    }
    if (api != nullptr)
    {
        const int code = resultCode(result);
        api->ksxi_notify_short(11, code == 5000 || code == -5002 ? code : -5001);
    }
    if (document != nullptr)
        document->SetInitdia(0);
}

void CTqCommandParser::ExecuteLISP(const CTqString& expression, OdResBufPtr& result)
{
    CTqDocumentImpl* document = DocumentImpl();
    if (document == nullptr)
        return;
    OdEdCommandContext* context = document;
    Fire_lispWillStart(context, OdString(expression));
    const bool keep = document->GetCommandStackDepth() > 1 && IsLispResultWanted();
    if (!keep)
        result = OdResBuf::newRb(OdResBuf::kRtNone);
    {
        ModeScope mode(GetExecutionContext(), CTqExecutionContext::kLISP);
        if (CTqLISPKernelImpl* lisp = document->GetLISPProcessor())
        {
            CTqCommandsHistoryImpl::SetCurrentCommand(expression);
            struct Entry
            {
                ~Entry() { CTqCommandsHistoryImpl::SetCurrentCommand(CTqString(L"")); }
            } entry;
            // A command that the evaluation's command calls left waiting ends with it.
            struct WaitingCommands
            {
                CTqDocumentImpl* document;
                unsigned depth;
                ~WaitingCommands() { CTqExecutionContextImpl::CancelWaiting(document, depth); }
            } waiting{document, document->GetLISPDepth()};
            const bool ranOut = TqMemoryReserve::IsReleased();
            try
            {
                lisp->ExecuteLISP(expression, result, keep);
            }
            catch (const OdError&)
            {
                result = OdResBuf::newRb(-5001);
            }
            // What the evaluation took when memory ran out stays taken by its values: a
            // batch run cannot count on the rest of its work and stops, saying so.
            if (!ranOut && TqMemoryReserve::IsReleased())
                CTqBatchRun::Stop(commandParserTr("The script stopped: memory ran out."));
        }
    }
    if (resultCode(result) == -5002)
    {
        result = OdResBuf::newRb(OdResBuf::kRtNone);
        Fire_lispCancelled(context);
    }
    Fire_lispEnded(context);
}

void CTqCommandParser::Fire_lispWillStart(OdEdCommandContext* context, const OdString& expression)
{
    if (CTqEditorPtr editor = commandParserProgramEditor(); !editor.isNull())
        editor->fire_lispWillStart(context, expression);
}

void CTqCommandParser::Fire_lispEnded(OdEdCommandContext* context)
{
    if (CTqEditorPtr editor = commandParserProgramEditor(); !editor.isNull())
        editor->fire_lispEnded(context);
}

void CTqCommandParser::Fire_lispCancelled(OdEdCommandContext* context)
{
    if (CTqEditorPtr editor = commandParserProgramEditor(); !editor.isNull())
        editor->fire_lispCancelled(context);
}

/*
 * Records what a document was given at its prompts and plays it back, and separately keeps a
 * process-wide log of executed commands. BeginTokenProcessing decides through m_recording whether
 * a token and the prompt answers after it are stored. Begin then selects the history of the open
 * prompt, and End stores the answer and returns to the quiescent state. Recall runs through Move,
 * which walks the selected history, or through MoveKeyword at a keyword prompt. The log is static,
 * so all documents share it: s_Commands is the stack of open entries and s_History holds the
 * top-level ones.
 */
#include "commands/TqCommandsHistoryImpl.h"

#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/CTqCommandToken.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHistoryArg.h>
#include <Tq/CTqHistoryCommand.h>

#include <TqRenderBase/CTqKeywordsResolver.h>

// Owns the top-level entries; nested ones hang below them and are not listed here.
std::deque<CTqHistoryObject*> CTqCommandsHistoryImpl::s_History;
// Borrowed pointers only, innermost open entry last. Popping one closes it but leaves it in the
// log.
std::deque<CTqHistoryObject*> CTqCommandsHistoryImpl::s_Commands;

namespace
{
// The record shares the text's buffer: a script line of megabytes is not copied.
OdResBufPtr stringValue(const CTqString& text)
{
    return OdResBuf::newRb(OdResBuf::kRtString, OdString(text));
}

CTqString trimmedToken(const CTqString& text)
{
    CTqString name = text;
    name.trimRight(L" ");
    name.trimRight(L"\n");
    return name;
}
} // namespace

CTqCommandsHistoryImpl::CTqCommandsHistoryImpl() = default;

CTqCommandsHistoryImpl::~CTqCommandsHistoryImpl() = default;

// Only selects the list that recall will walk; nothing is stored until End. The cursors were
// already put back by the Reset of the previous End.
void CTqCommandsHistoryImpl::Begin(Kind kind)
{
    m_current = &m_params[kind];
}

// Stores the answer under the given kind instead of through m_current, because the End of a nested
// prompt has already set m_current to null by then.
void CTqCommandsHistoryImpl::End(Kind kind, int status, const OdResBufPtr& value)
{
    if (m_recording && status == OdResBuf::kRtNorm)
        m_params[kind].Add(value);
    // Runs for a cancelled or unrecorded prompt too; otherwise recall would keep walking the list
    // of a prompt that has ended.
    Reset();
}

void CTqCommandsHistoryImpl::BeginGetPoint(CTqUserIO*)
{
    Begin(kPoint);
}

void CTqCommandsHistoryImpl::EndGetPoint(int status, CTqUserIO*, const OdGePoint3d& value)
{
    End(kPoint, status, OdResBuf::newRb(OdResBuf::kRt3dPoint, value));
}

void CTqCommandsHistoryImpl::BeginGetAngle(CTqUserIO*)
{
    Begin(kAngle);
}

void CTqCommandsHistoryImpl::EndGetAngle(int status, CTqUserIO*, double value)
{
    End(kAngle, status, OdResBuf::newRb(OdResBuf::kRtAngle, value));
}

void CTqCommandsHistoryImpl::BeginGetDistance(CTqUserIO*)
{
    Begin(kDistance);
}

void CTqCommandsHistoryImpl::EndGetDistance(int status, CTqUserIO*, double value)
{
    End(kDistance, status, OdResBuf::newRb(OdResBuf::kRtDouble, value));
}

void CTqCommandsHistoryImpl::BeginGetOrientation(CTqUserIO*)
{
    Begin(kOrientation);
}

void CTqCommandsHistoryImpl::EndGetOrientation(int status, CTqUserIO*, double value)
{
    End(kOrientation, status, OdResBuf::newRb(OdResBuf::kRtAngle, value));
}

void CTqCommandsHistoryImpl::BeginGetCorner(CTqUserIO*)
{
    // Corners share the point history, so a point given at either prompt can be recalled at the
    // other.
    Begin(kPoint);
}

void CTqCommandsHistoryImpl::EndGetCorner(int status, CTqUserIO*, const OdGePoint3d& value)
{
    End(kPoint, status, OdResBuf::newRb(OdResBuf::kRt3dPoint, value));
}

void CTqCommandsHistoryImpl::BeginGetScaleFactor(CTqUserIO*)
{
    Begin(kScaleFactor);
}

void CTqCommandsHistoryImpl::EndGetScaleFactor(int status, CTqUserIO*, double value)
{
    End(kScaleFactor, status, OdResBuf::newRb(OdResBuf::kRtDouble, value));
}

void CTqCommandsHistoryImpl::BeginGetString(CTqUserIO*)
{
    Begin(kString);
}

void CTqCommandsHistoryImpl::EndGetString(int status, CTqUserIO*, const CTqString& value)
{
    End(kString, status, stringValue(value));
}

void CTqCommandsHistoryImpl::BeginGetKeyword(CTqUserIO*)
{
    Begin(kKeyword);
}

void CTqCommandsHistoryImpl::EndGetKeyword(int status, CTqUserIO*, const CTqString& value)
{
    End(kKeyword, status, stringValue(value));
}

void CTqCommandsHistoryImpl::BeginGetInteger(const int*, CTqUserIO*)
{
    Begin(kInteger);
}

void CTqCommandsHistoryImpl::EndGetInteger(int status, CTqUserIO*, int value)
{
    End(kInteger, status, OdResBuf::newRb(OdResBuf::kRtLong, value));
}

void CTqCommandsHistoryImpl::BeginGetColor(const int*, CTqUserIO*)
{
    Begin(kColor);
}

void CTqCommandsHistoryImpl::EndGetColor(int status, CTqUserIO*, int value)
{
    End(kColor, status, OdResBuf::newRb(OdResBuf::kRtLong, value));
}

void CTqCommandsHistoryImpl::BeginGetReal(const double*, CTqUserIO*)
{
    Begin(kReal);
}

void CTqCommandsHistoryImpl::EndGetReal(int status, CTqUserIO*, double value)
{
    End(kReal, status, OdResBuf::newRb(OdResBuf::kRtDouble, value));
}

// Sets m_recording for the prompts that follow, since End reads it later. The early returns leave
// the value of the previous token in force.
void CTqCommandsHistoryImpl::BeginTokenProcessing(const CTqCommandToken* token)
{
    CTqDocumentImpl* document = GetTqDocumentImpl();
    if (token == nullptr || document == nullptr)
        return;
    const CTqExpressionParser* parameterParser = document->GetTqUserIOImpl()->GetParameterParser();
    if (parameterParser != nullptr && parameterParser->IsHistoryDisabled())
        return;
    OdEdCommand* command = token->GetCommand();
    const bool lispStacked = document->IsLISPActive();
    const bool scriptRuns = document->IsScriptActive();
    // Depth 0 means no command is running, so the token was given at the command prompt and not
    // inside another command.
    const bool quiescent = document->GetCommandStackDepth() == 0;
    bool rememberAsLast = false;
    if (command != nullptr)
    {
        const bool noHistory = (command->flags() & OdEdCommand::kNoHistory) != 0;
        m_recording = !noHistory && !lispStacked && !scriptRuns;
        // Unlike m_recording this ignores a running script: a command started by a script at depth
        // 0 becomes the last command, yet enters no history.
        rememberAsLast = !noHistory && !lispStacked && quiescent;
    }
    else if (token->IsLISP())
    {
        m_recording = !lispStacked && !scriptRuns;
    }
    else
    {
        // Text that is neither a command nor LISP is stored here as given, without trimming. With
        // m_recording false the block at the end is skipped, so it is not added twice.
        m_recording = false;
        if (quiescent)
            m_params[kQuiescent].Add(stringValue(token->GetToken()));
    }

    CTqString name = trimmedToken(token->GetToken());
    // Ordinary commands are stored under their local name, whatever was typed; a leading '+' is
    // dropped, so "+ABC" becomes "ABC". Variable and LISP-registered commands keep the trimmed
    // token.
    if (command != nullptr && !token->IsSetVarCommand() && !token->IsLISPRegisteredCommand())
    {
        name = CTqString(command->localName());
        if (!name.empty() && name[0] == L'+')
            name = name.mid(1);
    }
    if (rememberAsLast && quiescent && command != nullptr)
        m_lastCommandName = name;
    if (m_recording)
    {
        if (quiescent && command != nullptr)
            m_commandNames.Add(name);
        m_params[kQuiescent].Add(stringValue(name));
        // A token entered while a prompt is open also joins that prompt's list. The point history
        // can therefore hold strings among its points, which is why Move checks the restype.
        if (m_current != nullptr && m_current != &m_params[kQuiescent])
            m_current->Add(stringValue(name));
    }
}

void CTqCommandsHistoryImpl::EndTokenProcessing(const CTqCommandToken*, const OdResBufPtr&) {}

CTqString CTqCommandsHistoryImpl::GetLastCommandName(bool fromHistory)
{
    if (!fromHistory)
        return m_lastCommandName;
    CTqString name;
    m_commandNames.GetPrevHistory(name);
    // Puts the cursor back so that this query does not shift later ones: each call starts again
    // from the newest name.
    m_commandNames.ResetCursor();
    return name.isNull() ? CTqString(L"") : name;
}

OdResBufPtr CTqCommandsHistoryImpl::GetPrevHistory(bool pointMode)
{
    return Move(true, pointMode);
}

OdResBufPtr CTqCommandsHistoryImpl::GetNextHistory(bool pointMode)
{
    return Move(false, pointMode);
}

// Gives null without an attached database. This check also covers MoveKeyword, which uses the
// document without testing it.
OdResBufPtr CTqCommandsHistoryImpl::Move(bool back, bool pointMode)
{
    CTqDocumentImpl* document = GetTqDocumentImpl();
    if (document == nullptr || !document->IsDatabaseAttached())
        return OdResBufPtr();
    if (IsGetKeywordMode())
        return MoveKeyword(back);
    ValueHistory& history = m_current != nullptr ? *m_current : m_params[kQuiescent];
    OdResBufPtr value;
    if (back)
        history.GetPrevHistory(value);
    else
        history.GetNextHistory(value);
    // The tracker follows the point history only: a recalled text entry, an empty result or
    // pointMode false clears the point shown before.
    if (&history == &m_params[kPoint])
    {
        if (pointMode && !value.isNull() && value->restype() == OdResBuf::kRt3dPoint)
        {
            const OdGePoint3d recalled = value->getPoint3d<OdGePoint3d>();
            m_lastPointTracker.SetPoint(&recalled);
        }
        else
            m_lastPointTracker.SetPoint(nullptr);
    }
    return value;
}

// The history mixes keywords from earlier prompts, so entries the current prompt's resolver does
// not know are skipped, and the match is returned in its local form.
OdResBufPtr CTqCommandsHistoryImpl::MoveKeyword(bool back)
{
    ValueHistory& history = m_params[kKeyword];
    const CTqKeywordsResolver& resolver =
        GetTqDocumentImpl()->GetTqUserIOImpl()->GetKeywordsResolver();
    const auto usable = [&](const OdResBufPtr& entry, CTqString& local)
    {
        return !entry.isNull() && entry->restype() == OdResBuf::kRtString &&
               resolver.GetLocalKeyword(CTqString(entry->getString()), local);
    };
    OdResBufPtr entry;
    CTqString local;
    if (back)
    {
        for (;;)
        {
            const std::size_t before = history.GetCursor();
            if (!history.GetPrevHistory(entry))
                return OdResBufPtr();
            if (usable(entry, local))
                return stringValue(local);
            // A cursor that did not move means there is nothing older; without this test the loop
            // would never end. With an unusable oldest entry and a usable one after it, stepping
            // back past the usable one turns round here and returns it again. Move comes back to
            // MoveKeyword going forward, so this recurses once at most.
            if (history.GetCursor() == before)
                return Move(false, true); // oldest reached: the nearest usable newer one
        }
    }
    while (history.GetNextHistory(entry))
    {
        if (usable(entry, local))
            return stringValue(local);
    }
    return OdResBufPtr();
}

// Ends the walk through every list but keeps the stored values and m_recording.
void CTqCommandsHistoryImpl::Reset()
{
    for (ValueHistory& history : m_params)
        history.ResetCursor();
    m_lastPointTracker.SetPoint(nullptr);
    m_current = nullptr;
}

// Empties the lists but keeps m_lastCommandName, so GetLastCommandName(false) still answers
// afterwards.
void CTqCommandsHistoryImpl::Clear()
{
    m_commandNames.Clear();
    for (ValueHistory& history : m_params)
        history.Clear();
}

// Adds the entry to the log, below the innermost open entry if there is one, and makes it the
// innermost. Only top-level entries count towards the limit: with 1000 present the oldest is
// deleted with its children and the count stays at 1000.
void CTqCommandsHistoryImpl::OpenEntry(CTqHistoryObject* entry)
{
    if (s_Commands.empty())
    {
        // No entry is open here, so the oldest can go without leaving a dangling one
        // on the stack.
        if (s_History.size() >= kMaxLogEntries)
        {
            delete s_History.front();
            s_History.pop_front();
        }
        s_History.push_back(entry);
    }
    else
        s_Commands.back()->Add(entry);
    s_Commands.push_back(entry);
}

// A command opens an entry and null closes the innermost one, so each opening call needs its own
// closing call. If one is missed, later commands are nested below the entry left open.
void CTqCommandsHistoryImpl::SetCurrentCommand(OdEdCommand* command)
{
    if (command == nullptr)
    {
        if (!s_Commands.empty())
            s_Commands.pop_back();
        return;
    }
    OpenEntry(CTqHistoryCommand::Create(CTqString(command->localName()),
                                        CTqString(command->globalName()), command->flags()));
}

// Same protocol for plain text, with an empty string as the closing call. The text is kept as an
// argument of an entry without names.
void CTqCommandsHistoryImpl::SetCurrentCommand(const CTqString& text)
{
    if (text.empty())
    {
        if (!s_Commands.empty())
            s_Commands.pop_back();
        return;
    }
    CTqHistoryCommand* entry = CTqHistoryCommand::Create(CTqString(L""), CTqString(L""), -1);
    entry->Add(CTqHistoryArg::Create(stringValue(text)));
    OpenEntry(entry);
}

// The log keeps ownership of the result, which is null when no entry is open.
CTqHistoryObject* CTqCommandsHistoryImpl::GetCurrentCommand()
{
    return s_Commands.empty() ? nullptr : s_Commands.back();
}

std::deque<CTqHistoryObject*>& CTqCommandsHistoryImpl::GetHistoryImpl()
{
    return s_History;
}

void CTqCommandsHistoryImpl::Destroy()
{
    // Open entries are owned by their top-level entry: dropping the stack first
    // keeps every entry deleted exactly once.
    s_Commands.clear();
    for (CTqHistoryObject* entry : s_History)
        delete entry;
    s_History.clear();
}

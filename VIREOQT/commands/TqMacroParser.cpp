/*
 * Turns the text of an interface macro into prompt answers and setting changes. ParseString and
 * PrepareStringToParse shape the input; ProcessToken finds the first table rule that fits a token,
 * runs its action and handler, and reads on until a rule stops, the input runs out or a token is
 * not text. Plain text gathers in the document's execution string, which outlives a single call,
 * until a terminator or Enter sends it through OnCommand to the base parser. A Step object carries
 * what belongs to one call.
 */
#include "commands/TqMacroParser.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "commands/TqCommandLine.h"
#include "commands/TqCommandWindow.h"
#include "commands/TqDIESELParser.h"
#include "customization/TqMenuImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImpl.h"
#include "documents/TqDocumentImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbViewportTable.h>
#include <OdRoot/OdError.h>

#include <QCursor>

#include <memory>
#include <vector>

namespace
{
short menuEcho()
{
    // Without host services the variable counts as 0, so command names are not suppressed on its
    // account.
    CTqHostAppServices* host = TqHostServices();
    return host != nullptr ? host->getMENUECHO() : short(0);
}

CTqCommandWindow* macroParserCommandWindow()
{
    CTqMainWindowImpl* window = TqMainWindow();
    return window != nullptr ? window->GetCommandWindow() : nullptr;
}

CTqDatabase* drawing(const CTqDocumentImpl* document)
{
    return document != nullptr ? dynamic_cast<CTqDatabase*>(document->GetDatabase()) : nullptr;
}

bool isString(const OdResBufPtr& token)
{
    return !token.isNull() && token->restype() == OdResBuf::kRtString;
}

OdResBufPtr stringToken(const CTqString& text)
{
    return OdResBuf::newRb(OdResBuf::kRtString, OdString(text));
}

QString lastCharacters(const CTqString& text, int count)
{
    return text.toQString().right(count);
}

CTqString withoutLastCharacter(const CTqString& text)
{
    // The empty text is returned as it is, because its length minus one would be a negative count.
    return text.empty() ? text : text.left(text.length() - 1);
}

void chopLast(CTqString& text)
{
    text = withoutLastCharacter(text);
}

bool endsWithTerminator(const CTqString& token)
{
    return !token.empty() &&
           (token[token.length() - 1] == L' ' || token[token.length() - 1] == L'\n');
}

bool isEnter(const CTqString& token)
{
    return token.equalNoCase(CTqString(L"^M")) || token == L";";
}

bool isPause(const CTqString& token)
{
    return token == L"\\";
}

bool isRepeat(const CTqString& token)
{
    return token == L"*";
}

template <wchar_t Letter> bool isCaret(const CTqString& token)
{
    // The letter is a template argument so that each control sequence gives a plain function
    // pointer for the rule table. The whole token must be the two characters, with the letter in
    // either case: "^c" fits, "^cx" does not.
    return token.length() == 2 && token[0] == L'^' && QChar(token[1]).toUpper() == QChar(Letter);
}

// "^C", "^^" and a lone Escape character.
bool macroParserIsCancel(const CTqString& token)
{
    return isCaret<L'C'>(token) || token == L"^^" ||
           (token.length() == 1 && token[0] == wchar_t(27));
}

bool endsWithCtrlZ(const CTqString& token)
{
    return lastCharacters(token, 2).toUpper() == QLatin1String("^Z");
}

bool isEvaluatedDiesel(const CTqString& token)
{
    return token.left(2) == L"$M";
}

bool hasMenuReference(const CTqString& token)
{
    // Looks anywhere in the text and takes both cases of the letter, unlike the "$M" test, which
    // wants a capital at the very start.
    return token.find(CTqString(L"$P")) >= 0 || token.find(CTqString(L"$p")) >= 0;
}

// The viewport numbers ^V cycles through: 2, 3, ... for the active tiled viewports of
// model space, or the numbers of a paper layout's viewports (the sheet itself excluded).
std::vector<int> viewportNumbers(CTqDatabase* database)
{
    std::vector<int> numbers;
    if (database->getActiveLayoutBTRId() == database->getModelSpaceId())
    {
        OdDbSymbolTablePtr table =
            OdDbSymbolTable::cast(database->getViewportTableId().safeOpenObject().get());
        for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
        {
            OdDbSymbolTableRecordPtr record = it->getRecord();
            // The number comes from the count so far, not from the record: three "*ACTIVE" records
            // give 2, 3 and 4.
            if (!record.isNull() && CTqString(record->getName()).equalNoCase(CTqString(L"*ACTIVE")))
                numbers.push_back(int(numbers.size()) + 2);
        }
        return numbers;
    }
    OdDbLayoutPtr layout = OdDbLayout::cast(database->currentLayoutId().openObject().get());
    if (layout.isNull())
        return numbers;
    for (const OdDbObjectId& id : layout->getViewportArray())
    {
        OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
        if (!viewport.isNull() && viewport->number() >= 2)
            numbers.push_back(viewport->number());
    }
    return numbers;
}
} // namespace

OdResBufPtr CTqMacroParser::AnswerOf(Answer answer)
{
    switch (answer)
    {
    case Answer::None:
        return OdResBuf::newRb(OdResBuf::kRtNone);
    case Answer::Cancel:
        return OdResBuf::newRb(-5002);
    case Answer::Tab:
        return stringToken(CTqString(L"\t"));
    case Answer::Backspace:
        return stringToken(CTqString(wchar_t(8), 1));
    // Falls through to the null buffer, which tells ProcessToken to keep the result it has.
    case Answer::Unchanged:
        break;
    }
    return OdResBufPtr();
}

CTqMacroParser::CTqMacroParser(CTqDocument* document, const OdResBufPtr& input)
    : CTqCommandParser(document, input), m_echoBitSaved((menuEcho() & 1) != 0)
{
}

CTqMacroParser::~CTqMacroParser()
{
    CTqHostAppServices* host = TqHostServices();
    if (host == nullptr)
        return;
    try
    {
        // The variable is read afresh so that changes to its other bits during the macro survive.
        // With the kept bit clear and a current value of 3, 3 & ~1 writes back 2.
        const short echo = host->getMENUECHO();
        host->setMENUECHO(m_echoBitSaved ? short(echo | 1) : short(echo & ~1));
    }
    catch (const OdError&)
    {
        // A value the variable refuses leaves it as it is; a destructor throws nothing.
    }
}

CTqDocumentImpl* CTqMacroParser::Document() const
{
    return dynamic_cast<CTqDocumentImpl*>(GetTqDocument());
}

CTqString CTqMacroParser::ParseString(const CTqString& text, OdResBufPtr& token)
{
    CTqString cut;
    if (hasMenuReference(text))
    {
        // The rest of the macro is one cursor-menu token.
        cut = text;
    }
    else
    {
        const auto extract = [this](const CTqString& from)
        {
            // Extraction works on a copy, so the second attempt below starts again from the
            // complete text.
            CTqString rest = from;
            return ExtractToken(rest, IsWhiteSpaceIgnored(), IsMacroSymbolsIgnored(),
                                IsDoubleQuotesIgnored(), true, IsLISPIgnored());
        };
        cut = extract(text);
        // Text without an end that ExtractToken accepts yields nothing at first; a blank added
        // behind it gives the extraction a second chance. An empty text is not retried.
        if (cut.empty() && !text.empty())
            cut = extract(text + CTqString(L" "));
    }
    // With nothing cut, token keeps what the caller passed in.
    if (!cut.empty())
        token = stringToken(cut);
    return cut;
}

bool CTqMacroParser::PrepareStringToParse(CTqString& text)
{
    if (text.left(2) != L"$M")
        return false;
    // The search starts at 1 to skip the "$" of "$M" itself. In "$M=$(getvar,x)" it finds index 3,
    // so "$(getvar,x)" is evaluated. Without a second "$" the text stays unchanged and the answer
    // is false.
    const int dollar = text.find(L'$', 1);
    if (dollar < 0)
        return false;
    CTqDIESELParser parser(GetTqDocument(), false);
    OdResBufPtr unused;
    text = parser.ParseString(text.mid(dollar), unused);
    return true;
}

// The order of the table decides between rules that overlap. "LINE " would also fit the catch-all
// at the end, but rule 1 takes it first and completes the line; "^C" has no terminator, passes
// rule 1 and reaches the cancel rule. A new rule has to stand before the catch-all to have any
// effect.
const CTqMacroParser::ControlRule* CTqMacroParser::FindRule(const CTqString& token)
{
    using P = CTqMacroParser;
    // The first rule that matches applies; a rule that stops ends the call after it.
    static const ControlRule kRules[] = {
        // 1: a plain text with its terminator completes the command line.
        {endsWithTerminator, &P::CompleteLine, nullptr, Answer::None, true},
        // 2: Enter.
        {isEnter, &P::Enter, nullptr, Answer::None, true},
        // 3: a pause for the user.
        {isPause, nullptr, nullptr, Answer::None, true},
        // 4: the commands of the macro repeat.
        {isRepeat, &P::RepeatCommands, nullptr, Answer::None, false},
        // 5: a tab answers the prompt.
        {isCaret<L'I'>, nullptr, nullptr, Answer::Tab, true},
        {isCaret<L'B'>, nullptr, &P::OnCtrlB, Answer::None, false},
        {macroParserIsCancel, nullptr, &P::OnCtrlC, Answer::Cancel, true},
        {isCaret<L'D'>, nullptr, &P::OnCtrlD, Answer::None, false},
        {isCaret<L'E'>, nullptr, &P::OnCtrlE, Answer::None, false},
        {isCaret<L'G'>, nullptr, &P::OnCtrlG, Answer::None, false},
        // 11: backspace, also handed on as a token.
        {isCaret<L'H'>, nullptr, &P::OnCtrlH, Answer::Backspace, false},
        {isCaret<L'O'>, nullptr, &P::OnCtrlO, Answer::None, false},
        {isCaret<L'P'>, nullptr, &P::OnCtrlP, Answer::None, false},
        {isCaret<L'Q'>, nullptr, &P::OnCtrlQ, Answer::None, false},
        {isCaret<L'T'>, nullptr, &P::OnCtrlT, Answer::None, false},
        {isCaret<L'V'>, nullptr, &P::OnCtrlV, Answer::None, false},
        // 17: a text ending in "^Z" is consumed whole.
        {endsWithCtrlZ, nullptr, &P::OnCtrlZ, Answer::None, false},
        // 18: a "$M" text, evaluated already when its input was prepared.
        {isEvaluatedDiesel, nullptr, nullptr, Answer::Unchanged, false},
        // 19: cursor-menu assignments.
        {hasMenuReference, &P::Menu, nullptr, Answer::None, true},
        // 20: plain text waits for its terminator.
        {[](const CTqString&) { return true; }, &P::AddPlainText, nullptr, Answer::Unchanged,
         false},
    };
    for (const ControlRule& rule : kRules)
        if (rule.matches(token))
            return &rule;
    // Not reached while the last rule accepts every token; ProcessToken uses the returned rule
    // without a null test and depends on that.
    return nullptr;
}

void CTqMacroParser::CompleteLine(Step& step, const CTqString& token)
{
    // The terminator is kept apart from the text and joined again when the line is sent: "LINE "
    // queues "LINE" and stores " ". A lone blank queues an empty text and still sends the line.
    AddPlainText(step, withoutLastCharacter(token));
    step.terminator = token.right(1);
    step.send = true;
}

void CTqMacroParser::Enter(Step& step, const CTqString&)
{
    // The empty text adds nothing of the macro's own, but the call moves whatever the user has
    // typed into the execution string, so that Enter completes it too.
    OnArbitraryInput(CTqString(L""));
    step.terminator = CTqString(L"\n");
    step.send = true;
}

void CTqMacroParser::RepeatCommands(Step& step, const CTqString&)
{
    if (step.document != nullptr)
        step.document->SetMultipleActive(true);
}

void CTqMacroParser::Menu(Step&, const CTqString& token)
{
    OnMenu(token);
}

void CTqMacroParser::AddPlainText(Step& step, const CTqString& text)
{
    if (step.document == nullptr)
    {
        // Without a document there is no execution string; the text collects in the step and is
        // lost if no terminator arrives within this call.
        step.assembled += text;
        return;
    }
    OnArbitraryInput(text);
    // Collected for display alone: the text itself is queued already, whether it is echoed or not.
    if (!IsCommandNamesSuppressed() && !IsSystemOutputSuppressed())
        step.echo += text;
}

void CTqMacroParser::ProcessToken(const OdResBufPtr& token, OdResBufPtr& result)
{
    // A parser chained behind this one gets the token first, and none of the macro rules apply to
    // it.
    if (CTqExpressionParser* chained = GetLastParser())
    {
        chained->ProcessToken(token, result);
        // The chained parser leaves once it has no input and is not in the middle of a token. The
        // last comparison guards against a chain that changed during the call, where popping would
        // remove a different parser.
        if (chained->IsEmpty() && !chained->IsProcessing() && GetLastParser() == chained)
            PopLastParser();
        return;
    }
    if (!isString(token))
    {
        // A number, point or other non-text value is handed straight on as the answer to the
        // prompt.
        result = token;
        return;
    }

    Step step;
    step.document = Document();
    OdResBufPtr current = token;
    for (;;)
    {
        if (!isString(current))
        {
            // Not for this call: the token goes back in front of the input, and the next
            // call hands it on as its result.
            OdResBufPtr rest = current;
            rest->setNext(GetBuffer().get());
            SetBuffer(rest);
            step.stop = true;
            break;
        }
        const CTqString text(current->getString());
        const ControlRule* rule = FindRule(text);
        try
        {
            // The action runs before the handler. An OdError from either skips the rest of that
            // pair, but the rule's answer and stop flag below still count.
            if (rule->act != nullptr)
                (this->*rule->act)(step, text);
            if (rule->handler != nullptr)
                (this->*rule->handler)();
        }
        catch (const OdError&)
        {
            // A variable that refuses its new value stays as it is; the macro goes on.
        }
        // A later rule in the same call overwrites an earlier answer, except one marked Unchanged,
        // which leaves it in place.
        if (OdResBufPtr answer = AnswerOf(rule->answer); !answer.isNull())
            result = answer;
        if (rule->stop)
        {
            step.stop = true;
            break;
        }
        // Running out of input is not a stop: the execution string is kept, so "LI" from one call
        // can be completed by "NE " in the next.
        if (!GetToken(current))
            break;
    }

    // Sending waits until the loop has ended, when the execution string holds the typed input and
    // the plain text in order. For "LINE " with nothing typed before it, the line becomes "LINE"
    // plus " ".
    if (step.send)
    {
        const CTqString line =
            (step.document != nullptr ? step.document->GetExecutionString() : step.assembled) +
            step.terminator;
        OnCommand(stringToken(line), result);
        // A cancelled line takes the rest of the macro with it. A "^C" token does not come this
        // way, as it sends no line, so the text after it still runs.
        if (!result.isNull() && result->restype() == -5002)
            ClearBuffer();
    }
    if (step.document != nullptr)
    {
        // An unfinished line is shown as pending input; a line that was sent needs no such echo.
        if (!step.send)
        {
            if (CTqCommandWindow* window = macroParserCommandWindow())
            {
                window->GetContext(step.document)->GetLineData().m_pendingInput += step.echo;
                window->GetInputLine()->UpdateCommandLine(true);
            }
        }
        // The string has been used up or given up at a stop; left filled, it would be put in front
        // of the next line.
        if (step.stop)
            step.document->GetExecutionString() = CTqString(L"");
    }
}

void CTqMacroParser::OnCommand(const OdResBufPtr& token, OdResBufPtr& result)
{
    // This has to come before the base call, which then handles the line with the names already
    // suppressed.
    if ((menuEcho() & 1) != 0)
        SuppressCommandNames(true);
    // The qualified call is needed: the virtual one would come back to this class and run the
    // finished line through the rule table again.
    CTqCommandParser::ProcessToken(token, result);
}

void CTqMacroParser::OnArbitraryInput(const CTqString& text)
{
    CTqDocumentImpl* document = Document();
    if (document == nullptr)
        return;
    CTqString queued = text;
    if (CTqCommandWindow* window = macroParserCommandWindow())
    {
        CTqInputLineData& line = window->GetContext(document)->GetLineData();
        // What the user typed goes in front, since it was entered first. With "10" typed and the
        // macro text "20", "1020" is queued, "10" moves to the pending input and the typed input
        // is emptied, so it cannot be queued twice.
        queued = line.m_userInput + text;
        line.m_pendingInput += line.m_userInput;
        line.m_userInput = CTqString(L"");
    }
    document->GetExecutionString() += queued;
}

void CTqMacroParser::OnMenu(const CTqString& text)
{
    CTqUIImpl* ui = GetTqUIImpl();
    if (ui == nullptr)
        return;
    // Items are handled from left to right, so an assignment has to stand before the "*" item that
    // is meant to show it.
    QString rest = text.toQString();
    while (!rest.isEmpty())
    {
        // An item ends at its first blank; a blank at the very start keeps the rest whole.
        const int blank = int(rest.indexOf(QLatin1Char(' ')));
        // With a blank at index 0 the whole rest becomes one item and the loop ends after it.
        const QString item = blank > 0 ? rest.left(blank) : rest;
        rest = blank > 0 ? rest.mid(blank + 1) : QString();
        const int equals = int(item.indexOf(QLatin1Char('=')));
        if (equals < 0)
            continue;
        const int section = item.left(equals).toInt();
        QString alias = item.mid(equals);
        // mid() above starts at the equals sign itself, so that sign and any directly behind it
        // are removed here.
        while (alias.startsWith(QLatin1Char('=')))
            alias.remove(0, 1);
        alias = alias.trimmed();
        if (alias.compare(QLatin1String("*"), Qt::CaseInsensitive) == 0)
        {
            CTqUIMenuItemImpl* menuItem = ui->GetMenuSectionItem(section);
            CTqMainWindowImpl* window = TqMainWindow();
            if (menuItem == nullptr || window == nullptr)
                continue;
            // popup() returns at once, so the menu must outlive this function and cannot be a
            // local object.
            auto* menu = new CTqMenuImpl(menuItem, window, false);
            // Each pop-up makes a menu of its own; it goes when it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(QCursor::pos());
            continue;
        }
        CTqUIMenuItemImpl* found = nullptr;
        std::unique_ptr<CTqUIGroupIterator> groups(ui->CreateGroupIterator());
        // The search ends at the first group that knows the alias; later groups with the same
        // alias are not asked.
        for (; found == nullptr && !groups->Done(); groups->Next())
            if (auto* group = dynamic_cast<CTqUIGroupImpl*>(groups->GetItem()))
                found = group->ResolveAlias(CTqString(alias));
        // An alias that no group resolves sets the section to null, which replaces the earlier
        // assignment.
        ui->SetMenuSectionItem(section, found);
    }
}

void CTqMacroParser::OnCtrlB()
{
    if (CTqDatabase* database = drawing(Document()))
        database->setSNAPMODE(!database->getSNAPMODE());
}

void CTqMacroParser::OnCtrlC()
{
    CTqDocumentImpl* document = Document();
    if (document == nullptr)
        return;
    // The line break is written when the document is quiescent, that is, with no command to
    // cancel. The cancel code itself comes from the rule table, not from here.
    if (document->IsQuiescent())
        if (CTqSystemServices* services = GetTqSystemServices())
            services->Write(CTqString(L"\n"), nullptr);
    document->GetExecutionString() = CTqString(L"");
}

void CTqMacroParser::OnCtrlD()
{
    if (CTqHostAppServices* host = TqHostServices())
        host->setUCSDETECT(host->getUCSDETECT() == 0 ? 1 : 0);
}

void CTqMacroParser::OnCtrlE()
{
    if (CTqDatabase* database = drawing(Document()))
        database->setSNAPISOPAIR(database->getSNAPISOPAIR() == 0 ? 1 : 0);
}

void CTqMacroParser::OnCtrlG()
{
    if (CTqDatabase* database = drawing(Document()))
        database->setGRIDMODE(!database->getGRIDMODE());
}

void CTqMacroParser::OnCtrlH()
{
    CTqDocumentImpl* document = Document();
    if (document == nullptr)
        return;
    CTqCommandWindow* window = macroParserCommandWindow();
    // Typed input stands behind the queued text, so it loses its last character first. With
    // nothing typed, the execution string is cut instead, "LINEE" becoming "LINE", and the pending
    // input is cut along with it.
    if (window == nullptr || window->GetInputLine()->GetUserInput().empty())
    {
        chopLast(document->GetExecutionString());
        if (window != nullptr)
            chopLast(window->GetContext(document)->GetLineData().m_pendingInput);
    }
    else
    {
        chopLast(window->GetContext(document)->GetLineData().m_userInput);
    }
    if (window != nullptr)
        window->GetInputLine()->UpdateCommandLine(true);
}

void CTqMacroParser::OnCtrlO()
{
    CTqMainWindowImpl* window = TqMainWindow();
    CTqDatabase* database = drawing(Document());
    if (window == nullptr || database == nullptr)
        return;
    // The new state goes through the status bar's button handler instead of straight to the
    // drawing, so without a main window or status bar nothing changes.
    if (CTqStatusBarImpl* bar = window->GetStatusBarImpl())
        bar->OnORTHOButton(!database->getORTHOMODE());
}

void CTqMacroParser::OnCtrlP()
{
    CTqHostAppServices* host = TqHostServices();
    if (host == nullptr)
        return;
    const short echo = host->getMENUECHO();
    // Bit 4 locks the echo setting: the sequence is consumed, but neither the variable nor the
    // suppression changes.
    if ((echo & 4) != 0)
        return;
    // Flips bit 1 and keeps the others: 0 becomes 1 and suppresses command names, 3 becomes 2 and
    // shows them again.
    const short toggled = short(echo ^ 1);
    host->setMENUECHO(toggled);
    SuppressCommandNames((toggled & 1) != 0);
}

// Deliberately without effect here; the table still consumes the token, so "^Q" does not end up in
// the command line as text.
void CTqMacroParser::OnCtrlQ() {}

void CTqMacroParser::OnCtrlT()
{
    if (CTqHostAppServices* host = TqHostServices())
        host->setTABMODE(host->getTABMODE() == 0 ? 1 : 0);
}

void CTqMacroParser::OnCtrlV()
{
    CTqDatabase* database = drawing(Document());
    if (database == nullptr)
        return;
    const std::vector<int> numbers = viewportNumbers(database);
    // With fewer than two viewports there is nothing to move on to.
    if (numbers.size() < 2)
        return;
    const short current = database->getCVPORT();
    // Number 1 is the sheet of a paper layout, which is not part of the cycle.
    if (current == 1)
        return;
    // Starts as the current number, so a viewport missing from the list stays current.
    short next = current;
    // The remainder wraps the end round to the start: with 2, 3, 4 and current 4, index 2 leads to
    // (2 + 1) % 3 = 0, which is viewport 2.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] == current)
            next = short(numbers[(i + 1) % numbers.size()]);
    database->setCVPORT(next);
}

// Its rule has no action either, so a text such as "abc^Z" is not queued and the macro reads on
// with the next token.
void CTqMacroParser::OnCtrlZ() {}

#pragma once
// Base of the program's input parsers: holds the document, the remaining input
// chain, the parsers chained behind this one, the switches set by the sender and
// the processing flag. The execution context asks it for tokens (GetToken) and
// hands each to the program's ProcessToken. One parser at a time may be the
// process's static expression parser; a parser clears that slot when it dies.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdSmartPtr.h>

#include <string_view>

class CTqDocument;
class CTqExecutionContext;

// Input read as the parser reaches it, so that a long script is never held whole: a
// chain node of type kRtReadOn holds the source as its run-time object. ReadMore gives
// the next part of the input, which ends in such a node again while more remains; null
// when nothing more can be read. A copy of the chain (GetBuffer) shares the source, so
// only one copy may go on reading.
class VOVUVOZI_EXPORT CTqInputSource : public OdRxObject
{
public:
    static constexpr int kRtReadOn = 5090;
    ~CTqInputSource() override;
    virtual OdResBufPtr ReadMore() = 0;
};

class VOVUVOZI_EXPORT CTqExpressionParser
{
public:
    CTqExpressionParser(CTqDocument* document, const OdResBufPtr& input);
    // Deletes the parsers still chained behind this one.
    virtual ~CTqExpressionParser();

    CTqExpressionParser(const CTqExpressionParser&) = delete;
    CTqExpressionParser& operator=(const CTqExpressionParser&) = delete;

    // Cuts the next token off text (type 5005 in token) and returns its text;
    // empty when text holds no complete token.
    virtual CTqString ParseString(const CTqString& text, OdResBufPtr& token);
    virtual void ProcessToken(const OdResBufPtr& token, OdResBufPtr& result) = 0;
    // True when neither a node nor uncut text remains.
    virtual bool IsEmpty() const;
    // Cuts from the line being read the closed LISP expressions that follow next
    // (spaces between), terminators included; empty when none follows. The
    // expressions of one line are one evaluation.
    CTqString TakeLISPOnLine();
    // May replace the text of a type-1000 node before it is cut into tokens; true
    // when it did. The base leaves every text as it is.
    virtual bool PrepareStringToParse(CTqString& text);

    // The next token: a chained parser's first, else one cut from the current text
    // node, else the next node of the chain. False when the input is used up.
    bool GetToken(OdResBufPtr& token);
    // A copy of the remaining input (uncut text as a type-1000 node first).
    OdResBufPtr GetBuffer() const;
    void SetBuffer(const OdResBufPtr& input);
    void ClearBuffer();

    CTqDocument* GetTqDocument() const { return m_document; }
    CTqExecutionContext* GetExecutionContext() const { return m_context; }
    void SetExecutionContext(CTqExecutionContext* context) { m_context = context; }
    bool IsProcessing() const { return m_processing; }
    void SetProcessing(bool processing) { m_processing = processing; }

    // The chain behind this parser. SetNextParser takes ownership and appends at
    // the end; PopLastParser deletes the last one.
    void SetNextParser(CTqExpressionParser* parser);
    CTqExpressionParser* GetLastParser() const;
    void PopLastParser();

    static CTqExpressionParser* GetStaticExpressionParser();
    static void SetStaticExpressionParser(CTqExpressionParser* parser);

    void SuppressSystemOutput(bool on) { m_suppressSystemOutput = on; }
    bool IsSystemOutputSuppressed() const { return m_suppressSystemOutput; }
    void SuppressCommandOutput(bool on) { m_suppressCommandOutput = on; }
    bool IsCommandOutputSuppressed() const { return m_suppressCommandOutput; }
    void SuppressCommandNames(bool on) { m_suppressCommandNames = on; }
    bool IsCommandNamesSuppressed() const { return m_suppressCommandNames; }
    void SetIgnoreLISP(bool on) { m_ignoreLISP = on; }
    bool IsLISPIgnored() const { return m_ignoreLISP; }
    void SetIgnoreDoubleQuotes(bool on) { m_ignoreDoubleQuotes = on; }
    bool IsDoubleQuotesIgnored() const { return m_ignoreDoubleQuotes; }
    void SetIgnoreWhiteSpace(bool on) { m_ignoreWhiteSpace = on; }
    bool IsWhiteSpaceIgnored() const { return m_ignoreWhiteSpace; }
    void SetHiddenCommandAllowed(bool on) { m_hiddenCommandAllowed = on; }
    bool IsHiddenCommandAllowed() const { return m_hiddenCommandAllowed; }
    void ProhibitSelectionSetModifications(bool on) { m_prohibitSelectionSetChanges = on; }
    bool IsSelectionSetModificationProhibited() const { return m_prohibitSelectionSetChanges; }
    void DisableHistory(bool on) { m_historyDisabled = on; }
    bool IsHistoryDisabled() const { return m_historyDisabled; }
    // Paused while a prompt waits in its nested loop.
    void SetPaused(bool on) { m_paused = on; }
    bool IsPaused() const { return m_paused; }
    void SetUCS(bool on) { m_ucs = on; }
    bool IsUCS() const { return m_ucs; }
    void SetLispResultWanted(bool on) { m_lispResultWanted = on; }
    bool IsLispResultWanted() const { return m_lispResultWanted; }
    void SetContinuousCommand(bool on) { m_continuousCommand = on; }
    bool IsContinuousCommand() const { return m_continuousCommand; }
    void SetIgnoreMacroSymbols(bool on) { m_ignoreMacroSymbols = on; }
    bool IsMacroSymbolsIgnored() const { return m_ignoreMacroSymbols; }
    // Flags for the current selection set's Remove after a token; none are kept.
    int GetRemoveFlags() const { return 0; }

    // Cuts the first complete token off text and returns it with its terminator;
    // returns an empty text (text unchanged) when no complete token is there.
    // Rules:
    // - leading blanks are not skipped: a blank or line feed at the start is a
    //   token of its own (an empty answer);
    // - a token ends after the first blank or line feed, or only after a line
    //   feed when ignoreWhiteSpace is set;
    // - unless ignoreLISP, a token starting with "(" runs to the matching ")"
    //   (parentheses inside double quotes do not count) and takes the terminator
    //   that follows it; "!symbol" is a LISP token that ends like a plain one;
    // - unless ignoreDoubleQuotes, a token starting with a double quote runs to the
    //   closing quote and takes the terminator that follows it.
    // Unless ignoreMacroSymbols, menu-macro control sequences are tokens of their own:
    // - "^C" (any case), ";", "\", "^P", "^O", "^D", "^E", "^G", "^B", "^T", "^V",
    //   "^Q", "^H", "^I", "^M" and "^^" (the letters in any case), each without a
    //   terminator;
    // - "*" at the start when a caret sequence follows (the repeat prefix "*^C^C");
    // - "$M=" up to the parenthesis that closes its first "$(" (nothing until it is
    //   closed), and "$Pn=alias" with its terminator;
    // - a plain token also ends after a "^Z" in it, and in front of a control
    //   sequence without a terminator.
    // reserved is accepted for the callers' sake.
    static CTqString ExtractToken(CTqString& text, bool ignoreWhiteSpace, bool ignoreMacroSymbols,
                                  bool ignoreDoubleQuotes, bool reserved, bool ignoreLISP);
    // Whether the text (lines of input, each ending in a line feed) leaves a LISP
    // expression open: one that starts a token and whose parentheses or string are not
    // closed yet. depth is then its count of open parentheses and inString whether a
    // string is open.
    static bool IsLISPOpen(std::wstring_view text, int* depth = nullptr, bool* inString = nullptr);

private:
    CTqDocument* m_document = nullptr;
    CTqExecutionContext* m_context = nullptr;
    OdResBufPtr m_input;    // next node to consume
    CTqString m_text;       // uncut rest of the current type-1000 node
    bool m_hasText = false; // m_text belongs to a node being cut
    CTqExpressionParser* m_next = nullptr;
    bool m_processing = false;

    bool m_suppressSystemOutput = false;
    bool m_suppressCommandOutput = false;
    bool m_suppressCommandNames = false;
    bool m_ignoreLISP = false;
    bool m_ignoreDoubleQuotes = false;
    bool m_ignoreWhiteSpace = false;
    bool m_hiddenCommandAllowed = false;
    bool m_prohibitSelectionSetChanges = false;
    bool m_historyDisabled = false;
    bool m_paused = false;
    bool m_ucs = false;
    // A LISP expression typed, scripted or in a macro inside a command answers
    // that command's prompt with its value; only a command function's own body
    // switches this off.
    bool m_lispResultWanted = true;
    bool m_continuousCommand = false;
    bool m_ignoreMacroSymbols = true;
};

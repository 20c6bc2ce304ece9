#pragma once
// The parser of menu, tool-bar, shortcut and other interface macros that TqSendCommand
// makes for them: acts on the control sequences ("^C", "^P", ";", the backslash, ...),
// "$M=" DIESEL texts and "$P" cursor menus itself and hands each finished command line
// to the command parser's token handling. Owned like every parser by its execution
// context, or by the parser it is chained behind.

#include "commands/TqCommandParser.h"

class CTqDocumentImpl;

class CTqMacroParser : public CTqCommandParser
{
public:
    // Keeps MENUECHO's echo bit (value 1) for the destructor.
    CTqMacroParser(CTqDocument* document, const OdResBufPtr& input);
    // Puts the kept echo bit back, so a "^P" lasts only as long as the macro.
    ~CTqMacroParser() override;

    CTqString ParseString(const CTqString& text, OdResBufPtr& token) override;
    void ProcessToken(const OdResBufPtr& token, OdResBufPtr& result) override;
    // A text that begins with "$M" becomes the DIESEL value of the text from its
    // second "$" on.
    bool PrepareStringToParse(CTqString& text) override;

    // Cursor-menu assignments "$Pn=alias" and "$Pn=*".
    virtual void OnMenu(const CTqString& text);
    virtual void OnCtrlB();
    virtual void OnCtrlC();
    virtual void OnCtrlD();
    virtual void OnCtrlE();
    virtual void OnCtrlG();
    virtual void OnCtrlH();
    virtual void OnCtrlO();
    virtual void OnCtrlP();
    virtual void OnCtrlQ();
    virtual void OnCtrlT();
    virtual void OnCtrlV();
    virtual void OnCtrlZ();
    // A finished command line, as typed input.
    virtual void OnCommand(const OdResBufPtr& token, OdResBufPtr& result);
    // Plain macro text: queued in the document's execution string behind what the user
    // had typed, which moves to the pending input.
    virtual void OnArbitraryInput(const CTqString& text);

private:
    // The working state of one ProcessToken call.
    struct Step
    {
        CTqDocumentImpl* document = nullptr;
        CTqString echo;
        CTqString assembled;
        CTqString terminator;
        bool send = false;
        bool stop = false;
    };
    // What a control-table rule leaves as the call's result.
    enum class Answer
    {
        Unchanged,
        None,
        Cancel,
        Tab,
        Backspace
    };
    // One line of the control table: an action on the call's state and a handler,
    // either of them optional.
    struct ControlRule
    {
        bool (*matches)(const CTqString& token);
        void (CTqMacroParser::*act)(Step& step, const CTqString& token);
        void (CTqMacroParser::*handler)();
        Answer answer;
        bool stop;
    };
    static const ControlRule* FindRule(const CTqString& token);
    static OdResBufPtr AnswerOf(Answer answer);

    void CompleteLine(Step& step, const CTqString& token);
    void Enter(Step& step, const CTqString& token);
    void RepeatCommands(Step& step, const CTqString& token);
    void Menu(Step& step, const CTqString& token);
    void AddPlainText(Step& step, const CTqString& text);
    CTqDocumentImpl* Document() const;

    bool m_echoBitSaved;
};

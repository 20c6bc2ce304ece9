#pragma once
// One parsed input token: its text, the command it names and its kind (quoted,
// LISP, SETVAR, LISP-registered). The command parser builds it from a trimmed token
// text; the command context stacks copies of it.
//
// Prefix rules: a leading apostrophe makes the token quoted; then leading "." and
// "_" are dropped in any order, and when an "_" was among them the name is looked
// up as a global name. A command with the hidden bit is found only when the parser
// allows hidden commands. A name that is no command but a system variable names
// the "_SETVAR" command (a SETVAR token). A token starting with "(" or "!" is LISP
// unless the parser ignores LISP; it names no command.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdDb/OdEdCommand.h>

class CTqExpressionParser;

class VOVUVOZI_EXPORT CTqCommandToken
{
public:
    CTqCommandToken() = default;
    CTqCommandToken(const CTqString& text, const CTqExpressionParser* parser);

    // The command the command stack knows under the token's name, or null.
    OdEdCommand* GetCommand() const { return m_command.get(); }
    // The name without apostrophe, periods and underscore.
    const CTqString& GetCommandName() const { return m_commandName; }
    const CTqString& GetToken() const { return m_token; }
    bool IsQuoted() const { return m_quoted; }
    bool IsLISP() const { return m_lisp; }
    bool IsSetVarCommand() const { return m_setVar; }
    bool IsLISPRegisteredCommand() const { return m_lispRegistered; }
    bool IsGlobalName() const { return m_global; }

private:
    CTqString m_token;
    CTqString m_commandName;
    bool m_quoted = false;
    bool m_lisp = false;
    bool m_setVar = false;
    bool m_lispRegistered = false;
    bool m_global = false;
    bool m_start = false;
    int m_prefixLength = 0;
    int m_flags = 0;
    OdEdCommandPtr m_command;
};

#pragma once
// The parser of typed text and single command tokens that TqSendCommand makes:
// decides for each token whether it answers a waiting prompt, cancels, repeats the
// last command, runs a (transparent) command or a LISP expression, keeps the
// document's command stack and histories in step and does the quiescent work.

#include <Tq/CTqCommandToken.h>
#include <Tq/CTqExpressionParser.h>

class CTqDocumentImpl;
class OdEdCommandContext;

class CTqCommandParser : public CTqExpressionParser
{
public:
    CTqCommandParser(CTqDocument* document, const OdResBufPtr& input);

    CTqString ParseString(const CTqString& text, OdResBufPtr& token) override;
    void ProcessToken(const OdResBufPtr& token, OdResBufPtr& result) override;

    void ExecuteCommand(const CTqCommandToken& token, OdResBufPtr& result);
    void ExecuteLISP(const CTqString& expression, OdResBufPtr& result);

    // The editor's LISP events; nothing happens before the program's editor exists.
    static void Fire_lispWillStart(OdEdCommandContext* context, const OdString& expression);
    static void Fire_lispEnded(OdEdCommandContext* context);
    static void Fire_lispCancelled(OdEdCommandContext* context);

private:
    void ProcessString(const OdResBufPtr& token, OdResBufPtr& result);
    void FollowUp(const CTqCommandToken& token);
    // Whether this parser runs the lines of the document's innermost script and the
    // token at hand is one of them (not a LISP command call's list, not a LISP
    // command's own evaluation).
    bool RunsScriptLine(const CTqDocumentImpl* document) const;
    // After a script line has run: a file command that LISP ran for it and that failed
    // stops the script as the command typed would, and a LISP expression (given for a
    // line that is one) that failed (result -5001) has a batch run end with code 1
    // after its last line.
    void AfterScriptLine(CTqDocumentImpl* document, const OdResBufPtr& result,
                         const CTqString* expression);
    CTqDocumentImpl* DocumentImpl() const;
};

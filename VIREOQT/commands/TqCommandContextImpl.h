#pragma once
// The command context of one document: the stack of tokens being processed and what
// is active, plus the top group name, multiple mode, the INITDIA request and the
// expression to run after the current token. The document derives from it; the
// command parser pushes and pops tokens.

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqCommandToken.h>

#include <vector>

class CTqCommandContextImpl : public CTqCommandContext
{
public:
    CTqCommandContextImpl();

    CTqString GetActiveCommandName() const override;
    CTqString GetTopGroupName() const override;
    void SetTopGroupName(const CTqString& name) override;
    bool IsQuiescent() const override;
    bool IsSetVarActive() const override;
    bool IsCommandActive() const override;
    bool IsLISPActive() const override;
    // The number of LISP expressions on the command stack.
    unsigned GetLISPDepth() const;
    bool IsTransparentCommandActive() const override;
    bool IsMultipleActive() const override;
    unsigned GetCommandStackDepth() const override;
    const CTqCommandToken* GetActiveCommandToken() const override;
    const CTqCommandToken* GetCommandToken(unsigned index) const override;
    int GetInitdia() const override;
    void SetExpressionToExecute(const OdResBufPtr& expression) override;
    void PushToken(const CTqCommandToken& token) override;
    void PopToken() override;

    // The text of CMDNAMES: local names bottom up, an apostrophe before quoted ones.
    CTqString get_CMDNAMES() const;
    void SetMultipleActive(bool on) { m_multiple = on; }
    // Stored by the C-level interface's ksx_initdialog.
    void SetInitdia(int value) { m_initdia = value; }
    // Hands the stored expression over and forgets it.
    OdResBufPtr TakeExpressionToExecute();

private:
    std::vector<CTqCommandToken> m_tokens;
    CTqString m_topGroupName;
    bool m_multiple = false;
    int m_initdia = 0;
    OdResBufPtr m_expression;
};

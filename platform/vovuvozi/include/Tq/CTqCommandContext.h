#pragma once
// A document's command context as commands see it: the CAD library's command
// context with the stack of tokens being processed. The program's document class
// implements it.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdDb/OdEdCommandContext.h>
#include <OdRoot/OdResBuf.h>

class CTqCommandToken;
class CTqDocument;

class VOVUVOZI_EXPORT CTqCommandContext : public OdEdCommandContext
{
public:
    virtual CTqDocument* GetTqDocument() = 0;
    virtual const CTqDocument* GetTqDocument() const = 0;
    virtual CTqString GetActiveCommandName() const = 0;
    virtual CTqString GetTopGroupName() const = 0;
    virtual void SetTopGroupName(const CTqString& name) = 0;
    virtual bool IsQuiescent() const = 0;
    virtual bool IsSetVarActive() const = 0;
    virtual bool IsCommandActive() const = 0;
    virtual bool IsLISPActive() const = 0;
    virtual bool IsTransparentCommandActive() const = 0;
    virtual bool IsScriptActive() const = 0;
    virtual bool IsMultipleActive() const = 0;
    virtual unsigned GetCommandStackDepth() const = 0;
    virtual const CTqCommandToken* GetActiveCommandToken() const = 0;
    virtual const CTqCommandToken* GetCommandToken(unsigned index) const = 0;
    virtual int GetInitdia() const = 0;
    virtual void SetExpressionToExecute(const OdResBufPtr& expression) = 0;
    virtual void PushToken(const CTqCommandToken& token) = 0;
    virtual void PopToken() = 0;
};

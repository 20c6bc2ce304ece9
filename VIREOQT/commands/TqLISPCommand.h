#pragma once
// A command that LISP code defined with (defun c:NAME ...): running it evaluates
// "(C:NAME) " through the parser that answers the document's current prompt. The
// document's LISP kernel makes it and adds it to the document's LISP command group;
// the command stack holds the only reference.

#include <Tq/CTqCommand.h>
#include <Tq/CTqString.h>

#include <OdRoot/OdSmartPtr.h>

class CTqCommandContext;
class CTqLISPKernelImpl;

class CTqLISPCommand : public CTqCommand
{
public:
    // Transparent, picks kept and no undo mark at its start; 0x800 is the command
    // stack's own.
    static constexpr OdInt32 kFlags = 0x1000803;

    // name is taken as given; the kernel upper-cases it.
    static OdSmartPtr<CTqLISPCommand> createObject(const CTqString& name, short type,
                                                   CTqLISPKernelImpl* kernel);

    const OdString groupName() const override;
    const OdString globalName() const override;
    const OdString localName() const override;
    OdInt32 flags() const override { return kFlags; }
    void execute(OdEdCommandContext* context) override;

    // Evaluates "(C:NAME) ": -5001 or -5002 when the evaluation answered so, -5001
    // when no parser answers the prompt, else 5100.
    virtual int Execute(CTqCommandContext* context);
    // Opens the local help; the help file and key are kept for the engine only.
    virtual void Help() const;

    short GetType() const { return m_type; }
    const CTqString& GetHelpFile() const { return m_helpFile; }
    const CTqString& GetHelpKey() const { return m_helpKey; }
    void SetHelpInfo(const CTqString& helpFile, const CTqString& helpKey);
    CTqLISPKernelImpl* GetKernel() const { return m_kernel; }

protected:
    CTqLISPCommand(const CTqString& name, short type, CTqLISPKernelImpl* kernel);

private:
    short m_type;
    CTqString m_name;
    CTqString m_group;
    CTqString m_helpFile;
    CTqString m_helpKey;
    CTqLISPKernelImpl* m_kernel;
};

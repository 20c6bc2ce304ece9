#pragma once
// A document's side of the LISP bridge: owns the document's engine object (made by
// the services object's LISP module at the first drawing attach), forwards
// evaluation, start-up and shut-down to it, and answers the engine's callbacks
// (LISP-defined commands, library loading, ERRNO). A member of its document.

#include <Tq/CTqString.h>

#include <TqLISP/CTqLISPKernel.h>

#include <OdRoot/OdResBuf.h>

class CTqDocumentImpl;

class CTqLISPKernelImpl : public CTqLISPKernel
{
public:
    explicit CTqLISPKernelImpl(CTqDocumentImpl* document);

    CTqLISPKernelImpl(const CTqLISPKernelImpl&) = delete;
    CTqLISPKernelImpl& operator=(const CTqLISPKernelImpl&) = delete;

    // CTqLISPKernel, for the engine.
    short ZVCO_SetCommandState(const wchar_t* name, short state) override;
    short ZVCO_RegisterCmd(const wchar_t* name, short type) override;
    short ZVCO_UnregisterCmd(const wchar_t* name) override;
    short ZVCO_SetExtCmdHelp(const wchar_t* name, const wchar_t* helpFile,
                             const wchar_t* helpKey) override;
    void* LoadLib(const wchar_t* name) const override;
    short GetZVERRNO() const override;
    void SetZVERRNO(short value) override;
    void CancelWaitingCommands() override;
    bool IsDocumentClosed() const override;
    CTqLISP* GetTqLisp() override { return m_engine; }
    CTqAPI* GetTqAPI() override { return m_api; }

    // Releases the engine through the services object's LISP module while there is one.
    virtual ~CTqLISPKernelImpl();

    // Keeps api and, unless the kernel has an engine already, has the LISP module make
    // one and attaches this kernel to it. The document calls it when it attaches a
    // drawing for the first time.
    void InitializeLISP(CTqAPI* api);
    // The engine's start-up, shut-down and evaluation; nothing without an engine.
    void RunStartup();
    void UninitializeLISP();
    // Evaluates expression. With resultWanted the value comes back in result; an
    // error makes result -5001 and a cancel -5002. Without an engine result stays as
    // it came.
    void ExecuteLISP(const CTqString& expression, OdResBufPtr& result, bool resultWanted);

    CTqDocumentImpl* GetTqDocumentImpl() const { return m_document; }

private:
    CTqDocumentImpl* m_document;
    CTqAPI* m_api = nullptr;
    CTqLISP* m_engine = nullptr;
};

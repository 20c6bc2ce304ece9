#pragma once
// What a LISP engine may ask of the program, per document: the program's LISP
// kernel implements it and hands itself to the engine (CTqLISP::Attach). Declared
// beside the engine because the engine is its only caller.

class CTqAPI;
class CTqLISP;

class CTqLISPKernel
{
public:
    // Enables (state 1) or disables (state 0) a command of the command stack, looked
    // up by name as written; 1 when found, -1 for a null or empty name or no command.
    virtual short ZVCO_SetCommandState(const wchar_t* name, short state) = 0;
    // Registers the LISP-defined command NAME (upper-cased) in the document's LISP
    // command group, replacing one of the same name; 0, or -1 for a null or empty name.
    // Running it evaluates "(C:NAME) ".
    virtual short ZVCO_RegisterCmd(const wchar_t* name, short type) = 0;
    // Removes it again: 0, or -1 when the group holds no such command.
    virtual short ZVCO_UnregisterCmd(const wchar_t* name) = 0;
    // Sets a LISP command's help file and key; -1 in every case.
    virtual short ZVCO_SetExtCmdHelp(const wchar_t* name, const wchar_t* helpFile,
                                     const wchar_t* helpKey) = 0;
    // Opens a native library of the engine-library folder; its handle or null.
    virtual void* LoadLib(const wchar_t* name) const = 0;
    // ERRNO of the document's drawing (74 without a drawing), and setting it.
    virtual short GetZVERRNO() const = 0;
    virtual void SetZVERRNO(short value) = 0;
    // Cancels the commands that the running evaluation's command calls left waiting;
    // called before the user's error handler runs, so that its own command calls start
    // afresh instead of answering a prompt.
    virtual void CancelWaitingCommands() {}
    // Whether the document has been closed, or (the last drawing) its close was answered
    // and waits: the evaluation that runs in it ends, and nothing more of it reaches the
    // drawing.
    virtual bool IsDocumentClosed() const { return false; }
    // The engine the kernel owns, and the document's C-level interface object.
    virtual CTqLISP* GetTqLisp() = 0;
    virtual CTqAPI* GetTqAPI() = 0;

protected:
    ~CTqLISPKernel() = default;
};

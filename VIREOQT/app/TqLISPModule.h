#pragma once
// Front of the LISP engine library: main creates one for the whole run, loads it
// after the CAD library has started and unloads it at the end; each document's LISP
// kernel asks it for an engine object and hands the object back.

#include <Tq/CTqString.h>

class CTqLISP;

class CTqLISPModule
{
public:
    CTqLISPModule() = default;
    virtual ~CTqLISPModule() = default;

    CTqLISPModule(const CTqLISPModule&) = delete;
    CTqLISPModule& operator=(const CTqLISPModule&) = delete;

    // Opens the engine library; true when it was found.
    virtual bool Load();
    // Closes the library when it is open.
    virtual void Unload();
    // A new engine object; null without the library or its entry point.
    virtual CTqLISP* CreateTqLISP();
    virtual void ReleaseTqLISP(CTqLISP* engine);

    // Opens a library by name from the program's folder, or by an absolute path;
    // the handle or null.
    static void* LoadLibraryInternal(const wchar_t* name);

private:
    void* m_handle = nullptr;
};

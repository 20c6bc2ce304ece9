#pragma once
// Front of the LISP engine library: main creates one for the whole run, loads it
// after the CAD library has started and unloads it at the end; the services object
// hands it out, and each document's LISP kernel asks it for an engine object and
// hands the object back.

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

    // Opens an engine library by name from the module folder through the CAD
    // library's linker; an absolute path is opened only when it lies in that folder.
    // The handle, or null (a refused path is logged).
    static void* LoadLibraryInternal(const wchar_t* name);

private:
    void* m_handle = nullptr;
};

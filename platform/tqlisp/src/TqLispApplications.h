#pragma once
// The add-on applications of one engine: their names and notification callbacks,
// the libraries the engine opened for them, the LISP functions they registered, and
// the arguments and return value of the registered function being called. Owned by
// the engine, which forwards the interface object's requests to it; the evaluator
// calls the registered functions through it.

#include "TqLispValue.h"

#include <TqLISP/CTqLISP.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CTqAPI;
class CTqLispEvaluator;

class CTqLispApplications
{
public:
    explicit CTqLispApplications(CTqLispEvaluator& lisp);
    ~CTqLispApplications();
    CTqLispApplications(const CTqLispApplications&) = delete;
    CTqLispApplications& operator=(const CTqLispApplications&) = delete;

    // The engine operations of the same names (see CTqLISP).
    int Register(const wchar_t* name, const wchar_t* file);
    int Register(const wchar_t* name, const wchar_t* kind, unsigned long callback);
    int GetKSXDllInfo(ksx_resbufW** out) const;
    ksx_resbufW* Loaded() const;
    int RegFunc(const wchar_t* name, int (*function)());
    int UnregFunc(const wchar_t* name);
    ksx_resbufW* GetArguments() const;
    int SetReturnResBuf(const ksx_resbufW* list);
    int LoadApp(const wchar_t* path);
    int UnloadApp(const wchar_t* path);

    // Calls the registered function behind entry with args: its return value, nil
    // when it set none.
    CTqLispValue call(const CTqLispValue::Builtin& entry, const CTqLispValue::Args& args);

    // The API object of an engine that holds an add-on library; null when none does.
    static CTqAPI* anyHolderAPI();

private:
    struct Application
    {
        std::wstring name;
        std::wstring file;
        std::wstring owner; // the library that registered it while loading; empty otherwise
        CTqLISP::NotifyA narrow = nullptr;
        CTqLISP::NotifyW wide = nullptr;
    };
    struct Function
    {
        std::wstring name;
        int (*function)() = nullptr; // null once unregistered
        std::wstring owner; // the library that registered it while loading; empty otherwise
        CTqLispValue::Builtin entry{};
    };
    struct Call
    {
        CTqLispValue::Args arguments;
        std::optional<CTqLispValue> result;
    };
    struct Library
    {
        std::wstring path; // the name it was first loaded under: the owner of its registrations
        void* handle = nullptr;
    };

    Application& application(const std::wstring& name);
    // Unbinds a registered function; false when name has none.
    bool removeFunction(const std::wstring& name);
    // Calls the library's entry with reason; true when it has none or it agreed. An
    // exception out of the entry is a refusal, reported with what.
    bool enter(void* handle, int reason, CTqAPI* api, const std::wstring& what) const;
    // Lets go of a library this engine holds; the last holder's call unloads it.
    void release(const Library& library);
    // The library of this engine that name opens; end() when it holds none.
    std::vector<Library>::iterator held(const wchar_t* name);

    CTqLispEvaluator& m_lisp;
    std::vector<Application> m_applications;
    std::map<std::wstring, std::unique_ptr<Function>> m_functions;
    std::vector<Call> m_calls;
    std::vector<Library> m_libraries;
    std::wstring m_loading; // the library whose entry runs
};

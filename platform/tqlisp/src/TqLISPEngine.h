#pragma once
// The engine CreateTqLISP makes: a small LISP interpreter for one document. The
// program's LISP kernel attaches itself and has the engine evaluate typed and macro
// expressions, load files and run its start-up; the document's interface object
// forwards the add-on applications' requests. Output, variables, commands and file
// search go through the kernel's interface object. Engines share no state.

#include "TqLispApplications.h"
#include "TqLispEvaluator.h"

#include <TqLISP/CTqLISP.h>

#include <QObject>

#include <memory>

class CTqLISPEngine : public CTqLISP
{
public:
    CTqLISPEngine();

    int ClearSS(int mode) override;
    int GetKSXDllInfo(ksx_resbufW** out) override;
    ksx_resbufW* GetArguments() override;
    int GetSym(const wchar_t* name, ksx_resbufW** out) override;
    int Invoke(const ksx_resbufW* args, ksx_resbufW** out) override;
    int LoadLisp(const CTqString& path) override;
    int LoadApp(const wchar_t* path) override;
    int UnloadApp(const wchar_t* path) override;
    int SetReturnResBuf(const ksx_resbufW* list) override;
    ksx_resbufW* Loaded() override;
    int SetSym(const wchar_t* name, const ksx_resbufW* list) override;
    int Register(const wchar_t* name, const wchar_t* file) override;
    int Register(const wchar_t* name, const wchar_t* kind, unsigned long callback) override;
    int UnregFunc(const wchar_t* name) override;
    int RegFunc(const wchar_t* name, int (*function)()) override;

    void Attach(CTqLISPKernel* kernel) override;
    void RunStartup() override;
    void Shutdown() override;
    CTqString GetFunctionName() override;
    int Evaluate(const CTqString& expression, OdSmartPtr<OdResBuf>& result,
                 bool resultWanted) override;
    void GetLoadedLispApps(std::vector<CTqString>& apps) override;
    bool IsStarted() override;

private:
    // Runs S::STARTUP once, when the start-up asked for it and it has not run yet;
    // startupOver: the last chance, so the request ends even when it is not defined.
    void runStartupFunction(bool startupOver);
    void scheduleStartupFunction();

    CTqLispEvaluator m_lisp;
    CTqLispApplications m_applications{m_lisp};
    std::vector<CTqString> m_loadedFiles;
    bool m_started = false;
    bool m_startupPending = false;
    // Owns the deferred start-up call, so that it dies with the engine.
    std::unique_ptr<QObject> m_startupTimerContext;
};

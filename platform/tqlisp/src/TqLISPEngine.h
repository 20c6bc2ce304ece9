#pragma once
// The engine CreateTqLISP makes: a small LISP interpreter for one document. The
// program's LISP kernel attaches itself and has the engine evaluate typed and macro
// expressions, load files and run its start-up; output, variables, commands and file
// search go through the kernel's interface object. Engines share no state.

#include "TqLispEvaluator.h"

#include <TqLISP/CTqLISP.h>

class CTqLISPEngine : public CTqLISP
{
public:
    int LoadLisp(const CTqString& path) override;
    bool Loaded() override;
    void Attach(CTqLISPKernel* kernel) override;
    void RunStartup() override;
    void Shutdown() override;
    CTqString GetFunctionName() override;
    int Evaluate(const CTqString& expression, OdSmartPtr<OdResBuf>& result,
                 bool resultWanted) override;
    void GetLoadedLispApps(std::vector<CTqString>& apps) override;

private:
    CTqLispEvaluator m_lisp;
    std::vector<CTqString> m_loadedFiles;
    bool m_started = false;
};

#pragma once
// The engine CreateTqLISP makes. It evaluates nothing yet: every expression ends
// in the error result, and each call is written to the call log ("lisp").

#include <TqLISP/CTqLISP.h>

class CTqLISPEngine : public CTqLISP
{
public:
    int LoadLisp(const CTqString&) override { return 65516; }
    bool Loaded() override;
    void Attach(CTqLISPKernel*) override {}
    void RunStartup() override;
    void Shutdown() override;
    CTqString GetFunctionName() override;
    int Evaluate(const CTqString& expression, OdSmartPtr<OdResBuf>& result,
                 bool resultWanted) override;
    void GetLoadedLispApps(std::vector<CTqString>& apps) override;

private:
    bool m_started = false;
};

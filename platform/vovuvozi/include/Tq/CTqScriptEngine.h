#pragma once
// A document's script runner as the command modules reach it through the document;
// the program implements it (one per document).

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

class VOVUVOZI_EXPORT CTqScriptEngine
{
public:
    virtual ~CTqScriptEngine() = default;

    virtual bool LoadScript(const CTqString& path) = 0;
    virtual void PauseScript() = 0;
    virtual void ResumeScript() = 0;
    virtual void Restart() = 0;
    virtual bool IsActive() const = 0;
};

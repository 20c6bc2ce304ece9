#pragma once
// The process's list of action macros (implemented by the program's
// CTqActionMacroManagerImpl, reached through the services object's
// GetTqActionMacroManager): default names and the macros by position or name.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

class CTqActionMacro;

class VOVUVOZI_EXPORT CTqActionMacroManager
{
public:
    virtual ~CTqActionMacroManager() = default;

    // "ActionMacro001", "ActionMacro002", ... one further at each call.
    virtual CTqString GenerateDefaultName() = 0;
    virtual int GetCount() const = 0;
    // Borrowed; null when there is none.
    virtual CTqActionMacro* GetAt(unsigned int index) = 0;
    virtual CTqActionMacro* GetAt(const CTqString& name) = 0;
};

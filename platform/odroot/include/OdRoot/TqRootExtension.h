#pragma once
// Hook of the program into the CAD library's root: the command stack asks it
// whether reactors may veto a command, and the library reports to it the errors it
// catches and turns into results. Owned by the program; set with SetTqRootExtension.

#include <OdRoot/OdArray.h>
#include <OdRoot/OdSmartPtr.h>

class OdEdCommandStackReactor;
class OdError;
class OdString;

using OdEdCommandStackReactorArray = OdArray<OdSmartPtr<OdEdCommandStackReactor>>;

class CTqRootExtension
{
public:
    virtual ~CTqRootExtension();
    virtual bool IsVeto(const OdEdCommandStackReactorArray& reactors);
    virtual bool AllowVeto(const OdEdCommandStackReactorArray& reactors);
    virtual void ExceptionCallback(const OdError* pError, const OdString* pFile,
                                   const OdString* pLine);
    virtual void ExceptionCallback(const OdString* pDescription, const OdString* pFile,
                                   const OdString* pLine);
};

void SetTqRootExtension(CTqRootExtension* pExtension);
CTqRootExtension* GetTqRootExtension();

#pragma once
// A command-stack reactor that answers for an application editor reactor, as the
// editor's forwarders do.

#include <Tq/CTqEditorReactor.h>

#include <OdDb/OdEdCommandStackReactor.h>
#include <OdRoot/OdStaticRxObject.h>

class ApplicationStackReactor : public OdEdCommandStackReactor
{
public:
    OdRxObject* queryX(const OdRxClass* pClass) const override
    {
        if (pClass != nullptr && pClass == CTqEditorReactor::desc())
        {
            application.addRef();
            return &application;
        }
        return OdEdCommandStackReactor::queryX(pClass);
    }

    mutable OdStaticRxObject<CTqEditorReactor> application;
};

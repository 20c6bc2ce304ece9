#pragma once
// The editor: the object under "OdEditor" (and "OdRxEvent") in the system registry
// with which reactors register for drawing, command and variable events.

#include <OdDb/OdRxEventReactor.h>

class OdEditor : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdEditor);

public:
    virtual void addReactor(OdRxEventReactor* pReactor) = 0;
    virtual void removeReactor(OdRxEventReactor* pReactor) = 0;
};

using OdEditorPtr = OdSmartPtr<OdEditor>;

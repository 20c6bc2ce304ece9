#pragma once
// One stored undo group as the controller's record stack iterator hands it out.

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxObject.h>

class OdDbUndoControllerRecord : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbUndoControllerRecord);

public:
    virtual OdUInt32 options() const = 0;
};

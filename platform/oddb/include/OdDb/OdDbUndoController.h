#pragma once
// Store of closed undo groups of one database: the database pushes each group's
// bytes when the group closes and pops the newest for undo(). The host services may
// supply their own (the program's CTqUndoControllerImpl); otherwise the database
// uses the in-memory controller of oddbCreateMemoryUndoController().

#include <OdDb/OdDbUndoControllerRecord.h>
#include <OdRoot/OdRxIterator.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdStreamBuf.h>

class OdDbUndoController : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbUndoController);

public:
    // Stores numBytes from the stream's current position as the newest group.
    virtual void pushData(OdStreamBuf* pStreamBuf, OdUInt32 numBytes, OdUInt32 options = 0) = 0;
    virtual bool hasData() const = 0;
    // Writes the newest group into the stream (at its position), drops it from the
    // store and returns its options.
    virtual OdUInt32 popData(OdStreamBuf* pStreamBuf) = 0;
    // Records newest first; each is an OdDbUndoControllerRecord.
    virtual OdRxIteratorPtr newRecordStackIterator() = 0;
    virtual void clearData() = 0;
};

using OdDbUndoControllerPtr = OdSmartPtr<OdDbUndoController>;

OdDbUndoControllerPtr oddbCreateMemoryUndoController();

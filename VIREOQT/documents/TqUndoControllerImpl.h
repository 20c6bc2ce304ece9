#pragma once
// The undo store of one drawing database: the closed undo groups in memory, oldest
// first, each with its options byte. The host services make a new one whenever the
// CAD library asks for one (newUndoController); the database holds it.

#include <OdDb/OdDbUndoController.h>
#include <deque>
#include <vector>

class CTqUndoControllerImpl : public OdDbUndoController
{
    ODRX_DECLARE_MEMBERS(CTqUndoControllerImpl);

public:
    void pushData(OdStreamBuf* pStreamBuf, OdUInt32 numBytes, OdUInt32 options = 0) override;
    bool hasData() const override;
    // Raises OdError 46 when no group is held.
    OdUInt32 popData(OdStreamBuf* pStreamBuf) override;
    OdRxIteratorPtr newRecordStackIterator() override;
    void clearData() override;

private:
    // Byte 0 is the options value, the rest the group's data.
    std::deque<std::vector<OdUInt8>> m_records;
};

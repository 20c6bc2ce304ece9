#pragma once
// The undo store of one drawing database: the undo records that the CAD library
// serialises, newest last, within a record limit and a memory limit. The host
// services make one whenever the CAD library asks (newUndoController); the CAD
// library pushes, pops and walks the records; command modules may change the limits.

#include <OdDb/OdDbUndoController.h>
#include <OdRoot/OdArray.h>

#include <deque>

class CTqUndoControllerImpl : public OdDbUndoController
{
    ODRX_DECLARE_MEMBERS(CTqUndoControllerImpl);

public:
    // Accounted size of the empty store and the fixed charge per record.
    static constexpr OdUInt32 kBaseMemory = 128;
    static constexpr OdUInt32 kRecordCharge = 40;
    static constexpr OdUInt32 kDefaultRecordLimit = 0xFFFFFFFFu;
    static constexpr OdUInt32 kDefaultMemoryLimit = 0x5FFFFFFu;

    void pushData(OdStreamBuf* pStreamBuf, OdUInt32 numBytes, OdUInt32 options = 0) override;
    bool hasData() const override;
    // Raises OdError 46 when no record is held.
    OdUInt32 popData(OdStreamBuf* pStreamBuf) override;
    // Options of the records held, newest first, as they are when the iterator is made.
    OdRxIteratorPtr newRecordStackIterator() override;
    void clearData() override;

    void setLimits(OdUInt32 records, OdUInt32 memory);
    void freeExtra();
    // Makes room for and appends a new newest record of that length; false when the
    // record cannot be stored.
    bool pushRecord(OdUInt32 length);
    void freeFrontRecord();
    void freeBackRecord();

    static OdUInt32 recordMemory(OdUInt32 length) { return length + kRecordCharge; }
    OdUInt32 frontRecordMemory() const;
    OdUInt32 backRecordMemory() const;

    OdUInt32 usedMemory() const { return m_usedMemory; }
    OdUInt32 recordLimit() const { return m_recordLimit; }
    OdUInt32 memoryLimit() const { return m_memoryLimit; }
    std::size_t recordCount() const { return m_records.size(); }

private:
    // A record that could not be stored leaves older records that would be undone
    // out of order, so they go too and the user is told.
    void dropAfterRefusal();

    // Byte 0 of each record is its options value, the rest the undo data.
    std::deque<OdArray<OdUInt8>> m_records;
    OdUInt32 m_usedMemory = kBaseMemory;
    OdUInt32 m_recordLimit = kDefaultRecordLimit;
    OdUInt32 m_memoryLimit = kDefaultMemoryLimit;
    std::deque<OdUInt8> m_options;
};

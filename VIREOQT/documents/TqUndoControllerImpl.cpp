/*
 * Stores undo steps as byte buffers, newest at the back, and keeps their accounted size in
 * m_usedMemory. pushData gets a buffer from pushRecord, fills it through a flat stream and then
 * adds the options byte to m_options; popData copies the back buffer out and removes both entries.
 * m_records and m_options must stay in step: they differ in length only between pushRecord and the
 * end of pushData, and inside popData.
 */
#include "documents/TqUndoControllerImpl.h"

#include "documents/TqUndoControllerIterator.h"

#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbClassRegistry.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdFlatMemStream.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QCoreApplication>

#include <vector>

ODDB_RXIMPL_DEFINE_MEMBERS(CTqUndoControllerImpl, OdDbUndoController)

namespace
{
void undoControllerImplWriteLine(const char* text)
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->WriteLine(CTqString(QCoreApplication::translate("CTqDatabase", text)), nullptr);
}
} // namespace

void CTqUndoControllerImpl::pushData(OdStreamBuf* pStreamBuf, OdUInt32 numBytes, OdUInt32 options)
{
    // Counted in 64 bits so that a byte count of 4 GiB - 1 cannot wrap to an empty record.
    const OdUInt64 length = OdUInt64(numBytes) + 1;
    // The limit is a 32-bit value, so a length that passes the first test also fits the cast.
    if (length >= m_memoryLimit || !pushRecord(OdUInt32(length)))
    {
        dropAfterRefusal();
        return;
    }
    OdArray<OdUInt8>& record = m_records.back();
    try
    {
        OdFlatMemStreamPtr memory = OdFlatMemStream::createNew(record.begin(), record.size(), 0);
        // Only the low eight bits are kept, so popData returns a value from 0 to 255.
        memory->putByte(OdUInt8(options & 0xFF));
        if (numBytes > 0)
        {
            // Reading begins at the source's current position: with 10 bytes announced at position
            // 50, bytes 50 to 59 are copied.
            const OdUInt64 start = pStreamBuf->tell();
            pStreamBuf->copyDataTo(memory.get(), start, start + numBytes);
        }
    }
    catch (...)
    {
        // A source shorter than announced leaves no half-written record behind.
        freeBackRecord();
        // m_options has no entry for this record yet, so removing the buffer alone keeps the two
        // lists in step.
        throw;
    }
    m_options.push_back(record[0]);
}

bool CTqUndoControllerImpl::hasData() const
{
    return !m_records.empty();
}

OdUInt32 CTqUndoControllerImpl::popData(OdStreamBuf* pStreamBuf)
{
    if (m_records.empty())
        throw OdError(eEndOfFile);
    OdArray<OdUInt8>& record = m_records.back();
    const OdUInt8 options = record[0];
    // A record of size 1 holds only its options byte, and nothing is written for it.
    if (record.size() > 1)
    {
        // A flat stream on the record's own bytes, read-only use: no copy is made.
        OdFlatMemStreamPtr memory =
            OdFlatMemStream::createNew(const_cast<OdUInt8*>(record.asArrayPtr()), record.size(), 0);
        memory->copyDataTo(pStreamBuf, 1, record.size());
    }
    // Removed only after the copy, so a failing target stream leaves the record in the store.
    freeBackRecord();
    m_options.pop_back();
    return options;
}

OdRxIteratorPtr CTqUndoControllerImpl::newRecordStackIterator()
{
    return OdRxIteratorPtr(new OdRxObjectImpl<CTqUndoControllerIterator>(
                               std::vector<OdUInt8>(m_options.begin(), m_options.end())),
                           kOdRxObjAttach);
}

void CTqUndoControllerImpl::clearData()
{
    m_records.clear();
    m_options.clear();
    m_usedMemory = kBaseMemory;
}

void CTqUndoControllerImpl::setLimits(OdUInt32 records, OdUInt32 memory)
{
    m_recordLimit = records;
    m_memoryLimit = memory;
    freeExtra();
}

void CTqUndoControllerImpl::freeExtra()
{
    // The oldest records go first. The test for an empty store ends the loop even when the memory
    // limit is below kBaseMemory.
    while (!m_records.empty() && (m_usedMemory > m_memoryLimit || m_records.size() > m_recordLimit))
        freeFrontRecord();
}

bool CTqUndoControllerImpl::pushRecord(OdUInt32 length)
{
    if (length >= m_memoryLimit)
        return false;
    // Sums in 64 bits: a memory limit near 4 GiB must not let them wrap round.
    const OdUInt64 count = OdUInt64(m_records.size()) + 1;
    if (count <= m_recordLimit && OdUInt64(m_usedMemory) + length <= m_memoryLimit)
    {
        OdArray<OdUInt8> record(length);
        record.resize(length);
        m_records.push_back(std::move(record));
        // For example, 100 data bytes make a length of 101 and raise the use by 141, from 128 to
        // 269 in an empty store.
        m_usedMemory += recordMemory(length);
        return true;
    }
    // Reached when a limit would be passed. With limit 1000, use 980, a front record of 100 and a
    // new length of 200, after is 1040, so the front is freed and the use falls to 840. If the
    // next front has 150, after is 850, its buffer is reused and the use becomes 890.
    for (;;)
    {
        // Nothing is left to free and the record still does not fit: with limit 150 and length
        // 100, 128 + 100 is 228. A record limit of 0 also ends here.
        if (m_records.empty())
            return false;
        const OdInt64 after =
            OdInt64(m_usedMemory) + length - kRecordCharge - OdInt64(m_records.front().size());
        if (after > OdInt64(m_memoryLimit))
        {
            freeFrontRecord();
            continue;
        }
        // The oldest record gives its buffer (and its per-record charge) to the new one.
        OdArray<OdUInt8> buffer = std::move(m_records.front());
        m_records.pop_front();
        m_options.pop_front();
        m_usedMemory -= buffer.size();
        buffer.resize(length);
        // Trims the capacity too, so a small record does not go on holding a large old buffer.
        buffer.setPhysicalLength(length);
        m_records.push_back(std::move(buffer));
        m_usedMemory += length;
        return true;
    }
}

void CTqUndoControllerImpl::freeFrontRecord()
{
    if (m_records.empty())
        return;
    undoControllerImplWriteLine("Undo truncated");
    m_usedMemory -= frontRecordMemory();
    m_records.pop_front();
    m_options.pop_front();
}

// Leaves m_options alone: popData removes that entry itself, and a failed pushData has not added
// one.
void CTqUndoControllerImpl::freeBackRecord()
{
    if (m_records.empty())
        return;
    m_usedMemory -= backRecordMemory();
    m_records.pop_back();
}

OdUInt32 CTqUndoControllerImpl::frontRecordMemory() const
{
    return m_records.empty() ? 0 : recordMemory(m_records.front().size());
}

OdUInt32 CTqUndoControllerImpl::backRecordMemory() const
{
    return m_records.empty() ? 0 : recordMemory(m_records.back().size());
}

void CTqUndoControllerImpl::dropAfterRefusal()
{
    // Each record freed here writes its own truncation line before the final message.
    while (!m_records.empty())
        freeFrontRecord();
    undoControllerImplWriteLine("Undo information lost: the last step was too large to keep");
}

#include "documents/TqUndoControllerImpl.h"

#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbUndoControllerRecord.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <vector>

ODDB_RXIMPL_DEFINE_MEMBERS(CTqUndoControllerImpl, OdDbUndoController)

namespace
{
class OptionsRecord : public OdDbUndoControllerRecord
{
public:
    explicit OptionsRecord(OdUInt32 options) : m_options(options) {}
    OdUInt32 options() const override { return m_options; }

private:
    OdUInt32 m_options;
};

// Options of the held groups, newest first; a copy taken when the iterator is made.
class OptionsIterator : public OdRxIterator
{
public:
    explicit OptionsIterator(std::vector<OdUInt32> options) : m_options(std::move(options)) {}
    bool done() const override { return m_index >= m_options.size(); }
    bool next() override
    {
        if (done())
            return false;
        ++m_index;
        return !done();
    }
    OdRxObjectPtr object() const override
    {
        if (done())
            throw OdError(OdResult(129)); // "Iterator done"
        return OdRxObjectPtr(new OdRxObjectImpl<OptionsRecord>(m_options[m_index]), kOdRxObjAttach);
    }

private:
    std::vector<OdUInt32> m_options;
    std::size_t m_index = 0;
};
} // namespace

void CTqUndoControllerImpl::pushData(OdStreamBuf* pStreamBuf, OdUInt32 numBytes, OdUInt32 options)
{
    std::vector<OdUInt8> record(std::size_t(numBytes) + 1);
    record[0] = OdUInt8(options & 0xFF);
    if (numBytes > 0)
        pStreamBuf->getBytes(record.data() + 1, numBytes);
    m_records.push_back(std::move(record));
}

bool CTqUndoControllerImpl::hasData() const
{
    return !m_records.empty();
}

OdUInt32 CTqUndoControllerImpl::popData(OdStreamBuf* pStreamBuf)
{
    if (m_records.empty())
        throw OdError(eEndOfFile);
    const std::vector<OdUInt8> record = std::move(m_records.back());
    m_records.pop_back();
    if (record.size() > 1)
        pStreamBuf->putBytes(record.data() + 1, OdUInt32(record.size() - 1));
    return record[0];
}

OdRxIteratorPtr CTqUndoControllerImpl::newRecordStackIterator()
{
    std::vector<OdUInt32> options;
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it)
        options.push_back((*it)[0]);
    return OdRxIteratorPtr(new OdRxObjectImpl<OptionsIterator>(std::move(options)), kOdRxObjAttach);
}

void CTqUndoControllerImpl::clearData()
{
    m_records.clear();
}

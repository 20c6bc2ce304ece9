#include <OdDb/OdDbDxfIO.h>

#include "DxfActiveView.h"
#include "DxfErrorContext.h"
#include "DxfFileReader.h"
#include "DxfFileWriter.h"
#include "DxfPreview.h"

#include <OdDb/OdDbBaseHostAppServices.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbHostAppProgressMeter.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdStaticRxObject.h>
#include <OdRoot/OdStreamBuf.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace
{

// The written text, kept in memory until the whole file is done. It grows by
// blocks: one growing array would copy (and fault in) everything written so far at
// each doubling, which for a large drawing cost more than the writing itself.
class DxfOutputBlocks : public OdStreamBuf
{
public:
    void putByte(OdUInt8 value) override { putBytes(&value, 1); }
    void putBytes(const void* buffer, OdUInt32 numBytes) override
    {
        const char* bytes = static_cast<const char*>(buffer);
        while (numBytes > 0)
        {
            if (m_blocks.empty() || m_used == kBlockSize)
            {
                m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
                m_used = 0;
            }
            const OdUInt32 part = std::min<OdUInt32>(numBytes, OdUInt32(kBlockSize - m_used));
            std::memcpy(m_blocks.back().get() + m_used, bytes, part);
            m_used += part;
            bytes += part;
            numBytes -= part;
        }
    }
    OdUInt64 tell() override { return length(); }
    OdUInt64 length() override
    {
        return m_blocks.empty() ? 0 : OdUInt64(m_blocks.size() - 1) * kBlockSize + m_used;
    }
    // Hands every byte written over to the target, in order.
    void copyAllTo(OdStreamBuf* pTarget) const
    {
        for (size_t i = 0; i < m_blocks.size(); ++i)
        {
            const size_t size = i + 1 == m_blocks.size() ? m_used : kBlockSize;
            if (size > 0)
                pTarget->putBytes(m_blocks[i].get(), OdUInt32(size));
        }
    }

private:
    static constexpr size_t kBlockSize = size_t(1) << 20;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_used = 0;
};

// Restores the database's undo state when reading ends, however it ends.
class UndoOff
{
public:
    explicit UndoOff(OdDbDatabase* pDb) : m_pDb(pDb), m_was(pDb->isUndoRecordingDisabled())
    {
        m_pDb->disableUndoRecording(true);
    }
    ~UndoOff() { m_pDb->disableUndoRecording(m_was); }
    UndoOff(const UndoOff&) = delete;
    UndoOff& operator=(const UndoOff&) = delete;

private:
    OdDbDatabase* m_pDb;
    bool m_was;
};

// The host's progress meter for one read or write: started, then stopped and handed back
// however the read ends.
class MeterLease
{
public:
    explicit MeterLease(OdDbBaseHostAppServices* pServices)
        : m_pServices(pServices), m_pMeter(pServices ? pServices->newProgressMeter() : nullptr)
    {
        if (m_pMeter)
            m_pMeter->start();
    }
    ~MeterLease()
    {
        if (!m_pMeter)
            return;
        m_pMeter->stop();
        m_pServices->releaseProgressMeter(m_pMeter);
    }
    MeterLease(const MeterLease&) = delete;
    MeterLease& operator=(const MeterLease&) = delete;
    OdDbHostAppProgressMeter* meter() const { return m_pMeter; }

private:
    OdDbBaseHostAppServices* m_pServices;
    OdDbHostAppProgressMeter* m_pMeter;
};

} // namespace

void oddbReadDxf(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo,
                 OdDbBaseHostAppServices* pServices)
{
    if (!pDb || !pStream)
        throw OdError(eInvalidInput);
    UndoOff undoOff(pDb);
    MeterLease meter(pServices);
    try
    {
        DxfFileReader reader(pDb, pStream, pAuditInfo);
        reader.setProgressMeter(meter.meter());
        reader.read();
    }
    catch (const OdError&)
    {
        throw;
    }
    catch (const std::exception& error)
    {
        // Whatever else a damaged file leads to is a failed read like any other.
        throw OdError(
            DxfErrorContext::create(eBadDxfFile, 0,
                                    OdString(L"the data cannot be read: ") + OdString(error.what()))
                .get());
    }
    if (!pStream->fileName().isEmpty())
        pDb->setFilename(pStream->fileName());
}

void oddbWriteDxf(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDb::DwgVersion version,
                  bool savePreview, int precision)
{
    if (!pDb || !pStream)
        throw OdError(eInvalidInput);
    if (int(version) < 16 || int(version) > 33)
        throw OdError(eInvalidDwgVersion);
    // Written to memory first: a failure leaves the target stream untouched.
    OdStaticRxObject<DxfOutputBlocks> buffer;
    MeterLease meter(pDb->appServices());
    DxfFileWriter writer(pDb, &buffer, int(version), precision);
    OdDbObjectId activeViewport;
    OdDbDxfItems shownView = dxfActiveViewFromHost(pDb, activeViewport);
    if (!shownView.empty())
        writer.setReplacement(activeViewport, std::move(shownView));
    writer.setProgressMeter(meter.meter());
    if (savePreview)
        writer.setPreview(dxfPreviewBytes(pDb));
    writer.write();
    buffer.copyAllTo(pStream);
}

void OdDbDatabase::writeFile(OdStreamBuf* pStream, OdDb::SaveType saveType,
                             OdDb::DwgVersion version, bool savePreview, int dxfPrecision)
{
    if (saveType != OdDb::kDxf)
        throw OdError(
            DxfErrorContext::create(eNotImplementedYet, 0, DxfErrorContext::dwgText()).get());
    oddbWriteDxf(this, pStream, version, savePreview, dxfPrecision);
}

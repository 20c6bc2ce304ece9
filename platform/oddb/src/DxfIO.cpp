#include <OdDb/OdDbDxfIO.h>

#include "DxfActiveView.h"
#include "DxfErrorContext.h"
#include "DxfFileReader.h"
#include "DxfFileWriter.h"
#include "OdDbDatabaseImpl.h"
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
#include <new>
#include <memory>
#include <vector>

namespace
{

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
    catch (const std::bad_alloc&)
    {
        // Memory running out says nothing about the file: the caller tells it apart.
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
    // The file's extents hold until the drawing changes.
    pDb->impl()->extentsState = OdDbDatabaseImpl::ExtentsState::kStored;
    pDb->impl()->extentsAdded.clear();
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
    // Streamed into the target as it is written, so that a large drawing is never held
    // twice in memory: callers write to a side file that replaces the drawing's only
    // once the whole file is written.
    MeterLease meter(pDb->appServices());
    DxfFileWriter writer(pDb, pStream, int(version), precision);
    OdDbObjectId activeViewport;
    OdDbDxfItems shownView = dxfActiveViewFromHost(pDb, activeViewport);
    if (!shownView.empty())
        writer.setReplacement(activeViewport, std::move(shownView));
    writer.setProgressMeter(meter.meter());
    if (savePreview)
        writer.setPreview(dxfPreviewBytes(pDb));
    pDb->impl()->saveNotes.clear();
    writer.write();
    pDb->impl()->saveNotes = writer.notes();
}

std::vector<OdString> oddbDxfSaveNotes(const OdDbDatabase* pDb)
{
    return pDb ? pDb->impl()->saveNotes : std::vector<OdString>();
}

void OdDbDatabase::writeFile(OdStreamBuf* pStream, OdDb::SaveType saveType,
                             OdDb::DwgVersion version, bool savePreview, int dxfPrecision)
{
    if (saveType != OdDb::kDxf)
        throw OdError(
            DxfErrorContext::create(eNotImplementedYet, 0, DxfErrorContext::dwgText()).get());
    oddbWriteDxf(this, pStream, version, savePreview, dxfPrecision);
}

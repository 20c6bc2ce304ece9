#include <OdDb/OdDbDxfIO.h>

#include "DxfErrorContext.h"
#include "DxfFileReader.h"
#include "DxfFileWriter.h"

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdMemoryStream.h>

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

} // namespace

void oddbReadDxf(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo)
{
    if (!pDb || !pStream)
        throw OdError(eInvalidInput);
    UndoOff undoOff(pDb);
    DxfFileReader(pDb, pStream, pAuditInfo).read();
    if (!pStream->fileName().isEmpty())
        pDb->setFilename(pStream->fileName());
}

void oddbWriteDxf(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDb::DwgVersion version,
                  bool /*savePreview*/, int precision)
{
    if (!pDb || !pStream)
        throw OdError(eInvalidInput);
    if (int(version) < 16 || int(version) > 33)
        throw OdError(eInvalidDwgVersion);
    // Written to memory first: a failure leaves the target stream untouched.
    OdMemoryStreamPtr buffer = OdMemoryStream::createNew();
    DxfFileWriter(pDb, buffer.get(), int(version), precision).write();
    buffer->rewind();
    buffer->copyDataTo(pStream);
}

void OdDbDatabase::writeFile(OdStreamBuf* pStream, OdDb::SaveType saveType,
                             OdDb::DwgVersion version, bool savePreview, int dxfPrecision)
{
    if (saveType != OdDb::kDxf)
        throw OdError(
            DxfErrorContext::create(eNotImplementedYet, 0, DxfErrorContext::dwgText()).get());
    oddbWriteDxf(this, pStream, version, savePreview, dxfPrecision);
}

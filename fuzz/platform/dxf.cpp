// ASCII DXF drawings through the CAD library's reader: read as a drawing is opened
// (dxf_read) and in recovery mode (dxf_recover); a drawing that was read is written out
// again as DXF.

#include "TqFuzzTarget.h"

#include <OdDb/OdDbAuditInfo.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbHostAppServices.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <StandIn/CallLog.h>

namespace
{
class Dxf : public TqFuzzTarget
{
public:
    explicit Dxf(bool recover) : m_recover(recover)
    {
        odInitialize(nullptr);
        m_host = OdRxObjectImpl<OdDbHostAppServices>::createObject();
    }

    void Run(const std::uint8_t* data, std::size_t size) override
    {
        // The recovery's audit lines go to the stand-ins' call log. Left there, they
        // would grow with every input, and libFuzzer takes an input that frees less
        // than it allocates for a leak and runs a full leak check after it.
        struct LogCleared
        {
            ~LogCleared() { standin::CallLog::clear(); }
        } logCleared;
        OdMemoryStreamPtr in = OdMemoryStream::createNew();
        in->putBytes(data, OdUInt32(size));
        in->rewind();
        OdDbDatabasePtr db;
        try
        {
            if (m_recover)
            {
                OdDbAuditInfo audit;
                db = m_host->recoverFile(in.get(), &audit);
            }
            else
            {
                db = m_host->readFile(in.get());
            }
            if (db.isNull())
                return;
            OdMemoryStreamPtr out = OdMemoryStream::createNew();
            db->writeFile(out.get(), OdDb::kDxf, OdDb::kDHL_1027);
        }
        catch (const OdError&)
        {
            // A refusal with its reason, which the caller shows.
        }
    }

private:
    bool m_recover;
    OdSmartPtr<OdDbHostAppServices> m_host;
};

class DxfRead : public Dxf
{
public:
    DxfRead() : Dxf(false) {}
};

class DxfRecover : public Dxf
{
public:
    DxfRecover() : Dxf(true) {}
};
} // namespace

TQ_FUZZ_TARGET(dxf_read, DxfRead);
TQ_FUZZ_TARGET(dxf_recover, DxfRecover);

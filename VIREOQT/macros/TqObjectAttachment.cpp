// The carrier of an object-modified record on its object.

#include "macros/TqObjectAttachment.h"

#include "macros/TqObjectModifiedImpl.h"

#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdString.h>

// Owns one reference to a modification record while the object is being changed: SetRecord takes
// it in, TakeRecord gives it out, and the destructor releases one that is left.
ODRX_CONS_DEFINE_MEMBERS(CTqObjectAttachment, OdDbObjectReactor, RXIMPL_CONSTR)

CTqObjectAttachment::~CTqObjectAttachment()
{
    if (m_pRecord)
        m_pRecord->release();
}

void CTqObjectAttachment::SetRecord(CTqObjectModifiedImpl* record)
{
    if (m_pRecord && m_pRecord != record)
        m_pRecord->release();
    m_pRecord = record;
}

CTqObjectModifiedImpl* CTqObjectAttachment::TakeRecord()
{
    CTqObjectModifiedImpl* record = m_pRecord;
    // Cleared so that the destructor does not release a reference the caller now owns.
    m_pRecord = nullptr;
    return record;
}

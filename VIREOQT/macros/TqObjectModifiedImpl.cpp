// A recorded change of an existing object.

#include "macros/TqObjectModifiedImpl.h"

#include <OdDb/OdDbObject.h>

// Turns two property snapshots into a list of changes: ModificationStarted stores the first, and
// ModificationEnded takes the second and keeps what differs.
CTqObjectModifiedImpl::CTqObjectModifiedImpl(const OdDbObject* object)
{
    if (object)
    {
        m_class = object->isA();
        m_handle = object->getDbHandle();
    }
}

CTqObjectModifiedImpl::~CTqObjectModifiedImpl() = default;

void CTqObjectModifiedImpl::ModificationStarted(const OdDbObject* object)
{
    m_before = CTqPropertyChangedImpl::GetProperites(object);
}

void CTqObjectModifiedImpl::ModificationEnded(const OdDbObject* object)
{
    // Without an earlier ModificationStarted the snapshot is empty, so every current property
    // would count as changed.
    m_properties = CTqPropertyChangedImpl::GetDifference(
        object, m_before, CTqPropertyChangedImpl::GetProperites(object));
}

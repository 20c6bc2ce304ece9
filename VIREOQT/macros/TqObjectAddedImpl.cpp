// A recorded object appended to a drawing.

#include "macros/TqObjectAddedImpl.h"

#include "macros/TqPropertyChangedImpl.h"

#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbObject.h>
#include <OdRoot/OdRxClass.h>

CTqObjectAddedImpl::CTqObjectAddedImpl(const OdDbObject* object)
{
    if (!object)
        return;
    m_class = object->isA();
    m_handle = object->getDbHandle();

    // The defaults are those of a fresh object of the class that never joins a
    // database; entities take the appended object's database defaults first.
    CTqPropertyMap defaults;
    if (m_class)
    {
        const OdRxObjectPtr created = m_class->create();
        const OdSmartPtr<OdDbObject> fresh = OdDbObject::cast(created.get());
        if (!fresh.isNull())
        {
            if (OdDbEntity* entity = OdDbEntity::cast(fresh.get()).get())
                entity->setDatabaseDefaults(object->database(), true);
            defaults = CTqPropertyChangedImpl::GetProperites(fresh.get());
        }
    }
    const CTqPropertyMap current = CTqPropertyChangedImpl::GetProperites(object);
    m_allProperties = CTqPropertyChangedImpl::GetDifference(object, CTqPropertyMap(), current);
    m_propertiesDiff = CTqPropertyChangedImpl::GetDifference(object, defaults, current);
}

CTqObjectAddedImpl::~CTqObjectAddedImpl() = default;

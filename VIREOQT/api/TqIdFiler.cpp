#include "api/TqIdFiler.h"

#include "api/TqKSXCache.h"

#include <OdDb/OdDbObject.h>
#include <OdDb/OdDbStub.h>
#include <OdRoot/OdError.h>

void CTqIdFiler::add(const OdDbObjectId& id)
{
    if (id.isNull())
        return;
    const OdDbObject* referred = static_cast<OdDbStub*>(id)->object();
    if (referred == nullptr || referred == m_object)
        return;
    CTqKSXCache* referredCache = fxCreateCache<CTqKSXCache>(referred);
    if (referredCache == nullptr || m_cache == nullptr)
        throw OdError(OdResult(4));
    m_cache->AddReference(referredCache);
}

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdEdCommandContext.h>

OdRxObject* OdEdCommandContext::funcIO()
{
    return nullptr;
}

void OdEdCommandContext::setArbitraryData(const OdString& key, OdRxObject* pData)
{
    if (pData)
        m_data[key] = pData;
    else
        m_data.erase(key);
}

OdRxObjectPtr OdEdCommandContext::arbitraryData(const OdString& key) const
{
    const auto it = m_data.find(key);
    return it == m_data.end() ? OdRxObjectPtr() : it->second;
}

OdDbDatabase* OdEdCommandContext::database()
{
    // The context holds the database, so the pointer outlives the cast's reference.
    return OdDbDatabase::cast(baseDatabase()).get();
}

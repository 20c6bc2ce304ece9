/*
 * Ties a drawing context to a database and opens drawables by id for reading. The raw pointer is
 * set in either case; the smart pointer holds a reference only when ownership is asked for.
 */
#include <OdDb/OdGiContextForDbDatabase.h>

#include <OdDb/OdDbObjectId.h>

ODDB_NO_CONS_DEFINE_MEMBERS(OdGiContextForDbDatabase, OdGiContext)

OdGiContextForDbDatabase::~OdGiContextForDbDatabase() = default;

void OdGiContextForDbDatabase::setDatabase(OdDbDatabase* pDb, bool bTakeOwnership)
{
    m_pDb = pDb;
    m_owned = bTakeOwnership ? OdDbDatabasePtr(pDb) : OdDbDatabasePtr();
}

OdGiDrawablePtr OdGiContextForDbDatabase::openDrawable(OdDbStub* drawableId)
{
    const OdDbObjectId id(drawableId);
    if (id.isNull())
        return OdGiDrawablePtr();
    OdDbObjectPtr pObject = id.openObject(OdDb::kForRead);
    return OdGiDrawablePtr(pObject.get());
}

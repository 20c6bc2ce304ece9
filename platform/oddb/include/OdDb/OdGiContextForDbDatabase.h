#pragma once
// Drawing context for a drawing database: drawables referenced by id open from it
// for read. The program's extents code makes one on the stack
// (OdStaticRxObject<OdGiContextForDbDatabase>) and gives it to OdGiFastExtCalc.

#include <OdDb/OdDbDatabase.h>
#include <OdGi/OdGiContext.h>

class OdGiContextForDbDatabase : public OdGiContext
{
    ODRX_DECLARE_MEMBERS(OdGiContextForDbDatabase);

public:
    OdGiContextForDbDatabase() = default;
    ~OdGiContextForDbDatabase() override;

    // With bTakeOwnership the context holds a reference to the database until the
    // database is replaced or the context goes; without it the caller keeps the
    // database alive.
    void setDatabase(OdDbDatabase* pDb, bool bTakeOwnership = true);
    OdDbDatabase* getDatabase() const { return m_pDb; }

    OdRxObject* database() const override { return m_pDb; }
    // Null for a null or erased id and for an object that is not a drawable.
    OdGiDrawablePtr openDrawable(OdDbStub* drawableId) override;

private:
    OdDbDatabase* m_pDb = nullptr;
    OdDbDatabasePtr m_owned;
};

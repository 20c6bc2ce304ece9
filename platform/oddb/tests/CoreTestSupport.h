/*
 * Gives each test its own database and a way to pass coded items between writer and reader without
 * a file. SetUp starts the library before it creates the database, and TearDown undoes the two in
 * reverse. The wr methods of ListFiler append an item with its group code; a reader calls nextItem
 * to make an item current and get its code, then the rd method that fits the value.
 */
#pragma once
// Shared helpers of the core database tests: a started library with a fresh
// initialized database per test, and an in-memory DXF filer (items in a list) that
// stands for a file or the program's bag filer.

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDxfFiler.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdGiContextForDbDatabase.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeScale3d.h>
#include <OdGe/OdGeVector2d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdInitialize.h>
#include <OdGi/OdGiFastExtCalc.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

namespace coretest
{

class CoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        db = OdDbDatabase::createObject();
        db->initialize();
    }
    void TearDown() override
    {
        // Dropped here because the fixture's destructor runs only after odUninitialize, too late
        // for a database to be released.
        db.release();
        odUninitialize();
    }

    // The box the program gets by drawing the entity in the test's database.
    OdGeExtents3d drawnExtents(const OdDbEntity* entity)
    {
        // The calculator is given this context's address, so the context is declared first and
        // destroyed last.
        OdStaticRxObject<OdGiContextForDbDatabase> context;
        context.setDatabase(db, true);
        OdStaticRxObject<OdGiFastExtCalc> calc;
        calc.setContext(&context);
        calc.draw(entity);
        OdGeExtents3d extents;
        calc.getExtents(extents);
        return extents;
    }

    OdDbDatabasePtr db;
};

// Items written are appended to `items`; reading walks `items` from `pos`.
class ListFiler : public OdDbDxfFiler
{
public:
    OdDbDxfItems items;
    // Index of the next item to read. Writing does not move it, so a filer just written can be
    // read from the start; set it to 0 to read again.
    size_t pos = 0;
    // A plain pointer without a reference, null unless the test sets it; the database must outlive
    // its use here.
    OdDbDatabase* db = nullptr;
    FilerType type = kBagFiler;
    OdDb::DwgVersion version = OdDb::kDHL_CURRENT;
    bool defaults = false;

    FilerType filerType() const override { return type; }
    OdDbDatabase* database() const override { return db; }
    OdDb::DwgVersion dwgVersion(OdDb::MaintReleaseVer* = 0) const override { return version; }
    bool includesDefaultValues() const override { return defaults; }
    // Group code -3 marks the start of extended data in DXF.
    void writeXDataStart() override { items.push_back(OdDbDxfItem(-3, OdString(L""))); }

    bool atEOF() override { return pos >= items.size(); }
    // With pos at 2, item 2 becomes current and pos moves to 3. The index is not checked, so atEOF
    // must be false before the call.
    int nextItem() override { return items[m_cur = pos++].code(); }
    // The next nextItem returns the same code again, while m_cur is kept and the rd methods still
    // see that item. Call it only after a nextItem: pos is unsigned and would wrap below 0.
    void pushBackItem() override { --pos; }

    OdString rdString() override { return cur().text(); }
    bool rdBool() override { return cur().integer() != 0; }
    // Integers are held in 64 bits and cut to the size asked for, so 300 read as OdInt8 gives 44.
    OdInt8 rdInt8() override { return OdInt8(cur().integer()); }
    OdInt16 rdInt16() override { return OdInt16(cur().integer()); }
    OdInt32 rdInt32() override { return OdInt32(cur().integer()); }
    OdInt64 rdInt64() override { return cur().integer(); }
    OdUInt8 rdUInt8() override { return OdUInt8(cur().integer()); }
    OdUInt16 rdUInt16() override { return OdUInt16(cur().integer()); }
    OdUInt32 rdUInt32() override { return OdUInt32(cur().integer()); }
    OdUInt64 rdUInt64() override { return OdUInt64(cur().integer()); }
    OdDbHandle rdHandle() override { return cur().handle(); }
    OdDbObjectId rdObjectId() override { return OdDbObjectId(cur().id()); }
    double rdAngle() override { return cur().real(); }
    double rdDouble() override { return cur().real(); }
    void rdPoint2d(OdGePoint2d& v) override { v.set(cur().coords()[0], cur().coords()[1]); }
    void rdPoint3d(OdGePoint3d& v) override { v = cur().point(); }
    void rdVector2d(OdGeVector2d& v) override { v.set(cur().coords()[0], cur().coords()[1]); }
    void rdVector3d(OdGeVector3d& v) override { v = cur().vector(); }
    void rdScale3d(OdGeScale3d& v) override
    {
        v.set(cur().coords()[0], cur().coords()[1], cur().coords()[2]);
    }
    void rdBinaryChunk(OdDbBinaryChunk& v) override { v = cur().binary(); }

    void wrString(int c, const OdString& v) override { items.push_back(OdDbDxfItem(c, v)); }
    void wrBool(int c, bool v) override { items.push_back(OdDbDxfItem(c, OdInt64(v))); }
    void wrInt8(int c, OdInt8 v) override { items.push_back(OdDbDxfItem(c, OdInt64(v))); }
    void wrUInt8(int c, OdUInt8 v) override { items.push_back(OdDbDxfItem(c, OdInt64(v))); }
    void wrInt16(int c, OdInt16 v) override { items.push_back(OdDbDxfItem(c, OdInt64(v))); }
    void wrUInt16(int c, OdUInt16 v) override { items.push_back(OdDbDxfItem(c, OdInt64(v))); }
    void wrInt32(int c, OdInt32 v) override { items.push_back(OdDbDxfItem(c, OdInt64(v))); }
    void wrUInt32(int c, OdUInt32 v) override { items.push_back(OdDbDxfItem(c, OdInt64(v))); }
    void wrInt64(int c, OdInt64 v) override { items.push_back(OdDbDxfItem(c, v)); }
    // A value above the signed maximum is stored as a negative number, and the cast in rdUInt64
    // brings the original back.
    void wrUInt64(int c, OdUInt64 v) override { items.push_back(OdDbDxfItem(c, OdInt64(v))); }
    void wrHandle(int c, const OdDbHandle& v) override { items.push_back(OdDbDxfItem(c, v)); }
    void wrObjectId(int c, const OdDbObjectId& v) override
    {
        // The id is stored as its stub pointer, from which rdObjectId builds an id again.
        items.push_back(OdDbDxfItem(c, static_cast<OdDbStub*>(v)));
    }
    // The unnamed int is ignored here and in the other real-valued writers, so doubles are stored
    // unrounded.
    void wrAngle(int c, double v, int) override { items.push_back(OdDbDxfItem(c, v)); }
    void wrDouble(int c, double v, int) override { items.push_back(OdDbDxfItem(c, v)); }
    void wrPoint2d(int c, const OdGePoint2d& v, int) override
    {
        items.push_back(OdDbDxfItem(c, v.x, v.y));
    }
    void wrPoint3d(int c, const OdGePoint3d& v, int) override
    {
        items.push_back(OdDbDxfItem(c, v));
    }
    void wrVector2d(int c, const OdGeVector2d& v, int) override
    {
        items.push_back(OdDbDxfItem(c, v.x, v.y));
    }
    void wrVector3d(int c, const OdGeVector3d& v, int) override
    {
        items.push_back(OdDbDxfItem(c, v));
    }
    void wrScale3d(int c, const OdGeScale3d& v, int) override
    {
        items.push_back(OdDbDxfItem(c, v.sx, v.sy, v.sz));
    }
    void wrBinaryChunk(int c, const OdUInt8* p, OdUInt32 n) override
    {
        OdDbBinaryChunk data;
        for (OdUInt32 i = 0; i < n; ++i)
            data.append(p[i]);
        items.push_back(OdDbDxfItem(c, data));
    }

    static OdSmartPtr<ListFiler> create()
    {
        // The new object starts with one reference; attaching takes it over without adding
        // another, so the filer goes away with its last smart pointer.
        return OdSmartPtr<ListFiler>(new OdRxObjectImpl<ListFiler>, kOdRxObjAttach);
    }

private:
    const OdDbDxfItem& cur() const { return items[m_cur]; }
    // Set by nextItem, which must come before the first rd call.
    size_t m_cur = 0;
};

} // namespace coretest

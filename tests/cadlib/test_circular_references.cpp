// Circular references: blocks that would insert themselves at any depth, and
// external references whose drawing is loaded again through the drawings it loads.
// Cycles that miss the block or drawing asked about end the walk.

#include "CadLibTestSupport.h"

#include "cadlib/TqDbExtensionImpl.h"

#include <OdDb/OdDbBlockBegin.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbFieldDef.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbSymbolTable.h>

#include <map>

using namespace cadlibtest;

namespace
{
// Drawings are linked in memory through setXrefDatabase, and the files on disk stay empty. The
// member host declared here hides the base fixture's host services of the same name, so in this
// class and its tests host means the drawing.
class CircularReferencesTest : public CadLibFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because it installs the system services that the hook's messages are
        // recorded by.
        CadLibFixture::SetUp();
        host = drawing(QStringLiteral("host.dxf"));
    }
    void TearDown() override
    {
        // Lets go of the drawing while the system services are still installed; the base takes
        // them away.
        host.release();
        CadLibFixture::TearDown();
    }
    // A drawing saved as name in the test folder, found under its name and its path.
    OdDbDatabasePtr drawing(const QString& name)
    {
        // Attaching takes over the reference that new created instead of adding a second one, so
        // the last smart pointer frees the database.
        OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
        db->initialize();
        const QString file = path(name);
        // Leaves an empty file at the path; the temporary QFile closes it at the end of the
        // statement.
        QFile(file).open(QIODevice::WriteOnly);
        db->setFilename(OdString(CTqString(file)));
        // References store the bare name while the database carries the full path, so both keys
        // must lead to the same file.
        services.found.insert(name, file);
        services.found.insert(file, file);
        return db;
    }
    // The table and record pointers are let go on return, so insert() and xref() can open the new
    // record for writing by its id.
    OdDbObjectId block(OdDbDatabase* pDb, const wchar_t* name)
    {
        OdDbSymbolTablePtr blocks =
            OdDbSymbolTable::cast(pDb->getBlockTableId().openObject(OdDb::kForWrite).get());
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(OdString(name));
        return blocks->add(record.get());
    }
    // Puts a reference to the inserted block into the block.
    void insert(const OdDbObjectId& into, const OdDbObjectId& inserted)
    {
        OdDbBlockTableRecordPtr record =
            OdDbBlockTableRecord::cast(into.openObject(OdDb::kForWrite).get());
        // The reference holds just the id of the inserted block, so a block can be put into
        // itself, and its contents may be added later.
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(inserted);
        record->appendOdDbEntity(reference.get());
    }
    // An external-reference block of pDb that loads target.
    OdDbObjectId xref(OdDbDatabase* pDb, const wchar_t* name, const QString& file,
                      OdDbDatabase* pTarget)
    {
        const OdDbObjectId id = block(pDb, name);
        OdDbBlockTableRecordPtr record =
            OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite).get());
        // The flag that makes a block an external reference is set on its block-begin object, so
        // one is created with the record as owner before the flag is written.
        OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
        record->setBlockBeginId(pDb->addOdDbObject(begin.get(), id));
        // Group 70 of a DXF BLOCK holds the block's type flags; 4 marks an external reference.
        begin->setFieldInt(OdDbFieldDef(L"AcDbBlockBegin", 70, 0), 4);
        record->setPathName(OdString(CTqString(file)));
        // Takes the place of loading the file: the walk gets from one drawing to the next through
        // this pointer.
        record->setXrefDatabase(pTarget);
        return id;
    }
    bool circular(const OdDbObjectId& xrefId)
    {
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(xrefId.openObject().get());
        return hook.XrefHasCircularReference(host.get(), record.get());
    }
    // The filter matches the text anywhere in an entry, and an empty result means nothing was
    // written with WriteLine.
    QStringList lines() const { return services.events.filter(QStringLiteral("line:")); }

    // Called directly and not installed as the library's extension.
    CTqDbExtensionImpl hook;
    OdDbDatabasePtr host;
};
} // namespace

TEST_F(CircularReferencesTest, BlocksThatInsertThemselvesOrCarryTheName)
{
    const OdDbObjectId a = block(host.get(), L"Door");
    const OdDbObjectId b = block(host.get(), L"Frame");
    const OdDbObjectId c = block(host.get(), L"Hinge");
    const OdDbObjectId window = block(host.get(), L"Window");
    // Door holds Window and Frame, and Frame holds Hinge, so Hinge is two levels below the block
    // asked about.
    insert(a, window);
    insert(a, b);
    insert(b, c);

    struct Row
    {
        const char* name;
        bool expected;
    };
    // DOOR matches the block asked about itself, whatever the case of the letters; hinge is found
    // through Frame. The graph has no cycle, so a true result comes from the name alone.
    const Row rows[] = {
        {"DOOR", true}, {"window", true}, {"hinge", true}, {"Wall", false}, {"", false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(hook.BlockHasSelfReferences(a, OdString(CTqString(QString::fromUtf8(row.name)))),
                  row.expected);
    }
    // An id that is not a block definition.
    OdDbLinePtr line = OdDbLine::createObject();
    const OdDbObjectId lineId =
        OdDbBlockTableRecord::cast(host->getModelSpaceId().openObject(OdDb::kForWrite).get())
            ->appendOdDbEntity(line.get());
    // Closes the line so that the hook can open it by its id.
    line.release();
    EXPECT_FALSE(hook.BlockHasSelfReferences(lineId, OdString(L"Door")));
    EXPECT_FALSE(hook.BlockHasSelfReferences(OdDbObjectId(), OdString(L"Door")));
}

TEST_F(CircularReferencesTest, BlockCyclesAreSelfReferencesAndEnd)
{
    // Door → Frame → Frame: Frame inserts itself.
    const OdDbObjectId a = block(host.get(), L"Door");
    const OdDbObjectId b = block(host.get(), L"Frame");
    insert(a, b);
    insert(b, b);
    // No block is called Nothing, so the true result comes from the cycle and not from a name.
    EXPECT_TRUE(hook.BlockHasSelfReferences(a, OdString(L"Nothing")));

    // Shelf → Board → Peg → Board: a longer cycle below the block asked about.
    const OdDbObjectId shelf = block(host.get(), L"Shelf");
    const OdDbObjectId board = block(host.get(), L"Board");
    const OdDbObjectId peg = block(host.get(), L"Peg");
    insert(shelf, board);
    insert(board, peg);
    // Closes the cycle Board → Peg → Board, which does not lead back to Shelf. A walk that watched
    // for Shelf alone would go round without end.
    insert(peg, board);
    EXPECT_TRUE(hook.BlockHasSelfReferences(shelf, OdString(L"Nothing")));

    // One block inserted twice side by side is no cycle.
    const OdDbObjectId pair = block(host.get(), L"Pair");
    const OdDbObjectId leaf = block(host.get(), L"Leaf");
    insert(pair, leaf);
    insert(pair, leaf);
    // Leaf is met twice but does not contain itself, so a walk that took every second visit for a
    // cycle would fail here.
    EXPECT_FALSE(hook.BlockHasSelfReferences(pair, OdString(L"Nothing")));
}

TEST_F(CircularReferencesTest, XrefThatLoadsItsOwnDrawingAgainIsReported)
{
    // host → a.dxf → b.dxf → a.dxf
    OdDbDatabasePtr a = drawing(QStringLiteral("a.dxf"));
    OdDbDatabasePtr b = drawing(QStringLiteral("b.dxf"));
    const OdDbObjectId toA = xref(host.get(), L"PlanA", QStringLiteral("a.dxf"), a.get());
    xref(a.get(), L"PlanB", QStringLiteral("b.dxf"), b.get());
    // Points at the same database object as PlanA, which closes the cycle.
    xref(b.get(), L"BackToA", QStringLiteral("a.dxf"), a.get());

    EXPECT_TRUE(circular(toA));
    // Exactly one line is expected, and it names the block in the host, not the file or the deeper
    // block BackToA.
    EXPECT_EQ(lines(), QStringList{QStringLiteral(
                           "line:Error: Xref \"PlanA\" contains circular reference")});
}

TEST_F(CircularReferencesTest, XrefWithoutCycleOrWithACycleElsewhere)
{
    // host → c.dxf (loads nothing); host → d.dxf → e.dxf → f.dxf → e.dxf
    OdDbDatabasePtr c = drawing(QStringLiteral("c.dxf"));
    const OdDbObjectId toC = xref(host.get(), L"Plain", QStringLiteral("c.dxf"), c.get());
    OdDbDatabasePtr d = drawing(QStringLiteral("d.dxf"));
    OdDbDatabasePtr e = drawing(QStringLiteral("e.dxf"));
    OdDbDatabasePtr f = drawing(QStringLiteral("f.dxf"));
    const OdDbObjectId toD = xref(host.get(), L"Loop", QStringLiteral("d.dxf"), d.get());
    xref(d.get(), L"E", QStringLiteral("e.dxf"), e.get());
    xref(e.get(), L"F", QStringLiteral("f.dxf"), f.get());
    xref(f.get(), L"E2", QStringLiteral("e.dxf"), e.get());

    EXPECT_FALSE(circular(toC));
    // The cycle e → f → e does not pass through d.dxf, so the answer is false, unlike for blocks,
    // where a cycle further down counts. The walk still has to end.
    EXPECT_FALSE(circular(toD));
    EXPECT_TRUE(lines().isEmpty());
}

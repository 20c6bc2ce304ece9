#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDatabaseReactor.h>
#include <OdDb/TqDbExtension.h>
#include <OdDb/TqDbRootExtension.h>

#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdStaticRxObject.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

namespace
{
TEST(DbHooks, SetGetAndReset)
{
    EXPECT_EQ(GetTqDbExtension(), nullptr);
    EXPECT_EQ(GetTqDbRootExtension(), nullptr);
    CTqDbExtension db;
    CTqDbRootExtension root;
    SetTqDbExtension(&db);
    SetTqDbRootExtension(&root);
    EXPECT_EQ(GetTqDbExtension(), &db);
    EXPECT_EQ(GetTqDbRootExtension(), &root);
    standin::resetAll();
    EXPECT_EQ(GetTqDbExtension(), nullptr);
    EXPECT_EQ(GetTqDbRootExtension(), nullptr);
}

TEST(DbHooks, BaseAnswers)
{
    CTqDbExtension hook;
    OdString name;
    OdDbObjectIdArray ids;
    unsigned int counts[1] = {0};
    OdGeExtents3d extents;
    EXPECT_FALSE(hook.getFilename(nullptr, name));
    EXPECT_EQ(hook.purge(nullptr, ids), eNotImplementedYet);
    EXPECT_EQ(hook.countHardReferences(nullptr, ids, counts), eNotImplementedYet);
    EXPECT_EQ(hook.setMargins(nullptr, nullptr, 1, 2, 3, 4), eNotImplementedYet);
    EXPECT_EQ(hook.getGeomExtents(static_cast<const OdDbEntity*>(nullptr), extents, false, true),
              eNotImplementedYet);
    EXPECT_TRUE(hook.GetThumbnailImage(nullptr, 10, 10).isNull());
    EXPECT_TRUE(hook.GetGsView(nullptr, true).isNull());
    EXPECT_FALSE(hook.IsDrawAttDefsEnabled());
    EXPECT_FALSE(hook.CheckPattern(nullptr, 1.0));

    // The two values the save path sets through references.
    hook.SuppressWriteFileEvents() = true;
    hook.ActualWriteFileName() = OdString(L"/tmp/a.dxf");
    EXPECT_TRUE(hook.SuppressWriteFileEvents());
    EXPECT_EQ(hook.ActualWriteFileName(), OdString(L"/tmp/a.dxf"));

    CTqDbRootExtension root;
    OdTtfDescriptor found;
    OdString path;
    EXPECT_FALSE(root.findTrueTypeFont(OdTtfDescriptor(), found, path));
    EXPECT_EQ(root.GetTqTextEngine(), nullptr);
    EXPECT_TRUE(root.GetFallbackFont(nullptr, L"x", 1).isNull());
}

class EdHooksBlockProbe : public OdDbDatabaseReactor
{
public:
    CTqDbExtension* hook = nullptr;
    std::vector<bool> seen;
    void headerSysVarChanged(const OdDbDatabase* pDb, const OdString&) override
    {
        if (pDb->isUndoing())
            seen.push_back(hook->IsUndoingBlock(pDb));
    }
};

TEST(DbHooks, IsUndoingBlockOnlyDuringABlockOfGroups)
{
    odInitialize(nullptr);
    CTqDbExtension hook;
    EXPECT_FALSE(hook.IsUndoingBlock(nullptr));
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    EXPECT_FALSE(hook.IsUndoingBlock(db));

    // A scale change per group; the header item's undo replay tells what the hook answered.
    OdStaticRxObject<EdHooksBlockProbe> probe;
    probe.hook = &hook;
    for (double radius : {2.0, 3.0, 4.0})
    {
        db->startUndoRecord();
        db->setLTSCALE(radius);
    }
    db->addReactor(&probe);
    db->undo();
    EXPECT_EQ(db->undoBlock(5), 2) << "stops when nothing is left";
    EXPECT_FALSE(hook.IsUndoingBlock(db));
    db->removeReactor(&probe);
    EXPECT_EQ(probe.seen, (std::vector<bool>{false, true, true}));
}

TEST(TtfDescriptor, FlagsWord)
{
    OdTtfDescriptor d(OdString(L"Arial"), OdString(L"arial.ttf"), true, false, 204, 0x22);
    EXPECT_EQ(d.getFlags(), 0x02000000u | (204u << 8) | 0x22u);
    EXPECT_TRUE(d.isBold());
    EXPECT_FALSE(d.isItalic());
    d.setItalic(true);
    d.setBold(false);
    EXPECT_EQ(d.getFlags(), 0x01000000u | (204u << 8) | 0x22u) << "other bits kept";
    EXPECT_EQ(d.charSet(), 204);
    EXPECT_EQ(d.pitchAndFamily(), 0x22);
    EXPECT_EQ(d.typeface(), OdString(L"Arial"));
    EXPECT_EQ(d.fileName(), OdString(L"arial.ttf"));
}
} // namespace

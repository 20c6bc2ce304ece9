// The interface's entity walk by position, display update, entity test, erased-object
// reads and narrow entity forms; symbol-table records made, changed, made current,
// renamed, deleted and tested; the fixed record lists; dictionary edits.

#include "ObjectListsTestSupport.h"

#include <TqRenderBase/CTqGsModelImpl.h>
#include <StandIn/CallLog.h>

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDimStyleTableRecord.h>
#include <OdDb/OdDbGroup.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLinetypeTableRecord.h>
#include <OdDb/OdDbUCSTableRecord.h>
#include <OdDb/OdDbViewTableRecord.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdDb/OdDbXrecord.h>

#include <cstring>

namespace
{
using apitest::nameOf;
using apitest::idOf;
using apitest::textOf;
using apitest::typesOf;
using objectliststest::itemOf;
using objectliststest::N;
using objectliststest::P;
using objectliststest::R;
using objectliststest::S;
using objectliststest::T;

class EntityAccessTest : public objectliststest::ObjectListsDrawing
{
protected:
    using Name = std::array<unsigned long, 2>;
    // A record of the symbol table, added; its id.
    template <class Record>
    OdDbObjectId addRecord(const OdDbObjectId& table, const OdChar* name,
                           void (*fill)(Record&) = nullptr)
    {
        OdDbObjectPtr open = table.safeOpenObject(OdDb::kForWrite);
        OdSmartPtr<Record> record = Record::createObject();
        record->setName(name);
        if (fill != nullptr)
            fill(*record);
        return OdDbSymbolTable::cast(open.get())->add(record.get());
    }
    OdDbObjectId layerId(const OdChar* name)
    {
        OdDbObjectPtr table = db()->getLayerTableId().safeOpenObject();
        return OdDbSymbolTable::cast(table.get())->getAt(name);
    }
    // The list's items of one code, in order.
    static std::vector<const ksx_resbufW*> itemsOf(const ksx_resbufW* list, int code)
    {
        std::vector<const ksx_resbufW*> items;
        for (; list != nullptr; list = list->rbnext)
            if (list->restype == code)
                items.push_back(list);
        return items;
    }
    static std::vector<double> pointOf(const ksx_resbufW* item)
    {
        return item == nullptr ? std::vector<double>{}
                               : std::vector<double>(item->resval.rpoint, item->resval.rpoint + 3);
    }
};

TEST_F(EntityAccessTest, EntposWalksTheActiveLayoutFromTheCurrentEntity)
{
    Name name{};
    EXPECT_EQ(api->ksx_entpos(0, name.data()), -5001) << "an empty block";
    const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId b = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    const OdDbObjectId c = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0));
    api->SetCurrentEntity(b);
    const struct
    {
        int pos;
        int result;
        OdDbObjectId found;
    } cases[] = {
        {0, 5100, a}, {1, 5100, c},   {2, 5100, c},    {3, 5100, a},
        {4, 5100, b}, {5, -5001, {}}, {-1, -5001, {}},
    };
    for (const auto& step : cases)
    {
        name = {7, 7};
        EXPECT_EQ(api->ksx_entpos(step.pos, name.data()), step.result) << step.pos;
        EXPECT_EQ(idOf(name.data()), step.found) << step.pos;
        EXPECT_EQ(api->GetCurrentEntity(), b) << "steps do not move the current entity";
    }
    api->SetCurrentEntity(c);
    EXPECT_EQ(api->ksx_entpos(2, name.data()), -5001) << "past the last entity";

    // The document makes a modified entity the current one, and forgets an erased one.
    {
        OdDbObjectPtr line = a.safeOpenObject(OdDb::kForWrite);
        OdDbLine::cast(line.get())->setEndPoint(OdGePoint3d(5, 5, 0));
    }
    EXPECT_EQ(api->ksx_entpos(4, name.data()), 5100);
    EXPECT_EQ(idOf(name.data()), a);
    a.safeOpenObject(OdDb::kForWrite)->erase(true);
    EXPECT_TRUE(api->GetCurrentEntity().isNull());
    EXPECT_EQ(api->ksx_entpos(4, name.data()), 5100) << "the first entity once it is erased";
    EXPECT_EQ(idOf(name.data()), b);
    EXPECT_EQ(api->GetCurrentEntity(), b);
    api->SetCurrentEntity(db()->getLayerTableId());
    EXPECT_EQ(api->ksx_entpos(4, name.data()), 5100) << "an object not in the block";
    EXPECT_EQ(idOf(name.data()), b);
}

TEST_F(EntityAccessTest, EntupdEntcheckAndHatch)
{
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const Name name = nameOf(line);
    standin::CallLog::take("renderbase");
    EXPECT_EQ(api->ksx_entupd(name.data()), 5100);
    const std::vector<std::string> logged = standin::CallLog::take("renderbase");
    std::string handle;
    for (const OdChar c : std::wstring(line.getHandle().ascii().c_str()))
        handle += char(c);
    EXPECT_EQ(logged, std::vector<std::string>{"onModified " + handle});
    const Name forged{12345, 678};
    EXPECT_EQ(api->ksx_entupd(forged.data()), -5001);

    EXPECT_EQ(api->ksx_entcheck(name.data()), 5100);
    EXPECT_EQ(drawing->getERRNO(), 0);
    const Name layer = nameOf(layerId(L"0"));
    EXPECT_EQ(api->ksx_entcheck(layer.data()), -5001) << "a record is no entity";
    EXPECT_EQ(drawing->getERRNO(), 2);
    EXPECT_EQ(api->ksx_entcheck(nullptr), -5001);
    EXPECT_EQ(drawing->getERRNO(), 2);
    const Name zero{};
    EXPECT_EQ(api->ksx_entcheck(zero.data()), -5001);
    EXPECT_EQ(drawing->getERRNO(), 0) << "a name of no object sets no ERRNO";
    line.safeOpenObject(OdDb::kForWrite)->erase(true);
    EXPECT_EQ(api->ksx_entcheck(name.data()), 5100) << "erased entities are still entities";

    Name made{3, 3};
    EXPECT_EQ(api->ksx_hatch(name.data(), made.data()), 0);
}

TEST_F(EntityAccessTest, ErasedObjectsReadOnlyWhenAsked)
{
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const Name name = nameOf(line);
    line.safeOpenObject(OdDb::kForWrite)->erase(true);
    EXPECT_EQ(api->ksx_entgetW(name.data(), false), nullptr);
    EXPECT_EQ(api->ksx_entgetxW(name.data(), nullptr, false), nullptr);
    const ksx_resbufW* list = keep(api->ksx_entgetW(name.data(), true));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(textOf(itemOf(list, 0)), L"LINE");
    EXPECT_NE(keep(api->ksx_entgetxW(name.data(), nullptr, true)), nullptr);
}

TEST_F(EntityAccessTest, EntdelRefusesTheOverallViewportOfTheCurrentLayout)
{
    // A paper layout made current, with its overall viewport.
    db()->setCurrentLayout(L"Layout1");
    OdSmartPtr<OdDbViewport> viewport = OdDbViewport::createObject();
    const OdDbObjectId made = append(viewport.get(), db()->getPaperSpaceId());
    viewport = OdSmartPtr<OdDbViewport>();
    OdDbObjectPtr layout = db()->currentLayoutId().safeOpenObject();
    const OdDbObjectId overall = OdDbLayout::cast(layout.get())->overallVportId();
    layout = OdDbObjectPtr();
    ASSERT_EQ(overall, made);
    const Name name = nameOf(overall);
    EXPECT_EQ(api->ksx_entdel(name.data()), -5001);
    EXPECT_FALSE(overall.isErased());
    const Name line = nameOf(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    EXPECT_EQ(api->ksx_entdel(line.data()), 5100) << "other entities are erased";
}

TEST_F(EntityAccessTest, NarrowEntityForms)
{
    ksx_resbufA* make =
        api->ksx_buildlistA(5020, "LINE", 8, "0", 10, std::array<double, 3>{1, 2, 0}.data(), 11,
                            std::array<double, 3>{4, 6, 0}.data(), 0);
    ASSERT_NE(make, nullptr);
    Name made{};
    EXPECT_EQ(api->ksx_entmakexA(make, made.data()), 5100);
    api->ksx_relrbA(make);
    const OdDbObjectId id = idOf(made.data());
    ASSERT_FALSE(id.isNull());

    ksx_resbufA* list = api->ksx_entgetA(made.data(), false);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->restype, -1);
    EXPECT_STREQ(list->rbnext->resval.rstring, "LINE");
    api->ksx_relrbA(list);

    ksx_resbufA* apps = api->ksx_buildlistA(1, "*", 0);
    list = api->ksx_entgetxA(made.data(), apps, false);
    api->ksx_relrbA(apps);
    ASSERT_NE(list, nullptr);
    api->ksx_relrbA(list);

    ksx_resbufA* change =
        api->ksx_buildlistA(-1, made.data(), 10, std::array<double, 3>{9, 9, 0}.data(), 0);
    EXPECT_EQ(api->ksx_entmodA(change), 5100);
    api->ksx_relrbA(change);
    OdDbObjectPtr object = id.safeOpenObject();
    EXPECT_EQ(OdDbLine::cast(object.get())->startPoint(), OdGePoint3d(9, 9, 0));
    object = OdDbObjectPtr();

    const OdString handle = id.getHandle().ascii();
    std::string narrowHandle;
    for (int i = 0; i < handle.getLength(); ++i)
        narrowHandle += char(handle[i]);
    Name found{};
    EXPECT_EQ(api->ksx_handentA(narrowHandle.c_str(), found.data()), 5100);
    EXPECT_EQ(idOf(found.data()), id);
}

TEST_F(EntityAccessTest, TableWalksRewindAndCursorFromSearch)
{
    addRecord<OdDbLayerTableRecord>(db()->getLayerTableId(), L"TQ_A");
    addRecord<OdDbLayerTableRecord>(db()->getLayerTableId(), L"TQ_B");
    auto nameIn = [this](ksx_resbufW* list) { return textOf(itemOf(keep(list), 2)); };
    EXPECT_EQ(nameIn(api->ksx_tblnextW(L"LAYER", 0)), L"0") << "a first call starts at the first";
    EXPECT_EQ(nameIn(api->ksx_tblnextW(L"LAYER", 0)), L"TQ_A");
    EXPECT_EQ(nameIn(api->ksx_tblnextW(L"LAYER", -1)), L"TQ_B") << "-1 does not rewind";
    EXPECT_EQ(api->ksx_tblnextW(L"LAYER", 0), nullptr);
    EXPECT_EQ(api->ksx_tblnextW(L"LAYER", 0), nullptr);
    EXPECT_EQ(nameIn(api->ksx_tblnextW(L"LAYER", 1)), L"0");
    EXPECT_EQ(nameIn(api->ksx_tblsearchW(L"layer", L"tq_a", 1)), L"TQ_A");
    EXPECT_EQ(nameIn(api->ksx_tblnextW(L"LAYER", 0)), L"TQ_B");

    // UCS and CCS, in any case, are one table; the list names it UCS.
    addRecord<OdDbUCSTableRecord>(db()->getUCSTableId(), L"TQ_U");
    Name byUcs{};
    Name byCcs{};
    EXPECT_EQ(api->ksx_tblobjnameW(L"ucs", L"TQ_U", byUcs.data()), 5100);
    EXPECT_EQ(api->ksx_tblobjnameW(L"Ccs", L"TQ_U", byCcs.data()), 5100);
    EXPECT_EQ(byUcs, byCcs);
    EXPECT_EQ(textOf(itemOf(keep(api->ksx_tblsearchW(L"CCS", L"TQ_U", 0)), 0)), L"UCS");

    // The model-space block is found by name but not handed out as a list.
    Name model{};
    EXPECT_EQ(
        api->ksx_tblobjnameW(L"BLOCK", OdDbBlockTableRecord::modelSpaceStr().c_str(), model.data()),
        5100);
    EXPECT_EQ(api->ksx_tblsearchW(L"BLOCK", OdDbBlockTableRecord::modelSpaceStr().c_str(), 0),
              nullptr);
    EXPECT_EQ(api->ksx_tblnextW(L"BLOCK", 1), nullptr) << "no block but the layouts";

    ksx_resbufA* narrow = api->ksx_tblsearchA("LAYER", "TQ_B", 0);
    ASSERT_NE(narrow, nullptr);
    EXPECT_STREQ(narrow->resval.rstring, "LAYER");
    api->ksx_relrbA(narrow);
}

// A walk goes on from where it stood while the table changes between its steps: a
// record added is still reached, an erased one is passed over, and the erasing of the
// record the walk stands on ends it until the next rewind.
TEST_F(EntityAccessTest, TableWalksFollowTheTableAsItChanges)
{
    addRecord<OdDbLayerTableRecord>(db()->getLayerTableId(), L"TQ_A");
    addRecord<OdDbLayerTableRecord>(db()->getLayerTableId(), L"TQ_B");
    addRecord<OdDbLayerTableRecord>(db()->getLayerTableId(), L"TQ_C");
    auto nameIn = [this](ksx_resbufW* list)
    { return list == nullptr ? std::wstring(L"-") : textOf(itemOf(keep(list), 2)); };
    const auto rest = [&]()
    {
        std::wstring names;
        for (ksx_resbufW* list = api->ksx_tblnextW(L"LAYER", 0); list != nullptr;
             list = api->ksx_tblnextW(L"LAYER", 0))
            names += textOf(itemOf(keep(list), 2)) + L" ";
        return names;
    };
    EXPECT_EQ(nameIn(api->ksx_tblnextW(L"LAYER", 1)), L"0");
    EXPECT_EQ(nameIn(api->ksx_tblnextW(L"LAYER", 0)), L"TQ_A");
    addRecord<OdDbLayerTableRecord>(db()->getLayerTableId(), L"TQ_D");
    layerId(L"TQ_B").safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_EQ(rest(), L"TQ_C TQ_D ");

    EXPECT_EQ(nameIn(api->ksx_tblsearchW(L"LAYER", L"TQ_C", 1)), L"TQ_C");
    layerId(L"TQ_C").safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_EQ(rest(), L"") << "the record the walk stood on is gone";
    EXPECT_EQ(nameIn(api->ksx_tblnextW(L"LAYER", 1)), L"0");
    EXPECT_EQ(rest(), L"TQ_A TQ_D ");
}

TEST_F(EntityAccessTest, TblmakeMakesValidatedAuditedRecords)
{
    EXPECT_EQ(api->ksx_tblmakeW(list({T(0, L"layer"), T(2, L"TQ_MADE"), S(62, 5)})), 5100);
    const OdDbObjectId made = layerId(L"TQ_MADE");
    ASSERT_FALSE(made.isNull());
    OdDbObjectPtr object = made.safeOpenObject();
    EXPECT_EQ(OdDbLayerTableRecord::cast(object.get())->colorIndex(), 5);
    object = OdDbObjectPtr();

    const std::wstring longest(255, L'L');
    const std::wstring tooLong(256, L'L');
    const struct
    {
        std::vector<objectliststest::ListItem> items;
        int result;
        int errNo;
    } cases[] = {
        {{T(0, L"LAYER"), T(2, L"tq_made")}, -5001, 77},
        {{T(0, L"block"), T(2, L"TQ_BLOCK")}, -5001, 0},
        {{T(0, L"NOTABLE"), T(2, L"TQ_X")}, -5001, 0},
        {{T(0, L"LAYER"), T(2, tooLong.c_str())}, 5019, 0},
        {{T(0, L"LTYPE"), T(2, L"TQ<BAD>")}, 5019, 0},
        {{T(0, L"LAYER"), T(2, longest.c_str())}, 5100, 0},
        {{T(2, L"TQ_NOTABLE")}, -5001, 0},
        {{T(0, L"LAYER")}, -5001, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(api->ksx_tblmakeW(list(c.items)), c.result) << c.items.size();
        EXPECT_EQ(drawing->getERRNO(), c.errNo);
    }

    // An APPDATA record is an extended-data record under its key.
    EXPECT_EQ(api->ksx_tblmakeW(list({T(0, L"appdata"), T(2, L"TQ_DATA"), T(1, L"kept")})), 5100);
    OdDbObjectId appData;
    ASSERT_EQ(api->GetTableUtils().GetTableByName(L"APPDATA", appData), 5100);
    OdDbDictionaryPtr dictionary = appData.safeOpenObject();
    EXPECT_FALSE(OdDbXrecord::cast(dictionary->getAt(L"TQ_DATA").openObject().get()).isNull());

    // A record pointing into another drawing fails its audit and is taken out again.
    auto* other = dynamic_cast<CTqDocumentImpl*>(
        manager.NewDocument(CTqString(L""), 0UL, OdString(), CTqString(L"")));
    ASSERT_NE(other, nullptr);
    ksx_resbufW* broken = list({T(0, L"APPID"), T(2, L"TQ_BROKEN"), N(340)});
    CTqAPI::GetADSName(other->GetDatabase()->getLayerTableId(),
                       broken->rbnext->rbnext->resval.rlname);
    EXPECT_EQ(api->ksx_tblmakeW(broken), -5001);
    Name gone{};
    EXPECT_EQ(api->ksx_tblobjnameW(L"APPID", L"TQ_BROKEN", gone.data()), -5001);

    // Through entmake, a list naming a table makes a record, and entmakex hands out
    // the record's name.
    Name name{1, 1};
    EXPECT_EQ(api->ksx_entmakexW(list({T(0, L"LAYER"), T(2, L"TQ_BY_ENTMAKE")}), name.data()),
              5100);
    ASSERT_FALSE(layerId(L"TQ_BY_ENTMAKE").isNull());
    Name expected{};
    CTqAPI::GetADSName(layerId(L"TQ_BY_ENTMAKE"), expected.data());
    EXPECT_EQ(name, expected);
}

TEST_F(EntityAccessTest, TblmodTblsetAndTblpurge)
{
    addRecord<OdDbLayerTableRecord>(db()->getLayerTableId(), L"TQ_L");
    EXPECT_EQ(api->ksx_tblmodW(list({T(0, L"LAYER"), T(2, L"tq_l"), S(62, 3)})), 5100);
    OdDbObjectPtr object = layerId(L"TQ_L").safeOpenObject();
    EXPECT_EQ(OdDbLayerTableRecord::cast(object.get())->colorIndex(), 3);
    object = OdDbObjectPtr();
    EXPECT_EQ(api->ksx_tblmodW(list({T(0, L"LAYER"), T(2, L"TQ_NONE"), S(62, 3)})), -5001);

    EXPECT_EQ(api->ksx_tblsetW(L"LAYER", L"TQ_L"), 5100);
    EXPECT_EQ(db()->getCLAYER(), layerId(L"TQ_L"));
    addRecord<OdDbViewTableRecord>(db()->getViewTableId(), L"TQ_V");
    EXPECT_EQ(api->ksx_tblsetW(L"VIEW", L"TQ_V"), -5001);
    EXPECT_EQ(api->ksx_tblsetW(L"LAYER", L"TQ_NONE"), -5001);
    EXPECT_EQ(api->ksx_tblsetA("layer", "0"), 5100);
    EXPECT_EQ(db()->getCLAYER(), layerId(L"0"));

    api->setERRNO(9);
    EXPECT_EQ(api->ksx_tblpurgeW(L"LAYER", 0), -5001);
    EXPECT_EQ(api->ksx_tblpurgeA("LTYPE", 1), -5001);
    EXPECT_EQ(drawing->getERRNO(), 9) << "purge leaves ERRNO alone";
}

TEST_F(EntityAccessTest, ReferencesDecideDeletion)
{
    addRecord<OdDbLayerTableRecord>(db()->getLayerTableId(), L"TQ_USED");
    addRecord<OdDbLayerTableRecord>(db()->getLayerTableId(), L"TQ_FREE");
    {
        OdDbObjectPtr line =
            addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)).safeOpenObject(OdDb::kForWrite);
        OdDbEntity::cast(line.get())->setLayer(L"TQ_USED");
    }

    EXPECT_EQ(api->ksx_tblcheckrefW(L"LAYER", L"TQ_USED"), 5100);
    EXPECT_EQ(api->ksx_tblcheckrefW(L"LAYER", L"TQ_FREE"), 5000);
    EXPECT_EQ(api->ksx_tblcheckrefW(L"LAYER", L"TQ_NONE"), -5001);
    EXPECT_EQ(api->ksx_tbldelW(L"LAYER", L"TQ_USED"), -5001);
    EXPECT_FALSE(layerId(L"TQ_USED").isNull());
    EXPECT_EQ(api->ksx_tblsetW(L"LAYER", L"TQ_FREE"), 5100);
    EXPECT_EQ(api->ksx_tblcheckrefW(L"LAYER", L"TQ_FREE"), 5100) << "the current layer is in use";
    EXPECT_EQ(api->ksx_tbldelW(L"LAYER", L"TQ_FREE"), -5001);
    EXPECT_EQ(api->ksx_tblsetW(L"LAYER", L"0"), 5100);
    EXPECT_EQ(api->ksx_tbldelW(L"LAYER", L"TQ_FREE"), 5100);
    EXPECT_TRUE(layerId(L"TQ_FREE").isNull());
    EXPECT_EQ(api->ksx_tbldelW(L"LAYER", L"0"), -5001) << "every drawing has layer 0";
    EXPECT_EQ(api->ksx_tbldelW(L"LTYPE", L"Continuous"), -5001);

    // Refusals by exact upper-case table name only.
    EXPECT_EQ(api->ksx_tbldelW(L"VPORT", L"*Active"), -5001);
    EXPECT_EQ(api->ksx_tblcheckrefW(L"VPORT", L"*Active"), -5001);
    EXPECT_EQ(api->ksx_tblcheckrefW(L"LAYOUT", L"Model"), -5001);
    EXPECT_NE(api->ksx_tblcheckrefW(L"vport", L"*Active"), -5001);
}

TEST_F(EntityAccessTest, TblrenRenamesButNeverMakesTwoRecordsOfOneName)
{
    addRecord<OdDbLayerTableRecord>(db()->getLayerTableId(), L"TQ_OLD");
    addRecord<OdDbLayerTableRecord>(db()->getLayerTableId(), L"TQ_TAKEN");
    const OdDbObjectId old = layerId(L"TQ_OLD");
    const struct
    {
        const wchar_t* table;
        const wchar_t* from;
        const wchar_t* to;
        int result;
    } cases[] = {
        {L"LAYER", L"TQ_OLD", L"TQ_TAKEN", -5001}, {L"LAYER", L"TQ_OLD", L"tq_taken", -5001},
        {L"LAYER", L"TQ_OLD", L"TQ|BAD", -5001},   {L"LAYER", L"TQ_NONE", L"TQ_X", -5001},
        {L"APPID", L"ACAD", L"TQ_X", -5001},       {L"LAYER", L"TQ_OLD", L"TQ_NEW", 5100},
        {L"LAYER", L"TQ_NEW", L"tq_new", 5100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(api->ksx_tblrenW(c.table, c.from, c.to), c.result) << c.from << " " << c.to;
    EXPECT_EQ(layerId(L"TQ_NEW"), old);
    OdDbObjectPtr object = old.safeOpenObject();
    EXPECT_EQ(std::wstring(OdDbSymbolTableRecord::cast(object.get())->getName().c_str()),
              L"tq_new");

    ASSERT_EQ(api->ksx_tblmakeW(list({T(0, L"APPDATA"), T(2, L"TQ_K1")})), 5100);
    ASSERT_EQ(api->ksx_tblmakeW(list({T(0, L"APPDATA"), T(2, L"TQ_K2")})), 5100);
    EXPECT_EQ(api->ksx_tblrenW(L"APPDATA", L"TQ_K1", L"TQ_K2"), -5001);
    EXPECT_EQ(api->ksx_tblrenW(L"APPDATA", L"TQ_K1", L"TQ_K3"), 5100);
    Name renamed{};
    EXPECT_EQ(api->ksx_tblobjnameW(L"APPDATA", L"TQ_K3", renamed.data()), 5100);
}

TEST_F(EntityAccessTest, NameValidity)
{
    const struct
    {
        const wchar_t* name;
        int flag;
        int result;
    } cases[] = {
        {L"WALLS", 0, 5100},  {L"A<B", 0, -5001}, {L"", 0, -5001},      {L" lead", 0, 5100},
        {L" lead", 1, -5001}, {L"REF", 1, 5100},  {L"WALLS", 2, -5001}, {L"WALLS", -1, -5001},
    };
    for (const auto& c : cases)
        EXPECT_EQ(api->ksx_snvalidW(c.name, c.flag), c.result) << c.name << " " << c.flag;
    EXPECT_EQ(api->ksx_snvalidA("WALLS", 0), 5100);
    EXPECT_EQ(api->ksx_snvalidW(std::wstring(256, L'N').c_str(), 0), -5001);
}

TEST_F(EntityAccessTest, LayerLinetypeAndBlockLists)
{
    const OdDbObjectId dashed =
        addRecord<OdDbLinetypeTableRecord>(db()->getLinetypeTableId(), L"TQ_DASH4",
                                           [](OdDbLinetypeTableRecord& r)
                                           {
                                               r.setComments(L"four");
                                               r.setDashes({1.0, -0.5, 0.25, -0.25});
                                               r.setPatternLength(2.0);
                                           });
    addRecord<OdDbLayerTableRecord>(db()->getLayerTableId(), L"TQ_OFF",
                                    [](OdDbLayerTableRecord& r)
                                    {
                                        r.setColorIndex(3);
                                        r.setIsOff(true);
                                        r.setIsLocked(true);
                                    });
    {
        OdDbObjectPtr layer = layerId(L"TQ_OFF").safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecord::cast(layer.get())->setLinetypeObjectId(dashed);
    }
    const ksx_resbufW* layer = keep(api->ksx_tblsearchW(L"LAYER", L"TQ_OFF", 0));
    EXPECT_EQ(typesOf(layer), (std::vector<int>{0, 2, 70, 62, 6}));
    EXPECT_EQ(itemOf(layer, 70)->resval.rint, 4);
    EXPECT_EQ(itemOf(layer, 62)->resval.rint, -3);
    EXPECT_EQ(textOf(itemOf(layer, 6)), L"TQ_DASH4");

    const ksx_resbufW* linetype = keep(api->ksx_tblsearchW(L"LTYPE", L"TQ_DASH4", 0));
    EXPECT_EQ(typesOf(linetype), (std::vector<int>{0, 2, 70, 3, 72, 73, 40, 49, 49, 49, 49}));
    EXPECT_EQ(itemOf(linetype, 72)->resval.rint, 65);
    EXPECT_EQ(itemOf(linetype, 73)->resval.rint, 4);
    std::vector<double> dashes;
    for (const ksx_resbufW* dash : itemsOf(linetype, 49))
        dashes.push_back(dash->resval.rreal);
    EXPECT_EQ(dashes, (std::vector<double>{1.0, -0.5, 0.25, -0.25}));
    const ksx_resbufW* continuous = keep(api->ksx_tblsearchW(L"LTYPE", L"Continuous", 0));
    ASSERT_NE(continuous, nullptr);
    EXPECT_EQ(typesOf(continuous).back(), 40);
    EXPECT_EQ(itemOf(continuous, 40)->resval.rreal, 0.0);

    // A block without entities, description or external file.
    ksx_resbufW* head = list({T(0, L"BLOCK"), T(2, L"TQ_EMPTY"), P(10, 1, 2, 3), S(70, 0)});
    EXPECT_EQ(api->ksx_entmakeW(head), 5100);
    EXPECT_EQ(api->ksx_entmakeW(list({T(0, L"ENDBLK")})), -5005);
    const ksx_resbufW* block = keep(api->ksx_tblsearchW(L"BLOCK", L"TQ_EMPTY", 0));
    EXPECT_EQ(typesOf(block), (std::vector<int>{0, 2, 70, 10, -2}));
    EXPECT_EQ(pointOf(itemOf(block, 10)), (std::vector<double>{1, 2, 3}));
    OdDbObjectPtr record = db()->getBlockTableId().safeOpenObject();
    OdDbObjectPtr empty = OdDbSymbolTable::cast(record.get())->getAt(L"TQ_EMPTY").safeOpenObject();
    EXPECT_EQ(idOf(itemOf(block, -2)->resval.rlname),
              OdDbBlockTableRecord::cast(empty.get())->blockEndId());
}

TEST_F(EntityAccessTest, ViewViewportUcsAndStyleLists)
{
    addRecord<OdDbViewTableRecord>(db()->getViewTableId(), L"TQ_VIEW");
    const ksx_resbufW* view = keep(api->ksx_tblsearchW(L"VIEW", L"TQ_VIEW", 0));
    EXPECT_EQ(typesOf(view), (std::vector<int>{0, 2, 70, 40, 10, 41, 11, 12, 42, 43, 44, 50, 71, 72,
                                               110, 111, 112, 79, 146}));
    EXPECT_EQ(itemOf(view, 72)->resval.rint, 0);
    const OdDbObjectId ucs = addRecord<OdDbUCSTableRecord>(db()->getUCSTableId(), L"TQ_UCS",
                                                           [](OdDbUCSTableRecord& r)
                                                           { r.setOrigin(OdGePoint3d(5, 6, 7)); });
    {
        OdDbObjectPtr open = OdDbSymbolTable::cast(db()->getViewTableId().safeOpenObject().get())
                                 ->getAt(L"TQ_VIEW")
                                 .safeOpenObject(OdDb::kForWrite);
        OdDbViewTableRecord::cast(open.get())->setUcs(ucs);
    }
    view = keep(api->ksx_tblsearchW(L"VIEW", L"TQ_VIEW", 0));
    EXPECT_EQ(itemOf(view, 72)->resval.rint, 1);
    ASSERT_NE(itemOf(view, 340), nullptr);
    EXPECT_EQ(idOf(itemOf(view, 340)->resval.rlname), ucs);
    EXPECT_EQ(pointOf(itemOf(view, 110)), (std::vector<double>{5, 6, 7})) << "the view's UCS";

    const ksx_resbufW* ucsList = keep(api->ksx_tblsearchW(L"UCS", L"TQ_UCS", 0));
    EXPECT_EQ(typesOf(ucsList), (std::vector<int>{0, 2, 10, 11, 12, 79, 146}));
    EXPECT_EQ(pointOf(itemOf(ucsList, 10)), (std::vector<double>{5, 6, 7}));

    addRecord<OdDbViewportTableRecord>(db()->getViewportTableId(), L"TQ_VP");
    const ksx_resbufW* viewport = keep(api->ksx_tblsearchW(L"VPORT", L"TQ_VP", 0));
    EXPECT_EQ(typesOf(viewport), (std::vector<int>{0,  2,  70, 10, 11, 12,  13,  14,  15, 16, 17,
                                                   40, 41, 42, 43, 44, 50,  51,  71,  72, 73, 74,
                                                   75, 76, 77, 78, 65, 110, 111, 112, 79, 146}));
    EXPECT_EQ(pointOf(itemOf(viewport, 110)), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(pointOf(itemOf(viewport, 111)), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(pointOf(itemOf(viewport, 112)), (std::vector<double>{0, 1, 0}));
    {
        OdDbObjectPtr open =
            OdDbSymbolTable::cast(db()->getViewportTableId().safeOpenObject().get())
                ->getAt(L"TQ_VP")
                .safeOpenObject(OdDb::kForWrite);
        OdDbViewportTableRecord::cast(open.get())->setUcsName(ucs);
    }
    viewport = keep(api->ksx_tblsearchW(L"VPORT", L"TQ_VP", 0));
    EXPECT_EQ(pointOf(itemOf(viewport, 110)), (std::vector<double>{5, 6, 7}));

    const ksx_resbufW* style = keep(api->ksx_tblsearchW(L"STYLE", L"Standard", 0));
    EXPECT_EQ(typesOf(style), (std::vector<int>{0, 2, 70, 40, 41, 50, 71, 42, 3, 4}));
    const ksx_resbufW* app = keep(api->ksx_tblsearchW(L"APPID", L"ACAD", 0));
    if (app != nullptr)
        EXPECT_EQ(typesOf(app), (std::vector<int>{0, 2, 70}));

    // A dimension style that names no text style of its own uses the drawing's
    // "Standard"; without such a text style its text style has no entity name and it
    // gives no list.
    const OdDbObjectId dimstyleId =
        addRecord<OdDbDimStyleTableRecord>(db()->getDimStyleTableId(), L"TQ_DIM");
    const OdDbObjectId standard =
        OdDbSymbolTable::cast(db()->getTextStyleTableId().safeOpenObject().get())->getAt(L"Standard");
    ASSERT_FALSE(standard.isNull());
    const ksx_resbufW* standardText = keep(api->ksx_tblsearchW(L"DIMSTYLE", L"TQ_DIM", 0));
    ASSERT_NE(standardText, nullptr);
    EXPECT_EQ(idOf(itemOf(standardText, 340)->resval.rlname), standard);
    {
        OdDbObjectPtr open = standard.safeOpenObject(OdDb::kForWrite);
        OdDbSymbolTableRecord::cast(open.get())->setName(L"Renamed");
    }
    EXPECT_EQ(api->ksx_tblsearchW(L"DIMSTYLE", L"TQ_DIM", 0), nullptr);
    {
        OdDbObjectPtr open = standard.safeOpenObject(OdDb::kForWrite);
        OdDbSymbolTableRecord::cast(open.get())->setName(L"Standard");
    }
    const OdDbObjectId textStyle = db()->getTEXTSTYLE();
    {
        OdDbObjectPtr open = dimstyleId.safeOpenObject(OdDb::kForWrite);
        OdDbDimStyleTableRecord::cast(open.get())->setDimtxsty(textStyle);
        OdDbDimStyleTableRecord::cast(open.get())->setDimtmove(1);
    }
    const ksx_resbufW* dimstyle = keep(api->ksx_tblsearchW(L"DIMSTYLE", L"TQ_DIM", 0));
    ASSERT_NE(dimstyle, nullptr);
    std::vector<int> expected{0, 2, 70, 3, 4, 5, 6, 7};
    for (int code = 40; code <= 48; ++code)
        expected.push_back(code);
    for (int code = 140; code <= 147; ++code)
        expected.push_back(code);
    for (int code = 71; code <= 78; ++code)
        expected.push_back(code);
    for (int code = 170; code <= 178; ++code)
        expected.push_back(code);
    for (int code = 270; code <= 274; ++code)
        expected.push_back(code);
    expected.insert(expected.end(), {340, 275});
    for (int code = 280; code <= 288; ++code)
        expected.push_back(code);
    EXPECT_EQ(typesOf(dimstyle), expected);
    EXPECT_EQ(idOf(itemOf(dimstyle, 340)->resval.rlname), textStyle);
    EXPECT_EQ(itemOf(dimstyle, 287)->resval.rint, 4) << "DIMFIT from DIMATFIT and DIMTMOVE";
}

TEST_F(EntityAccessTest, GroupAndLayoutEntries)
{
    std::vector<OdDbObjectId> members;
    for (int i = 1; i <= 3; ++i)
        members.push_back(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(i, 0, 0)));
    {
        OdDbObjectPtr dictionary = db()->getGroupDictionaryId(true).safeOpenObject(OdDb::kForWrite);
        OdSmartPtr<OdDbGroup> group = OdDbGroup::createObject();
        OdDbDictionary::cast(dictionary.get())->setAt(L"TQ_GROUP", group.get());
        group->setDescription(L"three lines");
        for (auto it = members.rbegin(); it != members.rend(); ++it)
            group->append(*it);
    }
    const ksx_resbufW* group = keep(api->ksx_tblsearchW(L"GROUP", L"TQ_GROUP", 0));
    EXPECT_EQ(typesOf(group), (std::vector<int>{0, 2, 70, 3, 71, 300, 340, 340, 340}));
    EXPECT_EQ(textOf(itemOf(group, 300)), L"three lines");
    std::vector<OdDbObjectId> listed;
    for (const ksx_resbufW* item : itemsOf(group, 340))
        listed.push_back(idOf(item->resval.rlname));
    EXPECT_EQ(listed, std::vector<OdDbObjectId>(members.rbegin(), members.rend()));

    Name layout{};
    ASSERT_EQ(api->ksx_tblobjnameW(L"LAYOUT", L"Model", layout.data()), 5100);
    const ksx_resbufW* entry = keep(api->ksx_tblsearchW(L"LAYOUT", L"Model", 0));
    const ksx_resbufW* entity = keep(api->ksx_entgetW(layout.data(), false));
    EXPECT_TRUE(objectliststest::sameItems(entry, entity));
}

TEST_F(EntityAccessTest, DictionaryEntriesAddedRemovedAndRekeyed)
{
    Name named{};
    ASSERT_EQ(api->ksx_namedobjdict(named.data()), 5100);
    OdDbObjectId dictionaryId;
    {
        OdDbObjectPtr root = db()->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
        OdDbDictionaryPtr fresh = OdDbDictionary::createObject();
        dictionaryId = OdDbDictionary::cast(root.get())->setAt(L"TQ_DICT", fresh.get());
    }
    const Name dictionary = nameOf(dictionaryId);
    std::vector<OdDbObjectId> records;
    for (const wchar_t* key : {L"K1", L"K2"})
    {
        OdDbObjectPtr open = dictionaryId.safeOpenObject(OdDb::kForWrite);
        OdSmartPtr<OdDbXrecord> record = OdDbXrecord::createObject();
        records.push_back(OdDbDictionary::cast(open.get())->setAt(key, record.get()));
    }
    OdDbObjectId loose;
    {
        OdDbObjectPtr root = db()->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
        OdSmartPtr<OdDbXrecord> record = OdDbXrecord::createObject();
        loose = OdDbDictionary::cast(root.get())->setAt(L"TQ_LOOSE", record.get());
        OdDbDictionary::cast(root.get())->remove(L"TQ_LOOSE");
    }
    const Name looseName = nameOf(loose);
    EXPECT_EQ(api->ksx_dictionary_addW(dictionary.data(), L"K1", looseName.data()), -5001)
        << "a key that is there";
    EXPECT_EQ(api->ksx_dictionary_addW(dictionary.data(), L"K3", looseName.data()), 5100);
    const Name notDictionary = nameOf(records[0]);
    EXPECT_EQ(api->ksx_dictionary_addW(notDictionary.data(), L"K9", looseName.data()), -5001);

    EXPECT_EQ(api->ksx_dictionary_renameW(dictionary.data(), L"K1", L"K2"), -5001);
    EXPECT_EQ(api->ksx_dictionary_renameW(dictionary.data(), L"K9", L"K8"), -5001);
    OdDbDictionaryPtr open = dictionaryId.safeOpenObject();
    EXPECT_EQ(open->getAt(L"K1"), records[0]);
    EXPECT_EQ(open->getAt(L"K2"), records[1]);
    open = OdDbDictionaryPtr();
    EXPECT_EQ(api->ksx_dictionary_renameA(dictionary.data(), "K1", "K4"), 5100);
    EXPECT_NE(keep(api->ksx_dictionary_searchW(dictionary.data(), L"K4", 0)), nullptr);

    Name removed{};
    EXPECT_EQ(api->ksx_dictionary_deleteW(dictionary.data(), L"K9", removed.data()), -5001);
    EXPECT_EQ(api->ksx_dictionary_deleteW(dictionary.data(), L"K2", removed.data()), 5100);
    EXPECT_EQ(idOf(removed.data()), records[1]);
    EXPECT_NE(keep(api->ksx_entgetW(removed.data(), false)), nullptr) << "the object stays";
    EXPECT_EQ(api->ksx_dictionary_searchW(dictionary.data(), L"K2", 0), nullptr);

    EXPECT_EQ(api->ksx_dictionary_searchW(dictionary.data(), L"K2", 1), nullptr);
    EXPECT_EQ(api->ksx_dictionary_nextW(dictionary.data(), 0), nullptr)
        << "a failed search with setnext leaves the cursor at the end";
    ksx_resbufA* first = api->ksx_dictionary_nextA(dictionary.data(), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->rbnext->resval.rstring, "XRECORD");
    api->ksx_relrbA(first);
}
} // namespace

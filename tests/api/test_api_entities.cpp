// The interface's entity, table and dictionary operations over the object lists:
// read with and without extended data, changed, erased and restored, walked, and
// found by handle, table name and dictionary key.

#include "ObjectListsTestSupport.h"

#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdDbRegAppTableRecord.h>
#include <OdDb/OdDbXrecord.h>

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

// Gives the tests lines with extended data and a way to list the applications found in it. Entity
// names are passed as pairs of unsigned long, made from an object id by nameOf and turned back by
// idOf.
class ApiEntities : public objectliststest::ObjectListsDrawing
{
protected:
    // A line with one text of extended data for each application.
    OdDbObjectId lineWithApps(const std::vector<const OdChar*>& apps)
    {
        // Registers each application, then hangs its section on the line. The chain alternates a
        // 1001 node with the name and a 1000 node with the text, so {ONE, TWO} becomes ONE, "of
        // ONE", TWO, "of TWO". With no applications the chain stays empty.
        const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
        OdDbObjectPtr table = db()->getRegAppTableId().safeOpenObject(OdDb::kForWrite);
        OdResBufPtr head;
        OdResBufPtr tail;
        for (const OdChar* app : apps)
        {
            OdSmartPtr<OdDbRegAppTableRecord> record = OdDbRegAppTableRecord::createObject();
            record->setName(app);
            OdDbSymbolTable::cast(table.get())->add(record.get());
            OdResBufPtr name = OdResBuf::newRb(1001, app);
            OdString value(L"of ");
            value += app;
            OdResBufPtr text = OdResBuf::newRb(1000, value);
            name->setNext(text);
            if (head.isNull())
                head = name;
            else
                tail->setNext(name);
            // The tail is always the text node, so the next application's name follows the text of
            // the one before.
            tail = text;
        }
        // Lets go of the table, which was open for writing, before the line is opened and given
        // its data.
        table = OdDbObjectPtr();
        OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
        object->setXData(head.get());
        return id;
    }
    // The application names of a list's extended data, in order.
    static std::vector<std::wstring> appsOf(const ksx_resbufW* list)
    {
        // Keeps the order of the list, because the tests also check which section comes first.
        std::vector<std::wstring> apps;
        for (; list != nullptr; list = list->rbnext)
            if (list->restype == 1001)
                apps.push_back(textOf(list));
        return apps;
    }
};

TEST_F(ApiEntities, EntgetGivesTheNameThenTheDataWithoutExtendedData)
{
    const OdDbObjectId id = lineWithApps({L"TQ_ONE"});
    const auto name = nameOf(id);
    const ksx_resbufW* list = keep(api->ksx_entgetW(name.data(), false));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->restype, -1);
    EXPECT_EQ(idOf(list->resval.rlname), id);
    // The type (code 0) follows the name directly, so callers can rely on the first two nodes.
    EXPECT_EQ(list->rbnext->restype, 0);
    EXPECT_EQ(itemOf(list, -1)->rbnext, list->rbnext) << "one name item only";
    // Without extended data there is neither the -3 node that opens it nor any application name,
    // although the line has a section.
    EXPECT_EQ(itemOf(list, -3), nullptr);
    EXPECT_EQ(itemOf(list, 1001), nullptr);

    // Two numbers that belong to no object. They must be recognised as such: both forms of the
    // call return null and ERRNO is set to 2.
    const std::array<unsigned long, 2> forged{12345, 678};
    EXPECT_EQ(api->ksx_entgetW(forged.data(), false), nullptr);
    EXPECT_EQ(api->ksx_entgetxW(forged.data(), nullptr, false), nullptr);
    EXPECT_EQ(drawing->getERRNO(), 2);
}

TEST_F(ApiEntities, EntgetxKeepsTheSectionsOfTheNamedApplications)
{
    const OdDbObjectId id = lineWithApps({L"TQ_ONE", L"TQ_TWO", L"OTHER"});
    const auto name = nameOf(id);
    // Names are matched in any case, and as patterns with * and ?. The sections come back in the
    // order the line holds them, not the order asked for: OTHER and TQ_O?E give TQ_ONE first.
    const struct
    {
        std::vector<const wchar_t*> apps;
        std::vector<std::wstring> kept;
    } cases[] = {
        {{}, {L"TQ_ONE", L"TQ_TWO", L"OTHER"}},
        {{L"tq_two"}, {L"TQ_TWO"}},
        {{L"tq_*"}, {L"TQ_ONE", L"TQ_TWO"}},
        {{L"OTHER", L"TQ_O?E"}, {L"TQ_ONE", L"OTHER"}},
        {{L"NOBODY"}, {}},
    };
    for (const auto& c : cases)
    {
        std::vector<objectliststest::ListItem> items;
        for (const wchar_t* app : c.apps)
            items.push_back(T(1, app));
        // No applications means a null pointer, and that asks for every section.
        const ksx_resbufW* apps = c.apps.empty() ? nullptr : list(items);
        const ksx_resbufW* got = keep(api->ksx_entgetxW(name.data(), apps, false));
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(appsOf(got), c.kept) << (c.apps.empty() ? L"all" : c.apps[0]);
        // If no section is left, the -3 node goes too; a list never carries an empty heading for
        // extended data.
        EXPECT_EQ(itemOf(got, -3) != nullptr, !c.kept.empty());
    }
}

TEST_F(ApiEntities, EntmodChangesTheObjectAndKeepsOtherApplications)
{
    const OdDbObjectId id = lineWithApps({L"TQ_ONE", L"TQ_TWO"});
    const auto name = nameOf(id);
    // Asks for three things at once: another type, which is ignored, a new start point, and new
    // data for one of the two applications. The code 11 end point is not mentioned.
    ksx_resbufW* change = list(
        {N(-1), T(0, L"CIRCLE"), P(10, 7, 8, 9), N(-3), T(1001, L"TQ_TWO"), T(1000, L"changed")});
    // N(-1) only makes the place for the entity name. The name is copied in here, and without it
    // ksx_entmodW would not know which object to change.
    std::copy(name.begin(), name.end(), change->resval.rlname);
    EXPECT_EQ(api->ksx_entmodW(change), 5100);
    OdDbObjectPtr object = id.safeOpenObject();
    OdSmartPtr<OdDbLine> line = OdDbLine::cast(object.get());
    ASSERT_FALSE(line.isNull()) << "the type cannot change";
    EXPECT_EQ(line->startPoint(), OdGePoint3d(7, 8, 9));
    const ksx_resbufW* after = keep(api->ksx_entgetxW(name.data(), list({T(1, L"*")}), false));
    // TQ_ONE was not in the list and keeps its section. TQ_TWO, which was, now comes first, so
    // changing a section also changes the order.
    EXPECT_EQ(appsOf(after), (std::vector<std::wstring>{L"TQ_TWO", L"TQ_ONE"}));

    // A list without a name item and no list at all are the same mistake to the call: there is no
    // entity to change, and ERRNO becomes 2.
    EXPECT_EQ(api->ksx_entmodW(list({T(0, L"LINE")})), -5001);
    EXPECT_EQ(drawing->getERRNO(), 2);
    EXPECT_EQ(api->ksx_entmodW(nullptr), -5001);
    EXPECT_EQ(drawing->getERRNO(), 2);
}

// A real or a coordinate that is infinite or no number is refused, in the object's
// own data and in its extended data: the line keeps what it held, and a list made
// with one makes no object.
TEST_F(ApiEntities, EntmodAndEntmakeRefuseNumbersNoFileCanHold)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const OdDbObjectId id = lineWithApps({L"TQ_ONE"});
    const auto name = nameOf(id);
    // Each row spoils one number: start and end point, thickness (39), normal (210), and a real
    // and a point in the extended data. TQ_ONE is registered, so the last two rows are refused for
    // their number and not for an unknown application.
    const std::vector<objectliststest::ListItem> bad[] = {
        {P(10, inf, 0, 0)},
        {P(11, 0, 0, nan)},
        {R(39, nan)},
        {R(39, -inf)},
        {P(210, 0, nan, 1)},
        {N(-3), T(1001, L"TQ_ONE"), R(1040, inf)},
        {N(-3), T(1001, L"TQ_ONE"), P(1010, nan, 0, 0)},
    };
    for (const auto& items : bad)
    {
        SCOPED_TRACE(items.front().code);
        std::vector<objectliststest::ListItem> change{N(-1), T(0, L"LINE")};
        change.insert(change.end(), items.begin(), items.end());
        ksx_resbufW* changed = list(change);
        std::copy(name.begin(), name.end(), changed->resval.rlname);
        EXPECT_EQ(api->ksx_entmodW(changed), -5001);
        OdSmartPtr<OdDbLine> line = OdDbLine::cast(id.safeOpenObject().get());
        // The four values cover everything the rows touch in the line's own data. One unusable
        // number refuses the whole list, so none of them may have moved from what addLine gave.
        EXPECT_EQ(line->startPoint(), OdGePoint3d(0, 0, 0));
        EXPECT_EQ(line->endPoint(), OdGePoint3d(1, 1, 0));
        EXPECT_EQ(line->thickness(), 0.0);
        EXPECT_EQ(line->normal(), OdGeVector3d::kZAxis);

        // Starts from points that would make a valid line, so the added item alone is the reason
        // for the refusal.
        std::vector<objectliststest::ListItem> made{T(0, L"LINE"), P(10, 2, 2, 0), P(11, 3, 3, 0)};
        made.insert(made.end(), items.begin(), items.end());
        // The last entity before the call must also be the last one after it; a line made and then
        // given up would show here.
        const OdDbObjectId last = oddbEntLast(db());
        EXPECT_EQ(api->ksx_entmakeW(list(made)), -5001);
        EXPECT_EQ(oddbEntLast(db()), last);
    }
    // The same lists with finite numbers are taken.
    ksx_resbufW* changed = list({N(-1), T(0, L"LINE"), P(10, 4, 5, 6), R(39, 2.5)});
    std::copy(name.begin(), name.end(), changed->resval.rlname);
    EXPECT_EQ(api->ksx_entmodW(changed), 5100);
    EXPECT_EQ(OdDbLine::cast(id.safeOpenObject().get())->startPoint(), OdGePoint3d(4, 5, 6));
}

TEST_F(ApiEntities, EntdelErasesAndRestores)
{
    const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const auto name = nameOf(id);
    // The call works as a switch. The first one erases, the second finds the entity erased and
    // restores it, and the name stays valid in between although ksx_entgetW returns null for it.
    EXPECT_EQ(api->ksx_entdel(name.data()), 5100);
    EXPECT_TRUE(id.isErased());
    EXPECT_EQ(api->ksx_entgetW(name.data(), false), nullptr);
    EXPECT_EQ(api->ksx_entdel(name.data()), 5100);
    EXPECT_FALSE(id.isErased());
}

// An entity on a locked layer can be read but not changed: entdel and entmod refuse it
// and leave it as it was, until the layer is unlocked.
TEST_F(ApiEntities, EntdelAndEntmodLeaveAnEntityOnALockedLayerAsItIs)
{
    OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"LOCKED");
    layer->setIsLocked(true);
    OdDbObjectPtr table = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId layerId = OdDbSymbolTable::cast(table.get())->add(layer.get());
    // Closes the table after the layer has been added; the id returned by add is what the line is
    // put on the layer with.
    table = OdDbObjectPtr();
    const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite).get())->setLayer(layerId);
    const auto name = nameOf(id);
    // Builds the list anew for each try, so that the attempt on the locked layer and the one after
    // unlocking ask for exactly the same change.
    auto moveStart = [&]
    {
        ksx_resbufW* changed = list({N(-1), T(0, L"LINE"), P(10, 4, 5, 6)});
        std::copy(name.begin(), name.end(), changed->resval.rlname);
        return api->ksx_entmodW(changed);
    };

    EXPECT_EQ(api->ksx_entdel(name.data()), -5001);
    EXPECT_FALSE(id.isErased());
    EXPECT_EQ(moveStart(), -5001);
    EXPECT_EQ(OdDbLine::cast(id.safeOpenObject().get())->startPoint(), OdGePoint3d(0, 0, 0));
    EXPECT_NE(keep(api->ksx_entgetW(name.data(), false)), nullptr) << "it can still be read";

    // Nothing but the lock is changed here. That the same two calls now work shows that the lock
    // was the reason they failed.
    OdDbLayerTableRecord::cast(layerId.safeOpenObject(OdDb::kForWrite).get())->setIsLocked(false);
    EXPECT_EQ(moveStart(), 5100);
    EXPECT_EQ(OdDbLine::cast(id.safeOpenObject().get())->startPoint(), OdGePoint3d(4, 5, 6));
    EXPECT_EQ(api->ksx_entdel(name.data()), 5100);
    EXPECT_TRUE(id.isErased());
}

TEST_F(ApiEntities, WalkingAndHandles)
{
    std::array<unsigned long, 2> name{};
    // The drawing has no entities yet, so there is no last one to name.
    EXPECT_EQ(api->ksx_entlast(name.data()), -5001);
    const OdDbObjectId first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId second = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    EXPECT_EQ(api->ksx_entlast(name.data()), 5100);
    EXPECT_EQ(idOf(name.data()), second);
    // A name of zeros asks for the first entity in the space.
    const std::array<unsigned long, 2> none{};
    EXPECT_EQ(api->ksx_entnext(none.data(), name.data()), 5100);
    EXPECT_EQ(idOf(name.data()), first);
    // The same array serves as the entity to start from and as the place for the result, so the
    // call has to read it before writing. After the second line there is nothing more, and the
    // walk ends with -5001.
    EXPECT_EQ(api->ksx_entnext(name.data(), name.data()), 5100);
    EXPECT_EQ(idOf(name.data()), second);
    EXPECT_EQ(api->ksx_entnext(name.data(), name.data()), -5001);

    const OdString handle = first.getHandle().ascii();
    EXPECT_EQ(api->ksx_handentW(handle.c_str(), name.data()), 5100);
    EXPECT_EQ(idOf(name.data()), first);
    // An erased entity is no longer found by its handle, the same answer as for a handle that was
    // never given out.
    first.safeOpenObject(OdDb::kForWrite)->erase(true);
    EXPECT_EQ(api->ksx_handentW(handle.c_str(), name.data()), -5001);
    EXPECT_EQ(api->ksx_handentW(L"FFFFFF", name.data()), -5001);
}

// entmake puts an entity in the layout its list names by name (410), else in model or
// paper space by 67, else in the current layout; the list read back says where it is,
// and entlast names it wherever it went.
TEST_F(ApiEntities, EntmakePutsTheEntityInTheSpaceItsListNames)
{
    // Receives the id of the block that holds the new layout's entities, which is what ownerId is
    // compared with below.
    OdDbObjectId sheet;
    oddbLayoutManager()->createLayout(L"Sheet B", db(), &sheet);
    const OdDbObjectId model = db()->getModelSpaceId();
    const OdDbObjectId paper = db()->getPaperSpaceId();
    ASSERT_FALSE(sheet.isNull());
    // The drawing's paper space belongs to Layout1. It has to differ from the new sheet, or the
    // rows could not tell the two apart.
    ASSERT_NE(paper, sheet);
    struct Case
    {
        const OdChar* current;
        std::vector<objectliststest::ListItem> given;
        OdDbObjectId expected;
        const OdChar* layout;
    };
    // A layout name wins over 67: with 67 = 0 and "sheet b" the line goes to the sheet, and the
    // case of the name does not matter. A name that no layout has is passed over, and 67 decides.
    // With 67 = 1 the line goes to the current layout if that is a sheet, else to Layout1.
    const Case cases[] = {
        {L"Model", {}, model, L"Model"},
        {L"Model", {S(67, 1)}, paper, L"Layout1"},
        {L"Model", {T(410, L"Sheet B")}, sheet, L"Sheet B"},
        {L"Model", {S(67, 0), T(410, L"sheet b")}, sheet, L"Sheet B"},
        {L"Model", {S(67, 1), T(410, L"Nowhere")}, paper, L"Layout1"},
        {L"Sheet B", {}, sheet, L"Sheet B"},
        {L"Sheet B", {S(67, 1)}, sheet, L"Sheet B"},
        {L"Sheet B", {S(67, 0)}, model, L"Model"},
        {L"Sheet B", {T(410, L"Model")}, model, L"Model"},
    };
    for (const Case& c : cases)
    {
        oddbLayoutManager()->setCurrentLayout(c.current, db());
        std::vector<objectliststest::ListItem> items = {T(0, L"LINE"), P(10, 0, 0), P(11, 1, 1)};
        items.insert(items.end(), c.given.begin(), c.given.end());
        std::array<unsigned long, 2> made{};
        ASSERT_EQ(api->ksx_entmakexW(list(items), made.data()), 5100) << c.layout;
        const OdDbObjectId id = idOf(made.data());
        EXPECT_EQ(id.safeOpenObject()->ownerId(), c.expected) << c.layout << " from " << c.current;
        const ksx_resbufW* read = keep(api->ksx_entgetW(made.data(), false));
        ASSERT_NE(itemOf(read, 67), nullptr);
        // What is read back follows from where the line is, not from what was asked: 0 in model
        // space and 1 on any sheet, with the layout's real name under 410.
        EXPECT_EQ(itemOf(read, 67)->resval.rint, c.expected == model ? 0 : 1) << c.layout;
        EXPECT_EQ(textOf(itemOf(read, 410)), c.layout);
        std::array<unsigned long, 2> last{};
        EXPECT_EQ(api->ksx_entlast(last.data()), 5100);
        EXPECT_EQ(idOf(last.data()), id) << c.layout << " from " << c.current;
        // The list read back and handed in again leaves the entity where it is, and
        // its space and layout among the line's own data nowhere.
        ksx_resbufW* again = nullptr;
        // The list just read belongs to the fixture, so the change is tried with a copy, which is
        // handed to the fixture as well.
        ASSERT_EQ(api->ksx_copyresbufW(read, &again), 5100);
        keep(again);
        EXPECT_EQ(api->ksx_entmodW(again), 5100);
        OdDbObjectPtr object = id.safeOpenObject();
        EXPECT_EQ(object->ownerId(), c.expected);
        // The two codes describe the owner of the line. They are made up when it is read, so its
        // stored items must not contain them, neither after entmake nor after the list came back
        // through entmod.
        for (const OdDbDxfItem& item : object->items())
            EXPECT_TRUE(item.code() != 67 && item.code() != 410)
                << c.layout << " keeps " << item.code();
    }
    // The last rows leave the sheet current, so model space is made current again.
    oddbLayoutManager()->setCurrentLayout(L"Model", db());
}

TEST_F(ApiEntities, BindingGivesTheTableUtilitiesTheDrawing)
{
    OdDbObjectId layers;
    // The utilities find the table only because the fixture has bound the API to this drawing. The
    // name is matched in any case, here "Layer".
    EXPECT_EQ(api->GetTableUtils().GetTableByName(L"Layer", layers), 5100);
    EXPECT_EQ(layers, db()->getLayerTableId());
    OdDbDictionaryPtr named = db()->getNamedObjectsDictionaryId().safeOpenObject();
    EXPECT_FALSE(named->getAt(L"APPDATA").isNull());
}

TEST_F(ApiEntities, TablesByNameAndTheirWalks)
{
    for (const OdChar* layerName : {L"TQ_L1", L"TQ_L2"})
    {
        // Opened inside the loop, so the table is closed again after each layer and before the
        // walks below.
        OdDbObjectPtr table = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
        layer->setName(layerName);
        OdDbSymbolTable::cast(table.get())->add(layer.get());
    }
    std::array<unsigned long, 2> name{};
    EXPECT_EQ(api->ksx_tblobjnameW(L"layer", L"tq_l1", name.data()), 5100);
    EXPECT_EQ(
        idOf(name.data()),
        OdDbSymbolTable::cast(db()->getLayerTableId().safeOpenObject().get())->getAt(L"TQ_L1"));
    EXPECT_EQ(api->ksx_tblobjnameW(L"LAYER", L"TQ_NONE", name.data()), -5001);
    // An unknown table fails in the same way as an unknown record in a known table.
    EXPECT_EQ(api->ksx_tblobjnameW(L"NOTABLE", L"0", name.data()), -5001);

    std::vector<std::wstring> walked;
    // The second argument 1 starts the walk at the first record and 0 goes on from the last one
    // given. The place is remembered inside the API, not in the record returned, so walks of the
    // same table cannot be mixed.
    for (ksx_resbufW* record = api->ksx_tblnextW(L"LAYER", 1); record != nullptr;
         record = api->ksx_tblnextW(L"LAYER", 0))
    {
        walked.push_back(textOf(itemOf(keep(record), 2)));
    }
    EXPECT_EQ(walked, (std::vector<std::wstring>{L"0", L"TQ_L1", L"TQ_L2"}));
    // The last argument 1 also moves the walk to the record found. That is why the next step gives
    // TQ_L2, although the loop above had already run to the end of the table.
    const ksx_resbufW* found = keep(api->ksx_tblsearchW(L"LAYER", L"TQ_L1", 1));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(textOf(itemOf(found, 2)), L"TQ_L1");
    const ksx_resbufW* after = keep(api->ksx_tblnextW(L"LAYER", 0));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(textOf(itemOf(after, 2)), L"TQ_L2");
    EXPECT_EQ(api->ksx_tblsearchW(L"LAYER", L"TQ_NONE", 1), nullptr);
}

TEST_F(ApiEntities, DictionariesByKeyAndTheirWalk)
{
    std::array<unsigned long, 2> named{};
    EXPECT_EQ(api->ksx_namedobjdict(named.data()), 5100);
    EXPECT_EQ(idOf(named.data()), db()->getNamedObjectsDictionaryId());
    std::vector<std::wstring> first;
    std::vector<std::wstring> second;
    // Each pass begins with 1, which takes the walk back to the start. Entries are compared by
    // their type, code 0.
    for (auto* pass : {&first, &second})
        for (ksx_resbufW* entry = api->ksx_dictionary_nextW(named.data(), 1); entry != nullptr;
             entry = api->ksx_dictionary_nextW(named.data(), 0))
            pass->push_back(textOf(itemOf(keep(entry), 0)));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second) << "the same order in every pass";

    const ksx_resbufW* appData = keep(api->ksx_dictionary_searchW(named.data(), L"APPDATA", 0));
    ASSERT_NE(appData, nullptr);
    EXPECT_EQ(textOf(itemOf(appData, 0)), L"DICTIONARY");
    // A key that is not there gives null, even though the last argument asks to move the walk.
    EXPECT_EQ(api->ksx_dictionary_searchW(named.data(), L"TQ_NO_KEY", 1), nullptr);
    // The second pass ended the walk. Neither the search made with 0 nor the one that found
    // nothing has moved it, so there is still no next entry.
    EXPECT_EQ(api->ksx_dictionary_nextW(named.data(), 0), nullptr)
        << "the cursor stands at the end";
    // The name of a real object of the wrong kind: a symbol table is no dictionary, so the walk
    // does not begin.
    const std::array<unsigned long, 2> notDictionary = nameOf(db()->getLayerTableId());
    EXPECT_EQ(api->ksx_dictionary_nextW(notDictionary.data(), 1), nullptr);
}
} // namespace

// Objects of the drawing database: ids and handles, open modes, reactors and their
// order, erase, extended data, extension dictionaries, field views and filing.
#include "CoreTestSupport.h"

#include <OdDb/OdDbAuditInfo.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabaseSummaryInfo.h>
#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbDatabaseReactor.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbIdMapping.h>
#include <OdDb/OdDbMemoryFiler.h>
#include <OdDb/OdDbObjectReactor.h>
#include <OdDb/OdDbRegAppTable.h>
#include <OdDb/OdDbXrecord.h>
#include <OdDb/OdEditorImpl.h>
#include <OdDb/OdRxEventReactor.h>
#include <OdRoot/OdError.h>

#include <string>
#include <vector>

using coretest::CoreTest;
using coretest::ListFiler;

// A small entity with a section of its own, as entity classes are built.
class CoreThing : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(CoreThing);

public:
    static constexpr const OdChar* kMarker = L"AcDbCoreThing";
    CoreThing() { appendSubclassMarker(kMarker); }

    double radius() const { return fieldReal(kRadius); }
    void setRadius(double r) { setFieldReal(kRadius, r); }
    OdGePoint3d center() const { return fieldPoint(kCenter); }
    void setCenter(const OdGePoint3d& p) { setFieldPoint(kCenter, p); }

    static const OdDbFieldDef kRadius;
    static const OdDbFieldDef kCenter;
};

const OdDbFieldDef CoreThing::kRadius{CoreThing::kMarker, 40, 1.0};
const OdDbFieldDef CoreThing::kCenter{CoreThing::kMarker, 10, 0.0, 0.0, 0.0};
static const OdDbFieldTable s_thingFields(CoreThing::kMarker,
                                          {CoreThing::kCenter, CoreThing::kRadius});
ODDB_DEFINE_MEMBERS(CoreThing, OdDbEntity, L"CORETHING")

namespace
{
using Log = std::vector<std::string>;

class LogObjectReactor : public OdDbObjectReactor
{
public:
    LogObjectReactor(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void addRef() override {}
    void release() override {}
    void openedForModify(const OdDbObject*) override
    {
        m_log.push_back(m_name + ":openedForModify");
    }
    void modified(const OdDbObject*) override { m_log.push_back(m_name + ":modified"); }
    void modifiedGraphics(const OdDbObject*) override
    {
        m_log.push_back(m_name + ":modifiedGraphics");
    }
    void erased(const OdDbObject*, bool e) override
    {
        m_log.push_back(m_name + (e ? ":erased" : ":unerased"));
    }
    void objectClosed(const OdDbObjectId&) override { m_log.push_back(m_name + ":closed"); }
    void modifiedXData(const OdDbObject*) override { m_log.push_back(m_name + ":xdata"); }

private:
    Log& m_log;
    std::string m_name;
};

class LogDbReactor : public OdDbDatabaseReactor
{
public:
    explicit LogDbReactor(Log& log) : m_log(log) {}
    void addRef() override {}
    void release() override {}
    void objectAppended(const OdDbDatabase*, const OdDbObject*) override
    {
        m_log.push_back("db:appended");
    }
    void objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) override
    {
        m_log.push_back("db:openedForModify");
    }
    void objectModified(const OdDbDatabase*, const OdDbObject*) override
    {
        m_log.push_back("db:modified");
    }
    void objectErased(const OdDbDatabase*, const OdDbObject*, bool e) override
    {
        m_log.push_back(e ? "db:erased" : "db:unerased");
    }

private:
    Log& m_log;
};

class CoreObjects : public CoreTest
{
protected:
    OdDbObjectId addThing(double radius = 2.0)
    {
        OdSmartPtr<CoreThing> thing = CoreThing::createObject();
        thing->setRadius(radius);
        OdDbBlockTableRecordPtr ms =
            OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
        return ms->appendOdDbEntity(thing.get());
    }
};
} // namespace

TEST_F(CoreObjects, HandlesAreUniqueIncreasingAndFindTheirIds)
{
    std::vector<OdDbObjectId> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(addThing());
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_LT(OdUInt64(ids[i - 1].getHandle()), OdUInt64(ids[i].getHandle()));
    for (const OdDbObjectId& id : ids)
    {
        EXPECT_EQ(db->getOdDbObjectId(id.getHandle()), id);
        EXPECT_EQ(id.database(), db.get());
    }
    EXPECT_GT(OdUInt64(db->handseed()), OdUInt64(ids.back().getHandle()));
    EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(0xFFFFFF)).isNull());

    // A forward reference gets an empty record; the object later takes that handle.
    const OdDbObjectId forward = db->getOdDbObjectId(OdDbHandle(0x9000), true);
    EXPECT_FALSE(forward.isNull());
    EXPECT_FALSE(forward.isValid());
    OdSmartPtr<CoreThing> late = CoreThing::createObject();
    EXPECT_EQ(db->addOdDbObject(late.get(), db->getModelSpaceId(), OdDbHandle(0x9000)), forward);
    EXPECT_TRUE(forward.isValid());
    OdSmartPtr<CoreThing> clash = CoreThing::createObject();
    EXPECT_THROW(db->addOdDbObject(clash.get(), OdDbObjectId(), OdDbHandle(0x9000)), OdError);
    EXPECT_GT(OdUInt64(db->handseed()), 0x9000u);
}

TEST_F(CoreObjects, OpenModesGuardWrites)
{
    const OdDbObjectId id = addThing(3.0);
    {
        OdSmartPtr<CoreThing> thing = CoreThing::cast(id.openObject(OdDb::kForRead).get());
        ASSERT_FALSE(thing.isNull());
        EXPECT_TRUE(thing->isReadEnabled());
        EXPECT_FALSE(thing->isWriteEnabled());
        try
        {
            thing->setRadius(5.0);
            FAIL() << "write on a read-open object";
        }
        catch (const OdError& e)
        {
            EXPECT_EQ(e.code(), eNotOpenForWrite);
        }
        EXPECT_DOUBLE_EQ(thing->radius(), 3.0);
        thing->upgradeOpen();
        thing->setRadius(5.0);
    }
    OdSmartPtr<CoreThing> again = CoreThing::cast(id.openObject().get());
    EXPECT_DOUBLE_EQ(again->radius(), 5.0);
}

TEST_F(CoreObjects, ErasedObjectsOpenOnlyWhenAsked)
{
    const OdDbObjectId id = addThing();
    id.openObject(OdDb::kForWrite)->erase();
    EXPECT_TRUE(id.isErased());
    EXPECT_TRUE(id.openObject().isNull());
    EXPECT_FALSE(id.openObject(OdDb::kForRead, true).isNull());
    struct Case
    {
        OdDbObjectId id;
        OdResult code;
    };
    for (const Case& c : {Case{id, eWasErased}, Case{OdDbObjectId(), eNullObjectId}})
    {
        try
        {
            c.id.safeOpenObject();
            FAIL() << "safe open did not raise";
        }
        catch (const OdError& e)
        {
            EXPECT_EQ(e.code(), c.code);
        }
    }
    id.openObject(OdDb::kForWrite, true)->erase(false);
    EXPECT_FALSE(id.isErased());
    EXPECT_FALSE(id.safeOpenObject().isNull());
}

TEST_F(CoreObjects, ReactorsFireInRegistrationOrderAroundModifyAndClose)
{
    const OdDbObjectId id = addThing();
    Log log;
    LogObjectReactor first(log, "first");
    LogObjectReactor second(log, "second");
    LogDbReactor dbReactor(log);
    id.openObject(OdDb::kForWrite)->addReactor(&first);
    id.openObject(OdDb::kForWrite)->addReactor(&second);
    db->addReactor(&dbReactor);
    log.clear();
    {
        OdSmartPtr<CoreThing> thing = CoreThing::cast(id.openObject(OdDb::kForWrite).get());
        thing->setRadius(7.0);
        thing->setRadius(8.0);
        EXPECT_EQ(log,
                  (Log{"first:openedForModify", "second:openedForModify", "db:openedForModify"}));
        log.clear();
    }
    EXPECT_EQ(log,
              (Log{"first:modified", "second:modified", "first:modifiedGraphics",
                   "second:modifiedGraphics", "db:modified", "first:closed", "second:closed"}));

    // Read-only opens close quietly; erase notifies object then database reactors.
    log.clear();
    id.openObject();
    EXPECT_EQ(log, (Log{"first:closed", "second:closed"}));
    log.clear();
    {
        OdDbObjectPtr obj = id.openObject(OdDb::kForWrite);
        obj->removeReactor(&second);
        obj->erase();
    }
    EXPECT_EQ(log,
              (Log{"first:openedForModify", "db:openedForModify", "first:erased", "db:erased",
                   "first:modified", "first:modifiedGraphics", "db:modified", "first:closed"}));
    db->removeReactor(&dbReactor);
}

TEST_F(CoreObjects, ExtendedDataChecksApplicationAndSize)
{
    const OdDbObjectId id = addThing();
    OdDbObjectPtr obj = id.openObject(OdDb::kForWrite);
    OdResBufPtr rb = OdResBuf::newRb(1001, OdString(L"MYAPP"));
    rb->setNext(OdResBuf::newRb(1000, OdString(L"hello")).get());
    try
    {
        obj->setXData(rb.get());
        FAIL() << "unregistered application accepted";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eInvalidRegApp);
    }

    OdDbSymbolTablePtr apps =
        OdDbSymbolTable::cast(db->getRegAppTableId().openObject(OdDb::kForWrite).get());
    OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
    app->setName(OdString(L"MyApp"));
    apps->add(app.get());
    obj->setXData(rb.get());
    ASSERT_FALSE(obj->xData(OdString(L"myapp")).isNull());
    EXPECT_EQ(obj->xData(OdString(L"MYAPP"))->next()->getString(), OdString(L"hello"));
    EXPECT_TRUE(obj->xData(OdString(L"ACAD")).isNull());

    // Too large: refused, the stored data unchanged.
    OdResBufPtr big = OdResBuf::newRb(1001, OdString(L"MYAPP"));
    OdResBufPtr tail = big;
    for (int i = 0; i < 70; ++i)
    {
        OdResBufPtr item = OdResBuf::newRb(1000, OdString(std::wstring(250, L'x').c_str()));
        tail->setNext(item.get());
        tail = item;
    }
    try
    {
        obj->setXData(big.get());
        FAIL() << "oversized extended data accepted";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eXdataSizeExceeded);
    }
    EXPECT_EQ(obj->xData(OdString(L"MYAPP"))->next()->getString(), OdString(L"hello"));

    // An application without data removes its data.
    OdResBufPtr clear = OdResBuf::newRb(1001, OdString(L"MYAPP"));
    obj->setXData(clear.get());
    EXPECT_TRUE(obj->xData().isNull());
}

TEST_F(CoreObjects, ExtendedDataOfSeveralApplicationsStaySeparate)
{
    const OdDbObjectId id = addThing();
    OdDbObjectPtr obj = id.openObject(OdDb::kForWrite);
    OdDbSymbolTablePtr apps =
        OdDbSymbolTable::cast(db->getRegAppTableId().openObject(OdDb::kForWrite).get());
    for (const OdChar* name : {L"APP_A", L"APP_B", L"APP_C"})
    {
        OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
        app->setName(OdString(name));
        apps->add(app.get());
    }
    OdResBufPtr rb = OdResBuf::newRb(1001, OdString(L"APP_A"));
    OdResBufPtr tail = rb->setNext(OdResBuf::newRb(1000, OdString(L"a")).get());
    tail = tail->setNext(OdResBuf::newRb(1001, OdString(L"APP_B")).get());
    tail = tail->setNext(OdResBuf::newRb(1000, OdString(L"b")).get());
    tail = tail->setNext(OdResBuf::newRb(1001, OdString(L"APP_C")).get());
    tail->setNext(OdResBuf::newRb(1000, OdString(L"c")).get());
    obj->setXData(rb.get());

    // Each application's section ends where the next begins.
    int sections = 0;
    for (OdResBufPtr item = obj->xData(); !item.isNull(); item = item->next())
        sections += item->restype() == 1001 ? 1 : 0;
    EXPECT_EQ(sections, 3);
    OdResBufPtr b = obj->xData(OdString(L"APP_B"));
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b->next()->getString(), OdString(L"b"));
    EXPECT_TRUE(b->next()->next().isNull());

    // Replacing the first application's data leaves the others as they were.
    OdResBufPtr change = OdResBuf::newRb(1001, OdString(L"APP_A"));
    change->setNext(OdResBuf::newRb(1000, OdString(L"a2")).get());
    obj->setXData(change.get());
    EXPECT_EQ(obj->xData(OdString(L"APP_C"))->next()->getString(), OdString(L"c"));
    EXPECT_EQ(obj->xData(OdString(L"APP_A"))->next()->getString(), OdString(L"a2"));
    EXPECT_TRUE(obj->xData(OdString(L"APP_B"))->next()->next().isNull());
}

TEST_F(CoreObjects, ExtensionDictionaryIsOwnedAndCreatedOnce)
{
    const OdDbObjectId id = addThing();
    OdDbObjectPtr obj = id.openObject(OdDb::kForWrite);
    EXPECT_TRUE(obj->createExtensionDictionary());
    EXPECT_FALSE(obj->createExtensionDictionary());
    OdDbDictionaryPtr dict = OdDbDictionary::cast(obj->extensionDictionary().openObject().get());
    ASSERT_FALSE(dict.isNull());
    EXPECT_EQ(dict->ownerId(), id);
    EXPECT_TRUE(dict->hasPersistentReactor(id));
}

TEST_F(CoreObjects, FieldViewsKeepSectionsInClassOrder)
{
    OdSmartPtr<CoreThing> thing = CoreThing::createObject();
    EXPECT_DOUBLE_EQ(thing->radius(), 1.0);
    thing->setCenter(OdGePoint3d(1, 2, 3));
    thing->setColorIndex(3);
    const OdDbDxfItems& items = thing->items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text(), OdString(L"AcDbEntity"));
    EXPECT_EQ(items[1].code(), 62);
    EXPECT_EQ(items[2].text(), OdString(L"AcDbCoreThing"));
    EXPECT_EQ(items[3].code(), 10);
    thing->setRadius(4.0);
    thing->setCenter(OdGePoint3d(5, 6, 7));
    EXPECT_EQ(thing->items().size(), 5u);
    EXPECT_TRUE(thing->center().isEqualTo(OdGePoint3d(5, 6, 7)));
}

TEST_F(CoreObjects, DxfOutThenInRebuildsTheObject)
{
    const OdDbObjectId id = addThing(2.5);
    OdSmartPtr<CoreThing> src = CoreThing::cast(id.openObject(OdDb::kForWrite).get());
    src->setCenter(OdGePoint3d(1, 2, 3));
    src->createExtensionDictionary();
    OdSmartPtr<ListFiler> out = ListFiler::create();
    out->db = db.get();
    src->dxfOut(out.get());
    ASSERT_GE(out->items.size(), 4u);
    EXPECT_EQ(out->items[0].code(), -1);
    EXPECT_EQ(out->items[1].text(), OdString(L"CORETHING"));
    EXPECT_EQ(out->items[2].code(), 5);

    OdSmartPtr<CoreThing> copy = CoreThing::createObject();
    out->pos = 0;
    ASSERT_EQ(copy->dxfIn(out.get()), eOk);
    // The list names the layer of an entity made without one.
    OdDbDxfItems expected = src->items();
    ASSERT_EQ(expected[0].text(), OdString(L"AcDbEntity"));
    expected.insert(expected.begin() + 1, OdDbDxfItem(8, OdString(L"0")));
    EXPECT_EQ(copy->items(), expected);
    EXPECT_EQ(copy->ownerId(), src->ownerId());
    EXPECT_EQ(copy->extensionDictionary(), src->extensionDictionary());
    EXPECT_DOUBLE_EQ(copy->radius(), 2.5);

    // Filers that include defaults fill what the items lack.
    OdSmartPtr<CoreThing> bare = CoreThing::createObject();
    OdSmartPtr<ListFiler> full = ListFiler::create();
    full->defaults = true;
    bare->dxfOutFields(full.get());
    bool sawRadius = false;
    for (const OdDbDxfItem& item : full->items)
        sawRadius = sawRadius || (item.code() == 40 && item.real() == 1.0);
    EXPECT_TRUE(sawRadius);
}

TEST_F(CoreObjects, DxfInReplacesRepeatedSectionsInOrder)
{
    OdSmartPtr<CoreThing> thing = CoreThing::createObject();
    thing->itemsForUpdate() = {
        OdDbDxfItem(100, OdString(L"AcDbEntity")),    OdDbDxfItem(8, OdString(L"0")),
        OdDbDxfItem(100, OdString(L"AcDbCoreThing")), OdDbDxfItem(40, 1.0),
        OdDbDxfItem(100, OdString(L"AcDbCoreThing")), OdDbDxfItem(73, OdInt64(0))};
    OdSmartPtr<ListFiler> in = ListFiler::create();
    in->items = {OdDbDxfItem(100, OdString(L"AcDbCoreThing")), OdDbDxfItem(40, 9.0),
                 OdDbDxfItem(100, OdString(L"AcDbCoreThing")), OdDbDxfItem(73, OdInt64(2))};
    thing->dxfIn(in.get());
    const OdDbDxfItems& items = thing->items();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[1].text(), OdString(L"0"));
    EXPECT_DOUBLE_EQ(items[3].real(), 9.0);
    EXPECT_EQ(items[5].integer(), 2);

    // Without markers (old files) items merge by group code into their sections.
    OdSmartPtr<ListFiler> legacy = ListFiler::create();
    legacy->version = OdDb::kDHL_MC0_0;
    legacy->items = {OdDbDxfItem(10, 4.0, 5.0, 6.0), OdDbDxfItem(40, 3.0),
                     OdDbDxfItem(-3, OdString(L"")), OdDbDxfItem(1001, OdString(L"ACAD")),
                     OdDbDxfItem(1000, OdString(L"x"))};
    thing->dxfIn(legacy.get());
    EXPECT_DOUBLE_EQ(thing->radius(), 3.0);
    EXPECT_TRUE(thing->center().isEqualTo(OdGePoint3d(4, 5, 6)));
    EXPECT_EQ(thing->xDataItems().size(), 2u);
}

TEST_F(CoreObjects, DwgFilingAndCloneCopyTheItems)
{
    const OdDbObjectId id = addThing(6.0);
    OdDbObjectPtr src = id.openObject();
    OdDbMemoryFilerPtr filer = OdDbMemoryFiler::createObject(db.get());
    src->dwgOutFields(filer.get());
    filer->seek(0, OdDb::kSeekFromStart);
    OdSmartPtr<CoreThing> copy = CoreThing::createObject();
    copy->dwgInFields(filer.get());
    EXPECT_EQ(copy->items(), src->items());
    EXPECT_EQ(copy->ownerId(), src->ownerId());

    OdSmartPtr<CoreThing> cloned = CoreThing::cast(src->clone().get());
    ASSERT_FALSE(cloned.isNull());
    EXPECT_TRUE(cloned->objectId().isNull());
    EXPECT_DOUBLE_EQ(cloned->radius(), 6.0);
}

TEST_F(CoreObjects, MemoryFilerKeepsEveryCharacter)
{
    const OdChar odd[] = {OdChar(0x7FFFFFFF), OdChar(-1), L'a', 0};
    const OdString texts[] = {OdString(), OdString(L"SETVAR"), OdString(L"Ébauche 図面 \U0001F600"),
                              OdString(odd)};
    OdDbMemoryFilerPtr filer = OdDbMemoryFiler::createObject(db.get());
    for (const OdString& text : texts)
        filer->wrString(text);
    filer->wrInt32(7);
    filer->seek(0, OdDb::kSeekFromStart);
    for (const OdString& text : texts)
        EXPECT_EQ(filer->rdString(), text);
    EXPECT_EQ(filer->rdInt32(), 7);

    // A length beyond the bytes left, and a character cut off at the end.
    OdDbMemoryFilerPtr cut = OdDbMemoryFiler::createObject(db.get());
    cut->wrInt32(5);
    cut->wrInt8(OdInt8(0x41));
    cut->seek(0, OdDb::kSeekFromStart);
    EXPECT_THROW(cut->rdString(), OdError);
    OdDbMemoryFilerPtr open = OdDbMemoryFiler::createObject(db.get());
    open->wrInt32(1);
    open->wrInt8(OdInt8(0x80));
    open->seek(0, OdDb::kSeekFromStart);
    EXPECT_THROW(open->rdString(), OdError);
}

TEST_F(CoreObjects, XrecordKeepsItsChain)
{
    OdDbXrecordPtr rec = OdDbXrecord::createObject();
    OdResBufPtr rb = OdResBuf::newRb(1, OdString(L"text"));
    rb->setNext(OdResBuf::newRb(40, 2.5).get());
    rec->setFromRbChain(rb.get());
    OdResBufPtr back = rec->rbChain();
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back->getString(), OdString(L"text"));
    EXPECT_DOUBLE_EQ(back->next()->getDouble(), 2.5);
    EXPECT_TRUE(back->next()->next().isNull());
}

TEST_F(CoreObjects, AbortedTransactionRestoresAndDropsNewObjects)
{
    const OdDbObjectId kept = addThing(1.0);
    db->startTransaction();
    CoreThing::cast(kept.openObject(OdDb::kForWrite).get())->setRadius(2.0);
    db->startTransaction();
    CoreThing::cast(kept.openObject(OdDb::kForWrite).get())->setRadius(3.0);
    const OdDbObjectId added = addThing(9.0);
    db->endTransaction();
    EXPECT_EQ(db->numActiveTransactions(), 1);
    db->abortTransaction();
    EXPECT_DOUBLE_EQ(CoreThing::cast(kept.openObject().get())->radius(), 1.0);
    EXPECT_TRUE(added.isErased());
    EXPECT_THROW(db->endTransaction(), OdError);

    db->startTransaction();
    CoreThing::cast(kept.openObject(OdDb::kForWrite).get())->setRadius(4.0);
    db->endTransaction();
    EXPECT_DOUBLE_EQ(CoreThing::cast(kept.openObject().get())->radius(), 4.0);
}

TEST_F(CoreObjects, DeepCloneCopiesAndTranslatesReferences)
{
    const OdDbObjectId a = addThing(1.0);
    const OdDbObjectId b = addThing(2.0);
    // a refers to b through a hard pointer item.
    CoreThing::cast(a.openObject(OdDb::kForWrite).get())
        ->setFieldId(OdDbFieldDef(CoreThing::kMarker, 340, 0), b);
    OdDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    OdDbIdMapping map;
    db->deepCloneObjects(ids, db->getModelSpaceId(), map);
    OdDbIdPair pa(a);
    OdDbIdPair pb(b);
    ASSERT_TRUE(map.compute(pa));
    ASSERT_TRUE(map.compute(pb));
    EXPECT_NE(pa.value(), a);
    OdSmartPtr<CoreThing> copyA = CoreThing::cast(pa.value().openObject().get());
    EXPECT_DOUBLE_EQ(copyA->radius(), 1.0);
    EXPECT_EQ(copyA->fieldId(OdDbFieldDef(CoreThing::kMarker, 340, 0)), pb.value());
    EXPECT_EQ(copyA->ownerId(), db->getModelSpaceId());
}

TEST_F(CoreObjects, EntityWalkSkipsErased)
{
    EXPECT_TRUE(oddbEntLast(db.get()).isNull());
    const OdDbObjectId a = addThing();
    const OdDbObjectId b = addThing();
    const OdDbObjectId c = addThing();
    b.openObject(OdDb::kForWrite)->erase();
    EXPECT_EQ(oddbEntNext(OdDbObjectId(), db.get()), a);
    EXPECT_EQ(oddbEntNext(a, db.get()), c);
    EXPECT_TRUE(oddbEntNext(c, db.get()).isNull());
    EXPECT_EQ(oddbEntLast(db.get()), c);
}

namespace
{
class CountingAudit : public OdDbAuditInfo
{
public:
    std::vector<std::wstring> values;
    void printError(const OdRxObject*, const OdString& value, const OdString&,
                    const OdString&) override
    {
        values.push_back(value.c_str());
    }
};
} // namespace

TEST_F(CoreObjects, AuditReportsAndClearsDanglingPointers)
{
    const OdDbObjectId id = addThing();
    const OdDbObjectId nowhere = db->getOdDbObjectId(OdDbHandle(0x7777), true);
    OdSmartPtr<CoreThing> thing = CoreThing::cast(id.openObject(OdDb::kForWrite).get());
    thing->setFieldId(OdDbFieldDef(CoreThing::kMarker, 340, 0), nowhere);
    CountingAudit audit;
    audit.setFixErrors(false);
    thing->audit(&audit);
    EXPECT_EQ(audit.values, (std::vector<std::wstring>{L"Pointer 340: 7777"}));
    EXPECT_EQ(thing->fieldId(OdDbFieldDef(CoreThing::kMarker, 340, 0)), nowhere);
    audit.setFixErrors(true);
    thing->audit(&audit);
    EXPECT_TRUE(thing->fieldId(OdDbFieldDef(CoreThing::kMarker, 340, 0)).isNull());
    audit.values.clear();
    thing->audit(&audit);
    EXPECT_TRUE(audit.values.empty());
}

TEST_F(CoreObjects, WblockCopiesEntitiesWithTheirLayers)
{
    OdDbSymbolTablePtr layers =
        OdDbSymbolTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
    OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
    walls->setName(OdString(L"Walls"));
    walls->setColorIndex(3);
    layers->add(walls.get());
    layers.release();
    walls.release();
    const OdDbObjectId id = addThing(4.0);
    CoreThing::cast(id.openObject(OdDb::kForWrite).get())->setLayer(OdString(L"Walls"));
    OdDbObjectIdArray ids;
    ids.append(id);
    OdDbDatabasePtr out = db->wblock(ids, OdGePoint3d(1, 2, 3));
    const OdDbObjectId copy = oddbEntNext(OdDbObjectId(), out.get());
    ASSERT_FALSE(copy.isNull());
    EXPECT_DOUBLE_EQ(CoreThing::cast(copy.openObject().get())->radius(), 4.0);
    const OdDbObjectId layer = out->tableRecordId(out->getLayerTableId(), OdString(L"Walls"));
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(OdDbLayerTableRecord::cast(layer.openObject().get())->colorIndex(), 3);
    EXPECT_TRUE(out->getINSBASE().isEqualTo(OdGePoint3d(1, 2, 3)));
    EXPECT_FALSE(out->hasUndo());
}

// A true colour beside the layer's index is the layer's colour, except the pure black or
// white that some writers put beside index 7: that stays index 7, which follows the
// background, so the layer does not vanish on a background of the same colour.
TEST_F(CoreObjects, LayerTrueColourBesideIndexSeven)
{
    const struct
    {
        const char* name;
        OdInt16 index;
        OdUInt8 r, g, b;
        bool byColor;
    } cases[] = {
        {"black beside 7", 7, 0, 0, 0, false},
        {"white beside 7", 7, 255, 255, 255, false},
        {"green beside 7", 7, 0, 255, 0, true},
        {"black beside 3", 3, 0, 0, 0, true},
        {"near black beside 7", 7, 0, 0, 1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setColorIndex(c.index);
        OdCmColor rgb;
        rgb.setRGB(c.r, c.g, c.b);
        layer->setColor(rgb);
        const OdCmColor shown = layer->color();
        EXPECT_EQ(shown.isByColor(), c.byColor);
        if (c.byColor)
            EXPECT_EQ(shown.blue(), c.b);
        else
            EXPECT_EQ(shown.colorIndex(), 7);
        EXPECT_EQ(layer->colorIndex(), c.index) << "the items stay as read";
    }
}

// Remembers the pairs of the last deep clone it was told of.
class CoreCloneListener : public OdRxEventReactor
{
public:
    std::vector<OdDbIdPair> pairs;
    OdDbDatabase* from = nullptr;
    OdDbDatabase* to = nullptr;
    void endDeepClone(OdDbIdMapping& idMap) override
    {
        pairs = idMap.pairs();
        from = idMap.origDb();
        to = idMap.destDb();
    }
};

TEST_F(CoreObjects, WblockTellsReactorsWhichCopyIsWhose)
{
    const OdDbObjectId a = addThing(1.0);
    const OdDbObjectId b = addThing(2.0);
    OdDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    OdSmartPtr<CoreCloneListener> listener = OdRxObjectImpl<CoreCloneListener>::createObject();
    odedEditor()->addReactor(listener.get());
    OdDbDatabasePtr out = db->wblock(ids, OdGePoint3d());
    odedEditor()->removeReactor(listener.get());

    EXPECT_EQ(listener->from, db.get());
    EXPECT_EQ(listener->to, out.get());
    ASSERT_EQ(listener->pairs.size(), 2u);
    const OdDbObjectId first = oddbEntNext(OdDbObjectId(), out.get());
    EXPECT_EQ(listener->pairs[0].key(), a);
    EXPECT_EQ(listener->pairs[0].value(), first);
    EXPECT_EQ(listener->pairs[1].key(), b);
    EXPECT_EQ(listener->pairs[1].value(), oddbEntNext(first, out.get()));
    EXPECT_FALSE(out->hasUndo()) << "what reactors add is not recorded either";
}

TEST_F(CoreObjects, SummaryInfoKeepsLastSavedByInTheHeader)
{
    OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(db.get());
    info->setTitle(OdString(L"Plan"));
    info->setLastSavedBy(OdString(L"ann"));
    oddbPutSummaryInfo(info.get());
    EXPECT_EQ(db->getLASTSAVEDBY(), OdString(L"ann"));
    EXPECT_EQ(oddbGetSummaryInfo(db.get())->getTitle(), OdString(L"Plan"));
}

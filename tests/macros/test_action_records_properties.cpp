// Property capture on real drawing objects: snapshots through the property
// extension, their comparison, the object-added and object-modified records, the
// property record itself, and the attachment that carries a modification record.

#include "test_action_records_support.h"

#include "macros/TqObjectAddedImpl.h"
#include "macros/TqObjectAttachment.h"
#include "macros/TqObjectModifiedImpl.h"
#include "macros/TqPropertyChangedImpl.h"
#include "macros/TqUserSelectionImpl.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectReactor.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxClass.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <gtest/gtest.h>

using namespace macrotest;

namespace
{
// Checks how the properties of drawing objects are captured, compared and recorded, on a line in a
// new drawing. The fixture hangs an extension with a Layer and a Color description on the entity
// class, so that a snapshot of the line is a map from category and name to value. The tests
// compare such maps into change records, let the modified and added records do it themselves, and
// set a value back through the extension. The selection record is driven by swapping the ids of
// the set it watches. The last group hangs modification records on the line as reactors and
// follows who owns their reference.
CTqPropertyKey key(const wchar_t* category, const wchar_t* name)
{
    return CTqPropertyKey(CTqString(category), CTqString(name));
}

// Names of the records, "category/name=value" with the value as text.
QStringList names(const CTqPropertyChangedList& list)
{
    QStringList result;
    for (const auto& record : list)
    {
        const CTqVariant value = record->GetValue(nullptr);
        const QString text = value.GetType() == CTqVariant::kString
                                 ? value.ToString().toQString()
                                 : QString::number(value.ToDouble());
        result << record->GetCategory().toQString() + QLatin1Char('/') +
                      record->GetName().toQString() + QLatin1Char('=') + text;
    }
    return result;
}

class PropertyCapture : public RecordFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it registers the record classes, CTqPropertyBase among
        // them, and addX below needs that descriptor.
        RecordFixture::SetUp();
        extension = CTqPropertyBase::createExtension();
        // A description takes the name before the category, the reverse of key(), which takes the
        // category first. Layer gets no setter here, and the test of SetProperty counts on it
        // being refused as read-only.
        extension->AddDescription(std::make_shared<CTqPropertyDescriptionFn>(
            CTqString(L"Layer"), CTqString(L"General"),
            [](const OdDbObject* object)
            { return CTqVariant(CTqString(OdDbEntity::cast(object)->layer())); }));
        extension->AddDescription(std::make_shared<CTqPropertyDescriptionFn>(
            CTqString(L"Color"), CTqString(L"General"),
            [](const OdDbObject* object)
            { return CTqVariant(int(OdDbEntity::cast(object)->colorIndex())); },
            [](OdDbObject* object, const CTqVariant& value)
            {
                OdDbEntity::cast(object)->setColorIndex(OdUInt16(value.ToInt()));
                // SetProperty hands this result on to its caller, so the test that sets the colour
                // expects the same number.
                return 5100;
            }));
        // The extension hangs on the class, not on the one line, so every entity has it until
        // TearDown takes it off again.
        OdDbEntity::desc()->addX(CTqPropertyBase::desc(), extension.get());
        db = host.createDatabase(true);
        line = OdDbLine::createObject();
        line->setDatabaseDefaults(db.get());
        line->setEndPoint(OdGePoint3d(10, 0, 0));
        // A colour of its own gives the added record something to list against a fresh line, while
        // the layer stays at "0", which that comparison must leave out.
        line->setColorIndex(1);
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        space->appendOdDbEntity(line.get());
    }
    void TearDown() override
    {
        // The line goes before its database. The extension has to come off the entity class while
        // CTqPropertyBase is still registered, so the base TearDown, which unregisters it, runs
        // last.
        line = nullptr;
        db = nullptr;
        OdDbEntity::desc()->delX(CTqPropertyBase::desc());
        extension = nullptr;
        RecordFixture::TearDown();
    }

    OdSmartPtr<CTqPropertyBase> extension;
    OdDbDatabasePtr db;
    OdSmartPtr<OdDbLine> line;
};

TEST_F(PropertyCapture, SnapshotListsTheExtensionsProperties)
{
    const CTqPropertyMap map = CTqPropertyChangedImpl::GetProperites(line.get());
    // The exact count matters: it shows that nothing besides the two descriptions of the fixture
    // adds to the map.
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(key(L"General", L"Color")), CTqVariant(1));
    EXPECT_EQ(map.at(key(L"General", L"Layer")), CTqVariant(L"0"));
    // The converter module is not installed: the extension alone gives properties.
    EXPECT_TRUE(CTqPropertyChangedImpl::GetConverterModule().isNull());
    // Objects of classes without the extension have no properties.
    const OdSmartPtr<OdDbObject> layer = db->getLayerZeroId().safeOpenObject();
    EXPECT_TRUE(CTqPropertyChangedImpl::GetProperites(layer.get()).empty());
}

// The fixture's description reads colour 1 from the line and the one added here answers 42 for the
// same key. Both feed one map slot, so the order in which descriptions are added decides the
// value.
TEST_F(PropertyCapture, LaterDescriptionOfTheSameKeyWins)
{
    extension->AddDescription(std::make_shared<CTqPropertyDescriptionFn>(
        CTqString(L"Color"), CTqString(L"General"),
        [](const OdDbObject*) { return CTqVariant(42); }));
    EXPECT_EQ(CTqPropertyChangedImpl::GetProperites(line.get()).at(key(L"General", L"Color")),
              CTqVariant(42));
}

TEST_F(PropertyCapture, ConverterPropertiesGoUnderCustomProperties)
{
    CTqPropertyMap map;
    map[key(L"CustomProperties", L"Material")] = CTqVariant(L"Steel");
    map[key(L"General", L"Material")] = CTqVariant(L"Wood");
    // Merge gets bare names and files them under CustomProperties. Material there turns from Steel
    // to Glass, Mass is new, and the Material under General is another key and keeps Wood, so two
    // entries grow to three.
    CTqPropertyChangedImpl::Merge(map, {{CTqString(L"Material"), CTqVariant(L"Glass")},
                                        {CTqString(L"Mass"), CTqVariant(2.5)}});
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at(key(L"CustomProperties", L"Material")), CTqVariant(L"Glass"));
    EXPECT_EQ(map.at(key(L"General", L"Material")), CTqVariant(L"Wood"));
    EXPECT_EQ(map.at(key(L"CustomProperties", L"Mass")), CTqVariant(2.5));
}

TEST_F(PropertyCapture, DifferenceListsNewAndChangedPropertiesInKeyOrder)
{
    CTqPropertyMap before;
    before[key(L"General", L"Color")] = CTqVariant(1);
    // This one is missing from the second map and from the expected list too: a property that
    // disappears makes no record.
    before[key(L"General", L"Gone")] = CTqVariant(1);
    before[key(L"Geometry", L"Length")] = CTqVariant(10.0);
    CTqPropertyMap after;
    after[key(L"Geometry", L"Length")] = CTqVariant(10.0);
    after[key(L"Geometry", L"Angle")] = CTqVariant(0.5);
    after[key(L"General", L"Color")] = CTqVariant(3);
    after[key(L"Data", L"Color")] = CTqVariant(1);
    // The same number as another type differs.
    before[key(L"Data", L"Color")] = CTqVariant(1.0);

    const CTqPropertyChangedList list =
        CTqPropertyChangedImpl::GetDifference(line.get(), before, after);
    // The order is that of the map's keys, not of insertion. Color went from 1 to 3 and is listed
    // with the new value, Angle is new, and Length is left out because it is 10.0 in both maps.
    EXPECT_EQ(names(list), (QStringList{"Data/Color=1", "General/Color=3", "Geometry/Angle=0.5"}));
    for (const auto& record : list)
    {
        EXPECT_EQ(record->GetClass(), OdDbLine::desc());
        EXPECT_EQ(record->GetHandle(), line->getDbHandle());
        EXPECT_TRUE(record->GetTag(nullptr).IsEmpty());
        // The list holds the one reference. A second would mean that a new record was shared into
        // the list without giving up the reference it was created with, and it would never be
        // freed.
        EXPECT_EQ(record->numRefs(), 1);
    }
    EXPECT_TRUE(CTqPropertyChangedImpl::GetDifference(line.get(), after, after).isEmpty());
}

TEST_F(PropertyCapture, ModifiedRecordListsWhatChanged)
{
    // A new record already counts one reference, and kOdRxObjAttach adopts it. The plain
    // constructor of the smart pointer would add another.
    OdSmartPtr<CTqObjectModifiedImpl> unchanged(new CTqObjectModifiedImpl(line.get()),
                                                kOdRxObjAttach);
    unchanged->ModificationStarted(line.get());
    unchanged->ModificationEnded(line.get());
    EXPECT_TRUE(unchanged->GetProperties().isEmpty());

    OdSmartPtr<CTqObjectModifiedImpl> record(new CTqObjectModifiedImpl(line.get()), kOdRxObjAttach);
    EXPECT_EQ(record->GetClass(), OdDbLine::desc());
    EXPECT_EQ(record->GetHandle(), line->getDbHandle());
    // The start call takes the snapshot that the end call compares with, so the edit has to fall
    // between the two. Without an edit, as above, the list stays empty.
    record->ModificationStarted(line.get());
    line->setColorIndex(5);
    record->ModificationEnded(line.get());
    EXPECT_EQ(names(record->GetProperties()), QStringList{"General/Color=5"});
    // The snapshot still holds the state before the edit, colour 1, while the list gives the new
    // value 5.
    EXPECT_EQ(record->GetSnapshot().at(key(L"General", L"Color")), CTqVariant(1));
    EXPECT_FALSE(record->IsExecutable());
}

TEST_F(PropertyCapture, AddedRecordComparesWithAFreshObject)
{
    OdSmartPtr<CTqObjectAddedImpl> record(new CTqObjectAddedImpl(line.get()), kOdRxObjAttach);
    EXPECT_EQ(record->GetClass(), OdDbLine::desc());
    EXPECT_EQ(record->GetHandle(), line->getDbHandle());
    EXPECT_EQ(names(record->GetAllProperties()),
              (QStringList{"General/Color=1", "General/Layer=0"}));
    // The full list has both properties, but the layer "0" is also what a fresh line has, so only
    // the colour is left in the difference.
    EXPECT_EQ(names(record->GetPropertiesDiff()), QStringList{"General/Color=1"});
    EXPECT_TRUE(record->GetExecutableData().isNull());
}

TEST_F(PropertyCapture, ExtensionSetsAPropertyByNameAndCategory)
{
    const OdSmartPtr<CTqPropertyBase> found = CTqPropertyBase::GetPropertyPE(line.get());
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found->SetProperty(CTqVariant(3), line.get(), CTqString(L"Color"),
                                 CTqString(L"General"), CTqVariant(), OdDbObjectId::kNull),
              5100);
    EXPECT_EQ(line->colorIndex(), 3);
    // Unknown, read-only and misfiled properties are refused.
    EXPECT_EQ(found->SetProperty(CTqVariant(3), line.get(), CTqString(L"Color"),
                                 CTqString(L"Geometry"), CTqVariant(), OdDbObjectId::kNull),
              -5001);
    EXPECT_EQ(found->SetProperty(CTqVariant(L"1"), line.get(), CTqString(L"Layer"),
                                 CTqString(L"General"), CTqVariant(), OdDbObjectId::kNull),
              -5001);
    // A null object has to be turned down before the setter runs, since the setter uses the result
    // of its cast unchecked.
    EXPECT_EQ(found->SetProperty(CTqVariant(3), nullptr, CTqString(L"Color"), CTqString(L"General"),
                                 CTqVariant(), OdDbObjectId::kNull),
              -5001);
}

TEST_F(PropertyCapture, PropertyRecordCopyDropsClassAndHandle)
{
    const CTqPropertyKey k = key(L"General", L"Color");
    CTqVariant value(7);
    OdSmartPtr<CTqPropertyChangedImpl> record(
        new CTqPropertyChangedImpl(line.get(), &k, value, CTqVariant(L"tag")), kOdRxObjAttach);
    // The variable changes after the record was built from it; the record must still answer 7, so
    // it has to hold a value of its own.
    value = CTqVariant(8);
    EXPECT_EQ(record->GetValue(nullptr), CTqVariant(7));
    EXPECT_EQ(record->GetClass(), OdDbLine::desc());

    const OdSmartPtr<CTqPropertyChangedImpl> copy = record->clone();
    EXPECT_EQ(copy->GetName().toQString(), QStringLiteral("Color"));
    EXPECT_EQ(copy->GetCategory().toQString(), QStringLiteral("General"));
    EXPECT_EQ(copy->GetValueBytes(), record->GetValueBytes());
    EXPECT_EQ(copy->GetTag(nullptr), CTqVariant(L"tag"));
    // The copy keeps name, category, value and tag but is tied to no object: its class is null and
    // its handle zero.
    EXPECT_EQ(copy->GetClass(), nullptr);
    EXPECT_EQ(OdUInt64(copy->GetHandle()), 0u);
    EXPECT_EQ(copy->numRefs(), 1);

    // Both the object and the key may be null; the record then has an empty name and no class.
    OdSmartPtr<CTqPropertyChangedImpl> bare(
        new CTqPropertyChangedImpl(nullptr, nullptr, CTqVariant(), CTqVariant()), kOdRxObjAttach);
    EXPECT_TRUE(bare->GetName().empty());
    EXPECT_EQ(bare->GetClass(), nullptr);
}

TEST_F(PropertyCapture, SelectionEndedFollowsTheWatchedSet)
{
    OdArray<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < 5; ++i)
    {
        OdSmartPtr<OdDbLine> more = OdDbLine::createObject();
        more->setDatabaseDefaults(db.get());
        ids.append(space->appendOdDbEntity(more.get()));
    }
    // The fixture's line becomes the sixth id, index 5, which is in the second selection below but
    // not in the first.
    ids.append(line->objectId());
    OdSmartPtr<CTqSelectionSet> set(new CTqSelectionSetImplPrivate, kOdRxObjAttach);
    OdSmartPtr<CTqUserSelectionImpl> record(
        new CTqUserSelectionImpl(CTqUserSelection::kSelectionSet, set.get()), kOdRxObjAttach);

    OdArray<OdDbObjectId> five;
    for (int i = 0; i < 5; ++i)
        five.append(ids[i]);
    ss_impl(set.get())->SetIdArray_obsolete(five, false, false);
    record->SelectionEnded();
    EXPECT_EQ(record->GetHandles().size(), 5u);

    OdArray<OdDbObjectId> three;
    // Fewer ids than before and out of creation order: the record has to replace its five entries
    // rather than add to them, and keep the order of the set.
    three.append(ids[5]);
    three.append(ids[0]);
    three.append(ids[3]);
    ss_impl(set.get())->SetIdArray_obsolete(three, false, false);
    record->SelectionEnded();
    ASSERT_EQ(record->GetHandles().size(), 3u);
    ASSERT_EQ(record->GetClasses().size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(record->GetHandles()[i], three[i].getHandle()) << i;
        EXPECT_EQ(record->GetClasses()[i], OdDbLine::desc()) << i;
    }
    // The copy watches nothing, so its lists stay as they were copied.
    const OdSmartPtr<CTqUserSelectionImpl> copy = record->clone();
    ss_impl(set.get())->SetIdArray_obsolete(five, false, false);
    // The watched set holds five ids again by now, so a copy that still followed it would grow
    // from three to five.
    copy->SelectionEnded();
    EXPECT_EQ(copy->GetHandles().size(), 3u);
    EXPECT_EQ(copy->GetClasses()[0], OdDbLine::desc());
}

class Attachment : public PropertyCapture
{
protected:
    // The attachment takes over the reference the record was created with, so the caller must not
    // release the record afterwards unless it takes it back with TakeRecord.
    OdSmartPtr<CTqObjectAttachment> attach(CTqObjectModifiedImpl* record)
    {
        OdSmartPtr<CTqObjectAttachment> attachment =
            OdRxObjectImpl<CTqObjectAttachment>::createObject();
        attachment->SetRecord(record);
        line->addReactor(attachment.get());
        return attachment;
    }
};

TEST_F(Attachment, ClassRegistersOnceUnderItsName)
{
    ASSERT_NE(CTqObjectAttachment::desc(), nullptr);
    EXPECT_EQ(CTqString(CTqObjectAttachment::desc()->name()).toQString(),
              QStringLiteral("CTqObjectAttachment"));
    EXPECT_EQ(CTqObjectAttachment::desc()->myParent(), OdDbObjectReactor::desc());
    OdRxClass* const registered = CTqObjectAttachment::desc();
    try
    {
        CTqObjectAttachment::rxInit();
        ADD_FAILURE() << "a second registration must fail";
    }
    catch (const OdError& error)
    {
        EXPECT_EQ(int(error.code()), 313);
    }
    // The failed registration must leave the first descriptor in place, not clear or replace it.
    EXPECT_EQ(CTqObjectAttachment::desc(), registered);

    const OdRxObjectPtr made = CTqObjectAttachment::pseudoConstructor();
    const OdSmartPtr<CTqObjectAttachment> attachment = CTqObjectAttachment::cast(made.get());
    ASSERT_FALSE(attachment.isNull());
    EXPECT_EQ(attachment->GetRecord(), nullptr);
    EXPECT_EQ(attachment->isA(), registered);

    CTqObjectAttachment::rxUninit();
    EXPECT_EQ(CTqObjectAttachment::desc(), nullptr);
    try
    {
        CTqObjectAttachment::rxUninit();
        ADD_FAILURE() << "taking off an unregistered class must fail";
    }
    catch (const OdError& error)
    {
        EXPECT_EQ(int(error.code()), 254);
    }
    // Registers the class again for the fixture, whose teardown takes it off once more and would
    // otherwise run into the error just checked.
    CTqObjectAttachment::rxInit();
}

TEST_F(Attachment, EachNoticeTakesOneAttachmentOff)
{
    auto* first = new CTqObjectModifiedImpl(line.get());
    auto* second = new CTqObjectModifiedImpl(line.get());
    // The object does not count its transient reactors: whoever hangs an attachment
    // on it keeps it alive until it is taken off.
    OdSmartPtr<CTqObjectAttachment> hung[] = {attach(first), attach(second)};

    OdDbObjectReactor* found =
        OdDbObjectReactor::findReactor(line.get(), CTqObjectAttachment::desc());
    ASSERT_NE(found, nullptr);
    OdSmartPtr<CTqObjectAttachment> attachment = CTqObjectAttachment::cast(found);
    // Taking the record also takes its reference from the attachment. Of the two attachments the
    // one hung first is found first.
    CTqObjectModifiedImpl* taken = attachment->TakeRecord();
    EXPECT_EQ(taken, first);
    line->removeReactor(attachment.get());
    attachment = nullptr;
    // The last pointer to the attachment goes here, before the count is checked: were the record
    // still tied to it, its end would release the record too.
    hung[0] = nullptr;
    // The record's reference came along: filing adopts it.
    OdSmartPtr<CTqObjectModifiedImpl> filed(taken, kOdRxObjAttach);
    EXPECT_EQ(filed->numRefs(), 1);

    found = OdDbObjectReactor::findReactor(line.get(), CTqObjectAttachment::desc());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(CTqObjectAttachment::cast(found)->GetRecord(), second);
    line->removeReactor(found);
}

TEST_F(Attachment, RecordNeverTakenOffGoesWithItsAttachment)
{
    // The count runs 1 for the new record, 2 with the watcher, and back to 1 when the attachment
    // ends with the block and releases the reference it was given.
    auto* record = new CTqObjectModifiedImpl(line.get());
    OdSmartPtr<CTqObjectModifiedImpl> watcher(record);
    EXPECT_EQ(record->numRefs(), 2);
    {
        OdSmartPtr<CTqObjectAttachment> attachment = attach(record);
        line->removeReactor(attachment.get());
    }
    EXPECT_EQ(watcher->numRefs(), 1);
}

} // namespace

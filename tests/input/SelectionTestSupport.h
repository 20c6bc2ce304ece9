/*
 * Builds small drawings for selection tests and logs what a selection set reports. A test makes a
 * definition with Block, fills it by passing the returned id as owner to Line or Insert, then
 * places it with Insert; both go through AppendTo, which opens the owner for writing and returns
 * the new entity's id. The fixture's database must be attached first, which PromptTest::SetUp
 * does.
 */
#pragma once
// Drawing content for the selection tests: lines, blocks and references in the
// attached drawing of a prompt test, and a listener that records a set's events.

#include "PromptTestSupport.h"

#include <TqRenderBase/CTqSelectionSetReactor.h>

#include <OdDb/OdDbBlockBegin.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbSymbolTable.h>

#include <string>
#include <vector>

namespace inputtest
{

class SetEvents : public CTqSelectionSetReactor
{
public:
    // Holds the kinds of event in the order they came, such as started, appended, ended; object
    // ids are dropped.
    std::vector<std::string> events;
    void SelectionStarted(CTqSelectionSet*) override { events.push_back("started"); }
    void SelectionEnded(CTqSelectionSet*) override { events.push_back("ended"); }
    void ObjectAppended(CTqSelectionSet*, const OdDbObjectId&) override
    {
        events.push_back("appended");
    }
    void ObjectRemoved(CTqSelectionSet*, const OdDbObjectId&) override
    {
        events.push_back("removed");
    }
};

class SelectionTest : public PromptTest
{
protected:
    OdDbObjectId AppendTo(const OdDbObjectId& owner, OdDbEntity* entity)
    {
        OdDbObjectPtr block = owner.safeOpenObject(OdDb::kForWrite);
        // The cast is unchecked, so owner must be the id of a block table record.
        return static_cast<OdDbBlockTableRecord*>(block.get())->appendOdDbEntity(entity);
    }
    OdDbObjectId Line(const OdGePoint3d& from, const OdGePoint3d& to,
                      OdDbObjectId owner = OdDbObjectId())
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        // A null owner, the default, means model space.
        return AppendTo(owner.isNull() ? database->getModelSpaceId() : owner, line.get());
    }
    OdDbObjectId Block(const wchar_t* name)
    {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(name);
        OdDbObjectPtr table = database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        const OdDbObjectId id = static_cast<OdDbSymbolTable*>(table.get())->add(block.get());
        // Adds a block begin, owned by the new record, only if the record has none once it is in
        // the table.
        if (block->blockBeginId().isNull())
        {
            OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
            block->setBlockBeginId(database->addOdDbObject(begin.get(), id));
        }
        return id;
    }
    OdDbObjectId Insert(const OdDbObjectId& block, const OdGePoint3d& at,
                        OdDbObjectId owner = OdDbObjectId())
    {
        OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
        ref->setBlockTableRecord(block);
        ref->setPosition(at);
        return AppendTo(owner.isNull() ? database->getModelSpaceId() : owner, ref.get());
    }
};

} // namespace inputtest

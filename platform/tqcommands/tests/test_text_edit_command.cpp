// TEXTEDIT: the picked text goes to the note editor; other objects and texts on a
// locked layer are refused and asked for again, and leaving the pick or the editor ends
// the command.

#include "CommandTestSupport.h"

#include "TqTextEditCommand.h"

#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdEdCancel.h>

using namespace commandtest;

namespace
{

class TextEditTest : public MainSelectionTest
{
protected:
    OdDbObjectId Add(OdDbEntity* entity)
    {
        return AddToModelSpace(document.drawing, entity);
    }
    OdDbObjectId AddText(const wchar_t* text)
    {
        OdDbTextPtr entity = OdDbText::createObject();
        entity->setTextString(OdString(text));
        return Add(entity.get());
    }
    CTqString TextOf(const OdDbObjectId& id)
    {
        OdDbObjectPtr object = id.safeOpenObject();
        if (const OdDbMText* note = OdDbMText::cast(object.get()).get())
            return CTqString(note->contents());
        return CTqString(OdDbText::cast(object.get())->textString());
    }
    // A reference to an empty block with attributes of the given texts, each a line
    // below the one before, from (0, 0) down.
    OdDbObjectId Reference(std::vector<OdDbObjectId>& attributes,
                           std::initializer_list<const wchar_t*> texts)
    {
        OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(
            document.drawing->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(OdString(L"Tagged"));
        const OdDbObjectId blockId = blocks->add(block.get());
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(blockId);
        const OdDbObjectId id = Add(reference.get());
        double y = 0;
        for (const wchar_t* text : texts)
        {
            OdDbAttributePtr attribute = OdDbAttribute::createObject();
            attribute->setPosition(OdGePoint3d(0, y, 0));
            attribute->setHeight(1);
            attribute->setTag(OdString(L"TAG"));
            attribute->setTextString(OdString(text));
            attributes.push_back(reference->appendAttribute(attribute.get()));
            y -= 2;
        }
        return id;
    }
};

TEST_F(TextEditTest, PickedTextIsEditedInPlace)
{
    OdDbCirclePtr circle = OdDbCircle::createObject();
    const OdDbObjectId notText = Add(circle.get());
    const OdDbObjectId text = AddText(L"old");
    io().picked = {notText, text};
    int edits = 0;
    io().edit = [&](OdSmartPtr<OdDbEntity>& note)
    {
        ++edits;
        OdDbText::cast(note.get())->setTextString(OdString(L"new"));
        return 5100;
    };
    OdStaticRxObject<CTqTextEditCommand>().execute(&document);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(TextOf(text), CTqString(L"new"));
    // The circle was refused and the pick asked again.
    EXPECT_EQ(io().prompts.size(), 2u);
}

// Multiline texts and attributes are texts too: an attribute is reached through its
// block reference, the one under the pick, or each in turn when the reference was
// selected beforehand.
TEST_F(TextEditTest, MultilineTextsAndAttributesAreEditedToo)
{
    OdDbMTextPtr note = OdDbMText::createObject();
    note->setContents(OdString(L"old note"));
    const OdDbObjectId noteId = Add(note.get());
    std::vector<OdDbObjectId> attributes;
    const OdDbObjectId reference = Reference(attributes, {L"first", L"second"});
    std::vector<CTqString> edited;
    io().edit = [&](OdSmartPtr<OdDbEntity>& entity)
    {
        if (OdDbMText* mtext = OdDbMText::cast(entity.get()).get())
        {
            edited.push_back(CTqString(mtext->contents()));
            mtext->setContents(OdString(L"new note"));
        }
        else
        {
            OdDbText* text = OdDbText::cast(entity.get()).get();
            edited.push_back(CTqString(text->textString()));
            text->setTextString(OdString(L"new"));
        }
        return 5100;
    };

    io().picked = {noteId};
    OdStaticRxObject<CTqTextEditCommand>().execute(&document);
    EXPECT_EQ(TextOf(noteId), CTqString(L"new note"));

    const struct
    {
        const char* what;
        std::optional<OdGePoint3d> at;
        std::vector<CTqString> edited;
        std::vector<CTqString> after;
    } cases[] = {
        {"a pick on the second attribute", OdGePoint3d(1, -1.5, 0), {CTqString(L"second")},
         {CTqString(L"first"), CTqString(L"new")}},
        {"a pick on the first attribute", OdGePoint3d(1, 0.5, 0), {CTqString(L"first")},
         {CTqString(L"new"), CTqString(L"second")}},
        {"the reference picked with no point", std::nullopt,
         {CTqString(L"first"), CTqString(L"second")}, {CTqString(L"new"), CTqString(L"new")}},
        {"the reference selected beforehand", std::nullopt,
         {CTqString(L"first"), CTqString(L"second")}, {CTqString(L"new"), CTqString(L"new")}},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        for (const OdDbObjectId& id : attributes)
            OdDbText::cast(id.safeOpenObject(OdDb::kForWrite).get())
                ->setTextString(OdString(id == attributes[0] ? L"first" : L"second"));
        edited.clear();
        io().prompts.clear();
        const bool beforehand = std::string(entry.what).find("beforehand") != std::string::npos;
        if (beforehand)
        {
            OdArray<OdDbObjectId> selected;
            selected.append(reference);
            main->SetIdArray_obsolete(selected, false, false);
        }
        else
            io().picked = {reference};
        io().pickedAt = entry.at;
        OdStaticRxObject<CTqTextEditCommand>().execute(&document);
        EXPECT_EQ(edited, entry.edited);
        EXPECT_EQ((std::vector<CTqString>{TextOf(attributes[0]), TextOf(attributes[1])}),
                  entry.after);
        // Taken from the selection, nothing is asked and the selection is used up.
        EXPECT_EQ(io().prompts.size(), beforehand ? 0u : 1u);
        EXPECT_TRUE(main->GetIdArray().isEmpty());
    }
    io().pickedAt.reset();

    // Two objects selected beforehand leave the choice to a pick.
    OdArray<OdDbObjectId> two;
    two.append(noteId);
    two.append(reference);
    main->SetIdArray_obsolete(two, false, false);
    io().prompts.clear();
    io().picked = {noteId};
    OdStaticRxObject<CTqTextEditCommand>().execute(&document);
    EXPECT_EQ(io().prompts.size(), 1u);
}

TEST_F(TextEditTest, ATextOnALockedLayerKeepsItsWordsAndSaysWhy)
{
    {
        OdDbLayerTablePtr table =
            document.drawing->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(L"Fixed"));
        layer->setIsLocked(true);
        table->add(layer.get());
    }
    const OdDbObjectId locked = AddText(L"locked");
    OdDbEntityPtr(locked.safeOpenObject(OdDb::kForWrite))->setLayer(OdString(L"Fixed"));
    const OdDbObjectId text = AddText(L"old");
    io().picked = {locked, text};
    std::vector<CTqString> edited;
    io().edit = [&](OdSmartPtr<OdDbEntity>& note)
    {
        edited.push_back(CTqString(OdDbText::cast(note.get())->textString()));
        OdDbText::cast(note.get())->setTextString(OdString(L"new"));
        return 5100;
    };
    OdStaticRxObject<CTqTextEditCommand>().execute(&document);
    EXPECT_EQ(edited, std::vector<CTqString>{CTqString(L"old")});
    EXPECT_EQ(TextOf(locked), CTqString(L"locked"));
    EXPECT_EQ(TextOf(text), CTqString(L"new"));
    ASSERT_EQ(io().written.size(), 1u);
    EXPECT_EQ(io().written[0], CTqString(L"\n1 was on a locked layer."));
}

TEST_F(TextEditTest, LeavingThePickOrTheEditorEndsTheCommand)
{
    const OdDbObjectId text = AddText(L"keep");
    // Nothing picked: no editor.
    int edits = 0;
    io().edit = [&](OdSmartPtr<OdDbEntity>&)
    {
        ++edits;
        return 5100;
    };
    OdStaticRxObject<CTqTextEditCommand>().execute(&document);
    EXPECT_EQ(edits, 0);

    struct Case
    {
        const char* what;
        int code;
        bool cancels;
    };
    for (const Case& c : {Case{"click outside", 5000, false}, Case{"escape", -5002, true}})
    {
        io().picked = {text};
        io().edit = [&](OdSmartPtr<OdDbEntity>&) { return c.code; };
        if (c.cancels)
            EXPECT_THROW(OdStaticRxObject<CTqTextEditCommand>().execute(&document), OdEdCancel)
                << c.what;
        else
            OdStaticRxObject<CTqTextEditCommand>().execute(&document);
        EXPECT_EQ(TextOf(text), CTqString(L"keep")) << c.what;
    }
}

} // namespace

// TEXTEDIT: the picked text goes to the note editor; other objects and texts on a
// locked layer are refused and asked for again, and leaving the pick or the editor ends
// the command.

#include "CommandTestSupport.h"

#include "TqTextEditCommand.h"

#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdEdCancel.h>

using namespace commandtest;

namespace
{

class TextEditTest : public CommandTest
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
        return CTqString(OdDbText::cast(id.safeOpenObject().get())->textString());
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

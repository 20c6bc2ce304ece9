#include "TqTextEditCommand.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqUserIO.h>

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbText.h>
#include <OdGe/OdGePoint3d.h>

CTqTextEditCommand::CTqTextEditCommand() : CTqModuleCommand(L"TEXTEDIT", 0) {}

void CTqTextEditCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdSmartPtr<CTqSelectionSetImplPrivate> set(
        new CTqSelectionSetImplPrivate(Document(context), false, false), kOdRxObjAttach);
    OdGePoint3d point;
    bool pointGiven = false;
    const CTqString prompt = io->GetPrompt(CTqString(L"Select a text"));
    for (;;)
    {
        if (!Accept(io->DoEntsel(prompt, set.get(), nullptr, point, pointGiven, 0, 0, nullptr)))
            return;
        const OdArray<OdDbObjectId> picked = set->GetIdArray();
        // A text on a locked layer keeps its words; another may be picked.
        if (!picked.isEmpty() && CTqSelectionSetImplPrivate::IsOnLockedLayer(picked[0]))
        {
            io->Write(CTqSelectionSetImplPrivate::LockedLayerText(1));
            continue;
        }
        if (!picked.isEmpty())
        {
            OdDbTextPtr text = OdDbText::cast(picked[0].openObject(OdDb::kForWrite));
            if (!text.isNull())
            {
                OdSmartPtr<OdDbEntity> note(text.get());
                // Return keeps the edited text, Escape or a click outside leaves it.
                Accept(io->GetNoteEditor(note, 0, 0, prompt, nullptr, nullptr, false));
                return;
            }
        }
        io->Write(CTqString(L"\nThe object is not a text."));
    }
}

#include "TqTextEditCommand.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqUserIO.h>

#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbText.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGePoint3d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
// The attributes of a reference that show a text to edit, in their order.
std::vector<OdDbObjectId> textEditAttributes(const OdDbBlockReference* reference)
{
    std::vector<OdDbObjectId> shown;
    for (const OdDbObjectId& id : reference->attributeIds())
    {
        OdDbAttributePtr attribute = OdDbAttribute::cast(id.openObject().get());
        if (!attribute.isNull() && !attribute->isInvisible() && !attribute->isConstant())
            shown.push_back(id);
    }
    return shown;
}

// How far a point lies from an entity's extents in the XY plane (0 inside).
double textEditDistance(const OdDbObjectId& id, const OdGePoint3d& at)
{
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d box;
    if (entity.isNull() || entity->getGeomExtents(box) != eOk || !box.isValidExtents())
        return std::numeric_limits<double>::infinity();
    const double dx = std::max({box.minPoint().x - at.x, 0.0, at.x - box.maxPoint().x});
    const double dy = std::max({box.minPoint().y - at.y, 0.0, at.y - box.maxPoint().y});
    return std::hypot(dx, dy);
}

bool isTextEditNote(const OdDbEntity* entity)
{
    return OdDbText::cast(entity).get() != nullptr || OdDbMText::cast(entity).get() != nullptr;
}
} // namespace

CTqTextEditCommand::CTqTextEditCommand() : CTqModuleCommand(L"TEXTEDIT", kKeepPickfirst) {}

void CTqTextEditCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdSmartPtr<CTqSelectionSetImplPrivate> set(
        new CTqSelectionSetImplPrivate(Document(context), false, false), kOdRxObjAttach);
    OdGePoint3d point;
    bool pointGiven = false;
    const CTqString prompt = io->GetPrompt(CTqString(L"Select a text"));
    // Edits one note; false when the edit was left with a click outside.
    auto edit = [&](const OdDbObjectId& id)
    {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
        OdSmartPtr<OdDbEntity> note(entity.get());
        // Return keeps the edited text, Escape or a click outside leaves it.
        return Accept(io->GetNoteEditor(note, 0, 0, prompt, nullptr, nullptr, false));
    };
    // One object selected beforehand (a double-click selects the one it edits) is
    // taken without a pick; several leave the choice to the pick.
    OdDbObjectId chosen;
    CTqDocument* document = Document(context);
    if (CTqSelectionSet* main = document != nullptr ? document->GetMainSelection() : nullptr)
    {
        const OdArray<OdDbObjectId> selected = ss_impl(main)->GetIdArray();
        if (selected.size() == 1)
        {
            chosen = selected[0];
            ss_impl(main)->Clear();
        }
    }
    for (;;)
    {
        pointGiven = false;
        OdArray<OdDbObjectId> picked;
        if (!chosen.isNull())
            picked.append(std::exchange(chosen, OdDbObjectId()));
        else if (!Accept(io->DoEntsel(prompt, set.get(), nullptr, point, pointGiven, 0, 0, nullptr)))
            return;
        else
            picked = set->GetIdArray();
        // A text on a locked layer keeps its words; another may be picked.
        if (!picked.isEmpty() && CTqSelectionSetImplPrivate::IsOnLockedLayer(picked[0]))
        {
            io->Write(CTqSelectionSetImplPrivate::LockedLayerText(1));
            continue;
        }
        OdDbEntityPtr entity =
            picked.isEmpty() ? OdDbEntityPtr() : OdDbEntity::cast(picked[0].openObject().get());
        if (!entity.isNull() && isTextEditNote(entity.get()))
        {
            edit(picked[0]);
            return;
        }
        // A block reference's attributes are its texts: a pick edits the one under it,
        // a reference selected beforehand each of them in turn.
        if (const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get())
        {
            std::vector<OdDbObjectId> attributes = textEditAttributes(reference);
            if (!attributes.empty())
            {
                if (pointGiven)
                    attributes = {*std::min_element(
                        attributes.begin(), attributes.end(),
                        [&](const OdDbObjectId& a, const OdDbObjectId& b)
                        { return textEditDistance(a, point) < textEditDistance(b, point); })};
                for (const OdDbObjectId& id : attributes)
                    if (!edit(id))
                        return;
                return;
            }
        }
        io->Write(CTqString(L"\nThe object is not a text."));
    }
}

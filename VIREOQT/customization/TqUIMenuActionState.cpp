/*
 * Decides whether a menu entry tied to the state of the drawing is enabled or visible. Current
 * takes one snapshot of the active drawing, the two edit names and the group handler; Apply finds
 * the rule for a command id in a fixed table, hands the snapshot to that rule's predicate and puts
 * the answer on the action. The predicates read nothing but the snapshot, so one set of inputs can
 * serve many actions with consistent answers. Nothing here listens for later changes.
 */
#include "customization/TqUIMenuActionState.h"

#include "documents/TqDatabaseHistoryImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqHistoryStack.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <TqCommandsBase/CTqGroupHandler.h>
#include <TqCommandsBase/CTqRefEditSettings.h>

#include <OdDb/OdDbDatabase.h>

#include <QAction>

#include <array>

namespace
{

using MenuActionInputs = CTqUIMenuActionState::Inputs;

// One rule: the ids it covers, whether it sets the enabled or the visible state, and
// the state; a rule that needs a drawing leaves the action as made without one unless
// it says otherwise.
struct MenuActionRule
{
    // Slots left out of the initializer are null, and the lookup has to skip them.
    std::array<const char*, 4> ids;
    bool visibility;
    bool (*state)(const MenuActionInputs&);
    // When true, Apply leaves the action alone without a drawing. When false, the predicate still
    // runs, and its own document test turns the entry off.
    bool keepWithoutDocument;
};

// A running command switches undo off even when there are steps to take back: hasUndo true with
// quiescent false gives false.
bool menuActionUndo(const MenuActionInputs& in)
{
    return in.document && in.quiescent && in.hasUndo;
}
bool menuActionRedo(const MenuActionInputs& in)
{
    return in.document && in.quiescent && in.hasRedo;
}
bool menuActionEditComponent(const MenuActionInputs& in)
{
    return in.document && in.refEditName.empty() && in.blockEditName.empty();
}
// With REFEDITNAME "DOOR" and BEDITNAME empty this is true and menuActionEditComponent is false;
// once BEDITNAME is set too, both are false.
bool menuActionInsideEdit(const MenuActionInputs& in)
{
    return in.document && !in.refEditName.empty() && in.blockEditName.empty();
}
// BEDITNAME plays no part here, unlike in the two predicates above.
bool menuActionEditBasePoint(const MenuActionInputs& in)
{
    return in.document && !in.refEditName.empty() && !in.topEditIsXref;
}
bool menuActionCanGroup(const MenuActionInputs& in)
{
    return in.canGroup;
}
bool menuActionCanUngroup(const MenuActionInputs& in)
{
    return in.canUngroup;
}

// Tested in this order; the first rule naming the id decides.
const std::array<MenuActionRule, 8> kMenuActionRules = {{
    {{"ID_U"}, false, menuActionUndo, false},
    {{"ID_REDO"}, false, menuActionRedo, false},
    {{"ID_EDITCOMPONENT"}, false, menuActionEditComponent, false},
    {{"ID_SAVECOMPONENT", "ID_CLOSECOMPONENT", "ID_ADDELEMENTS", "ID_REMOVEELEMENTS"},
     false,
     menuActionInsideEdit,
     false},
    {{"ID_EDITBASEPOINT"}, false, menuActionEditBasePoint, false},
    {{"ID_QUICKGROUP"}, false, menuActionCanGroup, true},
    {{"ID_QUICKUNGROUP"}, false, menuActionCanUngroup, true},
    {{"ID_QUICKGROUP_ADD", "ID_QUICKGROUP_REMOVE", "ID_QUICKGROUP_RENAME"},
     true,
     menuActionCanUngroup,
     true},
}};

const MenuActionRule* menuActionRuleFor(const QString& id)
{
    // The null test matters for an empty id: it would compare equal to an unused slot and pick up
    // the undo rule.
    for (const MenuActionRule& rule : kMenuActionRules)
        for (const char* name : rule.ids)
            if (name && id.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return &rule;
    return nullptr;
}

} // namespace

CTqUIMenuActionState::Inputs CTqUIMenuActionState::Current()
{
    Inputs inputs;
    CTqSystemServices* services = GetTqSystemServices();
    CTqDocumentManager* manager = services ? services->GetTqDocumentManager() : nullptr;
    auto* document =
        manager ? dynamic_cast<CTqDocumentImpl*>(manager->GetActiveDocument()) : nullptr;
    OdDbDatabase* database = document ? document->GetDatabase() : nullptr;
    // The edit names are read before the database check, so they can be filled while document is
    // false. That is why the predicates on them test document first.
    if (CTqHostAppServices* host = services ? services->GetHostAppServices() : nullptr)
    {
        inputs.refEditName = CTqString(host->getREFEDITNAME());
        inputs.blockEditName = CTqString(host->getBEDITNAME());
    }
    if (!database)
        return inputs;
    inputs.document = true;
    CTqCommandContext* context = document->GetTqCommandContext();
    inputs.quiescent = context && context->IsQuiescent();
    inputs.hasUndo = database->hasUndo();
    inputs.hasRedo = database->hasRedo();
    if (!inputs.refEditName.empty())
        if (auto* drawing = dynamic_cast<CTqDatabaseImpl*>(database))
            if (CTqDatabaseHistoryImpl* history = drawing->GetDatabaseHistory())
                if (CTqHistoryStack* edits = history->Get(CTqString(L"REFEDIT")))
                {
                    // An empty history or another kind of entry on top casts to null and counts as
                    // no external reference.
                    auto* top = dynamic_cast<CTqRefEditSettings*>(edits->Top());
                    inputs.topEditIsXref = top && top->IsXref();
                }
    inputs.canGroup = CTqGroupHandler::canGroup();
    inputs.canUngroup = CTqGroupHandler::canUngroup();
    return inputs;
}

// For example "id_u" finds the undo rule and changes the enabled state, while
// "ID_QUICKGROUP_RENAME" is hidden instead of greyed when nothing can be ungrouped.
void CTqUIMenuActionState::Apply(QAction* action, const CTqString& id, const Inputs& inputs)
{
    const MenuActionRule* rule = action ? menuActionRuleFor(id.toQString()) : nullptr;
    if (!rule || (rule->keepWithoutDocument && !inputs.document))
        return;
    const bool state = rule->state(inputs);
    if (rule->visibility)
        action->setVisible(state);
    else
        action->setEnabled(state);
}

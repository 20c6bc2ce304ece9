#include "TqSnapGripCommand.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqTrackerContext.h>
#include <Tq/CTqTracker.h>

#include <OdDb/OdDbEntity.h>
#include <OdGe/OdGeMatrix3d.h>

#include <QPainter>
#include <QPen>
#include <QString>

#include <utility>
#include <vector>
#include <OdGe/OdGePoint3d.h>

namespace
{
// Whether the entity takes the move of its grips at, tried on a copy: a grip it
// refuses changes nothing and leaves no undo step.
bool takesGripMove(const OdDbEntity* entity, const OdDbIntArray& at, const OdGeVector3d& offset)
{
    OdDbEntityPtr trial = OdDbEntity::cast(entity->clone().get());
    return !trial.isNull() && trial->moveGripPointsAt(at, offset) == eOk;
}

// The indices of the entity's grips at the point; empty when it has none there.
OdDbIntArray gripsAt(const OdDbEntity* entity, const OdGePoint3d& point)
{
    OdDbIntArray at;
    OdGePoint3dArray grips;
    if (entity == nullptr || entity->getGripPoints(grips) != eOk)
        return at;
    for (unsigned int k = 0; k < grips.size(); ++k)
        if (grips[k].isEqualTo(point))
            at.append(static_cast<int>(k));
    return at;
}

// While the stretch point is asked for, the objects are drawn stretched to the cursor.
class GripStretchPreview : public CTqTracker
{
public:
    explicit GripStretchPreview(const OdGePoint3d& grip) : m_grip(grip) {}

    void Add(const OdDbEntity* entity, const OdDbIntArray& at)
    {
        OdDbEntityPtr copy = OdDbEntity::cast(entity->clone().get());
        if (!copy.isNull())
            m_shown.push_back({copy, at});
    }
    CTqString GetName() const override { return CTqString(L"CTqGripStretchTracker"); }
    void DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo*) const override
    {
        QPainter* painter = context != nullptr ? context->GetPainter() : nullptr;
        if (painter == nullptr || m_shown.empty())
            return;
        const OdGeVector3d offset = context->GetCurrentPoint() - m_grip;
        painter->save();
        QPen pen(QColor(160, 160, 160));
        pen.setWidth(0);
        pen.setStyle(Qt::DashLine);
        painter->setPen(pen);
        for (const auto& [source, at] : m_shown)
        {
            try
            {
                OdDbEntityPtr shown = OdDbEntity::cast(source->clone().get());
                if (!shown.isNull() && shown->moveGripPointsAt(at, offset) == eOk)
                    context->Draw(shown.get(), false);
            }
            catch (...)
            {
                // A preview that cannot be drawn is left out; the paint goes on.
            }
        }
        painter->restore();
    }

private:
    OdGePoint3d m_grip;
    std::vector<std::pair<OdDbEntityPtr, OdDbIntArray>> m_shown;
};

// Named so that the point request ends at the button's release after a drag.
class GripDragEnabler : public CTqTracker
{
public:
    CTqString GetName() const override { return CTqString(L"CTqPickDragEnablerTracker"); }
};
} // namespace

CTqSnapGripCommand::CTqSnapGripCommand()
    : CTqModuleCommand(L"SNAPGRIP", kKeepPickfirst | kKeepSelection | kNoHistory | kNoUndoAtStart)
{
}

void CTqSnapGripCommand::execute(OdEdCommandContext* context)
{
    CTqDocument* document = Document(context);
    CTqUserIO* io = UserIO(context);
    CTqSelectionSet* main = MainSelection(document, io);
    if (main == nullptr)
        return;
    OdGePoint3d grip;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify grip")), nullptr, nullptr, &grip)))
        return;
    const OdArray<OdDbObjectId> ids = ss_impl(main)->GetIdArray();
    GripStretchPreview preview(grip);
    for (unsigned int i = 0; i < ids.size(); ++i)
    {
        OdDbEntityPtr entity = OdDbEntity::cast(ids[i].openObject(OdDb::kForRead).get());
        const OdDbIntArray at = gripsAt(entity.get(), grip);
        if (!at.isEmpty() && !CTqSelectionSetImplPrivate::IsOnLockedLayer(ids[i]))
            preview.Add(entity.get(), at);
    }
    GripDragEnabler dragEnds;
    std::vector<CTqTracker*> trackers{&preview, &dragEnds};
    OdGePoint3d to;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify stretch point")), nullptr, &grip,
                             &to, nullptr, CTqString(), false, &trackers)))
        return;
    const OdGeVector3d offset = to - grip;
    int locked = 0;
    int refused = 0;
    bool undoStarted = false;
    for (unsigned int i = 0; i < ids.size(); ++i)
    {
        OdDbEntityPtr entity = OdDbEntity::cast(ids[i].openObject(OdDb::kForRead).get());
        const OdDbIntArray at = gripsAt(entity.get(), grip);
        if (at.isEmpty())
            continue;
        // An object on a locked layer keeps its shape; the person is told once below.
        if (CTqSelectionSetImplPrivate::IsOnLockedLayer(ids[i]))
        {
            ++locked;
            continue;
        }
        if (!takesGripMove(entity.get(), at, offset))
        {
            ++refused;
            continue;
        }
        entity = nullptr;
        OdDbEntityPtr changed = OdDbEntity::cast(ids[i].openObject(OdDb::kForWrite).get());
        if (changed.isNull())
            continue;
        // One undo step for what this grip changed, begun only when something changes.
        if (!std::exchange(undoStarted, true))
        {
            OdDbDatabase* database = Database(context);
            if (auto* drawing = dynamic_cast<CTqDatabase*>(database))
                drawing->StartUndoRecord(CTqString(localName()));
            else
                database->startUndoRecord();
        }
        if (changed->moveGripPointsAt(at, offset) != eOk)
            ++refused;
    }
    if (refused == 1)
        io->Write(CTqString(L"\nThe object cannot take its grip there."));
    else if (refused > 1)
        io->Write(CTqString(QStringLiteral("\n%1 objects cannot take their grip there.").arg(refused)));
    if (locked > 0)
        io->Write(CTqSelectionSetImplPrivate::LockedLayerText(locked));
}

#include "TqSnapGripCommand.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLine.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdRoot/OdRxClass.h>

#include <QString>
#include <OdGe/OdGePoint3d.h>

namespace
{
// Stretches the entity at its grips (indices of getGripPoints) by offset. Lines and
// circles are stretched here: a line's end grips move that end and its middle grip
// the line; a circle's centre moves it and a quadrant sets the radius. Other
// entities stretch themselves; false when they cannot.
bool stretch(OdDbEntity* entity, const OdDbIntArray& at, const OdGePoint3d& to,
             const OdGeVector3d& offset)
{
    OdGeMatrix3d move;
    move.setToTranslation(offset);
    if (OdDbLinePtr line = OdDbLine::cast(entity); !line.isNull())
    {
        if (at.contains(1))
            return line->transformBy(move) == eOk;
        if (at.contains(0))
            line->setStartPoint(line->startPoint() + offset);
        if (at.contains(2))
            line->setEndPoint(line->endPoint() + offset);
        return true;
    }
    if (OdDbCirclePtr circle = OdDbCircle::cast(entity); !circle.isNull())
    {
        if (at.contains(0))
            return circle->transformBy(move) == eOk;
        const double radius = circle->center().distanceTo(to);
        if (radius <= 0)
            return false;
        circle->setRadius(radius);
        return true;
    }
    return entity->moveGripPointsAt(at, offset) == eOk;
}
} // namespace

CTqSnapGripCommand::CTqSnapGripCommand()
    : CTqModuleCommand(L"SNAPGRIP", kKeepPickfirst | kKeepSelection | kNoHistory)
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
    OdGePoint3d to;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(
            io->GetPoint(io->GetPrompt(CTqString(L"Specify stretch point")), nullptr, &grip, &to)))
        return;
    const OdGeVector3d offset = to - grip;
    const OdArray<OdDbObjectId> ids = ss_impl(main)->GetIdArray();
    int locked = 0;
    for (unsigned int i = 0; i < ids.size(); ++i)
    {
        const bool onLockedLayer = CTqSelectionSetImplPrivate::IsOnLockedLayer(ids[i]);
        OdDbEntityPtr entity = OdDbEntity::cast(
            ids[i].openObject(onLockedLayer ? OdDb::kForRead : OdDb::kForWrite).get());
        OdGePoint3dArray grips;
        if (entity.isNull() || entity->getGripPoints(grips) != eOk)
            continue;
        OdDbIntArray at;
        for (unsigned int k = 0; k < grips.size(); ++k)
            if (grips[k].isEqualTo(grip))
                at.append(static_cast<int>(k));
        if (at.isEmpty())
            continue;
        // An object on a locked layer keeps its shape; the person is told once below.
        if (onLockedLayer)
            ++locked;
        else if (!stretch(entity.get(), at, to, offset))
            io->Write(CTqString(QStringLiteral("\nA %1 cannot be stretched at that grip.")
                                    .arg(QString::fromWCharArray(entity->isA()->name().c_str()))));
    }
    if (locked > 0)
        io->Write(CTqSelectionSetImplPrivate::LockedLayerText(locked));
}

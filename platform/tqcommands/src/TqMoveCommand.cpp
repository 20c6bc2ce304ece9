#include "TqMoveCommand.h"

#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdError.h>

CTqMoveCommand::CTqMoveCommand(const wchar_t* name, bool copy)
    : CTqModuleCommand(name, kKeepPickfirst), m_copy(copy)
{
}

void CTqMoveCommand::execute(OdEdCommandContext* context)
{
    OdDbDatabase* database = Database(context);
    const OdArray<OdDbObjectId> chosen = SelectObjects(context, kForChanging);
    if (chosen.empty())
        return;
    CTqUserIO* io = UserIO(context);
    OdGeVector3d displacement;
    if (!AskDisplacement(io,
                         CTqString(L"Specify second point or <use first point as displacement>"),
                         displacement))
        return;
    OdGeMatrix3d move;
    move.setToTranslation(displacement);
    // A kind that cannot follow a transform refuses it and stays as it was; the
    // person is told how many, and no copy of it is added.
    int refused = 0;
    for (unsigned int i = 0; i < chosen.size(); ++i)
    {
        OdDbEntityPtr entity = OdDbEntity::cast(
            chosen[i].safeOpenObject(m_copy ? OdDb::kForRead : OdDb::kForWrite).get());
        if (entity.isNull())
            continue;
        if (!m_copy)
        {
            if (entity->transformBy(move) != eOk)
                ++refused;
            continue;
        }
        OdDbEntityPtr copy;
        try
        {
            copy = OdDbEntity::cast(entity->clone().get());
        }
        catch (const OdError&)
        {
            // A kind that cannot be copied is counted with those that cannot move.
        }
        if (copy.isNull() || copy->transformBy(move) != eOk)
        {
            ++refused;
            continue;
        }
        AppendEntity(database, copy.get());
    }
    if (refused > 0)
        io->Write(CTqString(QStringLiteral("\n%1 object(s) could not be %2.")
                                .arg(refused)
                                .arg(m_copy ? QStringLiteral("copied") : QStringLiteral("moved"))));
}

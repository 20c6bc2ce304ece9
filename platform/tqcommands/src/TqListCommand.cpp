#include "TqListCommand.h"

#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbEntity.h>

#include <QString>

CTqListCommand::CTqListCommand() : CTqModuleCommand(L"LIST", kKeepPickfirst) {}

void CTqListCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    const OdArray<OdDbObjectId> chosen = SelectObjects(context, kForReading);
    for (unsigned int i = 0; i < chosen.size(); ++i)
    {
        OdDbEntityPtr entity = OdDbEntity::cast(chosen[i].safeOpenObject().get());
        if (entity.isNull())
            continue;
        QString text = QStringLiteral("\n%1  Layer: \"%2\"")
                           .arg(QString::fromWCharArray(entity->isA()->dxfName().c_str()),
                                QString::fromWCharArray(entity->layer().c_str()));
        // A curve's length runs from its start to its end parameter.
        if (const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity.get()))
        {
            double end = 0.0;
            double length = 0.0;
            if (curve->getEndParam(end) == eOk && curve->getDistAtParam(end, length) == eOk)
                text += QStringLiteral("\n    Length = %1").arg(length, 0, 'f', 4);
        }
        io->Write(CTqString(text));
    }
}

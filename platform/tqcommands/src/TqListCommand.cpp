#include "TqListCommand.h"

#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>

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
        if (const auto* insert = dynamic_cast<const OdDbBlockReference*>(entity.get()))
        {
            const OdDbBlockTableRecordPtr block =
                OdDbBlockTableRecord::cast(insert->blockTableRecord().openObject().get());
            if (!block.isNull())
                text += QStringLiteral("\n    Block name: \"%1\"")
                            .arg(QString::fromWCharArray(block->getName().c_str()));
        }
        // A curve's length runs from its start to its end parameter; it is written in
        // the drawing's units (LUNITS, LUPREC) as the person reads distances.
        if (const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity.get()))
        {
            double end = 0.0;
            double length = 0.0;
            CTqString shown;
            const CTqUnitsFormatter* units = io->GetUnitsFormatter();
            if (curve->getEndParam(end) == eOk && curve->getDistAtParam(end, length) == eOk)
            {
                if (units == nullptr || units->DistanceToString(shown, length) != kOk)
                    shown = CTqString(QString::number(length, 'f', 4));
                text += QStringLiteral("\n    Length = %1").arg(shown.toQString());
            }
        }
        io->Write(CTqString(text));
    }
}

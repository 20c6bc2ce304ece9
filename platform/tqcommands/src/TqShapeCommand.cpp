#include "TqShapeCommand.h"

#include <Tq/CTqJWAPIHelper.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbSymbolTableRecord.h>

#include <QString>

#include <vector>

CTqShapeCommand::CTqShapeCommand() : CTqModuleCommand(L"SHAPE", 0) {}

void CTqShapeCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    CTqJWAPIHelper* helper = GetJWAPIHelper();
    OdDbDatabase* database = Database(context);
    if (helper == nullptr || database == nullptr)
        return;
    CTqString name;
    if (!Accept(io->GetString(false, io->GetPrompt(CTqString(L"Enter shape name or [?]")),
                              CTqString(L""), &name)))
        return;
    if (name.toQString() == QLatin1String("?"))
    {
        std::vector<CTqString> names;
        helper->GetAvailableShapes(database, &names);
        if (names.empty())
            io->Write(CTqString(L"\nNo shape files are loaded."));
        for (const CTqString& shape : names)
            io->Write(CTqString(QStringLiteral("\n%1").arg(shape.toQString())));
        return;
    }
    OdDbObjectId styleId;
    unsigned short number = 0;
    if (!helper->GetShapeDefinition(name, database, &styleId, &number))
    {
        io->Write(CTqString(L"\nUndefined shape name"));
        return;
    }
    const OdDbSymbolTableRecordPtr style =
        OdDbSymbolTableRecord::cast(styleId.safeOpenObject().get());
    io->Write(CTqString(QStringLiteral("\n%1: shape %2 of style \"%3\"")
                            .arg(name.toQString())
                            .arg(number)
                            .arg(QString::fromWCharArray(style->getName().c_str()))));
}

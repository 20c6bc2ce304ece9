#include "TqSetVarCommand.h"

#include "TqVariableText.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqCommandToken.h>
#include <OdDb/OdDbDatabase.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdRoot/OdResBuf.h>

#include <QString>

CTqSetVarCommand::CTqSetVarCommand() : CTqModuleCommand(L"SETVAR", kTransparent) {}

void CTqSetVarCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);

    CTqString name;
    auto* commandContext = dynamic_cast<CTqCommandContext*>(context);
    const CTqCommandToken* token =
        commandContext != nullptr ? commandContext->GetActiveCommandToken() : nullptr;
    if (token != nullptr && token->IsSetVarCommand())
        name = token->GetCommandName();
    else
    {
        io->Initget(1, CTqKeywordArray());
        if (!Accept(io->GetString(false, io->GetPrompt(CTqString(L"Enter variable name")),
                                  CTqString(L""), &name)))
            return;
    }
    name.trim();
    name.makeUpper();

    const OdResBufPtr current = CTqVariableText::Read(database, name);
    if (current.isNull())
        Fail(io, QStringLiteral("Unknown variable name: %1.").arg(name.toQString()));
    const CTqString shown = CTqVariableText::Show(database, name, current);
    if (CTqVariableText::IsReadOnly(name))
    {
        io->Write(CTqString(
            QStringLiteral("\n%1 = %2 (read only)").arg(name.toQString(), shown.toQString())));
        return;
    }

    io->Initget(0, CTqKeywordArray());
    const CTqString prompt = io->GetPromptString(
        CTqString(QStringLiteral("Enter new value for %1").arg(name.toQString())), &shown);
    CTqString typed;
    if (!Accept(io->GetString(CTqVariableText::IsText(current), prompt, shown, &typed)))
        return;
    if (typed == shown)
        return;
    // A refused value fails the command: a script or a played macro does not go on as
    // though the variable had it.
    const CTqString refused = CTqVariableText::Apply(database, name, typed);
    if (!refused.empty())
        Fail(io, refused.toQString());
}

#include "TqUndoCommand.h"

#include <OdDb/OdDbDatabase.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

CTqUndoCommand::CTqUndoCommand(const wchar_t* name, bool askCount)
    : CTqModuleCommand(name, kNoUndoAtStart), m_askCount(askCount)
{
}

void CTqUndoCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);
    int count = 1;
    if (m_askCount)
    {
        const int one = 1;
        io->Initget(2 | 4, CTqKeywordArray());
        if (!Accept(io->GetInt(
                io->GetPromptInt(CTqString(L"Enter the number of operations to undo"), &one), &one,
                &count)))
            return;
    }
    for (int i = 0; i < count; ++i)
    {
        if (!database->hasUndo())
        {
            io->Write(CTqString(L"\nEverything has been undone."));
            break;
        }
        database->undo();
    }
}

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
    // More than one group is undone as a block: the groups are not named one by one.
    int undone = 0;
    if (count > 1)
        undone = database->undoBlock(count);
    else if (database->hasUndo())
    {
        database->undo();
        undone = 1;
    }
    if (undone < count)
        io->Write(CTqString(L"\nEverything has been undone."));
}

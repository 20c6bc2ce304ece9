#include "TqUndoCommand.h"

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbUndoMarks.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

namespace
{
// A group begun with BEgin and not yet ended is ended here: what it gathered becomes
// one step, and later commands have steps of their own again. Nothing when none is open.
void undoCommandEndGroup(OdDbDatabase* database)
{
    if (!database->isUndoBlockStarted())
        return;
    database->blockUndoRecording(false);
    database->startUndoRecord();
}

void undoCommandBeginGroup(OdDbDatabase* database)
{
    // A second BEgin without End ends the first group and begins a new one.
    undoCommandEndGroup(database);
    database->startUndoRecord();
    database->blockUndoRecording(true);
}

// Undoes count steps; says so when there were fewer.
void undoCommandSteps(CTqUserIO* io, OdDbDatabase* database, int count)
{
    undoCommandEndGroup(database);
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
} // namespace

CTqUndoCommand::CTqUndoCommand(const wchar_t* name, bool askCount)
    : CTqModuleCommand(name, kNoUndoAtStart), m_askCount(askCount)
{
}

void CTqUndoCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);
    if (!m_askCount)
    {
        undoCommandSteps(io, database, 1);
        return;
    }
    CTqKeywordArray keywords;
    for (const wchar_t* word : {L"BEgin", L"End", L"Mark", L"Back"})
        keywords.push_back({CTqString(L"_") + CTqString(word), CTqString(word)});
    const int one = 1;
    int count = 1;
    io->Initget(2 | 4, keywords);
    const int code = io->GetInt(
        io->GetPromptInt(CTqString(L"Enter the number of operations to undo"), &one), &one, &count);
    if (Accept(code))
    {
        undoCommandSteps(io, database, count);
        return;
    }
    if (code != kKeyword)
        return;
    const CTqString option = Keyword(io);
    if (option.equalNoCase(CTqString(L"_BEgin")))
        undoCommandBeginGroup(database);
    else if (option.equalNoCase(CTqString(L"_End")))
        undoCommandEndGroup(database);
    else if (option.equalNoCase(CTqString(L"_Mark")))
    {
        undoCommandEndGroup(database);
        oddbSetUndoMark(database);
    }
    else if (option.equalNoCase(CTqString(L"_Back")))
    {
        undoCommandEndGroup(database);
        const bool marked = oddbHasUndoMark(database);
        if (!marked && !AskYesNo(io, CTqString(L"This will undo everything. OK?"), true))
            return;
        oddbUndoToMark(database);
        io->Write(CTqString(marked ? L"\nMark encountered." : L"\nEverything has been undone."));
    }
}

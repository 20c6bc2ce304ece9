#include "TqSetActiveDocumentCommand.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

CTqSetActiveDocumentCommand::CTqSetActiveDocumentCommand()
    // The program's own switch of drawings (the Window menu, a click on another
    // window): its name, prompts and answers are no part of the command history.
    : CTqModuleCommand(L"SETACTIVEDOCUMENT", kNoUndoAtStart | kNoHistory | kSilent)
{
}

void CTqSetActiveDocumentCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    CTqDocumentManager* manager = DocumentManager();
    if (manager == nullptr)
        return;
    CTqKeywordArray keywords;
    keywords.push_back({CTqString(L"_NUmber"), CTqString(L"NUmber")});
    io->Initget(1, keywords);
    CTqString keyword;
    const int code = io->GetKeyword(io->GetPrompt(CTqString(L"Enter document to activate")),
                                    CTqString(L""), &keyword);
    if (!Accept(code) && code != kKeyword)
        return;
    io->Initget(1, CTqKeywordArray());
    int number = 0;
    if (!Accept(io->GetInt(io->GetPrompt(CTqString(L"Enter document number")), nullptr, &number)))
        return;
    CTqDocument* document = manager->GetDocumentByTqNumber(static_cast<unsigned short>(number));
    if (document == nullptr)
    {
        io->Write(CTqString(L"\nNo document has that number."));
        return;
    }
    manager->SetActiveDocument(document);
}

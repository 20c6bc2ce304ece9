#include "TqSheetControlCommand.h"

#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>
#include <TqCommandsBase/CTqLayoutControl.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdRoot/OdError.h>

#include <algorithm>
#include <map>
#include <utility>

namespace
{
const wchar_t* const kSheetControlOptions[] = {L"ACTIVATE", L"NEW",      L"DELETE", L"RENAME",
                                               L"TEMPLATE", L"TABORDER", L"COPY"};
} // namespace

CTqSheetControlCommand::CTqSheetControlCommand()
    : CTqModuleCommand(L"SHEET_CONTROL", kNoHistory | kSilent)
{
}

bool CTqSheetControlCommand::AskName(CTqUserIO* io, const wchar_t* prompt, CTqString& name)
{
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetString(true, io->GetPrompt(CTqString(prompt)), CTqString(L""), &name)))
        return false;
    return !name.empty();
}

std::vector<OdDbObjectId> CTqSheetControlCommand::SheetsInTabOrder(OdDbDatabase* database)
{
    std::vector<std::pair<std::pair<int, OdString>, OdDbObjectId>> sheets;
    OdSmartPtr<OdDbDictionary> layouts =
        OdDbDictionary::cast(database->getLayoutDictionaryId(false).openObject().get());
    if (layouts.isNull())
        return {};
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(OdRx::kDictSorted); !it->done();
         it->next())
    {
        OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(it->getObject().get());
        if (!layout.isNull() && layout->getBlockTableRecordId() != database->getModelSpaceId())
            sheets.push_back({{layout->getTabOrder(), it->name()}, it->objectId()});
    }
    std::stable_sort(sheets.begin(), sheets.end(),
                     [](const auto& a, const auto& b) { return a.first.first < b.first.first; });
    std::vector<OdDbObjectId> ids;
    for (const auto& sheet : sheets)
        ids.push_back(sheet.second);
    return ids;
}

void CTqSheetControlCommand::PlaceSheet(OdDbDatabase* database, const OdDbObjectId& sheet,
                                        int position)
{
    std::vector<OdDbObjectId> sheets = SheetsInTabOrder(database);
    sheets.erase(std::remove(sheets.begin(), sheets.end(), sheet), sheets.end());
    const int index = std::clamp(position - 1, 0, int(sheets.size()));
    sheets.insert(sheets.begin() + index, sheet);
    for (std::size_t i = 0; i < sheets.size(); ++i)
    {
        OdSmartPtr<OdDbLayout> layout =
            OdDbLayout::cast(sheets[i].openObject(OdDb::kForWrite).get());
        layout->setTabOrder(int(i) + 1);
    }
}

bool CTqSheetControlCommand::NameRefused(CTqUserIO* io, OdDbDatabase* database,
                                         const CTqString& name, const OdDbObjectId& keeping)
{
    const CTqString reason = CTqLayoutControl::SheetNameRefusal(database, name, keeping);
    if (reason.empty())
        return false;
    // The command window reads HTML: the characters named in the reason stay as typed.
    io->Write(CTqString(L"\n") + reason.EncodeHTML());
    return true;
}

void CTqSheetControlCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);
    OdDbLayoutManager* manager = oddbLayoutManager();
    CTqKeywordArray keywords;
    for (const wchar_t* option : kSheetControlOptions)
        keywords.push_back({CTqString(L"_") + CTqString(option), CTqString(option)});
    io->Initget(1, keywords);
    CTqString option;
    if (!AskKeyword(io, io->GetPrompt(CTqString(L"Enter sheet option")), CTqString(L""), option))
        return;

    CTqString name;
    if (!AskName(io, L"Enter sheet name", name))
        return;
    const OdString sheetName(name);
    try
    {
        if (option.equalNoCase(CTqString(L"ACTIVATE")))
            manager->setCurrentLayout(sheetName, database);
        else if (option.equalNoCase(CTqString(L"NEW")))
        {
            if (NameRefused(io, database, name))
                return;
            manager->createLayout(sheetName, database);
        }
        else if (option.equalNoCase(CTqString(L"DELETE")))
            manager->deleteLayout(sheetName, database);
        else if (option.equalNoCase(CTqString(L"TEMPLATE")))
            io->Write(CTqString(L"\nSheets from templates are not available in this build."));
        else if (option.equalNoCase(CTqString(L"RENAME")))
        {
            CTqString newName;
            if (!AskName(io, L"Enter new sheet name", newName))
                return;
            if (database->findLayoutNamed(sheetName).isNull())
                throw OdError(eKeyNotFound);
            if (NameRefused(io, database, newName, database->findLayoutNamed(sheetName)))
                return;
            manager->renameLayout(sheetName, OdString(newName), database);
        }
        else if (option.equalNoCase(CTqString(L"TABORDER")) ||
                 option.equalNoCase(CTqString(L"COPY")))
        {
            const bool copy = option.equalNoCase(CTqString(L"COPY"));
            CTqString copyName;
            if (copy && !AskName(io, L"Enter name of the copy", copyName))
                return;
            io->Initget(0, CTqKeywordArray());
            int position = 0;
            if (!Accept(io->GetInt(io->GetPrompt(CTqString(L"Enter position")), nullptr, &position)))
                return;
            // Refused once every answer is taken, so that none is left to be read as
            // the next command.
            if (copy && NameRefused(io, database, copyName))
                return;
            const OdDbObjectId source = database->findLayoutNamed(sheetName);
            OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(source.openObject().get());
            if (layout.isNull() || layout->getBlockTableRecordId() == database->getModelSpaceId())
                throw OdError(eInvalidInput);
            OdDbObjectId placed = source;
            if (copy)
            {
                manager->cloneLayout(layout.get(), OdString(copyName), 0, database);
                placed = database->findLayoutNamed(OdString(copyName));
            }
            PlaceSheet(database, placed, position);
        }
        else
            io->Write(CTqString(L"\nUnknown sheet option."));
    }
    catch (const OdError& error)
    {
        io->Write(CTqString(L"\n") + CTqString(error.description()));
    }
}

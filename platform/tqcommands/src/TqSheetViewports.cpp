#include "TqSheetViewports.h"

#include <Tq/CTqDatabase.h>
#include <TqRenderBase/TqViewportNumbers.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDatabaseReactor.h>
#include <OdDb/OdDbLayout.h>
#include <OdRoot/OdStaticRxObject.h>

#include <algorithm>
#include <map>

namespace
{
// The viewport last current in each sheet of each followed drawing, by number; the
// sheets are told apart by their layouts' ids, only compared. A drawing's entry goes
// with it.
using SheetViewportMemory = std::map<const OdDbDatabase*, std::map<const void*, int>>;

SheetViewportMemory& sheetViewportMemory()
{
    static SheetViewportMemory memory;
    return memory;
}

OdDbObjectId sheetViewportsLayoutId(OdDbDatabase* database)
{
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::cast(database->getPaperSpaceId().openObject().get());
    return block.isNull() ? OdDbObjectId() : block->getLayoutId();
}

const void* sheetViewportsLayoutKey(OdDbDatabase* database)
{
    return static_cast<OdDbStub*>(sheetViewportsLayoutId(database));
}

// Notes each floating viewport made current, however it was (a double-click, Ctrl+V,
// ACTIVATEVIEWPORT), and forgets a drawing when it goes.
class CTqSheetViewportsFollower : public OdDbDatabaseReactor
{
public:
    void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) override
    {
        if (name.iCompare(L"CVPORT") != 0)
            return;
        // A look-up that fails here must not fail the variable's change.
        try
        {
            auto* drawing = const_cast<OdDbDatabase*>(database);
            const int number = drawing->getCVPORT();
            if (!drawing->getTILEMODE() && number >= 2)
                sheetViewportMemory()[database][sheetViewportsLayoutKey(drawing)] = number;
        }
        catch (...)
        {
        }
    }
    void goodbye(const OdDbDatabase* database) override { sheetViewportMemory().erase(database); }
};

OdDbDatabaseReactor* sheetViewportsFollower()
{
    static OdStaticRxObject<CTqSheetViewportsFollower> reactor;
    return &reactor;
}

// The number of the sheet's viewport with the id, 0 when it has none of that id.
int sheetViewportNumberOf(OdDbDatabase* database, const OdDbObjectId& id)
{
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::cast(database->getPaperSpaceId().openObject().get());
    if (block.isNull() || id.isNull())
        return 0;
    int found = 0;
    TqForEachNumberedViewport(*block, [&](OdDbViewport&, const OdDbObjectId& each, int number) {
        if (each != id)
            return false;
        found = number;
        return true;
    });
    return found;
}
} // namespace

std::vector<int> CTqSheetViewports::NumbersOn(OdDbDatabase* database)
{
    std::vector<int> numbers;
    if (database == nullptr || database->getTILEMODE())
        return numbers;
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::cast(database->getPaperSpaceId().openObject().get());
    if (block.isNull())
        return numbers;
    TqForEachNumberedViewport(*block, [&](OdDbViewport& viewport, const OdDbObjectId&, int number) {
        if (number >= 2 && viewport.isOn())
            numbers.push_back(number);
        return false;
    });
    return numbers;
}

int CTqSheetViewports::ToActivate(OdDbDatabase* database)
{
    const std::vector<int> numbers = NumbersOn(database);
    if (numbers.empty())
        return 0;
    const auto isOn = [&numbers](int number)
    { return std::find(numbers.begin(), numbers.end(), number) != numbers.end(); };
    const auto drawing = sheetViewportMemory().find(database);
    if (drawing != sheetViewportMemory().end())
    {
        const auto remembered = drawing->second.find(sheetViewportsLayoutKey(database));
        if (remembered != drawing->second.end() && isOn(remembered->second))
            return remembered->second;
    }
    OdDbLayoutPtr layout = OdDbLayout::cast(sheetViewportsLayoutId(database).openObject().get());
    const int named =
        layout.isNull() ? 0 : sheetViewportNumberOf(database, layout->activeViewportId());
    return isOn(named) ? named : numbers.front();
}

void CTqSheetViewports::Follow(OdDbDatabase* database)
{
    SheetViewportMemory& memory = sheetViewportMemory();
    if (database == nullptr || memory.find(database) != memory.end())
        return;
    memory[database];
    database->addReactor(sheetViewportsFollower());
}

void CTqSheetViewports::Remember(OdDbDatabase* database, int number)
{
    if (database == nullptr || number < 2)
        return;
    Follow(database);
    sheetViewportMemory()[database][sheetViewportsLayoutKey(database)] = number;
}

void CTqSheetViewports::ForgetAll()
{
    for (const auto& [database, sheets] : sheetViewportMemory())
        const_cast<OdDbDatabase*>(database)->removeReactor(sheetViewportsFollower());
    sheetViewportMemory().clear();
}

void CTqSheetViewports::SetCurrent(OdDbDatabase* database, int number)
{
    const auto value = static_cast<short>(number);
    if (auto* drawing = dynamic_cast<CTqDatabase*>(database))
        drawing->setCVPORT(value);
    else
        database->setCVPORT(value);
}

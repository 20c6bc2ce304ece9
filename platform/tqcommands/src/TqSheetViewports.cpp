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
// The viewport last current in each sheet of each open drawing, by number; the sheets
// are told apart by their layouts' ids, only compared. A drawing's entry goes with it.
using SheetViewportMemory = std::map<const OdDbDatabase*, std::map<const void*, int>>;

SheetViewportMemory& sheetViewportMemory()
{
    static SheetViewportMemory memory;
    return memory;
}

class CTqSheetViewportsGoodbye : public OdDbDatabaseReactor
{
public:
    void goodbye(const OdDbDatabase* database) override { sheetViewportMemory().erase(database); }
};

OdDbDatabaseReactor* sheetViewportsGoodbye()
{
    static OdStaticRxObject<CTqSheetViewportsGoodbye> reactor;
    return &reactor;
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

void CTqSheetViewports::Remember(OdDbDatabase* database, int number)
{
    if (database == nullptr || number < 2)
        return;
    SheetViewportMemory& memory = sheetViewportMemory();
    if (memory.find(database) == memory.end())
        database->addReactor(sheetViewportsGoodbye());
    memory[database][sheetViewportsLayoutKey(database)] = number;
}

void CTqSheetViewports::ForgetAll()
{
    for (const auto& [database, sheets] : sheetViewportMemory())
        const_cast<OdDbDatabase*>(database)->removeReactor(sheetViewportsGoodbye());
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

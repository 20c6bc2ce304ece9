#include "TqSysVarTable.h"

#include <TqCommandsBase/TqPropertyValues.h>

#include <algorithm>
#include <cwctype>
#include <iterator>

namespace
{
constexpr const auto& kRows = TqSysVarTableDetail::kRows;

bool sameName(const wchar_t* a, const wchar_t* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::towupper(*a) != std::towupper(*b))
            return false;
    return *a == *b;
}

// The list of LWDEFAULT comes with the variable data; it must stay the property controls'
// lineweights after the three named ones (Default, ByBlock, ByLayer).
constexpr bool lwdefaultListsTheStandardLineWeights()
{
    constexpr std::size_t named = 3;
    if (std::size(kTqList_LWDEFAULT) != named + std::size(kTqStandardLineWeights) ||
        kTqList_LWDEFAULT[0] != -3 || kTqList_LWDEFAULT[1] != -2 || kTqList_LWDEFAULT[2] != -1)
        return false;
    for (std::size_t i = 0; i < std::size(kTqStandardLineWeights); ++i)
        if (kTqList_LWDEFAULT[named + i] != kTqStandardLineWeights[i])
            return false;
    return true;
}
static_assert(lwdefaultListsTheStandardLineWeights(),
              "LWDEFAULT's values and the standard lineweights differ");
} // namespace

std::span<const CTqSysVarData> CTqSysVarTable::all()
{
    return kRows;
}

const CTqSysVarData* CTqSysVarTable::find(int id)
{
    const auto it = std::lower_bound(kRows.begin(), kRows.end(), id,
                                     [](const CTqSysVarData& row, int v) { return row.id < v; });
    return it != kRows.end() && it->id == id ? &*it : nullptr;
}

const CTqSysVarData* CTqSysVarTable::findByName(const wchar_t* name)
{
    for (const CTqSysVarData& row : kRows)
        if (sameName(dictionaryName(row), name))
            return &row;
    return nullptr;
}

const wchar_t* CTqSysVarTable::dictionaryName(const CTqSysVarData& row)
{
    return row.id == 4301 ? L"RE-INIT" : row.name;
}

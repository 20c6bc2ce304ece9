#include "TqSysVarTable.h"

#include <algorithm>
#include <cwctype>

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

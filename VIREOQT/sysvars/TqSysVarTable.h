#pragma once
// The one table of system variables, joined at compile time from the kernel's
// identity table and the program's columns; the build fails when the two
// disagree (ids, order, kinds and the program's columns that follow from the
// kind). Everything that lists variables (registration, host services, profile
// persistence, tests) reads it through CTqSysVarTable.

#include "TqSysVarData.h"
#include "TqSysVarLists.h"

#include <array>
#include <cstddef>
#include <span>

namespace TqSysVarTableDetail
{
struct Identity
{
    int id;
    const wchar_t* name;
    const char* type;
    TqSysVarKind kind;
    bool readOnly;
};

struct Columns
{
    int id;
    bool computed;
    const char* defaultText;
    CTqSysVarRule rule;
    TqSysVarPersistence persistence;
    const char* settingsKey;
    int companion;
};

inline constexpr Identity kIdentity[] = {
#define TQ_SYSVAR(id, name, type, kind, readOnly)                                                  \
    {id, L## #name, #type, TqSysVarKind::kind, readOnly != 0},
#include <Tq/TqSysVarDefs.def>
#undef TQ_SYSVAR
};

inline constexpr Columns kColumns[] = {
#define TQ_SYSVAR_DATA(id, computed, defaultText, rule, persistence, settingsKey, companion)       \
    {id, computed, defaultText, rule, TqSysVarPersistence::persistence, settingsKey, companion},
#include "TqSysVarTable.def"
#undef TQ_SYSVAR_DATA
};

inline constexpr std::size_t kCount = std::size(kIdentity);

constexpr std::array<CTqSysVarData, kCount> join()
{
    std::array<CTqSysVarData, kCount> rows{};
    for (std::size_t i = 0; i < kCount; ++i)
    {
        const Identity& a = kIdentity[i];
        const Columns& b = kColumns[i];
        rows[i] = CTqSysVarData{a.id,          a.name,        a.type,        a.kind,
                                a.readOnly,    b.computed,    b.defaultText, b.rule,
                                b.persistence, b.settingsKey, b.companion};
    }
    return rows;
}

constexpr TqSysVarKind kindOfId(int id)
{
    if (id == -1)
        return TqSysVarKind::MenuName;
    if (id >= 4098 && id <= 4131)
        return TqSysVarKind::Drawing;
    if (id >= 4132 && id <= 4473)
        return TqSysVarKind::App;
    if (id >= 4474 && id <= 4524)
        return TqSysVarKind::TakenOver;
    return TqSysVarKind::Registry;
}

constexpr bool idsAgree()
{
    if (std::size(kColumns) != kCount)
        return false;
    for (std::size_t i = 0; i < kCount; ++i)
        if (kIdentity[i].id != kColumns[i].id || (i > 0 && kIdentity[i - 1].id >= kIdentity[i].id))
            return false;
    return true;
}

constexpr bool kindsAgree()
{
    for (std::size_t i = 0; i < kCount; ++i)
    {
        const Identity& a = kIdentity[i];
        const Columns& b = kColumns[i];
        if (a.kind != kindOfId(a.id))
            return false;
        if (a.kind == TqSysVarKind::Registry && (a.id < 4527 || a.id > 4580))
            return false;
        const bool inProfile = a.kind == TqSysVarKind::App || a.kind == TqSysVarKind::Registry;
        if (inProfile != (b.persistence != TqSysVarPersistence::NotApplicable))
            return false;
        if (a.kind == TqSysVarKind::Registry &&
            (a.readOnly || b.persistence != TqSysVarPersistence::Saved))
            return false;
        if ((b.rule.kind == TqRuleKind::None) != (a.kind == TqSysVarKind::MenuName))
            return false;
    }
    return true;
}

constexpr bool companionsExist()
{
    for (std::size_t i = 0; i < kCount; ++i)
    {
        if (kColumns[i].companion == 0)
            continue;
        bool found = false;
        for (std::size_t j = 0; j < kCount; ++j)
            found = found || kIdentity[j].id == kColumns[i].companion;
        if (!found)
            return false;
    }
    return true;
}

static_assert(idsAgree(), "TqSysVarTable.def must list the ids of TqSysVarDefs.def in its order");
static_assert(kindsAgree(), "a variable's kind, read-only flag, rule or persistence disagree");
static_assert(companionsExist(), "a companion id is not a variable");

constexpr std::size_t countOf(TqSysVarKind kind)
{
    std::size_t n = 0;
    for (const Identity& row : kIdentity)
        n += row.kind == kind ? 1 : 0;
    return n;
}
static_assert(kCount == 462 && countOf(TqSysVarKind::MenuName) == 1 &&
                  countOf(TqSysVarKind::Drawing) == 34 && countOf(TqSysVarKind::App) == 340 &&
                  countOf(TqSysVarKind::TakenOver) == 33 && countOf(TqSysVarKind::Registry) == 54,
              "462 variables: 1 MENUNAME, 34 per drawing, 340 own, 33 taken over, 54 registry");

constexpr bool sameText(const wchar_t* a, const wchar_t* b)
{
    for (; *a != 0 && *a == *b; ++a, ++b)
    {
    }
    return *a == *b;
}

inline constexpr std::array<CTqSysVarData, kCount> kRows = join();

constexpr std::size_t indexOf(int id)
{
    for (std::size_t i = 0; i < kCount; ++i)
        if (kRows[i].id == id)
            return i;
    return kCount;
}
} // namespace TqSysVarTableDetail

// The row of a variable known at compile time.
template <int ID> constexpr const CTqSysVarData& TqSysVarRow()
{
    constexpr std::size_t index = TqSysVarTableDetail::indexOf(ID);
    static_assert(index < TqSysVarTableDetail::kCount, "not a variable id");
    return TqSysVarTableDetail::kRows[index];
}

class CTqSysVarTable
{
public:
    static constexpr std::size_t kCount = TqSysVarTableDetail::kCount;

    // Every variable, in ascending id order.
    static std::span<const CTqSysVarData> all();
    // The row of the id, null when none.
    static const CTqSysVarData* find(int id);
    // The row registered under the name (case ignored; "RE-INIT" finds 4301), null
    // when none.
    static const CTqSysVarData* findByName(const wchar_t* name);
    // The key the variable has in the variable dictionary after registration.
    static const wchar_t* dictionaryName(const CTqSysVarData& row);
};

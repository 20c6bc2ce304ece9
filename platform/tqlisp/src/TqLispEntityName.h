#pragma once
// An entity or selection-set name as the interface takes it: two words, empty or
// read from a LISP value.

#include "TqLispCodes.h"
#include "TqLispError.h"
#include "TqLispPoint.h"
#include "TqLispValue.h"

#include <string>
#include <string_view>

struct CTqLispEntityName
{
    unsigned long id[2] = {0, 0};
    bool given = false;

    CTqLispEntityName() = default;
    // A value that is no name is a bad argument of the kind given; so is a selection
    // set where an entity is wanted (kind "lentityp").
    explicit CTqLispEntityName(const CTqLispValue& value, const wchar_t* kind = L"lentityp")
        : given(true)
    {
        if (!value.entityNameOf(id) || (value.isSelectionSet() && std::wstring_view(kind) == L"lentityp"))
            throw CTqLispError::badArgument(kind, value);
    }

    // The name of an optional argument: empty when it is missing or nil.
    static CTqLispEntityName optional(const CTqLispValue::Args& args, std::size_t index,
                                      const wchar_t* kind = L"lentityp")
    {
        return args.size() > index && !args[index].isNil() ? CTqLispEntityName(args[index], kind)
                                                           : CTqLispEntityName();
    }

    // The words, or null for a name not given.
    const unsigned long* givenOrNull() const { return given ? id : nullptr; }

    // The name as a LISP value after an interface call filled it; nil when it failed.
    CTqLispValue valueWhenOk(int result) const
    {
        return result == kLispOk ? CTqLispValue::entityName(id) : CTqLispValue();
    }
};

// A nested pick as LISP shows it: (entity (x y z) (matrix rows) (containers)).
inline CTqLispValue lispNestedPickValue(const CTqLispEntityName& entity, const double point[3],
                                        const double (&matrix)[4][4],
                                        const CTqLispValue::Args& containers)
{
    CTqLispValue::Args rows;
    for (const auto& row : matrix)
        rows.push_back(
            CTqLispValue::list({CTqLispValue::real(row[0]), CTqLispValue::real(row[1]),
                                CTqLispValue::real(row[2]), CTqLispValue::real(row[3])}));
    return CTqLispValue::list({CTqLispValue::entityName(entity.id), TqLispPointValue(point),
                               CTqLispValue::list(rows), CTqLispValue::list(containers)});
}

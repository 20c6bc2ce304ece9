/*
 * Converts whole LISP values to node chains and back, nested lists included. On the way out
 * ksxListAppend handles atoms itself and gives pairs to TqLispWritePair, which calls back through
 * a small writer for each item, so the two recurse together. On the way in read takes one value
 * from the chain and moves the caller's pointer past it, and readAll repeats that to the end.
 * Symbols and functions go out as text, so they come back as strings.
 */
#include "TqLispKsxList.h"

#include "TqLispKsxChain.h"
#include "TqLispListShape.h"
#include "TqLispPoint.h"
#include "TqLispPrinter.h"
#include "TqLispStackGuard.h"
#include "TqLispCodes.h"

#include <Tq/CTqAPI.h>

#include <algorithm>

namespace
{
// Node types below this are group codes, which read turns into dotted pairs; from here on the type
// itself is the value kind.
constexpr int kKsxListFirstKind = 5000;

// Differs from the chain's own append in that T, symbols and functions have a form here and a list
// of two numbers stays a 2D point.
void ksxListAppend(CTqLispKsxChain& chain, const CTqLispValue& value)
{
    switch (value.type())
    {
    case CTqLispValue::Type::Nil:
        chain.add(kLispNil);
        return;
    case CTqLispValue::Type::True:
        chain.add(kLispTrue);
        return;
    case CTqLispValue::Type::Integer:
    case CTqLispValue::Type::Real:
    case CTqLispValue::Type::String:
        // For these three types append makes the same node whichever use is given.
        chain.append(value, CTqLispKsxChain::Use::Command);
        return;
    case CTqLispValue::Type::Symbol:
        chain.addText(kLispString, value.text());
        return;
    case CTqLispValue::Type::Builtin:
    case CTqLispValue::Type::Function:
    case CTqLispValue::Type::File:
    case CTqLispValue::Type::CatchError:
        chain.addText(kLispString, CTqLispPrinter::prin1(value));
        return;
    case CTqLispValue::Type::Ename:
    {
        // A set LISP keeps goes out as a selection set, any other name as an entity.
        ksx_resbufW* node = chain.add(value.isSelectionSet() ? kLispPickSet : kLispName);
        value.entityNameOf(node->resval.rlname);
        return;
    }
    case CTqLispValue::Type::Pair:
        break;
    }
    // Carries out the steps of TqLispWritePair on this chain. ("a" . 1) gives list begin, "a",
    // dot, 1, list end.
    struct Writer
    {
        CTqLispKsxChain& chain;

        void point(const double* xyz, int count)
        {
            ksx_resbufW* node = chain.add(count == 3 ? kLispPoint3d : kLispPoint2d);
            std::copy(xyz, xyz + 3, node->resval.rpoint);
        }
        void marker(int kind) { chain.add(static_cast<short>(kind)); }
        void item(const CTqLispValue& item) { ksxListAppend(chain, item); }
    } writer{chain};
    TqLispWritePair(value, writer);
}
} // namespace

ksx_resbufW* CTqLispKsxList::make(CTqAPI& api, const CTqLispValue& value)
{
    CTqLispKsxChain chain(api);
    ksxListAppend(chain, value);
    // Until this point the local chain owns the nodes, so an error raised above frees them.
    return chain.release();
}

ksx_resbufW* CTqLispKsxList::make(CTqAPI& api, const CTqLispValue::Args& values)
{
    CTqLispKsxChain chain(api);
    for (const CTqLispValue& value : values)
        ksxListAppend(chain, value);
    // The values follow each other with no list markers around them. With no values the head is
    // still null, and null is returned.
    return chain.release();
}

// On false, node may already stand partway along the chain, so the caller cannot go on from it.
bool CTqLispKsxList::read(CTqAPI& api, const ksx_resbufW*& node, CTqLispValue& value)
{
    if (node == nullptr)
        return false;
    // Each nested list is one more level of recursion, and its depth depends on the chain
    // received.
    CTqLispStackGuard::check();
    const ksx_resbufW& first = *node;
    node = node->rbnext;
    if (first.restype == kLispListBegin)
    {
        CTqLispValue::Args items;
        CTqLispValue tail;
        while (node != nullptr && node->restype != kLispListEnd)
        {
            if (node->restype == kLispDot)
            {
                node = node->rbnext;
                // Exactly one value may stand between the dot and the list end. A dot followed
                // directly by the end fails too, because valueOf has no value for an end marker.
                if (!read(api, node, tail) || node == nullptr || node->restype != kLispListEnd)
                    return false;
                break;
            }
            CTqLispValue item;
            if (!read(api, node, item))
                return false;
            items.push_back(item);
        }
        if (node == nullptr)
            return false;
        node = node->rbnext;
        value = tail;
        // Built from the back, as each pair needs its rest first. Items 1 2 with tail 3 give (2 .
        // 3), then (1 2 . 3). Without a dot the tail is nil, which makes a proper list, and an
        // empty list reads as nil.
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            value = CTqLispValue::cons(*item, value);
        return true;
    }
    if (first.restype < kKsxListFirstKind)
    {
        CTqLispValue atom;
        if (!CTqLispKsxChain::valueOf(api.ksx_norm_dxfcode(first.restype), first, atom))
            return false;
        // A point value makes a longer list, not a visible dot: code 10 with the point (1.0 2.0
        // 3.0) gives (10 1.0 2.0 3.0).
        value = CTqLispValue::cons(CTqLispValue::integer(first.restype), atom);
        return true;
    }
    return CTqLispKsxChain::valueOf(first.restype, first, value);
}

bool CTqLispKsxList::readAll(CTqAPI& api, const ksx_resbufW* list, CTqLispValue::Args& values)
{
    // After a failure values holds what was read before the bad node.
    values.clear();
    while (list != nullptr)
    {
        CTqLispValue value;
        if (!read(api, list, value))
            return false;
        values.push_back(value);
    }
    return true;
}

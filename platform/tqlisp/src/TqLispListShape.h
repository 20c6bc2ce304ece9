#pragma once
// How a pair goes out as a result-buffer list, for the interface's node chains and
// the CAD library's result buffers alike: a point of two or three numbers is one point
// node; any other list is its items between list-begin and list-end nodes, a dotted
// tail after a dot node. The writer makes the nodes:
//   writer.point(xyz, count)  a point node (count 2 or 3, xyz holds three numbers);
//   writer.marker(kind)       a node of kind kLispListBegin, kLispDot or kLispListEnd;
//   writer.item(value)        any value, a nested list included.

#include "TqLispCodes.h"
#include "TqLispPoint.h"
#include "TqLispStackGuard.h"

template <class Writer>
void TqLispWritePair(const CTqLispValue& value, Writer& writer)
{
    CTqLispStackGuard::check();
    double coordinates[3] = {0.0, 0.0, 0.0};
    int count = 0;
    if (TqLispPointOf(value, coordinates, count))
    {
        writer.point(coordinates, count);
        return;
    }
    writer.marker(kLispListBegin);
    const CTqLispValue* item = &value;
    for (; item->isPair(); item = &item->cdr())
        writer.item(item->car());
    if (!item->isNil())
    {
        writer.marker(kLispDot);
        writer.item(*item);
    }
    writer.marker(kLispListEnd);
}

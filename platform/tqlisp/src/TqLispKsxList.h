#pragma once
// Whole LISP values as chains of the interface's result-buffer nodes and back: the
// arguments and return values of functions that add-on applications registered,
// symbol values and invocations. Nested lists travel between 5016 and 5017 nodes.
// Stateless; used by the engine's application registry.

#include "TqLispValue.h"

#include <Tq/ksx_resbuf.h>

class CTqAPI;

class CTqLispKsxList
{
public:
    // A new chain made through api's allocator that holds value: integers 5003 (16
    // bits) or 5010, reals 5001, strings and symbols 5005, nil 5019, T 5021, lists of
    // 2 or 3 numbers 5002 or 5009, other lists 5016 .. 5017 (a dotted pair's tail
    // after 5018). The caller releases it with ksx_relrbW. Raises a LISP error when a
    // node cannot be made (nothing is left over then).
    static ksx_resbufW* make(CTqAPI& api, const CTqLispValue& value);
    // The same for several values one after the other (null for none).
    static ksx_resbufW* make(CTqAPI& api, const CTqLispValue::Args& values);

    // The value that starts at node, node moved past it. A node with a group code
    // (below 5000) becomes the dotted pair (code . value), its value read by the kind
    // api gives the code. False for an unbalanced list end, a list that does not end
    // or a chain that is empty.
    static bool read(CTqAPI& api, const ksx_resbufW*& node, CTqLispValue& value);
    // Every value of the chain; false when one does not read.
    static bool readAll(CTqAPI& api, const ksx_resbufW* list, CTqLispValue::Args& values);
};

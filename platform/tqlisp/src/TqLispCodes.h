#pragma once
// Numbers of the C-level interface the LISP functions call: the answers of its calls
// and the kinds of a result-buffer node's value (the node's type code).

#include "TqLispValue.h"

enum LispAnswer : int
{
    kLispOk = 5100,
    kLispFailed = -5001,
    kLispCancel = -5002,
    kLispKeyword = -5005
};

enum LispValueKind : int
{
    kLispReal = 5001, kLispPoint2d, kLispShort, kLispAngle, kLispString, kLispName, kLispPickSet,
    kLispOrient, kLispPoint3d, kLispLong,
    kLispVoid = 5014,
    kLispListBegin = 5016, kLispListEnd, kLispDot, kLispNil,
    kLispTrue = 5021
};

// T when an interface call answered kLispOk, nil otherwise.
inline CTqLispValue lispTrueWhenOk(int result)
{
    return CTqLispValue::boolean(result == kLispOk);
}

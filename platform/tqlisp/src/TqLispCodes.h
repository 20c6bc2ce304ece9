#pragma once
// Numbers of the C-level interface the LISP functions call: the answers of its calls
// and the kinds of a result-buffer node's value (the node's type code).

#include "TqLispValue.h"

#include <Tq/TqResultCodes.h>

enum LispAnswer : int
{
    kLispOk = tqres::kOk,
    kLispFailed = tqres::kFailed,
    kLispCancel = tqres::kCancel,
    kLispKeyword = tqres::kKeyword
};

enum LispValueKind : int
{
    kLispReal = tqres::kRtReal, kLispPoint2d = tqres::kRtPoint2d, kLispShort = tqres::kRtShort,
    kLispAngle = tqres::kRtAngle, kLispString = tqres::kRtString, kLispName = tqres::kRtEntityName,
    kLispPickSet = tqres::kRtPickSet, kLispOrient = tqres::kRtOrient,
    kLispPoint3d = tqres::kRtPoint3d, kLispLong = tqres::kRtLong, kLispVoid = tqres::kRtVoid,
    kLispListBegin = tqres::kRtListBegin, kLispListEnd = tqres::kRtListEnd, kLispDot = tqres::kRtDot,
    kLispNil = tqres::kRtNil, kLispTrue = tqres::kRtTrue
};

// T when an interface call answered kLispOk, nil otherwise.
inline CTqLispValue lispTrueWhenOk(int result)
{
    return CTqLispValue::boolean(result == kLispOk);
}

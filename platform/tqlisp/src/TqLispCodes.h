#pragma once
// Numbers of the C-level interface the LISP functions call: the answers of its calls
// and the kinds of a result-buffer node's value (the node's type code).

#include "TqLispError.h"
#include "TqLispValue.h"

#include <Tq/TqResultCodes.h>

#include <cstdint>
#include <limits>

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

// A prompt or pick the user cancelled (Escape, or a batch run out of answers) ends the
// whole evaluation with the cancel error; a loop that asks again until it gets an
// answer would otherwise never end. Other answers are the caller's to read.
inline void lispStopWhenCancelled(int result)
{
    if (result == kLispCancel)
        throw CTqLispError::cancel();
}

// Whether an integer fits a 16-bit group or argument; past it the interface would take
// another, wrapped number.
inline bool lispFitsShort(std::int32_t number)
{
    return number >= std::numeric_limits<short>::min() && number <= std::numeric_limits<short>::max();
}

// The precision argument of rtos and angtos: 0 to 16 digits, a bad argument value
// otherwise (the formatters make no sense of more).
inline std::int32_t lispUnitsPrecision(const CTqLispValue& value)
{
    const std::int32_t precision = value.fixnum();
    if (precision < 0 || precision > 16)
        throw CTqLispError::badValue(value);
    return precision;
}

// T when an interface call answered kLispOk, nil otherwise.
inline CTqLispValue lispTrueWhenOk(int result)
{
    return CTqLispValue::boolean(result == kLispOk);
}

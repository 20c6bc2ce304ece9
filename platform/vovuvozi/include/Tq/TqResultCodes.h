#pragma once
// The numbers of the C-level interface: what its calls answer, and the type codes of a
// result-buffer node's value (5000 and above). Every file that checks or returns them
// names them from here.

namespace tqres
{
// Answers of a call.
constexpr int kOk = 5100;
constexpr int kFailed = -5001;
constexpr int kNoMemory = -5000;
constexpr int kCancel = -5002;
constexpr int kRejected = -5003;
constexpr int kKeyword = -5005;

// Value kinds (a node's type code).
constexpr int kRtNone = 5000;
constexpr int kRtReal = 5001;
constexpr int kRtPoint2d = 5002;
constexpr int kRtShort = 5003;
constexpr int kRtAngle = 5004;
constexpr int kRtString = 5005;
constexpr int kRtEntityName = 5006;
constexpr int kRtPickSet = 5007;
constexpr int kRtOrient = 5008;
constexpr int kRtPoint3d = 5009;
constexpr int kRtLong = 5010;
constexpr int kRtVoid = 5014;
constexpr int kRtListBegin = 5016;
constexpr int kRtListEnd = 5017;
constexpr int kRtDot = 5018;
constexpr int kRtNil = 5019;
constexpr int kRtDxf0 = 5020;
constexpr int kRtTrue = 5021;
constexpr int kRtBinary = 5022;
constexpr int kRtStringToo = 5023;
} // namespace tqres

#pragma once
// Numbers of the C-level interface the LISP functions call: the answers of its calls
// and the kinds of a result-buffer node's value (the node's type code).

// Answers.
inline constexpr int kLispOk = 5100;
inline constexpr int kLispFailed = -5001;
inline constexpr int kLispCancel = -5002;
inline constexpr int kLispKeyword = -5005;

// Value kinds.
inline constexpr int kLispReal = 5001;
inline constexpr int kLispPoint2d = 5002;
inline constexpr int kLispShort = 5003;
inline constexpr int kLispAngle = 5004;
inline constexpr int kLispString = 5005;
inline constexpr int kLispName = 5006;
inline constexpr int kLispPickSet = 5007;
inline constexpr int kLispPoint3d = 5009;
inline constexpr int kLispLong = 5010;
inline constexpr int kLispListBegin = 5016;
inline constexpr int kLispListEnd = 5017;
inline constexpr int kLispNil = 5019;

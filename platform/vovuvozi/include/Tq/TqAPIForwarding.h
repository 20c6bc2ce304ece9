#pragma once
// Helpers for objects that stand in front of another API object and pass every
// operation of the table on to it (the thread doors of the program and of the LISP
// engine).

#include <type_traits>

// Named parameters for the parameter types of a table row, so that the door can pass
// them on: KSXD_SIG(const wchar_t*, int) gives (const wchar_t* p1, int p2) and
// KSXD_CALL(const wchar_t*, int) gives (p1, p2).
#define KSXD_T(type) std::type_identity_t<type>
#define KSXD_CAT(a, b) KSXD_CAT_(a, b)
#define KSXD_CAT_(a, b) a##b
#define KSXD_COUNT(...) KSXD_COUNT_(__VA_ARGS__, 9, 8, 7, 6, 5, 4, 3, 2, 1)
#define KSXD_COUNT_(_1, _2, _3, _4, _5, _6, _7, _8, _9, count, ...) count
#define KSXD_P1(a) KSXD_T(a) p1
#define KSXD_P2(a, ...) KSXD_T(a) p1, KSXD_T(__VA_ARGS__) p2
#define KSXD_P3(a, b, ...) KSXD_T(a) p1, KSXD_T(b) p2, KSXD_T(__VA_ARGS__) p3
#define KSXD_P4(a, b, c, ...) KSXD_T(a) p1, KSXD_T(b) p2, KSXD_T(c) p3, KSXD_T(__VA_ARGS__) p4
#define KSXD_P5(a, b, c, d, ...)                                                                   \
    KSXD_T(a) p1, KSXD_T(b) p2, KSXD_T(c) p3, KSXD_T(d) p4, KSXD_T(__VA_ARGS__) p5
#define KSXD_P6(a, b, c, d, e, ...)                                                                \
    KSXD_T(a) p1, KSXD_T(b) p2, KSXD_T(c) p3, KSXD_T(d) p4, KSXD_T(e) p5, KSXD_T(__VA_ARGS__) p6
#define KSXD_P7(a, b, c, d, e, f, ...)                                                             \
    KSXD_T(a) p1, KSXD_T(b) p2, KSXD_T(c) p3, KSXD_T(d) p4, KSXD_T(e) p5, KSXD_T(f) p6,            \
        KSXD_T(__VA_ARGS__) p7
#define KSXD_P8(a, b, c, d, e, f, g, ...)                                                          \
    KSXD_T(a) p1, KSXD_T(b) p2, KSXD_T(c) p3, KSXD_T(d) p4, KSXD_T(e) p5, KSXD_T(f) p6,            \
        KSXD_T(g) p7, KSXD_T(__VA_ARGS__) p8
#define KSXD_P9(a, b, c, d, e, f, g, h, ...)                                                       \
    KSXD_T(a) p1, KSXD_T(b) p2, KSXD_T(c) p3, KSXD_T(d) p4, KSXD_T(e) p5, KSXD_T(f) p6,            \
        KSXD_T(g) p7, KSXD_T(h) p8, KSXD_T(__VA_ARGS__) p9
#define KSXD_A1(...) p1
#define KSXD_A2(...) p1, p2
#define KSXD_A3(...) p1, p2, p3
#define KSXD_A4(...) p1, p2, p3, p4
#define KSXD_A5(...) p1, p2, p3, p4, p5
#define KSXD_A6(...) p1, p2, p3, p4, p5, p6
#define KSXD_A7(...) p1, p2, p3, p4, p5, p6, p7
#define KSXD_A8(...) p1, p2, p3, p4, p5, p6, p7, p8
#define KSXD_A9(...) p1, p2, p3, p4, p5, p6, p7, p8, p9
#define KSXD_SIG(...) (__VA_OPT__(KSXD_CAT(KSXD_P, KSXD_COUNT(__VA_ARGS__))(__VA_ARGS__)))
#define KSXD_CALL(...) (__VA_OPT__(KSXD_CAT(KSXD_A, KSXD_COUNT(__VA_ARGS__))(__VA_ARGS__)))

#include "TqLispGeometryFunctions.h"

#include "TqLispError.h"
#include "TqLispPoint.h"
#include "TqLispEvaluator.h"
#include "TqLispStringFunctions.h"
#include "TqLispCodes.h"

#include <Tq/CTqAPI.h>

#include <string>

namespace
{
using LispGeometryValue = CTqLispValue;
using LispGeometryArgs = CTqLispValue::Args;

constexpr int kLispGeometryTextRoom = 512;

// A point argument of two or three numbers; a 2D point gets z = 0. dimension tells
// which it was.
void lispGeometryPoint(const wchar_t* function, const LispGeometryValue& value, double (&point)[3],
                       int& dimension)
{
    if (!TqLispPointOf(value, point, dimension))
        throw CTqLispError::badArgument(function, value);
}

LispGeometryValue lispGeometryList(const double (&point)[3], int dimension)
{
    LispGeometryArgs items;
    for (int i = 0; i < dimension; ++i)
        items.push_back(LispGeometryValue::real(point[i]));
    return LispGeometryValue::list(items);
}

LispGeometryValue lispGeometryDistance(CTqLispEvaluator& lisp, const LispGeometryArgs& args)
{
    double p[3];
    double q[3];
    int pDimension = 0;
    int qDimension = 0;
    lispGeometryPoint(L"distance", args[0], p, pDimension);
    lispGeometryPoint(L"distance", args[1], q, qDimension);
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispGeometryValue();
    // A 2D point measures in the XY plane.
    if (pDimension == 2 || qDimension == 2)
        p[2] = q[2] = 0.0;
    return LispGeometryValue::real(api->ksx_distance(p, q));
}

LispGeometryValue lispGeometryAngle(CTqLispEvaluator& lisp, const LispGeometryArgs& args)
{
    double p[3];
    double q[3];
    int dimension = 0;
    lispGeometryPoint(L"angle", args[0], p, dimension);
    lispGeometryPoint(L"angle", args[1], q, dimension);
    CTqAPI* api = lisp.api();
    return api != nullptr ? LispGeometryValue::real(api->ksx_angle(p, q)) : LispGeometryValue();
}

LispGeometryValue lispGeometryPolar(CTqLispEvaluator& lisp, const LispGeometryArgs& args)
{
    double p[3];
    int dimension = 0;
    lispGeometryPoint(L"polar", args[0], p, dimension);
    const double angle = args[1].number();
    const double distance = args[2].number();
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispGeometryValue();
    double out[3] = {0.0, 0.0, 0.0};
    api->ksx_polar(p, angle, distance, out);
    return lispGeometryList(out, dimension);
}

// (inters p1 p2 p3 p4 [onseg]): the segments' crossing, or with onseg nil the
// infinite lines'; nil when there is none.
LispGeometryValue lispGeometryInters(CTqLispEvaluator& lisp, const LispGeometryArgs& args)
{
    double points[4][3];
    int dimension = 3;
    for (int i = 0; i < 4; ++i)
    {
        int read = 0;
        lispGeometryPoint(L"inters", args[static_cast<std::size_t>(i)], points[i], read);
        if (read == 2)
            dimension = 2;
    }
    // Unless all four points are 3D the lines meet in the XY plane: a 3D point among 2D
    // ones keeps its x and y only.
    if (dimension == 2)
    {
        for (auto& point : points)
            point[2] = 0.0;
    }
    const bool segments = args.size() < 5 || !args[4].isNil();
    CTqAPI* api = lisp.api();
    double out[3] = {0.0, 0.0, 0.0};
    if (api == nullptr || api->ksx_inters(points[0], points[1], points[2], points[3],
                                          segments ? 1 : 0, out) != kLispOk)
        return LispGeometryValue();
    return lispGeometryList(out, dimension);
}

// A coordinate system of trans: an integer code, an entity name or an extrusion direction.
ksx_resbufW lispGeometrySystem(const LispGeometryValue& value)
{
    ksx_resbufW system{};
    if (value.type() == LispGeometryValue::Type::Integer)
    {
        if (!lispFitsShort(value.integerValue()))
            throw CTqLispError::badValue(value);
        system.restype = kLispShort;
        system.resval.rint = static_cast<short>(value.integerValue());
        return system;
    }
    // An entity name stands for the entity's own coordinate system.
    if (value.type() == LispGeometryValue::Type::Ename && !value.isSelectionSet())
    {
        system.restype = kLispName;
        value.entityNameOf(system.resval.rlname);
        return system;
    }
    int dimension = 0;
    double direction[3];
    lispGeometryPoint(L"coordinate system", value, direction, dimension);
    if (dimension != 3)
        throw CTqLispError::badArgument(L"coordinate system", value);
    system.restype = kLispPoint3d;
    for (int i = 0; i < 3; ++i)
        system.resval.rpoint[i] = direction[i];
    return system;
}

// (trans point from to [displacement]): nil when the systems do not convert.
LispGeometryValue lispGeometryTrans(CTqLispEvaluator& lisp, const LispGeometryArgs& args)
{
    double point[3];
    int dimension = 0;
    lispGeometryPoint(L"trans", args[0], point, dimension);
    const ksx_resbufW from = lispGeometrySystem(args[1]);
    const ksx_resbufW to = lispGeometrySystem(args[2]);
    const bool displacement = args.size() > 3 && !args[3].isNil();
    CTqAPI* api = lisp.api();
    double out[3] = {0.0, 0.0, 0.0};
    if (api == nullptr || api->ksx_transW(point, &from, &to, displacement ? 1 : 0, out) != kLispOk)
        return LispGeometryValue();
    return lispGeometryList(out, 3);
}

// (angtos angle [mode [precision]]): the drawing's units where mode or precision is
// left out; nil when the angle does not format. The precision is checked as rtos
// checks it, and DIMZIN suppresses zeros as it does for rtos.
LispGeometryValue lispGeometryAngleText(CTqLispEvaluator& lisp, const LispGeometryArgs& args)
{
    const double angle = args[0].number();
    const int mode = args.size() > 1 ? args[1].fixnum() : -1;
    const int precision = args.size() > 2 ? lispUnitsPrecision(args[2]) : -1;
    CTqAPI* api = lisp.api();
    wchar_t text[kLispGeometryTextRoom] = {};
    if (api == nullptr ||
        api->ksx_angtosW(angle, mode, precision, text, kLispGeometryTextRoom) != kLispOk)
        return LispGeometryValue();
    return LispGeometryValue::string(CTqLispStringFunctions::angleWithDimensionZeros(lisp, text, mode));
}

// (distof text [mode]) and (angtof text [mode]): the value read, or nil.
LispGeometryValue lispGeometryReadText(CTqLispEvaluator& lisp, const LispGeometryArgs& args, bool angle)
{
    const std::wstring& text = args[0].str();
    const int mode = args.size() > 1 ? args[1].fixnum() : -1;
    CTqAPI* api = lisp.api();
    double value = 0.0;
    if (api == nullptr)
        return LispGeometryValue();
    const int status =
        angle ? api->ksx_angtofW(text.c_str(), mode, &value) : api->ksx_distofW(text.c_str(), mode, &value);
    return status == kLispOk ? LispGeometryValue::real(value) : LispGeometryValue();
}

LispGeometryValue lispGeometryDistanceOf(CTqLispEvaluator& lisp, const LispGeometryArgs& args)
{
    return lispGeometryReadText(lisp, args, false);
}

LispGeometryValue lispGeometryAngleOf(CTqLispEvaluator& lisp, const LispGeometryArgs& args)
{
    return lispGeometryReadText(lisp, args, true);
}

// (cvunit value from to): the value in the other unit of the units file, or nil.
LispGeometryValue lispGeometryConvertUnit(CTqLispEvaluator& lisp, const LispGeometryArgs& args)
{
    const double value = args[0].number();
    const std::wstring& from = args[1].str();
    const std::wstring& to = args[2].str();
    CTqAPI* api = lisp.api();
    double result = 0.0;
    if (api == nullptr || api->ksx_cvunitW(value, from.c_str(), to.c_str(), &result) != kLispOk)
        return LispGeometryValue();
    return LispGeometryValue::real(result);
}

const CTqLispValue::Builtin kLispGeometryFunctions[] = {
    {L"CVUNIT", lispGeometryConvertUnit, 3, 3},
    {L"DISTANCE", lispGeometryDistance, 2, 2},
    {L"ANGLE", lispGeometryAngle, 2, 2},
    {L"POLAR", lispGeometryPolar, 3, 3},
    {L"INTERS", lispGeometryInters, 4, 5},
    {L"TRANS", lispGeometryTrans, 3, 4},
    {L"ANGTOS", lispGeometryAngleText, 1, 3},
    {L"DISTOF", lispGeometryDistanceOf, 1, 2},
    {L"ANGTOF", lispGeometryAngleOf, 1, 2},
};
} // namespace

void CTqLispGeometryFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispGeometryFunctions);
}

#include "TqLispDrawServiceFunctions.h"

#include "TqLispError.h"
#include "TqLispPoint.h"
#include "TqLispEvaluator.h"
#include "TqLispKsxChain.h"
#include "TqLispCodes.h"
#include "TqLispEntityName.h"

#include <Tq/CTqAPI.h>

namespace
{
using LispDrawSvcValue = CTqLispValue;
using LispDrawSvcArgs = CTqLispValue::Args;

// Two or three numbers; z is 0 for two.
struct LispDrawSvcPoint
{
    explicit LispDrawSvcPoint(const LispDrawSvcValue& value) { TqLispReadPoint(value, xyz); }
    double xyz[3] = {0.0, 0.0, 0.0};
};

bool lispDrawSvcFlag(const LispDrawSvcArgs& args, std::size_t index)
{
    return args.size() > index && !args[index].isNil();
}

// (regapp name): the name when it was registered now, else nil.
LispDrawSvcValue lispDrawSvcRegapp(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    return lisp.drawingApi().ksx_regappW(args[0].str().c_str()) == kLispOk ? args[0]
                                                                           : LispDrawSvcValue();
}

// One extended-data item (code . value) as a node; the value's kind follows the code.
void lispDrawSvcAppendItem(CTqAPI& api, CTqLispKsxChain& chain, const LispDrawSvcValue& item)
{
    if (!item.isPair() || item.car().type() != LispDrawSvcValue::Type::Integer)
        throw CTqLispError::badArgument(L"listp", item);
    const int code = item.car().integerValue();
    const LispDrawSvcValue& value = item.cdr();
    switch (api.ksx_norm_dxfcode(code))
    {
    case kLispReal:
    case kLispAngle:
        chain.add(static_cast<short>(code))->resval.rreal = value.number();
        return;
    case kLispShort:
        chain.add(static_cast<short>(code))->resval.rint = static_cast<short>(value.fixnum());
        return;
    case kLispLong:
        chain.add(static_cast<short>(code))->resval.rlong = value.fixnum();
        return;
    case kLispString:
        chain.addText(static_cast<short>(code), value.str());
        return;
    case kLispPoint2d:
    case kLispPoint3d:
    {
        const LispDrawSvcPoint point(value);
        ksx_resbufW* node = chain.add(static_cast<short>(code));
        for (int k = 0; k < 3; ++k)
            node->resval.rpoint[k] = point.xyz[k];
        return;
    }
    default:
        throw CTqLispError::badArgument(L"dxf code", item);
    }
}

// (xdsize list): list is extended data as entget gives it, ((-3 ("APP" items...))), its
// (-3 ...) item, or one application section ("APP" items...). The size, or nil.
LispDrawSvcValue lispDrawSvcXdsize(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    CTqLispKsxChain chain(api);
    auto isHeader = [](const LispDrawSvcValue& value)
    {
        return value.isPair() && value.car().type() == LispDrawSvcValue::Type::Integer &&
               value.car().integerValue() == -3;
    };
    // (-3 sections...) alone, or inside a list as entget gives it.
    const LispDrawSvcValue& list = args[0];
    const LispDrawSvcValue* header = isHeader(list) ? &list : isHeader(list.car()) ? &list.car() : nullptr;
    if (header != nullptr)
        chain.add(-3);
    const LispDrawSvcArgs sections = header != nullptr ? header->cdr().items() : LispDrawSvcArgs{list};
    for (const LispDrawSvcValue& section : sections)
    {
        if (!section.isPair())
            throw CTqLispError::badArgument(L"listp", section);
        chain.addText(1001, section.car().str());
        for (const LispDrawSvcValue& item : section.cdr().items())
            lispDrawSvcAppendItem(api, chain, item);
    }
    int size = 0;
    return api.ksx_xdsizeW(chain.head(), &size) == kLispOk ? LispDrawSvcValue::integer(size)
                                                           : LispDrawSvcValue();
}

// The vlax-curve family: one shape of arguments and result per template.
template <int (CTqAPI::*Op)(const unsigned long*, double*)>
LispDrawSvcValue lispDrawSvcCurveReal(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    const CTqLispEntityName name(args[0]);
    double out = 0.0;
    return (lisp.drawingApi().*Op)(name.id, &out) == kLispOk ? LispDrawSvcValue::real(out)
                                                             : LispDrawSvcValue();
}

template <int (CTqAPI::*Op)(const unsigned long*, double*)>
LispDrawSvcValue lispDrawSvcCurvePoint(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    const CTqLispEntityName name(args[0]);
    double out[3] = {0.0, 0.0, 0.0};
    return (lisp.drawingApi().*Op)(name.id, out) == kLispOk ? TqLispPointValue(out)
                                                            : LispDrawSvcValue();
}

template <int (CTqAPI::*Op)(const unsigned long*, double, double*)>
LispDrawSvcValue lispDrawSvcCurveRealAt(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    const CTqLispEntityName name(args[0]);
    double out = 0.0;
    return (lisp.drawingApi().*Op)(name.id, args[1].number(), &out) == kLispOk
               ? LispDrawSvcValue::real(out)
               : LispDrawSvcValue();
}

template <int (CTqAPI::*Op)(const unsigned long*, double, double*)>
LispDrawSvcValue lispDrawSvcCurvePointAt(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    const CTqLispEntityName name(args[0]);
    double out[3] = {0.0, 0.0, 0.0};
    return (lisp.drawingApi().*Op)(name.id, args[1].number(), out) == kLispOk
               ? TqLispPointValue(out)
               : LispDrawSvcValue();
}

template <int (CTqAPI::*Op)(const unsigned long*, const double*, double*)>
LispDrawSvcValue lispDrawSvcCurveRealOfPoint(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    const CTqLispEntityName name(args[0]);
    const LispDrawSvcPoint point(args[1]);
    double out = 0.0;
    return (lisp.drawingApi().*Op)(name.id, point.xyz, &out) == kLispOk
               ? LispDrawSvcValue::real(out)
               : LispDrawSvcValue();
}

template <int (CTqAPI::*Op)(const unsigned long*, int*)>
LispDrawSvcValue lispDrawSvcCurveTest(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    const CTqLispEntityName name(args[0]);
    int out = 0;
    return LispDrawSvcValue::boolean((lisp.drawingApi().*Op)(name.id, &out) == kLispOk && out != 0);
}

// (vlax-curve-getClosestPointTo curve point [extend])
LispDrawSvcValue lispDrawSvcClosest(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    const CTqLispEntityName name(args[0]);
    const LispDrawSvcPoint point(args[1]);
    double out[3] = {0.0, 0.0, 0.0};
    return lisp.drawingApi().ksx_curve_getclosestpointto(
               name.id, point.xyz, lispDrawSvcFlag(args, 2) ? 1 : 0, out) == kLispOk
               ? TqLispPointValue(out)
               : LispDrawSvcValue();
}

// (vlax-curve-getClosestPointToProjection curve point normal [extend])
LispDrawSvcValue lispDrawSvcClosestProjected(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    const CTqLispEntityName name(args[0]);
    const LispDrawSvcPoint point(args[1]);
    const LispDrawSvcPoint normal(args[2]);
    double out[3] = {0.0, 0.0, 0.0};
    return lisp.drawingApi().ksx_curve_getclosestpointtoprojection(
               name.id, point.xyz, normal.xyz, lispDrawSvcFlag(args, 3) ? 1 : 0, out) == kLispOk
               ? TqLispPointValue(out)
               : LispDrawSvcValue();
}

// Polylines fitted to curves and back: T when the interface did it, else nil.
LispDrawSvcValue lispDrawSvcPoly2Catrom(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    const CTqLispEntityName name(args[0]);
    const int mode = args.size() > 1 ? args[1].fixnum() : 3;
    const double tension = args.size() > 2 ? args[2].number() : 0.5;
    return LispDrawSvcValue::boolean(lisp.drawingApi().ksx_poly2catrom_2d(name.id, mode, tension) ==
                                     kLispOk);
}

template <int (CTqAPI::*Op)(const unsigned long*)>
LispDrawSvcValue lispDrawSvcUnfit(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    const CTqLispEntityName name(args[0]);
    return lispTrueWhenOk((lisp.drawingApi().*Op)(name.id));
}

LispDrawSvcValue lispDrawSvcPoly2BSpline(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    const CTqLispEntityName name(args[0]);
    return lispTrueWhenOk(lisp.drawingApi().ksx_poly2bspline(name.id, 0));
}

// (getimagetype library image): the image's type number, 0 when the library lacks it.
LispDrawSvcValue lispDrawSvcImageType(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    return LispDrawSvcValue::integer(
        lisp.drawingApi().ksx_getimagetypeW(args[0].str().c_str(), args[1].str().c_str()));
}

// (addimage2lib library image file type)
LispDrawSvcValue lispDrawSvcAddImage(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    const std::int32_t type = args[3].fixnum();
    if (type < 0 || type > 0xFFFF)
        throw CTqLispError::badValue(args[3]);
    return LispDrawSvcValue::boolean(
        lisp.drawingApi().ksx_addimage2libW(args[0].str().c_str(), args[1].str().c_str(),
                                            args[2].str().c_str(),
                                            static_cast<unsigned short>(type)) == kLispOk);
}

// (delimagefromlib library image)
LispDrawSvcValue lispDrawSvcDelImage(CTqLispEvaluator& lisp, const LispDrawSvcArgs& args)
{
    return LispDrawSvcValue::boolean(lisp.drawingApi().ksx_delimagefromlibW(
                                         args[0].str().c_str(), args[1].str().c_str()) == kLispOk);
}

const CTqLispValue::Builtin kLispDrawServiceFunctions[] = {
    {L"REGAPP", lispDrawSvcRegapp, 1, 1},
    {L"XDSIZE", lispDrawSvcXdsize, 1, 1},
    {L"VLAX-CURVE-GETAREA", lispDrawSvcCurveReal<&CTqAPI::ksx_curve_getarea>, 1, 1},
    {L"VLAX-CURVE-GETSTARTPARAM", lispDrawSvcCurveReal<&CTqAPI::ksx_curve_getstartparam>, 1, 1},
    {L"VLAX-CURVE-GETENDPARAM", lispDrawSvcCurveReal<&CTqAPI::ksx_curve_getendparam>, 1, 1},
    {L"VLAX-CURVE-GETSTARTPOINT", lispDrawSvcCurvePoint<&CTqAPI::ksx_curve_getstartpoint>, 1, 1},
    {L"VLAX-CURVE-GETENDPOINT", lispDrawSvcCurvePoint<&CTqAPI::ksx_curve_getendpoint>, 1, 1},
    {L"VLAX-CURVE-GETDISTATPARAM", lispDrawSvcCurveRealAt<&CTqAPI::ksx_curve_getdistatparam>, 2, 2},
    {L"VLAX-CURVE-GETPARAMATDIST", lispDrawSvcCurveRealAt<&CTqAPI::ksx_curve_getparamatdist>, 2, 2},
    {L"VLAX-CURVE-GETPOINTATDIST", lispDrawSvcCurvePointAt<&CTqAPI::ksx_curve_getpointatdist>, 2, 2},
    {L"VLAX-CURVE-GETPOINTATPARAM", lispDrawSvcCurvePointAt<&CTqAPI::ksx_curve_getpointatparam>, 2, 2},
    {L"VLAX-CURVE-GETFIRSTDERIV", lispDrawSvcCurvePointAt<&CTqAPI::ksx_curve_getfirstderiv>, 2, 2},
    {L"VLAX-CURVE-GETSECONDDERIV", lispDrawSvcCurvePointAt<&CTqAPI::ksx_curve_getsecondderiv>, 2, 2},
    {L"VLAX-CURVE-GETDISTATPOINT", lispDrawSvcCurveRealOfPoint<&CTqAPI::ksx_curve_getdistatpoint>, 2, 2},
    {L"VLAX-CURVE-GETPARAMATPOINT", lispDrawSvcCurveRealOfPoint<&CTqAPI::ksx_curve_getparamatpoint>, 2, 2},
    {L"VLAX-CURVE-GETCLOSESTPOINTTO", lispDrawSvcClosest, 2, 3},
    {L"VLAX-CURVE-GETCLOSESTPOINTTOPROJECTION", lispDrawSvcClosestProjected, 3, 4},
    {L"VLAX-CURVE-ISCLOSED", lispDrawSvcCurveTest<&CTqAPI::ksx_curve_isclosed>, 1, 1},
    {L"VLAX-CURVE-ISPERIODIC", lispDrawSvcCurveTest<&CTqAPI::ksx_curve_isperiodic>, 1, 1},
    {L"VLAX-CURVE-ISPLANAR", lispDrawSvcCurveTest<&CTqAPI::ksx_curve_isplanar>, 1, 1},
    {L"POLY2CATROM_2D", lispDrawSvcPoly2Catrom, 1, 3},
    {L"CATROM2POLY_2D", lispDrawSvcUnfit<&CTqAPI::ksx_catrom2poly_2d>, 1, 1},
    {L"BSPLINE2POLY", lispDrawSvcUnfit<&CTqAPI::ksx_bspline2poly>, 1, 1},
    {L"POLY2BSPLINE", lispDrawSvcPoly2BSpline, 1, 1},
    {L"GETIMAGETYPE", lispDrawSvcImageType, 2, 2},
    {L"ADDIMAGE2LIB", lispDrawSvcAddImage, 4, 4},
    {L"DELIMAGEFROMLIB", lispDrawSvcDelImage, 2, 2},
};
} // namespace

void CTqLispDrawServiceFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispDrawServiceFunctions);
}

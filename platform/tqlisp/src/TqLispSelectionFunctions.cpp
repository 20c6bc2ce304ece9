#include "TqLispSelectionFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispUserInputFunctions.h"
#include "TqLispKsxChain.h"
#include "TqLispSelectionSets.h"
#include "TqLispCodes.h"
#include "TqLispEntityName.h"
#include "TqLispPoint.h"

#include <Tq/CTqAPI.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using LispSelValue = CTqLispValue;
using LispSelArgs = CTqLispValue::Args;

constexpr int kLispSelExtendedData = -3;
constexpr short kLispSelApplication = 1001;

// A list of points, as the polygon of a selection mode takes it.
bool lispSelIsPointList(const LispSelValue& value)
{
    double xyz[3];
    int dimension = 0;
    const LispSelValue* rest = &value;
    for (; rest->isPair(); rest = &rest->cdr())
        if (!TqLispPointOf(rest->car(), xyz, dimension))
            return false;
    return value.isPair() && rest->isNil();
}

// A filter list of (code . value) pairs as an interface list; the value's kind follows
// the code.
void lispSelFilter(CTqAPI& api, CTqLispKsxChain& chain, const LispSelValue& list)
{
    for (const LispSelValue& item : list.items())
    {
        if (!item.isPair() || item.car().type() != LispSelValue::Type::Integer)
            throw CTqLispError::badArgument(L"listp", item);
        const int code = item.car().integerValue();
        const LispSelValue& value = item.cdr();
        // (-3 ("APP1" "APP2" ...)): the marker, then one application pattern each.
        if (code == kLispSelExtendedData)
        {
            chain.add(static_cast<short>(code));
            for (const LispSelValue& application : value.isPair() ? value.car().items() : LispSelArgs())
                chain.addText(kLispSelApplication, application.str());
            continue;
        }
        switch (api.ksx_norm_dxfcode(code))
        {
        case kLispReal:
        case kLispAngle:
            chain.add(static_cast<short>(code))->resval.rreal = value.number();
            break;
        case kLispShort:
        {
            const std::int32_t number = value.fixnum();
            if (!lispFitsShort(number))
                throw CTqLispError::badValue(item);
            chain.add(static_cast<short>(code))->resval.rint = static_cast<short>(number);
            break;
        }
        case kLispLong:
            chain.add(static_cast<short>(code))->resval.rlong = value.fixnum();
            break;
        case kLispPoint2d:
        case kLispPoint3d:
            chain.addPoint(static_cast<short>(code), value);
            break;
        default:
            chain.addText(static_cast<short>(code), value.str());
            break;
        }
    }
}

// The leading string argument (mode or prompt), or empty when the first is none;
// index is left at the first argument after it.
std::wstring lispSelLeadingString(const LispSelArgs& args, std::size_t& index)
{
    index = 0;
    if (!args.empty() && args[0].type() == LispSelValue::Type::String)
        return args[index++].str();
    return std::wstring();
}

// (ssget [mode] [pt1 [pt2]] [filter]): a point, two corners or a point list after the
// mode; a list of (code . value) pairs last is the filter.
LispSelValue ssget(CTqLispEvaluator& lisp, const LispSelArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    std::size_t index = 0;
    const std::wstring mode = lispSelLeadingString(args, index);
    double first[3] = {0, 0, 0};
    double second[3] = {0, 0, 0};
    const void* pt1 = nullptr;
    const void* pt2 = nullptr;
    CTqLispKsxChain points(api);
    CTqLispKsxChain filter(api);
    for (; index < args.size(); ++index)
    {
        const LispSelValue& arg = args[index];
        double point[3];
        int dimension = 0;
        if (TqLispPointOf(arg, point, dimension) && pt1 == nullptr)
        {
            std::copy(point, point + 3, first);
            pt1 = first;
        }
        else if (TqLispPointOf(arg, point, dimension))
        {
            std::copy(point, point + 3, second);
            pt2 = second;
        }
        else if (lispSelIsPointList(arg) && pt1 == nullptr)
        {
            for (const LispSelValue& point : arg.items())
                points.addPoint(kLispPoint3d, point);
            pt1 = points.head();
        }
        else if (arg.isPair())
            lispSelFilter(api, filter, arg);
        else if (!arg.isNil())
            throw CTqLispError::badArgument(L"listp", arg);
    }
    unsigned long name[2] = {0, 0};
    const int result = api.ksx_ssgetW(mode.c_str(), pt1, pt2, filter.head(), name);
    lispStopWhenCancelled(result);
    if (result != kLispOk)
        return LispSelValue();
    return lisp.selectionSets().held(name);
}

// (ssadd [entity [set]]): the set, a new one when none is given.
LispSelValue ssadd(CTqLispEvaluator& lisp, const LispSelArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName entity =
        args.empty() ? CTqLispEntityName() : CTqLispEntityName(args[0]);
    const CTqLispEntityName set =
        args.size() > 1 ? CTqLispEntityName(args[1], L"lselsetp") : CTqLispEntityName();
    unsigned long out[2] = {0, 0};
    const int result =
        api.ksx_ssadd(args.empty() ? nullptr : entity.id, args.size() > 1 ? set.id : nullptr, out);
    if (result != kLispOk)
        return LispSelValue();
    return args.size() > 1 ? args[1] : lisp.selectionSets().held(out);
}

// (ssdel entity set) and (ssmemb entity set): an interface call on the entity and the
// set; the argument at Answer when it succeeded, nil otherwise.
template <int (CTqAPI::*Call)(const unsigned long*, const unsigned long*), std::size_t Answer>
LispSelValue lispSelOnMember(CTqLispEvaluator& lisp, const LispSelArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName entity(args[0]);
    const CTqLispEntityName set(args[1], L"lselsetp");
    return (api.*Call)(entity.id, set.id) == kLispOk ? args[Answer] : LispSelValue();
}

LispSelValue sslength(CTqLispEvaluator& lisp, const LispSelArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName set(args[0], L"lselsetp");
    int count = 0;
    if (api.ksx_sslength(set.id, &count) != kLispOk)
        throw CTqLispError::badArgument(L"lselsetp", args[0]);
    return LispSelValue::integer(count);
}

LispSelValue ssname(CTqLispEvaluator& lisp, const LispSelArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName set(args[0], L"lselsetp");
    CTqLispEntityName entity;
    // The index may be a real, as it must be past 32767 in the language.
    const double index = args[1].type() == LispSelValue::Type::Real ? std::trunc(args[1].realValue())
                                                                     : double(args[1].fixnum());
    if (index < 0 || index > 2147483647.0)
        return LispSelValue();
    return entity.valueWhenOk(api.ksx_ssname(set.id, static_cast<int>(index), entity.id));
}

// (ssnamex set [index]): one list per member, (kind entity depth); nil for an unknown
// set or index.
LispSelValue ssnamex(CTqLispEvaluator& lisp, const LispSelArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName set(args[0], L"lselsetp");
    const int index = args.size() > 1 && !args[1].isNil() ? static_cast<int>(args[1].fixnum()) : -1;
    ksx_resbufW* list = nullptr;
    const int result = api.ksx_ssnamexW(&list, set.id, index);
    CTqLispKsxChain owned(api, list);
    if (result != kLispOk)
        return LispSelValue();
    LispSelArgs entries;
    LispSelArgs current;
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
    {
        switch (node->restype)
        {
        case kLispListBegin:
            current.clear();
            break;
        case kLispListEnd:
            entries.push_back(LispSelValue::list(current));
            break;
        case kLispName:
            current.push_back(LispSelValue::entityName(node->resval.rlname));
            break;
        default:
            current.push_back(LispSelValue::integer(node->resval.rlong));
            break;
        }
    }
    return LispSelValue::list(entries);
}

// (entsel [prompt]): (entity (x y z)), nil when nothing was picked; the cancel error
// when the pick was cancelled.
LispSelValue entsel(CTqLispEvaluator& lisp, const LispSelArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const std::wstring prompt = args.empty() || args[0].isNil() ? std::wstring() : args[0].str();
    unsigned long name[2] = {0, 0};
    double point[3] = {0, 0, 0};
    CTqLispUserInputFunctions::ownInitget(lisp, api);
    const int result = api.ksx_entselW(prompt.c_str(), name, point);
    lispStopWhenCancelled(result);
    if (result != kLispOk)
        return LispSelValue();
    return LispSelValue::list({LispSelValue::entityName(name), TqLispPointValue(point)});
}

// (nentselp [prompt] [point]): (entity (x y z) (matrix rows) (containers)), the
// containers innermost first; nil when nothing was picked, the cancel error when the
// pick was cancelled.
LispSelValue nentselp(CTqLispEvaluator& lisp, const LispSelArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    std::size_t index = 0;
    const std::wstring prompt = lispSelLeadingString(args, index);
    double point[3] = {0, 0, 0};
    double given[3];
    int dimension = 0;
    int pick = 0;
    if (index < args.size() && TqLispPointOf(args[index], given, dimension))
    {
        std::copy(given, given + 3, point);
        pick = 1;
    }
    CTqLispEntityName name;
    double matrix[4][4] = {};
    ksx_resbufW* containers = nullptr;
    CTqLispUserInputFunctions::ownInitget(lisp, api);
    const int result = api.ksx_nentselpW(prompt.c_str(), name.id, point, pick, matrix, &containers);
    CTqLispKsxChain owned(api, containers);
    lispStopWhenCancelled(result);
    if (result != kLispOk)
        return LispSelValue();
    LispSelArgs inside;
    for (const ksx_resbufW* node = containers; node != nullptr; node = node->rbnext)
        inside.push_back(LispSelValue::entityName(node->resval.rlname));
    return lispNestedPickValue(name, point, matrix, inside);
}

const CTqLispValue::Builtin kLispSelectionFunctions[] = {
    {L"SSGET", ssget, 0, 5},
    {L"SSADD", ssadd, 0, 2},
    {L"SSDEL", lispSelOnMember<&CTqAPI::ksx_ssdel, 1>, 2, 2},
    {L"SSLENGTH", sslength, 1, 1},
    {L"SSNAME", ssname, 2, 2},
    {L"SSMEMB", lispSelOnMember<&CTqAPI::ksx_ssmemb, 0>, 2, 2},
    {L"SSNAMEX", ssnamex, 1, 2},
    {L"ENTSEL", entsel, 0, 1},
    {L"NENTSELP", nentselp, 0, 2},
};
} // namespace

void CTqLispSelectionFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispSelectionFunctions);
}

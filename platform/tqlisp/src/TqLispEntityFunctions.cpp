#include "TqLispEntityFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispKsxChain.h"

#include <Tq/CTqAPI.h>

#include <algorithm>

namespace
{
using LispEntityValue = CTqLispValue;
using LispEntityArgs = CTqLispValue::Args;

constexpr int kLispEntityOk = 5100;
constexpr int kLispEntityBlockDone = -5005;
// Value kinds of group codes as the interface names them.
constexpr int kLispEntityReal = 5001;
constexpr int kLispEntityPoint2d = 5002;
constexpr int kLispEntityShort = 5003;
constexpr int kLispEntityAngle = 5004;
constexpr int kLispEntityString = 5005;
constexpr int kLispEntityName = 5006;
constexpr int kLispEntityPoint3d = 5009;
constexpr int kLispEntityLong = 5010;

CTqAPI& lispEntityApi(CTqLispEvaluator& lisp)
{
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        throw CTqLispError(L"no drawing");
    return *api;
}

void lispEntityNameOf(const LispEntityValue& value, unsigned long name[2])
{
    if (!value.entityNameOf(name))
        throw CTqLispError::badArgument(L"lentityp", value);
}

LispEntityValue lispEntityNameValue(const unsigned long name[2])
{
    return LispEntityValue::entityName(name);
}

// The value of one item by its code's kind; a 2D point reads with its z, and kinds
// an entity list does not carry read as nil.
LispEntityValue lispEntityItemValue(CTqAPI& api, const ksx_resbufW& node)
{
    LispEntityValue value;
    switch (const int kind = api.ksx_norm_dxfcode(node.restype))
    {
    case kLispEntityReal:
    case kLispEntityAngle:
    case kLispEntityShort:
    case kLispEntityLong:
    case kLispEntityString:
    case kLispEntityName:
    case kLispEntityPoint3d:
        CTqLispKsxChain::valueOf(kind, node, value);
        break;
    case kLispEntityPoint2d:
        CTqLispKsxChain::valueOf(kLispEntityPoint3d, node, value);
        break;
    default:
        break;
    }
    return value;
}

// An interface list as an association list: (code . value), points as (code x y z),
// extended data as (-3 ("APP" (code . value) ...) ...).
LispEntityValue lispEntityToValue(CTqAPI& api, const ksx_resbufW* list)
{
    LispEntityArgs items;
    const ksx_resbufW* node = list;
    for (; node != nullptr && node->restype != -3; node = node->rbnext)
        items.push_back(LispEntityValue::cons(LispEntityValue::integer(node->restype),
                                              lispEntityItemValue(api, *node)));
    if (node != nullptr)
    {
        LispEntityArgs sections;
        LispEntityArgs section;
        for (node = node->rbnext; node != nullptr; node = node->rbnext)
        {
            if (node->restype == 1001)
            {
                if (!section.empty())
                    sections.push_back(LispEntityValue::list(section));
                section = {lispEntityItemValue(api, *node)};
                continue;
            }
            section.push_back(LispEntityValue::cons(LispEntityValue::integer(node->restype),
                                                    lispEntityItemValue(api, *node)));
        }
        if (!section.empty())
            sections.push_back(LispEntityValue::list(section));
        items.push_back(
            LispEntityValue::cons(LispEntityValue::integer(-3), LispEntityValue::list(sections)));
    }
    return LispEntityValue::list(items);
}

// One (code . value) item into the chain, its value by the code's kind.
void lispEntityAppendItem(CTqAPI& api, CTqLispKsxChain& chain, const LispEntityValue& item)
{
    if (!item.isPair() || item.car().type() != LispEntityValue::Type::Integer)
        throw CTqLispError::badArgument(L"listp", item);
    const int code = item.car().integerValue();
    const LispEntityValue& value = item.cdr();
    switch (api.ksx_norm_dxfcode(code))
    {
    case kLispEntityReal:
    case kLispEntityAngle:
        chain.add(code)->resval.rreal = value.number();
        return;
    case kLispEntityShort:
        chain.add(code)->resval.rint = static_cast<short>(value.fixnum());
        return;
    case kLispEntityLong:
        chain.add(code)->resval.rlong = value.fixnum();
        return;
    case kLispEntityString:
        chain.addText(code, value.str());
        return;
    case kLispEntityName:
        lispEntityNameOf(value, chain.add(code)->resval.rlname);
        return;
    case kLispEntityPoint2d:
    case kLispEntityPoint3d:
    {
        ksx_resbufW* node = chain.add(code);
        int count = 0;
        for (const LispEntityValue& coordinate : value.items())
            if (count < 3)
                node->resval.rpoint[count++] = coordinate.number();
        if (count < 2)
            throw CTqLispError::badArgument(L"pointp", value);
        return;
    }
    default:
        throw CTqLispError::badArgument(L"dxf code", item);
    }
}

// An association list as an interface list.
void lispEntityFromValue(CTqAPI& api, CTqLispKsxChain& chain, const LispEntityValue& list)
{
    for (const LispEntityValue& item : list.items())
    {
        if (item.isPair() && item.car().type() == LispEntityValue::Type::Integer &&
            item.car().integerValue() == -3)
        {
            chain.add(-3);
            for (const LispEntityValue& section : item.cdr().items())
            {
                chain.addText(1001, section.car().str());
                for (const LispEntityValue& data : section.cdr().items())
                    lispEntityAppendItem(api, chain, data);
            }
            continue;
        }
        lispEntityAppendItem(api, chain, item);
    }
}

// A list handed out by the interface as an association list; nil for none.
LispEntityValue lispEntityTake(CTqAPI& api, ksx_resbufW* list)
{
    CTqLispKsxChain owned(api, list);
    return list == nullptr ? LispEntityValue() : lispEntityToValue(api, list);
}

bool lispEntityFlag(const LispEntityArgs& args, std::size_t index)
{
    if (args.size() <= index || args[index].isNil())
        return false;
    return args[index].type() != LispEntityValue::Type::Integer || args[index].integerValue() > 0;
}

LispEntityValue entget(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long name[2] = {0, 0};
    lispEntityNameOf(args[0], name);
    if (args.size() < 2)
        return lispEntityTake(api, api.ksx_entgetW(name, false));
    CTqLispKsxChain apps(api);
    for (const LispEntityValue& app : args[1].items())
        apps.addText(kLispEntityString, app.str());
    return lispEntityTake(api, api.ksx_entgetxW(name, apps.head(), false));
}

LispEntityValue entmake(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    CTqLispKsxChain list(api);
    if (!args.empty())
        lispEntityFromValue(api, list, args[0]);
    unsigned long name[2] = {0, 0};
    const int result = api.ksx_entmakexW(list.head(), name);
    if (result == kLispEntityBlockDone)
        return LispEntityValue::t();
    return result == kLispEntityOk ? args[0] : LispEntityValue();
}

LispEntityValue entmod(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    CTqLispKsxChain list(api);
    lispEntityFromValue(api, list, args[0]);
    return api.ksx_entmodW(list.head()) == kLispEntityOk ? args[0] : LispEntityValue();
}

LispEntityValue entdel(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long name[2] = {0, 0};
    lispEntityNameOf(args[0], name);
    return api.ksx_entdel(name) == kLispEntityOk ? args[0] : LispEntityValue();
}

LispEntityValue entnext(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long name[2] = {0, 0};
    if (!args.empty() && !args[0].isNil())
        lispEntityNameOf(args[0], name);
    unsigned long next[2] = {0, 0};
    return api.ksx_entnext(name, next) == kLispEntityOk ? lispEntityNameValue(next)
                                                        : LispEntityValue();
}

LispEntityValue entlast(CTqLispEvaluator& lisp, const LispEntityArgs&)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long name[2] = {0, 0};
    return api.ksx_entlast(name) == kLispEntityOk ? lispEntityNameValue(name) : LispEntityValue();
}

LispEntityValue handent(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long name[2] = {0, 0};
    return api.ksx_handentW(args[0].str().c_str(), name) == kLispEntityOk
               ? lispEntityNameValue(name)
               : LispEntityValue();
}

LispEntityValue tblnext(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    return lispEntityTake(api,
                          api.ksx_tblnextW(args[0].str().c_str(), lispEntityFlag(args, 1) ? 1 : 0));
}

LispEntityValue tblsearch(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    return lispEntityTake(api, api.ksx_tblsearchW(args[0].str().c_str(), args[1].str().c_str(),
                                                  lispEntityFlag(args, 2) ? 1 : 0));
}

LispEntityValue tblobjname(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long name[2] = {0, 0};
    return api.ksx_tblobjnameW(args[0].str().c_str(), args[1].str().c_str(), name) == kLispEntityOk
               ? lispEntityNameValue(name)
               : LispEntityValue();
}

LispEntityValue namedobjdict(CTqLispEvaluator& lisp, const LispEntityArgs&)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long name[2] = {0, 0};
    return api.ksx_namedobjdict(name) == kLispEntityOk ? lispEntityNameValue(name)
                                                       : LispEntityValue();
}

LispEntityValue dictsearch(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long name[2] = {0, 0};
    lispEntityNameOf(args[0], name);
    return lispEntityTake(api, api.ksx_dictionary_searchW(name, args[1].str().c_str(),
                                                          lispEntityFlag(args, 2) ? 1 : 0));
}

LispEntityValue dictnext(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long name[2] = {0, 0};
    lispEntityNameOf(args[0], name);
    return lispEntityTake(api, api.ksx_dictionary_nextW(name, lispEntityFlag(args, 1) ? 1 : 0));
}

LispEntityValue lispEntityTrueWhenOk(int result)
{
    return result == kLispEntityOk ? LispEntityValue::t() : LispEntityValue();
}

int lispEntityInteger(const LispEntityArgs& args, std::size_t index)
{
    return args.size() > index && !args[index].isNil() ? static_cast<int>(args[index].fixnum()) : 0;
}

LispEntityValue entupd(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long name[2] = {0, 0};
    lispEntityNameOf(args[0], name);
    return api.ksx_entupd(name) == kLispEntityOk ? args[0] : LispEntityValue();
}

LispEntityValue entpos(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long name[2] = {0, 0};
    return api.ksx_entpos(lispEntityInteger(args, 0), name) == kLispEntityOk ? lispEntityNameValue(name)
                                                                             : LispEntityValue();
}

LispEntityValue entcheck(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long name[2] = {0, 0};
    lispEntityNameOf(args[0], name);
    return lispEntityTrueWhenOk(api.ksx_entcheck(name));
}

// (entity-name (x y z) (matrix rows) (containers)) of a nested pick; nil when nothing
// was picked.
LispEntityValue nentsel(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    const std::wstring prompt = args.empty() ? std::wstring() : args[0].str();
    unsigned long name[2] = {0, 0};
    double point[3] = {0, 0, 0};
    double matrix[4][4] = {};
    ksx_resbufW* containers = nullptr;
    const int result = api.ksx_nentselW(prompt.c_str(), name, point, matrix, &containers);
    CTqLispKsxChain owned(api, containers);
    if (result != kLispEntityOk)
        return LispEntityValue();
    LispEntityArgs rows;
    for (const auto& row : matrix)
        rows.push_back(LispEntityValue::list({LispEntityValue::real(row[0]), LispEntityValue::real(row[1]),
                                              LispEntityValue::real(row[2]), LispEntityValue::real(row[3])}));
    LispEntityArgs inside;
    for (const ksx_resbufW* node = containers; node != nullptr; node = node->rbnext)
        inside.push_back(lispEntityItemValue(api, *node));
    return LispEntityValue::list({lispEntityNameValue(name),
                                  LispEntityValue::list({LispEntityValue::real(point[0]),
                                                         LispEntityValue::real(point[1]),
                                                         LispEntityValue::real(point[2])}),
                                  LispEntityValue::list(rows), LispEntityValue::list(inside)});
}

LispEntityValue snvalid(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    return lispEntityTrueWhenOk(api.ksx_snvalidW(args[0].str().c_str(), lispEntityInteger(args, 1)));
}

LispEntityValue tblmod(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    CTqLispKsxChain list(api);
    lispEntityFromValue(api, list, args[0]);
    return api.ksx_tblmodW(list.head()) == kLispEntityOk ? args[0] : LispEntityValue();
}

LispEntityValue tblset(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    return lispEntityTrueWhenOk(api.ksx_tblsetW(args[0].str().c_str(), args[1].str().c_str()));
}

LispEntityValue tblren(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    return lispEntityTrueWhenOk(
        api.ksx_tblrenW(args[0].str().c_str(), args[1].str().c_str(), args[2].str().c_str()));
}

LispEntityValue tbldel(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    return lispEntityTrueWhenOk(api.ksx_tbldelW(args[0].str().c_str(), args[1].str().c_str()));
}

LispEntityValue tblpurge(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    return lispEntityTrueWhenOk(api.ksx_tblpurgeW(args[0].str().c_str(), lispEntityInteger(args, 1)));
}

// The reference test's own answer: 5100 referenced, 5000 not, -5001 error.
LispEntityValue tblcheckref(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    return LispEntityValue::integer(api.ksx_tblcheckrefW(args[0].str().c_str(), args[1].str().c_str()));
}

LispEntityValue dictadd(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long dictionary[2] = {0, 0};
    unsigned long object[2] = {0, 0};
    lispEntityNameOf(args[0], dictionary);
    lispEntityNameOf(args[2], object);
    return api.ksx_dictionary_addW(dictionary, args[1].str().c_str(), object) == kLispEntityOk
               ? args[2]
               : LispEntityValue();
}

LispEntityValue dictremove(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long dictionary[2] = {0, 0};
    unsigned long removed[2] = {0, 0};
    lispEntityNameOf(args[0], dictionary);
    return api.ksx_dictionary_deleteW(dictionary, args[1].str().c_str(), removed) == kLispEntityOk
               ? lispEntityNameValue(removed)
               : LispEntityValue();
}

LispEntityValue dictrename(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lispEntityApi(lisp);
    unsigned long dictionary[2] = {0, 0};
    lispEntityNameOf(args[0], dictionary);
    return api.ksx_dictionary_renameW(dictionary, args[1].str().c_str(), args[2].str().c_str()) ==
                   kLispEntityOk
               ? args[2]
               : LispEntityValue();
}

const CTqLispValue::Builtin kLispEntityFunctions[] = {
    {L"ENTGET", entget, 1, 2},
    {L"ENTMAKE", entmake, 0, 1},
    {L"ENTMOD", entmod, 1, 1},
    {L"ENTDEL", entdel, 1, 1},
    {L"ENTNEXT", entnext, 0, 1},
    {L"ENTLAST", entlast, 0, 0},
    {L"HANDENT", handent, 1, 1},
    {L"TBLNEXT", tblnext, 1, 2},
    {L"TBLSEARCH", tblsearch, 2, 3},
    {L"TBLOBJNAME", tblobjname, 2, 2},
    {L"NAMEDOBJDICT", namedobjdict, 0, 0},
    {L"DICTSEARCH", dictsearch, 2, 3},
    {L"DICTNEXT", dictnext, 1, 2},
    {L"ENTUPD", entupd, 1, 1},
    {L"ENTPOS", entpos, 1, 1},
    {L"ENTCHECK", entcheck, 1, 1},
    {L"NENTSEL", nentsel, 0, 1},
    {L"SNVALID", snvalid, 1, 2},
    {L"TBLMOD", tblmod, 1, 1},
    {L"TBLSET", tblset, 2, 2},
    {L"TBLREN", tblren, 3, 3},
    {L"TBLDEL", tbldel, 2, 2},
    {L"TBLPURGE", tblpurge, 1, 2},
    {L"TBLCHECKREF", tblcheckref, 2, 2},
    {L"DICTADD", dictadd, 3, 3},
    {L"DICTREMOVE", dictremove, 2, 2},
    {L"DICTRENAME", dictrename, 3, 3},
};
} // namespace

void CTqLispEntityFunctions::appendList(CTqAPI& api, CTqLispKsxChain& chain, const CTqLispValue& list)
{
    lispEntityFromValue(api, chain, list);
}

void CTqLispEntityFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispEntityFunctions);
}

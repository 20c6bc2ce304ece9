#include "TqLispEntityFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispUserInputFunctions.h"
#include "TqLispKsxChain.h"
#include "TqLispCodes.h"
#include "TqLispEntityName.h"

#include <Tq/CTqAPI.h>

#include <OdDb/OdDbBlockTableRecord.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

namespace
{
using LispEntityValue = CTqLispValue;
using LispEntityArgs = CTqLispValue::Args;

constexpr int kLispEntityBlockDone = -5005;
void lispEntityNameOf(const LispEntityValue& value, unsigned long name[2])
{
    if (!value.entityNameOf(name))
        throw CTqLispError::badArgument(L"lentityp", value);
}

// value when the interface call succeeded, nil otherwise.
LispEntityValue lispEntityWhenOk(int result, const LispEntityValue& value)
{
    return result == kLispOk ? value : LispEntityValue();
}

// The value of one item by its code's kind; a 2D point reads with its z, and kinds
// an entity list does not carry read as nil.
LispEntityValue lispEntityItemValue(CTqAPI& api, const ksx_resbufW& node)
{
    LispEntityValue value;
    switch (const int kind = api.ksx_norm_dxfcode(node.restype))
    {
    case kLispReal:
    case kLispAngle:
    case kLispShort:
    case kLispLong:
    case kLispString:
    case kLispName:
    case kLispPoint3d:
        CTqLispKsxChain::valueOf(kind, node, value);
        break;
    case kLispPoint2d:
        CTqLispKsxChain::valueOf(kLispPoint3d, node, value);
        break;
    default:
        break;
    }
    return value;
}

// Whether the list is a light polyline's, whose vertices (group 10) are 2D points.
bool lispEntityIsLightPolyline(const ksx_resbufW* list)
{
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        if (node->restype == 0)
            return node->resval.rstring != nullptr && std::wstring(node->resval.rstring) == L"LWPOLYLINE";
    return false;
}

// An interface list as an association list: (code . value), points as (code x y z)
// (a light polyline's vertices as (10 x y)), extended data as
// (-3 ("APP" (code . value) ...) ...).
LispEntityValue lispEntityToValue(CTqAPI& api, const ksx_resbufW* list)
{
    LispEntityArgs items;
    const ksx_resbufW* node = list;
    const bool flatVertices = lispEntityIsLightPolyline(list);
    for (; node != nullptr && node->restype != -3; node = node->rbnext)
    {
        LispEntityValue value = lispEntityItemValue(api, *node);
        if (flatVertices && node->restype == 10)
            value = LispEntityValue::list({value.car(), value.cdr().car()});
        items.push_back(LispEntityValue::cons(LispEntityValue::integer(node->restype), value));
    }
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

// One (code . value) item into the chain, its value by the code's kind. False when the
// value cannot be held by its group (an integer past 16 bits for a 16-bit group), which
// would otherwise reach the drawing as another, wrapped value.
bool lispEntityAppendItem(CTqAPI& api, CTqLispKsxChain& chain, const LispEntityValue& item)
{
    if (!item.isPair() || item.car().type() != LispEntityValue::Type::Integer)
        throw CTqLispError::badArgument(L"listp", item);
    const int code = item.car().integerValue();
    const LispEntityValue& value = item.cdr();
    switch (api.ksx_norm_dxfcode(code))
    {
    case kLispReal:
    case kLispAngle:
        chain.add(code)->resval.rreal = value.number();
        return true;
    case kLispShort:
    {
        const std::int32_t number = value.fixnum();
        if (!lispFitsShort(number))
            return false;
        chain.add(code)->resval.rint = static_cast<short>(number);
        return true;
    }
    case kLispLong:
        chain.add(code)->resval.rlong = value.fixnum();
        return true;
    case kLispString:
        chain.addText(code, value.str());
        return true;
    case kLispName:
        lispEntityNameOf(value, chain.add(code)->resval.rlname);
        return true;
    case kLispPoint2d:
    case kLispPoint3d:
    {
        ksx_resbufW* node = chain.add(code);
        int count = 0;
        for (const LispEntityValue& coordinate : value.items())
            if (count < 3)
                node->resval.rpoint[count++] = coordinate.number();
        if (count < 2)
            throw CTqLispError::badArgument(L"pointp", value);
        return true;
    }
    default:
        throw CTqLispError::badArgument(L"dxf code", item);
    }
}

// An association list as an interface list; false when an item's value cannot be held.
bool lispEntityFromValue(CTqAPI& api, CTqLispKsxChain& chain, const LispEntityValue& list)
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
                    if (!lispEntityAppendItem(api, chain, data))
                        return false;
            }
            continue;
        }
        if (!lispEntityAppendItem(api, chain, item))
            return false;
    }
    return true;
}

// A list handed out by the interface as an association list; nil for none.
LispEntityValue lispEntityTake(CTqAPI& api, ksx_resbufW* list)
{
    CTqLispKsxChain owned(api, list);
    return list == nullptr ? LispEntityValue() : lispEntityToValue(api, list);
}

bool lispEntitySameText(const std::wstring& text, const wchar_t* other)
{
    return std::equal(text.begin(), text.end(), other, other + std::wcslen(other),
                      [](wchar_t a, wchar_t b) { return std::towupper(a) == std::towupper(b); });
}

bool lispEntityFlag(const LispEntityArgs& args, std::size_t index)
{
    if (args.size() <= index || args[index].isNil())
        return false;
    return args[index].type() != LispEntityValue::Type::Integer || args[index].integerValue() > 0;
}

LispEntityValue entget(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName name(args[0]);
    if (args.size() < 2)
        return lispEntityTake(api, api.ksx_entgetW(name.id, false));
    CTqLispKsxChain apps(api);
    for (const LispEntityValue& app : args[1].items())
        apps.addText(kLispString, app.str());
    return lispEntityTake(api, api.ksx_entgetxW(name.id, apps.head(), false));
}

LispEntityValue entmake(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    // No list at all is taken as an empty one.
    const LispEntityValue given = args.empty() ? LispEntityValue() : args[0];
    CTqLispKsxChain list(api);
    if (!lispEntityFromValue(api, list, given))
        return LispEntityValue();
    CTqLispEntityName name;
    const int result = api.ksx_entmakexW(list.head(), name.id);
    if (result == kLispEntityBlockDone)
        return LispEntityValue::t();
    return lispEntityWhenOk(result, given);
}

// Hands the entity list args[0] to an interface call that changes the drawing; the
// list again when the call succeeded.
template <class Call>
LispEntityValue lispEntityChangeBy(CTqLispEvaluator& lisp, const LispEntityArgs& args, Call call)
{
    CTqAPI& api = lisp.drawingApi();
    CTqLispKsxChain list(api);
    if (!lispEntityFromValue(api, list, args[0]))
        return LispEntityValue();
    return lispEntityWhenOk(call(api, list.head()), args[0]);
}

LispEntityValue entmod(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    return lispEntityChangeBy(
        lisp, args, [](CTqAPI& api, const ksx_resbufW* list) { return api.ksx_entmodW(list); });
}

// (entdel name), (entupd name): an interface call on the named entity; the name again
// when it succeeded.
template <int (CTqAPI::*Call)(const unsigned long*)>
LispEntityValue lispEntityOnName(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName name(args[0]);
    return lispEntityWhenOk((api.*Call)(name.id), args[0]);
}

LispEntityValue entnext(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName name = CTqLispEntityName::optional(args, 0);
    CTqLispEntityName next;
    return next.valueWhenOk(api.ksx_entnext(name.id, next.id));
}

// (entlast), (namedobjdict): the name an interface call finds; nil when it fails.
template <int (CTqAPI::*Find)(unsigned long*)>
LispEntityValue lispEntityFound(CTqLispEvaluator& lisp, const LispEntityArgs&)
{
    CTqAPI& api = lisp.drawingApi();
    CTqLispEntityName name;
    return name.valueWhenOk((api.*Find)(name.id));
}

LispEntityValue handent(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    CTqLispEntityName name;
    return name.valueWhenOk(api.ksx_handentW(args[0].str().c_str(), name.id));
}

LispEntityValue tblnext(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    return lispEntityTake(api,
                          api.ksx_tblnextW(args[0].str().c_str(), lispEntityFlag(args, 1) ? 1 : 0));
}

LispEntityValue tblsearch(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    return lispEntityTake(api, api.ksx_tblsearchW(args[0].str().c_str(), args[1].str().c_str(),
                                                  lispEntityFlag(args, 2) ? 1 : 0));
}

// A block is named by the BLOCK entity that opens its definition, where a program's
// walk through the block's entities starts (by its record while it has none); other
// tables by their record.
LispEntityValue tblobjname(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const std::wstring table = args[0].str();
    CTqLispEntityName name;
    const int result = api.ksx_tblobjnameW(table.c_str(), args[1].str().c_str(), name.id);
    if (result != kLispOk || !lispEntitySameText(table, L"BLOCK"))
        return name.valueWhenOk(result);
    OdDbObjectId record;
    if (CTqAPI::GetObjectId(record, name.id) != kLispOk)
        return LispEntityValue();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(record.openObject().get());
    if (!block.isNull() && !block->blockBeginId().isNull())
        CTqAPI::GetADSName(block->blockBeginId(), name.id);
    return LispEntityValue::entityName(name.id);
}

LispEntityValue dictsearch(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName name(args[0]);
    return lispEntityTake(api, api.ksx_dictionary_searchW(name.id, args[1].str().c_str(),
                                                          lispEntityFlag(args, 2) ? 1 : 0));
}

LispEntityValue dictnext(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName name(args[0]);
    return lispEntityTake(api, api.ksx_dictionary_nextW(name.id, lispEntityFlag(args, 1) ? 1 : 0));
}

int lispEntityInteger(const LispEntityArgs& args, std::size_t index)
{
    return args.size() > index && !args[index].isNil() ? static_cast<int>(args[index].fixnum()) : 0;
}

LispEntityValue entpos(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    CTqLispEntityName name;
    return name.valueWhenOk(api.ksx_entpos(lispEntityInteger(args, 0), name.id));
}

LispEntityValue entcheck(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName name(args[0]);
    return lispTrueWhenOk(api.ksx_entcheck(name.id));
}

// (entity-name (x y z) (matrix rows) (containers)) of a nested pick, and
// (entity-name (x y z)) as entsel gives it when the entity is in no container; nil
// when nothing was picked, the cancel error when the pick was cancelled.
LispEntityValue nentsel(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const std::wstring prompt = args.empty() ? std::wstring() : args[0].str();
    CTqLispEntityName name;
    double point[3] = {0, 0, 0};
    double matrix[4][4] = {};
    ksx_resbufW* containers = nullptr;
    CTqLispUserInputFunctions::ownInitget(lisp, api);
    const int result = api.ksx_nentselW(prompt.c_str(), name.id, point, matrix, &containers);
    CTqLispKsxChain owned(api, containers);
    lispStopWhenCancelled(result);
    if (result != kLispOk)
        return LispEntityValue();
    if (containers == nullptr)
        return LispEntityValue::list({LispEntityValue::entityName(name.id), TqLispPointValue(point)});
    LispEntityArgs inside;
    for (const ksx_resbufW* node = containers; node != nullptr; node = node->rbnext)
        inside.push_back(lispEntityItemValue(api, *node));
    return lispNestedPickValue(name, point, matrix, inside);
}

LispEntityValue snvalid(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    return lispTrueWhenOk(api.ksx_snvalidW(args[0].str().c_str(), lispEntityInteger(args, 1)));
}

LispEntityValue tblmod(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    return lispEntityChangeBy(
        lisp, args, [](CTqAPI& api, const ksx_resbufW* list) { return api.ksx_tblmodW(list); });
}

LispEntityValue tblset(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    return lispTrueWhenOk(api.ksx_tblsetW(args[0].str().c_str(), args[1].str().c_str()));
}

LispEntityValue tblren(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    return lispTrueWhenOk(
        api.ksx_tblrenW(args[0].str().c_str(), args[1].str().c_str(), args[2].str().c_str()));
}

LispEntityValue tbldel(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    return lispTrueWhenOk(api.ksx_tbldelW(args[0].str().c_str(), args[1].str().c_str()));
}

LispEntityValue tblpurge(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    return lispTrueWhenOk(api.ksx_tblpurgeW(args[0].str().c_str(), lispEntityInteger(args, 1)));
}

// The reference test's own answer: 5100 referenced, 5000 not, -5001 error.
LispEntityValue tblcheckref(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    return LispEntityValue::integer(api.ksx_tblcheckrefW(args[0].str().c_str(), args[1].str().c_str()));
}

LispEntityValue dictadd(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName dictionary(args[0]);
    const CTqLispEntityName object(args[2]);
    return lispEntityWhenOk(
        api.ksx_dictionary_addW(dictionary.id, args[1].str().c_str(), object.id), args[2]);
}

LispEntityValue dictremove(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName dictionary(args[0]);
    CTqLispEntityName removed;
    return removed.valueWhenOk(
        api.ksx_dictionary_deleteW(dictionary.id, args[1].str().c_str(), removed.id));
}

LispEntityValue dictrename(CTqLispEvaluator& lisp, const LispEntityArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    const CTqLispEntityName dictionary(args[0]);
    return lispEntityWhenOk(
        api.ksx_dictionary_renameW(dictionary.id, args[1].str().c_str(), args[2].str().c_str()),
        args[2]);
}

const CTqLispValue::Builtin kLispEntityFunctions[] = {
    {L"ENTGET", entget, 1, 2},
    {L"ENTMAKE", entmake, 0, 1},
    {L"ENTMOD", entmod, 1, 1},
    {L"ENTDEL", lispEntityOnName<&CTqAPI::ksx_entdel>, 1, 1},
    {L"ENTNEXT", entnext, 0, 1},
    {L"ENTLAST", lispEntityFound<&CTqAPI::ksx_entlast>, 0, 0},
    {L"HANDENT", handent, 1, 1},
    {L"TBLNEXT", tblnext, 1, 2},
    {L"TBLSEARCH", tblsearch, 2, 3},
    {L"TBLOBJNAME", tblobjname, 2, 2},
    {L"NAMEDOBJDICT", lispEntityFound<&CTqAPI::ksx_namedobjdict>, 0, 0},
    {L"DICTSEARCH", dictsearch, 2, 3},
    {L"DICTNEXT", dictnext, 1, 2},
    {L"ENTUPD", lispEntityOnName<&CTqAPI::ksx_entupd>, 1, 1},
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

bool CTqLispEntityFunctions::appendList(CTqAPI& api, CTqLispKsxChain& chain, const CTqLispValue& list)
{
    return lispEntityFromValue(api, chain, list);
}

void CTqLispEntityFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispEntityFunctions);
}

// Selection filters: whether an entity passes a filter list of group codes with
// relational operators, per-coordinate operators for points, logical groups, wildcard
// patterns and extended-data application names.

#include "api/KSXWrapper.h"

#include <Tq/CTqDatabase.h>
#include <Tq/TqResultCodes.h>
#include <TqRenderBase/CTqSelectionSetImpl.h>

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbObject.h>
#include <OdRoot/OdWildcard.h>

#include <QString>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

short CKSXWrapper::nRekursionen = 0;
short CKSXWrapper::nXor = 0;
short CKSXWrapper::nNot = 0;

namespace
{
constexpr int kSelFilterErrnoBadName = 2;
constexpr int kSelFilterErrnoOpenGroup = 36;
constexpr int kSelFilterErrnoBadOperator = 38;
constexpr int kSelFilterErrnoTooManyOperands = 41;
constexpr int kSelFilterErrnoTooDeep = 42;
constexpr int kSelFilterErrnoBadCode = 43;
constexpr int kSelFilterErrnoNoData = 73;
constexpr int kSelFilterMaxDepth = 1000;
constexpr std::size_t kSelFilterOperatorLength = 8;

constexpr const char* kSelFilterRelational = " * = != /= <> > < <= =< => >= & &= | ^= ";
constexpr const char* kSelFilterGrouping = " <AND AND> <OR OR> <XOR XOR> <NOT NOT> ";

enum SelFilterKind
{
    kSelFilterAnd = 0,
    kSelFilterOr = 1,
    kSelFilterXor = 2,
    kSelFilterNot = 3
};

enum class SelFilterClass
{
    String,
    Point,
    Real,
    Integer,
    ExtendedData,
    Operator,
    Other
};

struct SelFilterRange
{
    int first;
    int last;
    SelFilterClass kind;
};

constexpr SelFilterRange kSelFilterClasses[] = {
    {-4, -4, SelFilterClass::Operator},
    {-3, -3, SelFilterClass::ExtendedData},
    {0, 9, SelFilterClass::String},
    // A binary chunk holds no text; it is not compared.
    {1004, 1004, SelFilterClass::Other},
    {1000, 1005, SelFilterClass::String},
    // The layout an entity is drawn in.
    {410, 419, SelFilterClass::String},
    {10, 19, SelFilterClass::Point},
    {210, 239, SelFilterClass::Point},
    {1010, 1013, SelFilterClass::Point},
    {20, 59, SelFilterClass::Real},
    {120, 149, SelFilterClass::Real},
    {60, 79, SelFilterClass::Integer},
    {90, 99, SelFilterClass::Integer},
    {160, 179, SelFilterClass::Integer},
    {270, 289, SelFilterClass::Integer},
    {370, 389, SelFilterClass::Integer},
    {400, 409, SelFilterClass::Integer},
    {420, 427, SelFilterClass::Integer},
    {440, 447, SelFilterClass::Integer},
    {450, 459, SelFilterClass::Integer},
    {960, 979, SelFilterClass::Integer},
    {1060, 1071, SelFilterClass::Integer},
};

SelFilterClass selFilterClassOf(int code)
{
    for (const SelFilterRange& range : kSelFilterClasses)
        if (code >= range.first && code <= range.last)
            return range.kind;
    return SelFilterClass::Other;
}

// Whether word, between blanks, is one of the blank-separated words of list.
bool selFilterListed(const std::string& word, const char* list)
{
    return std::strstr(list, (' ' + word + ' ').c_str()) != nullptr;
}

bool selFilterIsRelational(const std::string& op)
{
    return !op.empty() && selFilterListed(op, kSelFilterRelational);
}

bool selFilterIsBitOperator(const std::string& op)
{
    return op == "&" || op == "&=" || op == "^=" || op == "|";
}

std::string selFilterUpper(const wchar_t* text, std::size_t limit)
{
    std::string out = text != nullptr ? QString::fromWCharArray(text).toUpper().toStdString() : std::string();
    if (out.size() > limit)
        out.resize(limit);
    return out;
}

// One comparison of an ordered value by a relational operator; "*" and the bit
// operators pass, as do operators that do not order (left to the caller).
template <class T> bool selFilterCompare(const std::string& op, T entity, T filter)
{
    if (op.empty() || op == "=")
        return entity == filter;
    if (op == "!=" || op == "/=" || op == "<>")
        return entity != filter;
    if (op == "<")
        return entity < filter;
    if (op == "<=" || op == "=<")
        return entity <= filter;
    if (op == ">")
        return entity > filter;
    if (op == ">=" || op == "=>")
        return entity >= filter;
    return true;
}

// One coordinate: equality is identity bit for bit.
bool selFilterCoordinate(const std::string& op, double entity, double filter)
{
    const bool same = std::memcmp(&entity, &filter, sizeof(double)) == 0;
    if (op.empty() || op == "=")
        return same;
    if (op == "!=" || op == "/=" || op == "<>")
        return !same;
    return selFilterCompare(op, entity, filter);
}

// The three fields of a per-coordinate operator; false when op is not one.
bool selFilterSplitTriple(const std::string& op, std::string fields[3])
{
    const std::size_t first = op.find(',');
    const std::size_t second = first == std::string::npos ? first : op.find(',', first + 1);
    if (second == std::string::npos || op.find(',', second + 1) != std::string::npos)
        return false;
    fields[0] = op.substr(0, first);
    fields[1] = op.substr(first + 1, second - first - 1);
    fields[2] = op.substr(second + 1, 5);
    return true;
}

bool selFilterPoint(const std::string& op, const double* entity, const double* filter)
{
    std::string fields[3];
    if (selFilterSplitTriple(op, fields))
    {
        for (int axis = 0; axis < 3; ++axis)
            if (!selFilterIsBitOperator(fields[axis]) && !selFilterCoordinate(fields[axis], entity[axis], filter[axis]))
                return false;
        return true;
    }
    if (op.empty() || op == "=")
        return std::memcmp(entity, filter, 3 * sizeof(double)) == 0;
    if (op == "!=" || op == "/=" || op == "<>")
        return std::memcmp(entity, filter, 3 * sizeof(double)) != 0;
    if (op == "*" || selFilterIsBitOperator(op))
        return true;
    for (int axis = 0; axis < 3; ++axis)
        if (!selFilterCompare(op, entity[axis], filter[axis]))
            return false;
    return true;
}

bool selFilterString(const std::string& op, int code, const wchar_t* entity, const wchar_t* filter)
{
    const bool equality = op.empty() || op == "=";
    const bool inequality = op == "!=" || op == "/=" || op == "<>";
    if (!equality && !inequality)
        return true;
    OdString subject(entity != nullptr ? entity : L"");
    OdString pattern(filter != nullptr ? filter : L"");
    // Text values (1) and names (3) keep their case; every other string ignores it.
    if (code != 1 && code != 3)
    {
        subject.makeUpper();
        pattern.makeUpper();
    }
    return odutWcMatch(subject, pattern) == equality;
}

bool selFilterInteger(const std::string& op, short entity, short filter)
{
    // "&=" asks for every bit of the mask, the other bit operators for any of them.
    if (op == "&=")
        return (entity & filter) == filter;
    if (selFilterIsBitOperator(op))
        return (entity & filter) != 0;
    return selFilterCompare(op, entity, filter);
}

bool selFilterReal(const std::string& op, double entity, double filter)
{
    return selFilterCompare(op, entity, filter);
}

// A block reference that carries a revision cloud's extended data filters as "CLOUD".
bool selFilterIsCloud(const OdDbObject* object)
{
    return object != nullptr && object->isKindOf(OdDbBlockReference::desc()) &&
           !object->xData(OdString(L"PE_CLOUD")).isNull();
}

// One entity node against one filter node of the same code.
bool selFilterNodePasses(const std::string& op, const ksx_resbufW& entity, const ksx_resbufW& filter,
                         const OdDbObject* object)
{
    switch (selFilterClassOf(filter.restype))
    {
    case SelFilterClass::String:
        if (filter.restype == 0 && selFilterIsCloud(object))
            return selFilterString(op, 0, L"CLOUD", filter.resval.rstring);
        return selFilterString(op, filter.restype, entity.resval.rstring, filter.resval.rstring);
    case SelFilterClass::Point:
        return selFilterPoint(op, entity.resval.rpoint, filter.resval.rpoint);
    case SelFilterClass::Real:
        return selFilterReal(op, entity.resval.rreal, filter.resval.rreal);
    case SelFilterClass::Integer:
        return selFilterInteger(op, entity.resval.rint, filter.resval.rint);
    default:
        return true;
    }
}

// An entity without the code passes only when the filter asks for the value the
// entity has by default.
bool selFilterDefaultPasses(const ksx_resbufW& filter)
{
    const auto& value = filter.resval;
    switch (filter.restype)
    {
    case 6:
        return value.rstring != nullptr && std::wcscmp(value.rstring, L"BYLAYER") == 0;
    case 8:
        return value.rstring != nullptr && std::wcscmp(value.rstring, L"0") == 0;
    case 39:
        return value.rreal == 0.0;
    case 62:
        return value.rint == 256;
    case 210:
        return value.rpoint[0] == 0.0 && value.rpoint[1] == 0.0 && value.rpoint[2] == 1.0;
    default:
        return false;
    }
}

bool selFilterTest(const std::string& op, const ksx_resbufW& filter, const ksx_resbufW* entity,
                   const OdDbObject* object)
{
    if (selFilterClassOf(filter.restype) == SelFilterClass::Other)
        return true;
    bool found = false;
    for (const ksx_resbufW* node = entity; node != nullptr; node = node->rbnext)
    {
        if (node->restype != filter.restype)
            continue;
        found = true;
        if (selFilterNodePasses(op, *node, filter, object))
            return true;
    }
    return !found && selFilterDefaultPasses(filter);
}

// Whether one of the entity's extended-data applications matches pattern.
bool selFilterHasApplication(const ksx_resbufW* entity, const wchar_t* pattern)
{
    OdString wanted(pattern != nullptr ? pattern : L"");
    wanted.makeUpper();
    for (const ksx_resbufW* node = entity; node != nullptr; node = node->rbnext)
    {
        if (node->restype != 1001 || node->resval.rstring == nullptr)
            continue;
        OdString application(node->resval.rstring);
        application.makeUpper();
        if (odutWcMatch(application, wanted))
            return true;
    }
    return false;
}

struct SelFilterGroup
{
    const char* open;
    const char* close;
    int kind;
};

constexpr SelFilterGroup kSelFilterGroups[] = {
    {"<AND", "AND>", kSelFilterAnd},
    {"<OR", "OR>", kSelFilterOr},
    {"<XOR", "XOR>", kSelFilterXor},
    {"<NOT", "NOT>", kSelFilterNot},
};

bool selFilterAsk(CTqAPIImpl* api, const ksx_resbufW* filter, const OdDbObjectId& id)
{
    unsigned long name[2] = {0, 0};
    CTqAPI::GetADSName(id, name);
    return api->CheckFilter(name, filter) != 0;
}

// Every API object alive, for the selection sets' filter test.
std::vector<CKSXWrapper*>& selFilterWrappers()
{
    static std::vector<CKSXWrapper*> wrappers;
    return wrappers;
}

// The selection sets ask the API object bound to the drawing the candidate lives in.
bool selFilterCallback(const ksx_resbufW* filter, const OdDbObjectId& id)
{
    for (CKSXWrapper* api : selFilterWrappers())
        if (api->GetTqDatabase() != nullptr && api->GetTqDatabase() == id.database())
            return selFilterAsk(api, filter, id);
    return false;
}
} // namespace

bool Check_Tripple_Code(const char* op, const char* relationalOperators)
{
    if (op == nullptr || relationalOperators == nullptr)
        return false;
    std::string fields[3];
    if (!selFilterSplitTriple(op, fields) || fields[0].size() > 2 || fields[1].size() > 2)
        return false;
    for (const std::string& field : fields)
        if (!selFilterListed(field, relationalOperators))
            return false;
    return true;
}

const std::vector<CKSXWrapper*>& CKSXWrapper::GetLiveWrappers()
{
    return selFilterWrappers();
}

CKSXWrapper::CKSXWrapper()
{
    selFilterWrappers().push_back(this);
    CTqSelectionSetImpl::SetFilterCallback(selFilterCallback);
}

CKSXWrapper::~CKSXWrapper()
{
    std::vector<CKSXWrapper*>& wrappers = selFilterWrappers();
    wrappers.erase(std::remove(wrappers.begin(), wrappers.end(), this), wrappers.end());
}

short CKSXWrapper::Solve_Mode(int kind, short value, short test, short counter)
{
    switch (kind)
    {
    case kSelFilterOr:
        return short(value || test);
    case kSelFilterXor:
        return counter < 2 ? test : short((value != 0) != (test != 0));
    case kSelFilterNot:
        return short(!test);
    default:
        return short(value && test);
    }
}

int CKSXWrapper::CheckFilter(const unsigned long* name, const ksx_resbufW* filter)
{
    if (filter == nullptr)
        return 1;
    OdDbObjectId id;
    if (CTqAPI::GetObjectId(id, name) != tqres::kOk)
    {
        setERRNO(kSelFilterErrnoBadName);
        return 0;
    }
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    if (object.isNull())
        return 0;
    ksx_resbufW* apps = ksx_newrbW(tqres::kRtString);
    if (apps == nullptr)
        return 0;
    apps->resval.rstring = string_duplicateW(L"*");
    ksx_resbufW* entity = nullptr;
    const int read = GetEntityW(object.get(), apps, false, &entity);
    ksx_relrbW(apps);
    if (read != tqres::kOk)
    {
        ksx_relrbW(entity);
        return 0;
    }
    if (entity == nullptr)
    {
        setERRNO(kSelFilterErrnoNoData);
        return 0;
    }
    // A test started from inside another (an add-on's callback selecting while a
    // filter runs) gets counters of its own, and the outer test gets its own back.
    struct Counters
    {
        short depth = nRekursionen;
        short xorCount = nXor;
        short notCount = nNot;
        ~Counters()
        {
            nRekursionen = depth;
            nXor = xorCount;
            nNot = notCount;
        }
    } outer;
    nRekursionen = 0;
    const ksx_resbufW* cursor = filter;
    const short result = Check_Filter(cursor, entity, kSelFilterAnd, object.get());
    // Releasing the data runs the interface's frame, which zeroes ERRNO: the ERRNO
    // of a failed test is put back.
    auto* drawing = dynamic_cast<CTqDatabase*>(GetTqDatabase());
    const int failure = drawing != nullptr ? drawing->getERRNO() : 0;
    ksx_relrbW(entity);
    if (failure != 0)
        setERRNO(failure);
    if (result == -2)
        setERRNO(kSelFilterErrnoTooDeep);
    return result == 0 ? 1 : 0;
}

short CKSXWrapper::Check_Filter(const ksx_resbufW*& cursor, const ksx_resbufW* entity, int kind,
                                const OdDbObject* object)
{
    if (nRekursionen == 0)
        nXor = nNot = 0;
    struct Depth
    {
        ~Depth() { --CKSXWrapper::nRekursionen; }
    } depth;
    if (nRekursionen++ > kSelFilterMaxDepth)
    {
        // The level above turns this into "does not pass"; the reason stays in ERRNO.
        setERRNO(kSelFilterErrnoTooDeep);
        return -2;
    }
    const bool topLevel = nRekursionen == 1;
    short value = kind == kSelFilterAnd || kind == kSelFilterXor ? 1 : 0;
    std::string pending;
    auto counter = [&]() -> short { return kind == kSelFilterXor ? nXor : nNot; };
    auto count = [&]()
    {
        if (kind == kSelFilterXor)
            ++nXor;
        else if (kind == kSelFilterNot)
            ++nNot;
    };

    for (; cursor != nullptr; cursor = cursor->rbnext)
    {
        if (nXor > 2 || nNot > 1)
        {
            setERRNO(kSelFilterErrnoTooManyOperands);
            return -1;
        }
        const int code = cursor->restype;
        if (code < -6 || code > 1099)
        {
            setERRNO(kSelFilterErrnoBadCode);
            return -1;
        }
        if (!selFilterIsRelational(pending) && !Check_Tripple_Code(pending.c_str(), kSelFilterRelational))
            pending.clear();

        if (code == -4)
        {
            pending = selFilterUpper(cursor->resval.rstring, kSelFilterOperatorLength);
            if (selFilterIsRelational(pending) || Check_Tripple_Code(pending.c_str(), kSelFilterRelational))
                continue;
            if (!selFilterListed(pending, kSelFilterGrouping))
            {
                setERRNO(kSelFilterErrnoBadOperator);
                return -1;
            }
            const SelFilterGroup* group = nullptr;
            bool opening = false;
            for (const SelFilterGroup& row : kSelFilterGroups)
                if (pending == row.open || pending == row.close)
                {
                    group = &row;
                    opening = pending == row.open;
                }
            if (!opening)
            {
                // Only the group's own closing operator ends it; the top level has none.
                if (topLevel || group->kind != kind)
                {
                    setERRNO(kSelFilterErrnoBadOperator);
                    return -1;
                }
                return value;
            }
            if (group->kind == kSelFilterXor)
                nXor = 0;
            else if (group->kind == kSelFilterNot)
                nNot = 0;
            if (cursor->rbnext == nullptr)
            {
                setERRNO(kSelFilterErrnoBadOperator);
                return -1;
            }
            cursor = cursor->rbnext;
            const short inner = Check_Filter(cursor, entity, group->kind, object);
            // An error inside fails the whole test: every level hands it up, and the
            // top level answers "does not pass". Going on would read the rest of the
            // filter out of step with its groups.
            if (inner < 0)
                return topLevel ? short(1) : inner;
            value = Solve_Mode(kind, value, inner, counter());
            count();
            continue;
        }

        count();
        bool passed = false;
        if (code == -3)
        {
            // The node after the marker holds the application pattern.
            if (cursor->rbnext == nullptr)
                break;
            cursor = cursor->rbnext;
            const bool text = selFilterClassOf(cursor->restype) == SelFilterClass::String;
            passed = selFilterHasApplication(entity, text ? cursor->resval.rstring : nullptr);
        }
        else
            passed = selFilterTest(pending, *cursor, entity, object);
        value = Solve_Mode(kind, value, short(passed), counter());
        pending.clear();
    }
    if (topLevel)
        return value != 0 ? 0 : 1;
    setERRNO(kSelFilterErrnoOpenGroup);
    return -1;
}

#include "TqLispKsxList.h"

#include "TqLispError.h"
#include "TqLispPrinter.h"
#include "TqLispSelectionSets.h"
#include "TqLispStackGuard.h"

#include <Tq/CTqAPI.h>

#include <algorithm>

namespace
{
constexpr short kKsxListReal = 5001;
constexpr short kKsxListPoint2d = 5002;
constexpr short kKsxListShort = 5003;
constexpr short kKsxListAngle = 5004;
constexpr short kKsxListString = 5005;
constexpr short kKsxListEntity = 5006;
constexpr short kKsxListPickSet = 5007;
constexpr short kKsxListOrient = 5008;
constexpr short kKsxListPoint3d = 5009;
constexpr short kKsxListLong = 5010;
constexpr short kKsxListBegin = 5016;
constexpr short kKsxListEnd = 5017;
constexpr short kKsxListDot = 5018;
constexpr short kKsxListNil = 5019;
constexpr short kKsxListTrue = 5021;
constexpr short kKsxListVoid = 5014;
constexpr int kKsxListFirstKind = 5000;

// Nodes appended one by one; what was made is released unless handed out.
class KsxListBuilder
{
public:
    explicit KsxListBuilder(CTqAPI& api) : m_api(api) {}
    ~KsxListBuilder()
    {
        if (m_head != nullptr)
            m_api.ksx_relrbW(m_head);
    }
    KsxListBuilder(const KsxListBuilder&) = delete;
    KsxListBuilder& operator=(const KsxListBuilder&) = delete;

    ksx_resbufW* add(short type)
    {
        ksx_resbufW* node = m_api.ksx_newrbW(type);
        if (node == nullptr)
            throw CTqLispError(L"insufficient memory");
        node->restype = type;
        (m_tail != nullptr ? m_tail->rbnext : m_head) = node;
        m_tail = node;
        return node;
    }
    void text(const std::wstring& value)
    {
        // The node joins the chain first, so that the release also frees the text.
        ksx_resbufW* node = add(kKsxListString);
        wchar_t* copy = m_api.ksx_strmallocW(static_cast<int>(value.size()));
        if (copy == nullptr)
            throw CTqLispError(L"insufficient memory");
        std::copy(value.begin(), value.end(), copy);
        copy[value.size()] = L'\0';
        node->resval.rstring = copy;
    }
    void append(const CTqLispValue& value);
    ksx_resbufW* release()
    {
        ksx_resbufW* head = m_head;
        m_head = m_tail = nullptr;
        return head;
    }

private:
    CTqAPI& m_api;
    ksx_resbufW* m_head = nullptr;
    ksx_resbufW* m_tail = nullptr;
};

void KsxListBuilder::append(const CTqLispValue& value)
{
    switch (value.type())
    {
    case CTqLispValue::Type::Nil:
        add(kKsxListNil);
        return;
    case CTqLispValue::Type::True:
        add(kKsxListTrue);
        return;
    case CTqLispValue::Type::Integer:
    {
        const std::int32_t number = value.integerValue();
        if (number >= -32768 && number <= 32767)
            add(kKsxListShort)->resval.rint = static_cast<short>(number);
        else
            add(kKsxListLong)->resval.rlong = number;
        return;
    }
    case CTqLispValue::Type::Real:
        add(kKsxListReal)->resval.rreal = value.realValue();
        return;
    case CTqLispValue::Type::String:
    case CTqLispValue::Type::Symbol:
        text(value.text());
        return;
    case CTqLispValue::Type::Builtin:
    case CTqLispValue::Type::Function:
    case CTqLispValue::Type::File:
    case CTqLispValue::Type::CatchError:
        text(CTqLispPrinter::prin1(value));
        return;
    case CTqLispValue::Type::Ename:
    {
        // A set LISP keeps goes out as a selection set, any other name as an entity.
        ksx_resbufW* node = add(value.isSelectionSet() ? kKsxListPickSet : kKsxListEntity);
        value.entityNameOf(node->resval.rlname);
        return;
    }
    case CTqLispValue::Type::Pair:
        break;
    }
    CTqLispStackGuard::check();
    double coordinates[3] = {0.0, 0.0, 0.0};
    int count = 0;
    const CTqLispValue* item = &value;
    for (; item->isPair() && count < 3 && item->car().isNumber(); item = &item->cdr())
        coordinates[count++] = item->car().realValue();
    if (item->isNil() && count >= 2)
    {
        ksx_resbufW* point = add(count == 3 ? kKsxListPoint3d : kKsxListPoint2d);
        std::copy(coordinates, coordinates + 3, point->resval.rpoint);
        return;
    }
    add(kKsxListBegin);
    for (item = &value; item->isPair(); item = &item->cdr())
        append(item->car());
    if (!item->isNil())
    {
        add(kKsxListDot);
        append(*item);
    }
    add(kKsxListEnd);
}

// The value a node of a value kind holds; false for a kind without a LISP value.
bool ksxListAtom(int kind, const ksx_resbufW& node, CTqLispValue& value)
{
    const double* point = node.resval.rpoint;
    switch (kind)
    {
    case kKsxListReal:
    case kKsxListAngle:
    case kKsxListOrient:
        value = CTqLispValue::real(node.resval.rreal);
        return true;
    case kKsxListShort:
        value = CTqLispValue::integer(node.resval.rint);
        return true;
    case kKsxListLong:
        value = CTqLispValue::integer(node.resval.rlong);
        return true;
    case kKsxListString:
        value = CTqLispValue::string(node.resval.rstring != nullptr ? node.resval.rstring : L"");
        return true;
    case kKsxListPoint2d:
        value = CTqLispValue::list({CTqLispValue::real(point[0]), CTqLispValue::real(point[1])});
        return true;
    case kKsxListPoint3d:
        value = CTqLispValue::list({CTqLispValue::real(point[0]), CTqLispValue::real(point[1]),
                                    CTqLispValue::real(point[2])});
        return true;
    case kKsxListEntity:
        value = CTqLispValue::entityName(node.resval.rlname);
        return true;
    case kKsxListPickSet:
        value = CTqLispSelectionSets::named(node.resval.rlname);
        return true;
    case kKsxListNil:
        value = CTqLispValue();
        return true;
    case kKsxListTrue:
        value = CTqLispValue::t();
        return true;
    case kKsxListVoid:
        // A symbol without a name prints as nothing: the function ends quietly.
        value = CTqLispValue::symbol(std::wstring());
        return true;
    default:
        return false;
    }
}
} // namespace

ksx_resbufW* CTqLispKsxList::make(CTqAPI& api, const CTqLispValue& value)
{
    KsxListBuilder chain(api);
    chain.append(value);
    return chain.release();
}

ksx_resbufW* CTqLispKsxList::make(CTqAPI& api, const CTqLispValue::Args& values)
{
    KsxListBuilder chain(api);
    for (const CTqLispValue& value : values)
        chain.append(value);
    return chain.release();
}

bool CTqLispKsxList::read(CTqAPI& api, const ksx_resbufW*& node, CTqLispValue& value)
{
    if (node == nullptr)
        return false;
    CTqLispStackGuard::check();
    const ksx_resbufW& first = *node;
    node = node->rbnext;
    if (first.restype == kKsxListBegin)
    {
        CTqLispValue::Args items;
        CTqLispValue tail;
        while (node != nullptr && node->restype != kKsxListEnd)
        {
            if (node->restype == kKsxListDot)
            {
                node = node->rbnext;
                if (!read(api, node, tail) || node == nullptr || node->restype != kKsxListEnd)
                    return false;
                break;
            }
            CTqLispValue item;
            if (!read(api, node, item))
                return false;
            items.push_back(item);
        }
        if (node == nullptr)
            return false;
        node = node->rbnext;
        value = tail;
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            value = CTqLispValue::cons(*item, value);
        return true;
    }
    if (first.restype < kKsxListFirstKind)
    {
        CTqLispValue atom;
        if (!ksxListAtom(api.ksx_norm_dxfcode(first.restype), first, atom))
            return false;
        value = CTqLispValue::cons(CTqLispValue::integer(first.restype), atom);
        return true;
    }
    return ksxListAtom(first.restype, first, value);
}

bool CTqLispKsxList::readAll(CTqAPI& api, const ksx_resbufW* list, CTqLispValue::Args& values)
{
    values.clear();
    while (list != nullptr)
    {
        CTqLispValue value;
        if (!read(api, list, value))
            return false;
        values.push_back(value);
    }
    return true;
}

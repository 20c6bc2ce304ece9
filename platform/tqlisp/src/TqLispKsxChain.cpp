/*
 * Turns LISP values into chains of result-buffer nodes and reads single nodes back into values.
 * append picks the node kind from the value's type and from what the chain is for, and each node
 * it makes passes through add, which keeps m_head and m_tail in step. The object owns its nodes
 * until release hands them over, so an error raised halfway frees what was built. In the other
 * direction valueOf does the reading and toValue narrows it to plain data.
 */
#include "TqLispKsxChain.h"

#include "TqLispError.h"
#include "TqLispPoint.h"
#include "TqLispSelectionSets.h"
#include "TqLispCodes.h"

#include <Tq/CTqAPI.h>

#include <algorithm>

void CTqLispKsxChain::addText(short code, const std::wstring& text)
{
    // The node joins the chain first, so that the chain's release also frees the text.
    ksx_resbufW* node = add(code);
    // Taken from the interface's allocator because ksx_relrbW is what frees it, together with the
    // node.
    wchar_t* copy = m_api.ksx_strmallocW(static_cast<int>(text.size()));
    if (copy == nullptr)
        throw CTqLispError(L"insufficient memory");
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = L'\0';
    node->resval.rstring = copy;
}

void CTqLispKsxChain::addPoint(short code, const CTqLispValue& value)
{
    double coordinates[3] = {0.0, 0.0, 0.0};
    // Read before the node is made, so that a value that is no point raises its error without
    // leaving a blank node in the chain.
    TqLispReadPoint(value, coordinates);
    ksx_resbufW* node = add(code);
    std::copy(coordinates, coordinates + 3, node->resval.rpoint);
}

CTqLispKsxChain::CTqLispKsxChain(CTqAPI& api, ksx_resbufW* adopted)
    : m_api(api), m_head(adopted), m_tail(adopted)
{
    // add links new nodes behind m_tail, so the last node of the adopted list has to be found
    // first. A null list leaves both pointers null, which is the empty chain.
    while (m_tail != nullptr && m_tail->rbnext != nullptr)
        m_tail = m_tail->rbnext;
}

CTqLispKsxChain::~CTqLispKsxChain()
{
    if (m_head != nullptr)
        m_api.ksx_relrbW(m_head);
}

ksx_resbufW* CTqLispKsxChain::release()
{
    ksx_resbufW* head = m_head;
    // Both pointers must go: a kept m_head would make the destructor free nodes the caller now
    // owns, and a kept m_tail would let add link onto them.
    m_head = m_tail = nullptr;
    return head;
}

ksx_resbufW* CTqLispKsxChain::add(short type)
{
    ksx_resbufW* node = m_api.ksx_newrbW(type);
    // The chain is still unchanged here, so the error leaves it whole for the destructor.
    if (node == nullptr)
        throw CTqLispError(L"insufficient memory");
    node->restype = type;
    (m_tail != nullptr ? m_tail->rbnext : m_head) = node;
    m_tail = node;
    return node;
}

void CTqLispKsxChain::append(const CTqLispValue& value, Use use)
{
    switch (value.type())
    {
    case CTqLispValue::Type::Integer:
    {
        // The node kind follows the size of the number: 32767 goes out as kLispShort, 32768 as
        // kLispLong.
        const std::int32_t number = value.integerValue();
        if (number >= -32768 && number <= 32767)
            add(kLispShort)->resval.rint = static_cast<short>(number);
        else
            add(kLispLong)->resval.rlong = number;
        return;
    }
    case CTqLispValue::Type::Real:
        add(kLispReal)->resval.rreal = value.realValue();
        return;
    case CTqLispValue::Type::String:
        addText(kLispString, value.text());
        return;
    case CTqLispValue::Type::Nil:
        // Outside a command nil leaves the switch and ends in the bad-argument error below.
        if (use == Use::Command)
        {
            add(kLispNil);
            return;
        }
        break;
    case CTqLispValue::Type::Ename:
        // At a selection prompt an entity name or a set selects those objects; at an
        // entity pick a name answers with that entity.
        if (use == Use::Command)
        {
            value.entityNameOf(add(value.isSelectionSet() ? kLispPickSet : kLispName)->resval.rlname);
            return;
        }
        break;
    case CTqLispValue::Type::Pair:
    {
        // What entsel gives, (entity (x y z)), picks that entity.
        if (use == Use::Command && value.car().type() == CTqLispValue::Type::Ename &&
            !value.car().isSelectionSet() && value.cdr().isPair() && value.cdr().cdr().isNil())
        {
            // Only the name goes out. The list must have exactly two items, but the second is
            // dropped without being looked at.
            append(value.car(), use);
            return;
        }
        double coordinates[3] = {0.0, 0.0, 0.0};
        int count = 0;
        if (!TqLispPointOf(value, coordinates, count))
            break;
        // (1.0 2.0) becomes a 2D node for a variable but a 3D node for a command. All three
        // coordinates are copied either way.
        ksx_resbufW* node = add(use == Use::Variable && count == 2 ? kLispPoint2d : kLispPoint3d);
        std::copy(coordinates, coordinates + 3, node->resval.rpoint);
        return;
    }
    default:
        break;
    }
    throw CTqLispError::badArgument(use == Use::Command ? L"command" : L"setvar", value);
}

// Names, selection sets, T and void nodes have a value in valueOf but are left out here, so they
// come back as nil, the value a new CTqLispValue holds.
CTqLispValue CTqLispKsxChain::toValue(const ksx_resbufW& node)
{
    CTqLispValue value;
    switch (node.restype)
    {
    case kLispReal:
    case kLispShort:
    case kLispLong:
    case kLispString:
    case kLispPoint2d:
    case kLispPoint3d:
        valueOf(node.restype, node, value);
        break;
    default:
        break;
    }
    return value;
}

// The kind is passed apart from the node because a node with a group code keeps that code in
// restype, which does not tell how its value is stored. On false, value is left as it was.
bool CTqLispKsxChain::valueOf(int kind, const ksx_resbufW& node, CTqLispValue& value)
{
    const double* point = node.resval.rpoint;
    switch (kind)
    {
    case kLispReal:
    case kLispAngle:
    case kLispOrient:
        value = CTqLispValue::real(node.resval.rreal);
        return true;
    case kLispShort:
        value = CTqLispValue::integer(node.resval.rint);
        return true;
    case kLispLong:
        value = CTqLispValue::integer(node.resval.rlong);
        return true;
    case kLispString:
        // A string node may carry no text at all; it reads as the empty string, as a null pointer
        // must not reach the string's constructor.
        value = CTqLispValue::string(node.resval.rstring != nullptr ? node.resval.rstring : L"");
        return true;
    case kLispPoint2d:
        value = CTqLispValue::list({CTqLispValue::real(point[0]), CTqLispValue::real(point[1])});
        return true;
    case kLispPoint3d:
        value = TqLispPointValue(point);
        return true;
    case kLispName:
        value = CTqLispValue::entityName(node.resval.rlname);
        return true;
    case kLispPickSet:
        value = CTqLispSelectionSets::named(node.resval.rlname);
        return true;
    case kLispNil:
        value = CTqLispValue();
        return true;
    case kLispTrue:
        value = CTqLispValue::t();
        return true;
    case kLispVoid:
        // A symbol without a name prints as nothing: the function ends quietly.
        value = CTqLispValue::symbol(std::wstring());
        return true;
    default:
        return false;
    }
}

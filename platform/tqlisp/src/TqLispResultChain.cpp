#include "TqLispResultChain.h"

#include "TqLispCodes.h"
#include "TqLispListShape.h"
#include "TqLispPrinter.h"

namespace
{
// Appends node after tail and makes it the new tail.
void link(OdResBufPtr& tail, const OdResBufPtr& node)
{
    tail = tail->setNext(node.get());
}
} // namespace

OdResBufPtr CTqLispResultChain::make(const CTqLispValue& value)
{
    OdResBufPtr head = OdResBuf::newRb(OdResBuf::kRtNone);
    OdResBufPtr tail = head;
    append(value, tail);
    return head->next();
}

void CTqLispResultChain::append(const CTqLispValue& value, OdResBufPtr& tail)
{
    switch (value.type())
    {
    case CTqLispValue::Type::Nil:
        link(tail, OdResBuf::newRb(OdResBuf::kRtNil));
        return;
    case CTqLispValue::Type::True:
        link(tail, OdResBuf::newRb(kLispTrue));
        return;
    case CTqLispValue::Type::Integer:
    {
        const int number = value.integerValue();
        const bool fitsShort = number >= -32768 && number <= 32767;
        link(tail, OdResBuf::newRb(fitsShort ? OdResBuf::kRtShort : OdResBuf::kRtLong, number));
        return;
    }
    case CTqLispValue::Type::Real:
        link(tail, OdResBuf::newRb(OdResBuf::kRtDouble, value.realValue()));
        return;
    case CTqLispValue::Type::String:
    case CTqLispValue::Type::Symbol:
        link(tail, OdResBuf::newRb(OdResBuf::kRtString, OdString(value.text().c_str(), int(value.text().size()))));
        return;
    case CTqLispValue::Type::Builtin:
    case CTqLispValue::Type::Function:
    case CTqLispValue::Type::Ename:
    case CTqLispValue::Type::File:
    case CTqLispValue::Type::CatchError:
        link(tail, OdResBuf::newRb(OdResBuf::kRtString, OdString(CTqLispPrinter::prin1(value).c_str())));
        return;
    case CTqLispValue::Type::Pair:
        break;
    }
    struct Writer
    {
        OdResBufPtr& tail;

        void point(const double* xyz, int count)
        {
            OdResBufPtr node =
                OdResBuf::newRb(count == 3 ? OdResBuf::kRt3dPoint : OdResBuf::kRtPoint);
            node->setCoords(xyz[0], xyz[1], xyz[2]);
            link(tail, node);
        }
        void marker(int kind) { link(tail, OdResBuf::newRb(kind)); }
        void item(const CTqLispValue& item) { append(item, tail); }
    } writer{tail};
    TqLispWritePair(value, writer);
}

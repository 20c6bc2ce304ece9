// Input chains of action records.

#include "macros/TqActionChain.h"

void TqAppendChain(OdSmartPtr<OdResBuf>& head, const OdSmartPtr<OdResBuf>& chain)
{
    if (chain.isNull())
        return;
    if (head.isNull())
        head = chain;
    else
        head->last()->setNext(chain.get());
}

OdSmartPtr<OdResBuf> TqCopyResBuf(const OdSmartPtr<OdResBuf>& node)
{
    if (node.isNull())
        return OdSmartPtr<OdResBuf>();
    OdSmartPtr<OdResBuf> copy = OdResBuf::newRb(node->restype());
    copy->copyFrom(node.get());
    return copy;
}

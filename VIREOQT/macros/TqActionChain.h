#pragma once
// Building the input chains that records hand to playback: appending a node or a
// chain behind the last node, and copying one stored node so that the caller may
// change or free the chain without touching the record.

#include <OdRoot/OdResBuf.h>

// Appends chain (a node or a whole chain) to head; an empty head becomes chain.
void TqAppendChain(OdSmartPtr<OdResBuf>& head, const OdSmartPtr<OdResBuf>& chain);
// A new node of the node's type with its value (not its next); null for null.
OdSmartPtr<OdResBuf> TqCopyResBuf(const OdSmartPtr<OdResBuf>& node);

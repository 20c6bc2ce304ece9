#include "input/TqWorkingSelectionSet.h"

#include "documents/TqDocumentImpl.h"

#include <TqRenderBase/CTqTemporarySet.h>

CTqWorkingSelectionSet::CTqWorkingSelectionSet(CTqDocumentImpl* document)
    : CTqSelectionSetImplPrivate(document, false, true), m_document(document)
{
}

CTqWorkingSelectionSet::~CTqWorkingSelectionSet() = default;

bool CTqWorkingSelectionSet::Append(const OdDbObjectId& id, bool)
{
    // The set's reactors see each append as one complete selection.
    const bool opened = !IsSelectionStarted();
    if (opened)
        OnSelectionStarted(false, kMethodAppend, nullptr, nullptr);
    CTqTemporarySet entries(this);
    entries.AddEntity(id, nullptr, 1);
    MergeImpl(entries);
    if (opened)
        OnSelectionEnded(false);
    return true;
}

#include "input/TqMainSelectionSet.h"

#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

CTqMainSelectionSet::CTqMainSelectionSet(CTqDocumentImpl* document)
    : CTqSelectionSetImplPrivate(document, false, true), m_document(document)
{
    SetHighlightEnabled(true);
}

CTqMainSelectionSet::~CTqMainSelectionSet() = default;

void CTqMainSelectionSet::OnSelectionEnded(bool flag)
{
    CTqSelectionSetImplPrivate::OnSelectionEnded(flag);
    if (CTqUserIOImpl* io = m_document != nullptr ? m_document->GetTqUserIOImpl() : nullptr)
        io->UpdateOnMainSelectionChanged();
}

void CTqMainSelectionSet::OnObjectRemoved(const OdDbObjectId& id)
{
    CTqSelectionSetImplPrivate::OnObjectRemoved(id);
    CTqUserIOImpl* io = m_document != nullptr ? m_document->GetTqUserIOImpl() : nullptr;
    if (io != nullptr && io->GetGripPoint() != nullptr && io->GetGripPoint()->id == id)
        io->SetGripPoint(nullptr);
}

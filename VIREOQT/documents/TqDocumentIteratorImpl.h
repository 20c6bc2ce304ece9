#pragma once
// Walks the open documents in creation order for callers of the document manager's
// CreateDocumentIterator. It walks a copy of the manager's list taken by Init, so
// handlers that open or close documents while walking never invalidate it.

#include "documents/TqDocumentImpl.h"

#include <Tq/CTqDocumentIterator.h>

#include <OdRoot/OdSmartPtr.h>

#include <vector>

class CTqDocumentIteratorImpl : public CTqDocumentIterator
{
public:
    using List = std::vector<OdSmartPtr<CTqDocumentImpl>>;

    static OdSmartPtr<CTqDocumentIteratorImpl> createObject();

    bool Done() const override { return m_position >= m_list.size(); }
    void Step() override;
    CTqDocument* Document() const override;
    void Seek(const CTqDocument* document) override;
    void Start() override { m_position = 0; }
    // Takes a copy of list and moves to its first entry.
    void Init(const List& list);

private:
    List m_list;
    std::size_t m_position = 0;
};

#pragma once
// Hands the document manager's events to the UI manager, which switches the interface
// layout on them. Owned by the UI manager (GetDocumentManagerReactor); the services
// object adds it to the document manager. Its reference count never frees it.

#include <Tq/CTqDocumentManagerReactor.h>

class CTqUIImpl;

class CTqUIImplDocumentReactor : public CTqDocumentManagerReactor
{
public:
    explicit CTqUIImplDocumentReactor(CTqUIImpl& ui) : m_ui(ui) {}

    void addRef() override {}
    void release() override {}
    long numRefs() const override { return 1; }

    void DocumentCreateStarted(CTqDocument* document) override;
    void DocumentCreated(CTqDocument* document) override;
    void DocumentCreateCanceled(CTqDocument* document) override;
    void DocumentDestroyed(CTqDocument* document, const CTqString& fileName) override;

private:
    CTqUIImpl& m_ui;
};

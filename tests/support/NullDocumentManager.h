#pragma once
// A document manager with no documents: every look-up answers null and every change
// does nothing. Test fakes derive from it and answer only what their test needs.

#include <Tq/CTqDocumentIterator.h>
#include <Tq/CTqDocumentManager.h>

class NullDocumentManager : public CTqDocumentManager
{
public:
    CTqDocument* NewDocument(const CTqString&, unsigned long, const OdString&,
                             const CTqString&) override
    {
        return nullptr;
    }
    CTqDocument* OpenDocument(const CTqString&, OdCodePageId*, unsigned long,
                              const OdString&) override
    {
        return nullptr;
    }
    void CloseDocument(CTqDocument*) override {}
    CTqDocument* GetActiveDocument() const override { return nullptr; }
    CTqDocument* SetActiveDocument(CTqDocument*) override { return nullptr; }
    CTqDocument* SetActiveDocument(QWidget*) override { return nullptr; }
    unsigned short GetDocumentCount() const override { return 0; }
    CTqDocument* GetDocumentByIndex(unsigned short) const override { return nullptr; }
    CTqDocument* GetDocumentByTqNumber(unsigned short) const override { return nullptr; }
    CTqDocument* GetDocumentByFileName(const CTqString&) const override { return nullptr; }
    CTqDocument* GetTqDocument(const OdDbDatabase*) const override { return nullptr; }
    void AddReactor(CTqDocumentManagerReactor*) override {}
    void RemoveReactor(CTqDocumentManagerReactor*) override {}
    OdSmartPtr<CTqDocumentIterator> CreateDocumentIterator() const override { return {}; }
    CTqDocument* SetActiveDocumentImpl(CTqDocument*) override { return nullptr; }
    CTqDocument* SetActiveDocumentImpl(QWidget*) override { return nullptr; }
    void OnIdle() override {}
};

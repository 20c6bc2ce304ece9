#pragma once
// One open drawing, the active one of a document manager the test owns, in a real main
// window; shared by the tests that need the program's frame around a drawing.

#include "../documents/DocumentsTestSupport.h"
#include "ApplicationTestSupport.h"

#include "ui/TqMainWindowImpl.h"

#include <OdRoot/OdRxObjectImpl.h>

#include <QCoreApplication>

#include <memory>

namespace uiwindowtest
{

class DrawingInMainWindow : public documentstest::DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        services.manager = &documents;
        SetTqDocumentBridge(&bridge);
        window = std::make_unique<CTqMainWindowImpl>();
        services.frame = window.get();
        document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        database = host.createDatabase(true);
        document->AttachDatabase(database);
        documents.documents = {document.get()};
        documents.active = document.get();
    }
    void TearDown() override
    {
        documents.documents.clear();
        documents.active = nullptr;
        services.frame = nullptr;
        document->DetachDatabase();
        document.release();
        database.release();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetTqDocumentBridge(nullptr);
        services.manager = &manager;
        DocumentsFixture::TearDown();
    }

    FakeDocumentManager documents;
    FakeDocumentBridge bridge;
    std::unique_ptr<CTqMainWindowImpl> window;
    OdSmartPtr<CTqDocumentImpl> document;
    OdDbDatabasePtr database;
};

} // namespace uiwindowtest

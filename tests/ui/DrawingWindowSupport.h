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

// A document manager the test owns, and the drawing the test opens in it.
class OpenDrawingFixture : public documentstest::DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        services.manager = &documents;
        SetTqDocumentBridge(&bridge);
    }
    void TearDown() override
    {
        closeDrawing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetTqDocumentBridge(nullptr);
        services.manager = &manager;
        DocumentsFixture::TearDown();
    }

    // A document on a new drawing; the manager's only and active one unless told not.
    void openDrawing(bool active = true)
    {
        document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        database = host.createDatabase(true);
        document->AttachDatabase(database);
        if (!active)
            return;
        documents.documents = {document.get()};
        documents.active = document.get();
    }
    // The manager left without documents and the drawing closed; nothing once done.
    void closeDrawing()
    {
        documents.documents.clear();
        documents.active = nullptr;
        services.frame = nullptr;
        if (!document.isNull())
            document->DetachDatabase();
        document.release();
        database.release();
    }

    FakeDocumentManager documents;
    FakeDocumentBridge bridge;
    OdSmartPtr<CTqDocumentImpl> document;
    OdDbDatabasePtr database;
};

// The open drawing in a real main window made before it.
class DrawingInMainWindow : public OpenDrawingFixture
{
protected:
    void SetUp() override
    {
        OpenDrawingFixture::SetUp();
        window = std::make_unique<CTqMainWindowImpl>();
        services.frame = window.get();
        openDrawing();
    }
    void TearDown() override
    {
        closeDrawing();
        window.reset();
        OpenDrawingFixture::TearDown();
    }

    std::unique_ptr<CTqMainWindowImpl> window;
};

} // namespace uiwindowtest

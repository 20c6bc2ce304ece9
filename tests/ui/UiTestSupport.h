#pragma once
// The main-window tests' doubles: documents that answer their number and have no
// command context, services that record the user break and the command-line writes,
// and a fixture that registers them with the application doubles of the app tests.

#include "ApplicationTestSupport.h"

#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqDocument.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

class UiTestDocument : public CTqDocument
{
public:
    explicit UiTestDocument(short number) : m_number(number) {}

    short GetTqNumber() const override { return m_number; }
    CTqCommandContext* GetTqCommandContext() override { return nullptr; }
    CTqScriptEngine* GetTqScriptEngine() override { return nullptr; }

private:
    short m_number;
};

// Knows which files are open, so that queued drawings already open are skipped.
class UiDocumentManager : public FakeDocumentManager
{
public:
    QStringList openFiles;

    CTqDocument* GetDocumentByFileName(const CTqString& name) const override
    {
        return openFiles.contains(name.toQString()) && !documents.empty() ? documents.front()
                                                                          : nullptr;
    }
};

class UiSystemServices : public TestSystemServices
{
public:
    UiDocumentManager uiDocuments;
    bool userBreakSet = false;
    QStringList written;

    CTqDocumentManager* GetTqDocumentManager() override { return &uiDocuments; }
    void SetUserBreak(bool set) override { userBreakSet = set; }
    void Write(const CTqString& text, const CTqDocument*) override { written << text.toQString(); }
};

class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetTqSystemServices(&m_services);
        SetTqDocumentBridge(&m_bridge);
        m_window = std::make_unique<CTqMainWindowImpl>();
    }
    void TearDown() override
    {
        m_window.reset();
        SetTqDocumentBridge(nullptr);
        SetTqSystemServices(nullptr);
    }

    // Makes one open, active document.
    void openDocument()
    {
        documents().documents = {&m_document};
        documents().active = &m_document;
    }

    // Shows the window and lets the posted layout work run.
    void showWindow()
    {
        m_window->show();
        // As at start-up: the window counts as initialised once it has been shown.
        m_window->SetInitialized(true);
        settle();
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    UiDocumentManager& documents() { return m_services.uiDocuments; }

    UiSystemServices m_services;
    FakeDocumentBridge m_bridge;
    UiTestDocument m_document{7};
    std::unique_ptr<CTqMainWindowImpl> m_window;
};

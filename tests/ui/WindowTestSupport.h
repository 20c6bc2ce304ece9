#pragma once
// Shared set-up of the document-window tests: the main-window doubles plus a current
// profile whose settings file lives in a scratch folder, and documents of the program's
// own class (numbered, without drawing) that the fake document manager lists.

#include "UiTestSupport.h"

#include "documents/TqDocumentImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"
#include "settings/TqSettingsImpl.h"
#include "../support/SettingsFiles.h"
#include "ui/TqDocumentWindow.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

// A profile manager whose current profile keeps its settings in the given file.
class FileProfiles : public CTqProfileManagerImpl
{
public:
    CTqProfileImpl* UseProfileFile(const QString& file)
    {
        RegisterSettingsFormat();
        m_profile = std::make_unique<CTqProfileImpl>(CTqString(file), false);
        m_current = m_profile.get();
        return m_profile.get();
    }

private:
    std::unique_ptr<CTqProfileImpl> m_profile;
};

class WindowServices : public UiSystemServices
{
public:
    FileProfiles profiles;
    CTqProfileManager* GetTqProfileManager() override { return &profiles; }
};

class DocumentWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        qputenv("XDG_CONFIG_HOME", m_folder.filePath(QStringLiteral("config")).toUtf8());
        SetTqSystemServices(&m_services);
        SetTqDocumentBridge(&m_bridge);
        m_services.profiles.UseProfileFile(m_folder.filePath(QStringLiteral("profile.xml")));
    }
    void TearDown() override
    {
        m_documents.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetTqDocumentBridge(nullptr);
        SetTqSystemServices(nullptr);
    }

    // A new document of that number, listed by the document manager.
    CTqDocumentImpl* addDocument(short number)
    {
        m_documents.push_back(std::make_unique<CTqDocumentImpl>(number));
        documents().documents.push_back(m_documents.back().get());
        return m_documents.back().get();
    }
    void activate(CTqDocument* document) { documents().active = document; }
    UiDocumentManager& documents() { return m_services.uiDocuments; }

    std::vector<std::string> sentChains() const
    {
        std::vector<std::string> chains;
        for (const auto& sent : m_bridge.sent)
            chains.push_back(sent.chain);
        return chains;
    }

    QTemporaryDir m_folder;
    WindowServices m_services;
    FakeDocumentBridge m_bridge;
    std::vector<std::unique_ptr<CTqDocumentImpl>> m_documents;
};

/*
 * Runs each profile test against its own temporary directory tree and its own manager. Set-up
 * first points the environment at that tree, then registers the resources, builds the manager and
 * registers the services object, so code that asks the services for the profile manager gets the
 * one the test holds. The manager subclass opens up protected state, so a test can put it into a
 * given condition directly. The recording reactor turns callbacks into short strings in call
 * order; the fixture does not attach it, so a test that wants events creates and registers one
 * itself.
 */
#pragma once
// Fixture of the profile tests: a private per-user folder (XDG_CONFIG_HOME), a services
// object that hands out the profile manager, and a manager whose version and profiles a
// test sets up the way the start-up would. A reactor double records the events.

#include "../app/FakeSystemServices.h"
#include "../support/ScratchFiles.h"

#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"
#include "settings/TqProfileManagerReactor.h"
#include "settings/TqSettingsImpl.h"
#include "../support/SettingsFiles.h"

#include <Tq/CTqResources.h>
#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ProfileServices : public FakeSystemServices
{
public:
    // Not owned: the fixture's unique_ptr holds the object, and this stays null until SetUp fills
    // it in.
    CTqProfileManager* manager = nullptr;
    CTqProfileManager* GetTqProfileManager() override { return manager; }
};

// The manager with the start-up's part played by the test.
class TestProfileManager : public CTqProfileManagerImpl
{
public:
    using CTqProfileManagerImpl::AddProfile;
    using CTqProfileManagerImpl::CTqProfileManagerImpl;

    void SetUserVersion(const CTqString& version) { m_userVersion = version; }
    CTqProfileImpl* MakeFixed()
    {
        // The manager keeps ownership and the caller gets a plain pointer. A second call replaces
        // the profile and destroys the earlier one, so a pointer from the first call must not be
        // used after that.
        m_fixed = std::make_unique<CTqProfileImpl>(CTqString(L""), true);
        m_fixed->SetName(CTqString(L"fixed"));
        return m_fixed.get();
    }
    // Counts m_profiles alone, so a profile made by MakeFixed does not by itself raise the number.
    std::size_t ProfileCount() const { return m_profiles.size(); }
};

// Records "<event>:<name>" and whether a settings store came with it ("+").
class ProfileRecordingReactor : public CTqProfileManagerReactor
{
public:
    std::vector<std::string> events;

    void Add(int event, const CTqString& name, CTqSettings* settings = nullptr)
    {
        // With a profile named "a", profileSaved gives "9:a", and currentProfileWillBeSaved gives
        // "5:a+" when its store is non-null, "5:a" when it is null. Tests compare these strings,
        // so the numbers below must stay as they are.
        events.push_back(std::to_string(event) + ":" + name.ansi_str() + (settings ? "+" : ""));
    }
    void currentProfileChanged(const CTqString& n) override { Add(0, n); }
    void currentProfileReset(const CTqString& n) override { Add(1, n); }
    void currentProfileSaved(const CTqString& n) override { Add(2, n); }
    void currentProfileLoaded(const CTqString& n) override { Add(3, n); }
    void currentProfileWillBeReset(const CTqString& n) override { Add(4, n); }
    void currentProfileWillBeSaved(const CTqString& n, CTqSettings* s) override { Add(5, n, s); }
    void currentProfileWillBeLoaded(const CTqString& n, CTqSettings* s) override { Add(6, n, s); }
    void currentProfileWillChange(const CTqString& n) override { Add(7, n); }
    void profileReset(const CTqString& n) override { Add(8, n); }
    void profileSaved(const CTqString& n) override { Add(9, n); }
    void profileLoaded(const CTqString& n) override { Add(10, n); }
    void profileWillBeSaved(const CTqString& n, CTqSettings* s) override { Add(11, n, s); }
    void profileWillBeLoaded(const CTqString& n, CTqSettings* s) override { Add(12, n, s); }
    void profileWillReset(const CTqString& n) override { Add(13, n); }
};

class ProfileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterSettingsFormat(); }

    void SetUp() override
    {
        // Saved before the first qputenv below, because TearDown writes these values back.
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        m_oldTemp = qgetenv("TMPDIR");
        m_oldHome = qgetenv("HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        // Support paths create the temporary and drawings folders: keep them in here.
        qputenv("TMPDIR", QFile::encodeName(m_dir.filePath(QStringLiteral("tmp"))));
        qputenv("HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
        for (const char* folder : {"config", "tmp", "home"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(folder));
        SetTqResources(&m_resources);
        manager = std::make_unique<TestProfileManager>();
        manager->SetUserVersion(CTqString(L"1.0.0"));
        m_services.manager = manager.get();
        SetTqSystemServices(&m_services);
    }

    void TearDown() override
    {
        // The manager goes first, so its destructor still runs with the services and resources
        // registered.
        manager.reset();
        SetTqSystemServices(nullptr);
        SetTqResources(nullptr);
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        qputenv("TMPDIR", m_oldTemp);
        qputenv("HOME", m_oldHome);
    }

    QString ProfilesFolder() const
    {
        return CTqProfileManagerImpl::GetPath(QSettings::UserScope, true).toQString();
    }
    QString ScratchPath(const QString& name) const { return m_dir.filePath(name); }

    static QSettings::SettingsMap ReadFile(const QString& path) { return ReadSettingsFile(path); }
    static void WriteFile(const QString& path, const QByteArray& bytes) { WriteWholeFile(path, bytes); }
    static QByteArray Contents(const QString& path) { return ReadWholeFile(path); }

    // Constructed before SetUp changes TMPDIR, so the directory itself lies in the original
    // temporary location. As the first member it is destroyed last, and its destructor removes the
    // tree.
    QTemporaryDir m_dir;
    QByteArray m_oldConfigHome;
    QByteArray m_oldTemp;
    QByteArray m_oldHome;
    CTqResourcesImpl m_resources{CTqString(L"")};
    ProfileServices m_services;
    std::unique_ptr<TestProfileManager> manager;
};

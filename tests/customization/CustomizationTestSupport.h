#pragma once
// Doubles of the customisation tests: a services object that hands out a profile
// manager with one current profile (no settings files), and a fixture that clears the
// UI manager's groups and workspaces around each test and gives it a scratch folder.

#include "../app/FakeSystemServices.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManager.h"

#include <Tq/TqRegistrations.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

class OneProfileManager : public CTqProfileManager
{
public:
    CTqProfileImpl profile{CTqString(), false};

    void ProfileRegistryKey(CTqString&, const CTqString&) override { std::abort(); }
    unsigned int ProfileListNames(OdArray<CTqString>&) override { std::abort(); }
    int ProfileExport(const CTqString&, const CTqString&) override { std::abort(); }
    int ProfileImport(const CTqString&, const CTqString&, const CTqString&, bool) override
    {
        std::abort();
    }
    int ProfileDelete(const CTqString&) override { std::abort(); }
    int ProfileReset(const CTqString&) override { std::abort(); }
    int ProfileSetCurrent(const CTqString&) override { std::abort(); }
    CTqProfile* ProfileGetCurrent() override { return &profile; }
    CTqProfile* ProfileGetFixed() override { return nullptr; }
    CTqProfile* ProfileGet(const CTqString&) override { return nullptr; }
    int ProfileCopy(const CTqString&, const CTqString&, const CTqString&) override { std::abort(); }
    int ProfileRename(const CTqString&, const CTqString&, const CTqString&) override
    {
        std::abort();
    }
    int ProfileSave(const CTqString&) override { std::abort(); }
    void addReactor(CTqProfileManagerReactor*) override {}
    void removeReactor(CTqProfileManagerReactor*) override {}
};

class CustomizationServices : public FakeSystemServices
{
public:
    OneProfileManager profiles;
    CTqProfileManager* GetTqProfileManager() override { return &profiles; }
};

class CustomizationFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetTqSystemServices(&m_services);
        ui().ClearWorkspaces();
        ui().RemoveAllGroups();
    }
    void TearDown() override
    {
        ui().ClearWorkspaces();
        ui().RemoveAllGroups();
        SetTqSystemServices(nullptr);
    }

    static CTqUIImpl& ui() { return *GetTqUIImpl(); }
    CTqProfileImpl& profile() { return m_services.profiles.profile; }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A registered group with tool bars of those UIDs.
    static CTqUIGroupImpl* addGroup(const wchar_t* id, std::initializer_list<const wchar_t*> uids)
    {
        auto group = std::make_unique<CTqUIGroupImpl>(CTqString(id), CTqString(id));
        for (const wchar_t* uid : uids)
            group->AddToolbar(std::make_unique<CTqUIToolbarItemImpl>(CTqString(uid), CTqString(uid),
                                                                     CTqString(uid)));
        return ui().AddGroup(std::move(group));
    }

    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    CustomizationServices m_services;
};

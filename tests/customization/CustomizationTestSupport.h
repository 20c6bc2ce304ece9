#pragma once
// Doubles of the customisation tests: a services object that hands out a profile
// manager with one current profile (no settings files), and a fixture that clears the
// UI manager's groups and workspaces around each test and gives it a scratch folder.

#include "../app/FakeSystemServices.h"
#include "../support/ScratchFiles.h"
#include "../support/ProgramFolder.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIImageItemImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManager.h"

#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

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

    static void write(const QString& file, const QByteArray& bytes) { WriteWholeFile(file, bytes); }
    static QByteArray read(const QString& file) { return ReadWholeFile(file); }

    QTemporaryDir m_dir;
    CustomizationServices m_services;
};

// One picture of an image menu as a test expects it; a null command marks a separator.
struct ExpectedPicture
{
    const char* name;
    const char* library;
    const char* image;
    const char* command;
};

// The pictures of an image menu, in order, against what the test expects.
inline void expectPictures(CTqUIImageItemCollectionImpl* pictures,
                           const std::vector<ExpectedPicture>& expected)
{
    ASSERT_EQ(pictures->GetCount(), expected.size());
    for (unsigned i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        const ExpectedPicture& want = expected[i];
        CTqUIImageItemImpl* item = pictures->GetItem(i);
        EXPECT_EQ(item->IsSeparator(), want.command == nullptr);
        EXPECT_EQ(item->GetName().toQString(), QString::fromLatin1(want.name));
        EXPECT_EQ(item->GetImageLibFile().toQString(), QString::fromLatin1(want.library));
        EXPECT_EQ(item->GetImageName().toQString(), QString::fromLatin1(want.image));
        if (want.command)
        {
            ASSERT_NE(item->GetDefinition(), nullptr);
            EXPECT_EQ(item->GetDefinition()->GetCommand().toQString(),
                      QString::fromLatin1(want.command));
        }
    }
}

// The fixture with the program's folder in the scratch folder ("bin"), so that the
// factory files beside it are the test's own.
class InstalledCustomizationFixture : public CustomizationFixture
{
protected:
    void SetUp() override
    {
        CustomizationFixture::SetUp();
        m_programFolder.moveTo(path(QStringLiteral("bin")));
    }
    void TearDown() override
    {
        ui().ClearInterface();
        m_programFolder.restore();
        CustomizationFixture::TearDown();
    }

    // A group file with one root menu "MN_<id>" and the tool bars given as (UID, name),
    // written by the model itself.
    static void writeGroupFile(const QString& file, const wchar_t* id, const wchar_t* name,
                               const std::vector<std::pair<CTqString, CTqString>>& bars,
                               const std::vector<CTqString>& partialFiles = {})
    {
        QDir().mkpath(QFileInfo(file).path());
        CTqUIGroupImpl group{CTqString(id), CTqString(name)};
        auto* menu =
            new CTqUIMenuItemImpl(1, CTqString(), CTqString(),
                                  CTqString(QStringLiteral("MN_") + QString::fromWCharArray(id)));
        menu->SetName(CTqString(L"&File"));
        group.GetMenusImpl()->Add(menu);
        for (const auto& [uid, barName] : bars)
            group.AddToolbar(std::make_unique<CTqUIToolbarItemImpl>(uid, barName, CTqString()));
        for (const CTqString& partial : partialFiles)
            group.AddPartialFile(partial);
        ASSERT_TRUE(group.SaveXML(CTqString(file)));
    }

    // The names of the registered groups, in order.
    static QStringList groupNames()
    {
        QStringList names;
        std::unique_ptr<CTqUIGroupIterator> it(ui().CreateGroupIterator());
        for (; !it->Done(); it->Next())
            names << it->GetItem()->GetName().toQString();
        return names;
    }

    ProgramFolder m_programFolder;
};

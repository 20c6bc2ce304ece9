// A root tool bar's place in the tool matrix, kept in the current profile's settings beside
// the group file: written when the bar is saved, removed when it has left the matrix, and
// read back when the bar is read.

#include "../app/FakeSystemServices.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"
#include "settings/TqSettingsImpl.h"

#include <Tq/TqRegistrations.h>

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The program's kind of profile manager with one current profile whose settings live in a
// file of the test's own folder, never in the user's.
class ToolbarMatrixStateProfiles : public CTqProfileManagerImpl
{
public:
    explicit ToolbarMatrixStateProfiles(const QString& settingsFile)
    {
        CTqSettingsImpl::SetFileNameResolver(nullptr);
        m_profiles.push_back(std::make_unique<CTqProfileImpl>(CTqString(settingsFile), false));
        m_current = m_profiles.back().get();
    }
};

class ToolbarMatrixStateServices : public FakeSystemServices
{
public:
    explicit ToolbarMatrixStateServices(const QString& settingsFile) : profiles(settingsFile) {}
    ToolbarMatrixStateProfiles profiles;
    CTqProfileManager* GetTqProfileManager() override { return &profiles; }
};

class ToolbarMatrixState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile settings(m_dir.filePath(QStringLiteral("profile.xml")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.close();
        m_services = std::make_unique<ToolbarMatrixStateServices>(settings.fileName());
        SetTqSystemServices(m_services.get());
    }
    void TearDown() override
    {
        SetTqSystemServices(nullptr);
        m_services.reset();
    }

    CTqSettingsImpl* settings()
    {
        return m_services->profiles.GetCurrentProfile()->GetSettingsImpl();
    }

    // Writes the bar as a root tool bar and reads the element back into a new bar.
    std::unique_ptr<CTqUIToolbarItemImpl> roundTrip(CTqUIToolbarItemImpl& bar)
    {
        QDomDocument document;
        QDomElement toolbars = document.createElement(QStringLiteral("toolbars"));
        document.appendChild(toolbars);
        EXPECT_TRUE(bar.SaveXML(toolbars, true));
        auto read = std::make_unique<CTqUIToolbarItemImpl>();
        read->LoadXML(toolbars.firstChildElement(QStringLiteral("toolbar")), &m_group, true);
        return read;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ToolbarMatrixStateServices> m_services;
    CTqUIGroupImpl m_group;
};

TEST_F(ToolbarMatrixState, TheMatrixPlaceIsWrittenRemovedAndReadBack)
{
    ASSERT_NE(settings(), nullptr);
    const CTqString group(L"preferences_matrixtoolbar/toolbars/TB_DRAW");
    CTqUIToolbarItemImpl bar(CTqString(L"TB_DRAW"), CTqString(L"Draw"), CTqString(L"G_TB_DRAW"));
    bar.SetInMatrixToolbar(true);
    bar.SetExpanded(false);

    std::unique_ptr<CTqUIToolbarItemImpl> read = roundTrip(bar);
    ASSERT_TRUE(settings()->HasGroup(group));
    EXPECT_EQ(settings()->Read<int>(group, CTqString(L"expanded")), 0);
    // No main window holds a tool matrix here, so the bar has no place in one.
    EXPECT_EQ(settings()->Read<int>(group, CTqString(L"index")), -1);
    EXPECT_TRUE(read->IsInMatrixToolbar());
    EXPECT_FALSE(read->IsExpanded());

    // Out of the matrix: the saved place goes, and the bar reads as outside it.
    bar.SetInMatrixToolbar(false);
    read = roundTrip(bar);
    EXPECT_FALSE(settings()->HasGroup(group));
    EXPECT_FALSE(read->IsInMatrixToolbar());
    EXPECT_TRUE(read->IsExpanded());
}

} // namespace

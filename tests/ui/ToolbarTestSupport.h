#pragma once
// A main window for the tool-bar tests: the UI manager's groups, workspaces and
// layout state cleared and one fresh group added, all cleared again at the end.

#include "UiTestSupport.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"

#include <memory>

class ToolbarGroupFixture : public MainWindowFixture
{
protected:
    ToolbarGroupFixture(const wchar_t* groupName, const wchar_t* displayName,
                        bool initialised = true)
        : m_groupName(groupName), m_displayName(displayName), m_initialised(initialised)
    {
    }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Tool bars show only once the main window is initialised.
        if (m_initialised)
            m_window->SetInitialized(true);
        ui().RemoveAllGroups();
        ui().ClearWorkspaces();
        ui().GetLayoutState() = -1;
        m_group = ui().AddGroup(
            std::make_unique<CTqUIGroupImpl>(CTqString(m_groupName), CTqString(m_displayName)));
    }
    void TearDown() override
    {
        ui().ClearWorkspaces();
        ui().RemoveAllGroups();
        ui().GetLayoutState() = -1;
        m_window.reset();
        MainWindowFixture::TearDown();
    }

    static CTqUIImpl& ui() { return *GetTqUIImpl(); }

    CTqUIGroupImpl* m_group = nullptr;

private:
    const wchar_t* m_groupName;
    const wchar_t* m_displayName;
    bool m_initialised;
};

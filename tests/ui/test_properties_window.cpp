// The properties window as the editor reactor drives it: a PICKADD change reaches
// the main window's palette, and nothing happens without a main window.

#include "UiTestSupport.h"

#include "app/TqApplication.h"
#include "documents/TqEditorReactorImpl.h"

#include <TqCommandsBase/CTqPropertiesWindow.h>

#include <OdRoot/OdStaticRxObject.h>

namespace
{

using PropertiesWindowTest = MainWindowFixture;

TEST_F(PropertiesWindowTest, PickAddChangesReachThePalette)
{
    CTqPropertiesWindow* properties = m_window->GetPropertiesWindow();
    ASSERT_NE(properties, nullptr);
    OdStaticRxObject<CTqEditorReactorImpl> reactor;

    reactor.sysVarChanged(nullptr, OdString(L"PICKADD"));
    EXPECT_EQ(properties->GetPickAddChangeCount(), 1);
    // Names are compared exactly.
    reactor.sysVarChanged(nullptr, OdString(L"pickadd"));
    EXPECT_EQ(properties->GetPickAddChangeCount(), 1);
    EXPECT_EQ(properties->GetForcedUpdateCount(), 0);
}

TEST_F(PropertiesWindowTest, WithoutAMainWindowThereIsNoPaletteToTell)
{
    CTqPropertiesWindow* properties = m_window->GetPropertiesWindow();
    ASSERT_NE(properties, nullptr);
    GetApp()->SetMainFrameImpl(nullptr);
    OdStaticRxObject<CTqEditorReactorImpl> reactor;
    reactor.sysVarChanged(nullptr, OdString(L"PICKADD"));
    EXPECT_EQ(properties->GetPickAddChangeCount(), 0);
    GetApp()->SetMainFrameImpl(m_window.get());
}

} // namespace

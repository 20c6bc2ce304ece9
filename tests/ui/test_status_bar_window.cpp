// The main window's status bar as the rest of the program drives it: the editor
// reactor's variable events and the display preference for layout tabs.

#include "UiTestSupport.h"

#include "documents/TqEditorReactorImpl.h"
#include "settings/TqPreferencesDisplayImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <QToolButton>

namespace
{
// Drives the status bar from outside and reads the outcome off its buttons. A test sets a variable
// on the host services, then passes that variable's name to changed(), which plays the part of the
// editor reactor, and finally looks at the button that button() finds by object name. The layout
// tab preference and the kernel interface are called directly, without the reactor.
class StatusBarWindow : public MainWindowFixture
{
protected:
    QToolButton* button(const char* name) const
    {
        return m_window->GetStatusBarImpl()->findChild<QToolButton*>(QLatin1String(name));
    }
    void changed(const wchar_t* name) { reactor.sysVarChanged(nullptr, OdString(name)); }

    OdStaticRxObject<CTqEditorReactorImpl> reactor;
};
} // namespace

TEST_F(StatusBarWindow, EditorReactorShowsSnapAndTrackingStates)
{
    CTqHostAppServices& host = m_services.host;
    struct Case
    {
        short osmode;
        bool esnap;
    };
    // A running snap needs at least one mode bit and a clear 16384 bit: 37 checks the button,
    // while 37 | 16384 = 16421, 0 and 16384 alone leave it unchecked.
    for (const Case& c :
         {Case{37, true}, Case{short(37 | 16384), false}, Case{0, false}, Case{16384, false}})
    {
        host.setOSMODE(c.osmode);
        changed(L"OSMODE");
        EXPECT_EQ(button("ESNAP")->isChecked(), c.esnap) << c.osmode;
    }
    host.setDYNASNAP(16);
    changed(L"DYNASNAP");
    EXPECT_TRUE(button("ETRACK")->isChecked());
    EXPECT_FALSE(button("POLAR")->isChecked());
    host.setDYNASNAP(0);
    changed(L"DYNASNAP");
    EXPECT_FALSE(button("ETRACK")->isChecked());
    // The button handlers did not run: nothing was confirmed.
    EXPECT_TRUE(m_services.written.isEmpty());
}

TEST_F(StatusBarWindow, LayoutTabPreferenceSwapsTheLayoutButtons)
{
    CTqPreferencesDisplayImpl display;
    display.SetDisplayLayoutTabs(false);
    EXPECT_FALSE(display.GetDisplayLayoutTabs());
    // MODEL and Model are two different buttons, as findChild matches case. The second is judged
    // by its parent, because the whole container is hidden.
    EXPECT_TRUE(button("MODEL")->isHidden());
    EXPECT_FALSE(button("Model")->parentWidget()->isHidden());
    display.SetDisplayLayoutTabs(true);
    EXPECT_FALSE(button("MODEL")->isHidden());
    EXPECT_TRUE(button("Model")->parentWidget()->isHidden());
}

TEST_F(StatusBarWindow, KernelInterfaceReachesTheBar)
{
    CTqStatusBar* bar = m_window->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetQWidget(), m_window->GetStatusBarImpl());
    bar->SetText(CTqString(L"Loading module"), true);
    EXPECT_EQ(bar->GetText(true).toQString(), QStringLiteral("Loading module"));
}

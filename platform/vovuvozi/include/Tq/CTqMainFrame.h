#pragma once
// The kernel's interface of the program's main window, as the services object hands
// it out (CTqSystemServices::GetMainFrame). The main window implements it.

class CTqStatusBar;
class QWidget;

class CTqMainFrame
{
public:
    virtual ~CTqMainFrame() = default;

    // The status bar, or null when the window has none.
    virtual CTqStatusBar* GetStatusBar() = 0;
    // The status-bar widget, repainted at once while a long call blocks the event loop;
    // null when there is none.
    virtual QWidget* GetStatusBarWidget() = 0;
};

#pragma once
// The kernel's interface of the program's main window, as the services object hands
// it out (CTqSystemServices::GetMainFrame). The main window implements it.

#include <Tq/CTqString.h>

#include <qwindowdefs.h>

class CTqStatusBar;
class QMenuBar;
class QObject;
class QScrollBar;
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

    // What the command window shows: whether it and its second (text) window are
    // visible and how many output lines fit in each (-1 without a second window).
    struct CTqCommandWindowInfo
    {
        bool visible = false;
        bool secondVisible = false;
        int lines = 0;
        int secondLines = -1;
    };

    // The window's parts and its command line; a frame without the part answers null.
    virtual QMenuBar* GetMenuBar() const { return nullptr; }
    virtual WId GetWindowHandle() { return 0; }
    virtual QWidget* GetQWidget() { return nullptr; }
    // The multiple-document area; null in top-level mode.
    virtual QObject* GetWorkspace() const { return nullptr; }
    virtual QWidget* GetCommandLine() const { return nullptr; }
    // The scroll bars of the active drawing's window; null without one.
    virtual QScrollBar* GetHorizontalScroller() const { return nullptr; }
    virtual QScrollBar* GetVerticalScroller() const { return nullptr; }
    // The text typed so far at the command line, and typing text into it.
    virtual CTqString GetInput() const { return CTqString(); }
    virtual void SetInput(const CTqString&) {}
    virtual void ShowPropertiesWindow(bool) {}
    virtual void ShowCommandWindow(bool) {}
    virtual void ShowMatrixToolbarWindow(bool) {}
    virtual bool IsTextWindowVisible() const { return false; }
    virtual void ClearCommandWindow() {}
    virtual void ShowTextWindow(bool) {}
    // Puts a palette into a dock of the window (sizes of -1 mean none) and answers the
    // dock; a frame without docks answers null.
    virtual QWidget* AddDockableWidget(QWidget*, int /*area*/, int /*allowedAreas*/,
                                       const CTqString& /*title*/, const CTqString& /*objectName*/,
                                       int /*minWidth*/, int /*minHeight*/, int /*maxWidth*/,
                                       int /*maxHeight*/, int /*defaultWidth*/,
                                       int /*defaultHeight*/, bool /*forceVisible*/)
    {
        return nullptr;
    }
    virtual bool RemoveDockableWidget(QWidget*) { return false; }
    // 5100 once filled in; -5001 from a frame without a command window.
    virtual int GetCommandWindowInfo(CTqCommandWindowInfo&) const { return -5001; }
    // Hides the floating palettes (true) or shows those it hid again (false).
    virtual void hideApplicationWindows(bool) {}
    // The window title: the program name followed by the suffix.
    virtual void SetTitleSuffix(const CTqString&) {}
};

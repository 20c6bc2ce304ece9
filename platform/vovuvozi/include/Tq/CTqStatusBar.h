#pragma once
// The kernel's interface of the main window's status bar: the status text, the
// coordinate display and the progress meter. The main window's status bar implements
// it; the CAD library's progress meter and the other libraries reach it through
// CTqMainFrame::GetStatusBar.

#include <Tq/CTqString.h>

#include <OdGe/OdGePoint3d.h>

#include <qwindowdefs.h>

class QWidget;

class CTqStatusBar
{
public:
    virtual ~CTqStatusBar() = default;

    // A long operation begins: the meter replaces the coordinates, text is the status.
    virtual void StartProgressor(const CTqString& text) { (void)text; }
    virtual void StopProgressor() {}
    // Whole percent, 0 to 100.
    virtual void MeterProgress(double percent) { (void)percent; }

    // The message label's text (true) or the other label's.
    virtual CTqString GetText(bool message) const = 0;
    // Shows the text in the message label (true) or in the other label.
    virtual void SetText(const CTqString& text, bool message) = 0;

    // Shows point (or, for a relative display, other minus point) as the cursor position.
    virtual void RefreshCoords(const OdGePoint3d& point, bool relative, const OdGePoint3d* other)
    {
        (void)point;
        (void)relative;
        (void)other;
    }
    virtual QWidget* GetQWidget() { return nullptr; }
    virtual WId GetWindowHandle() const { return 0; }
};

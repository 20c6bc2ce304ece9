#pragma once
// The kernel's interface of the main window's status bar: the message label and the
// other label. The main window implements it; the program's module loads show a note
// in it through CTqMainFrame::GetStatusBar.

#include <Tq/CTqString.h>

class CTqStatusBar
{
public:
    virtual ~CTqStatusBar() = default;

    // The message label's text (true) or the other label's.
    virtual CTqString GetText(bool message) const = 0;
    // Shows the text in the message label (true) or in the other label.
    virtual void SetText(const CTqString& text, bool message) = 0;
};

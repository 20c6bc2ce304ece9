#pragma once
// Desktop integration of the kernel. On this platform showing and hiding the
// process and window levels have no native counterpart: the process's windows are
// shown or hidden, and the window level is a value kept per widget.

#include <Tq/TqExport.h>

#include <QStringList>

class QWidget;

class VOVUVOZI_EXPORT CTqUtilsMacNative
{
public:
    // Hides (false) the visible top-level windows of the process, or shows (true)
    // again those that the last hiding took away.
    static void ShowHideThisProcess(bool show);
    // Window level of the widget's window: the last value set, 0 by default.
    static int GetWindowLevel(QWidget* widget);
    static void SetWindowLevel(QWidget* widget, int level);
};

namespace NTqLanguageUtilsMacNative
{
// The user's preferred languages, most preferred first ("de-DE", "en-US").
VOVUVOZI_EXPORT QStringList getLanguagePList();
// The language id of the language manager for that list (fallback 2).
VOVUVOZI_EXPORT int convertToLanguageProfile(const QStringList& languages);
} // namespace NTqLanguageUtilsMacNative

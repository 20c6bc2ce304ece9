/*
 * Hides and restores the application's windows through Qt, keeps a level number on each window,
 * and turns the system's interface languages into a language ID. Hiding fills a shared list of
 * windows, and showing reads and empties it.
 */
#include <Tq/CTqUtilsMacNative.h>

#include <Tq/CTqLanguageManager.h>
#include <Tq/CTqUtils.h>

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QLocale>
#include <QVariant>
#include <QWidget>

namespace
{

// Property under which a window keeps the level set for it.
constexpr char kWindowLevelProperty[] = "tqWindowLevel";

// Windows that the last hiding took from the screen; showing brings back these.
QList<QPointer<QWidget>>& hiddenWindows()
{
    // QPointer turns null when its window is destroyed, so a window closed while hidden can be
    // skipped on showing.
    static QList<QPointer<QWidget>> windows;
    return windows;
}

} // namespace

void CTqUtilsMacNative::ShowHideThisProcess(bool show)
{
    if (show)
    {
        for (const QPointer<QWidget>& window : hiddenWindows())
        {
            if (window != nullptr)
                window->show();
        }
        hiddenWindows().clear();
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets())
    {
        // Only visible windows are recorded, so windows that were already hidden stay hidden
        // later, and hiding twice adds no duplicates.
        if (window->isVisible())
        {
            hiddenWindows().append(window);
            window->hide();
        }
    }
}

int CTqUtilsMacNative::GetWindowLevel(QWidget* widget)
{
    if (widget == nullptr)
        return 0;
    // The level belongs to the top-level window, so any child widget gives the same answer; a
    // level never set reads as 0.
    return widget->window()->property(kWindowLevelProperty).toInt();
}

void CTqUtilsMacNative::SetWindowLevel(QWidget* widget, int level)
{
    if (widget != nullptr)
        widget->window()->setProperty(kWindowLevelProperty, level);
}

QStringList NTqLanguageUtilsMacNative::getLanguagePList()
{
    return QLocale::system().uiLanguages();
}

int NTqLanguageUtilsMacNative::convertToLanguageProfile(const QStringList& languages)
{
    return CTqUtils::GetLanguageManager()->GetLangIdByLocaleNames(languages);
}

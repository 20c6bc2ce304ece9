/*
 * Moves the display keys between the settings store and the members, and pushes some of them to
 * the live user interface. Loading fills the members only, so Apply() has to follow before the
 * tool bars and command window reflect the loaded values. The hand-written setters store first and
 * refresh afterwards, because the command window reads the preferences back while it updates.
 * Where there is no window to act on, the value is still kept and the refresh is skipped.
 */
#include "settings/TqPreferencesDisplayImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "commands/TqCommandWindow.h"
#include "customization/TqUIImpl.h"
#include "documents/TqDocumentImpl.h"
#include "ui/TqDocumentWindow.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <functional>

const CTqString CTqPreferencesDisplayImpl::s_GroupName(L"preferences_display");

// Assigns the members directly, not through the setters, so no window is refreshed here. A null
// store gives each key its load default.
void CTqPreferencesDisplayImpl::Load(CTqSettingsImpl* settings)
{
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesDisplay.def"
#undef TQ_PREFERENCE
}

// Keys marked as never saved are skipped, and a null store makes the whole call do nothing.
void CTqPreferencesDisplayImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesDisplay.def"
#undef TQ_PREFERENCE
}

namespace
{
bool hasMainWindow()
{
    return TqMainFrame() != nullptr;
}

// The window of every open document; the count is asked again before each step, as a
// window may close a document.
void forEachDocumentWindow(const std::function<void(CTqDocumentWindow*)>& apply)
{
    CTqDocumentManager* manager = TqDocumentManager();
    // The null test sits in the loop condition, so without a manager the body never runs.
    for (unsigned short i = 0; manager != nullptr && i < manager->GetDocumentCount(); ++i)
    {
        // A null document or one of another class casts to null and is passed over.
        auto* document = dynamic_cast<CTqDocumentImpl*>(manager->GetDocumentByIndex(i));
        if (CTqDocumentWindow* window = document ? document->GetTqDocumentWindow() : nullptr)
            apply(window);
    }
}
} // namespace

// Scroll bars and layout tabs are not touched here; their own setters push them to the windows.
void CTqPreferencesDisplayImpl::Apply()
{
    ApplyUseLargeToolbarsButtons();
    UpdateCommandWindow();
}

void CTqPreferencesDisplayImpl::ApplyUseLargeToolbarsButtons()
{
    if (!hasMainWindow())
    {
        return;
    }
    if (CTqUIImpl* ui = GetTqUIImpl())
        ui->UpdateToolbarsInternals();
}

void CTqPreferencesDisplayImpl::UpdateCommandWindow()
{
    if (!hasMainWindow())
    {
        return;
    }
    CTqMainWindowImpl* window = TqMainWindow();
    if (CTqCommandWindow* commandWindow = window ? window->GetCommandWindow() : nullptr)
        commandWindow->UpdatePreferences();
}

// There is no early return for an equal value, so a repeated call brings all open windows into
// line again.
void CTqPreferencesDisplayImpl::SetDisplayScrollBars(bool const& value)
{
    m_DisplayScrollBars = value ? 1 : 0;
    forEachDocumentWindow([value](CTqDocumentWindow* window) { window->ShowScrollBars(value); });
}

void CTqPreferencesDisplayImpl::SetDisplayLayoutTabs(bool const& value)
{
    m_DisplayLayoutTabs = value ? 1 : 0;
    forEachDocumentWindow([value](CTqDocumentWindow* window) { window->ShowTabBar(value); });
    // The status bar's layout buttons stand in for the tabs while these are hidden.
    CTqMainWindowImpl* window = TqMainWindow();
    if (CTqStatusBarImpl* bar = window ? window->GetStatusBarImpl() : nullptr)
        bar->ShowLayoutButtons(!value);
}

void CTqPreferencesDisplayImpl::SetTextWinBackgrndColor(unsigned int const& value)
{
    if (value == m_TextWinBackgrndColor)
    {
        return;
    }
    // Must precede the refresh, or the command window would read the old colour.
    m_TextWinBackgrndColor = value;
    UpdateCommandWindow();
}

void CTqPreferencesDisplayImpl::SetTextWinTextColor(unsigned int const& value)
{
    if (value == m_TextWinTextColor)
    {
        return;
    }
    m_TextWinTextColor = value;
    UpdateCommandWindow();
}

void CTqPreferencesDisplayImpl::SetTextFontSize(int const& value)
{
    if (value == m_TextFontSize)
    {
        return;
    }
    m_TextFontSize = value;
    UpdateCommandWindow();
}

void CTqPreferencesDisplayImpl::SetTextFont(CTqString const& value)
{
    // The member is a QString, so it is converted to compare like with like.
    if (CTqString(m_TextFont) == value)
    {
        return;
    }
    m_TextFont = value.toQString();
    UpdateCommandWindow();
}

void CTqPreferencesDisplayImpl::SetUseLargeToolbarsButtons(bool const& value)
{
    // A stored 7 counts as true: setting true then changes nothing, and 7 is written back.
    if (value == (m_UseLargeToolbarsButtons != 0))
    {
        return;
    }
    // Any non-zero value held becomes 0 when false is set: a 7 turns into 0 and the tool bars are
    // rebuilt.
    m_UseLargeToolbarsButtons = value ? 1 : 0;
    ApplyUseLargeToolbarsButtons();
}

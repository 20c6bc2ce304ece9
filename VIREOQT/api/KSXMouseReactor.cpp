/*
 * Holds one callback with a button mask in a single static instance and calls it for clicks that
 * match the mask. The static methods accept a missing instance: Set does nothing and the getters
 * give null or 0, which CallMouseHook treats as no hook.
 */
#include "api/KSXMouseReactor.h"

#include "app/TqAccess.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdError.h>

#include <algorithm>

CKSXMouseReactor* CKSXMouseReactor::s_pKSXMouseReactor = nullptr;

namespace
{
// While the hook runs a right click must not open the shortcut menu.
constexpr short kHookShortcutMenu = 32;

// Puts SHORTCUTMENU back however the callback ends.
class ShortcutMenuHold
{
public:
    explicit ShortcutMenuHold(CTqHostAppServices* host) : m_host(host)
    {
        if (m_host)
        {
            m_saved = m_host->getSHORTCUTMENU();
            m_host->setSHORTCUTMENU(kHookShortcutMenu);
        }
    }
    ~ShortcutMenuHold()
    {
        if (m_host)
            m_host->setSHORTCUTMENU(m_saved);
    }
    ShortcutMenuHold(const ShortcutMenuHold&) = delete;
    ShortcutMenuHold& operator=(const ShortcutMenuHold&) = delete;

private:
    CTqHostAppServices* m_host;
    short m_saved = 0;
};
} // namespace

void CKSXMouseReactor::Set(Callback callback, int mask)
{
    if (!s_pKSXMouseReactor)
        return;
    s_pKSXMouseReactor->m_callback = callback;
    // Clamped, not masked: 9 becomes 7 and so selects all three buttons, while -1 becomes 0 and
    // selects none.
    s_pKSXMouseReactor->m_mask = std::clamp(mask, 0, 7);
}

CKSXMouseReactor::Callback CKSXMouseReactor::GetHook()
{
    return s_pKSXMouseReactor ? s_pKSXMouseReactor->m_callback : nullptr;
}

int CKSXMouseReactor::GetButton()
{
    return s_pKSXMouseReactor ? s_pKSXMouseReactor->m_mask : 0;
}

int CKSXMouseReactor::CallMouseHook(int button, const OdGePoint3d& point1,
                                    const OdGePoint3d& point2)
{
    const Callback callback = GetHook();
    // With mask 5, button 2 gives 5 & 2 = 0 and is skipped; button 4 gives 4 and goes on.
    if (!callback || (button & GetButton()) == 0)
        return tqres::kOk;
    const double first[3] = {point1.x, point1.y, point1.z};
    const double second[3] = {point2.x, point2.y, point2.z};
    // Stands outside the try block so that the menu setting also comes back when an exception
    // other than OdError passes through to the caller.
    ShortcutMenuHold hold(TqHostServices());
    try
    {
        return callback(button, first, second);
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

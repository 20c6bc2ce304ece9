#pragma once
// The one process-wide mouse hook of the add-on applications: the callback an add-on
// registered (ksx_setmousehook) and the buttons it wants. Made and destroyed with the
// "_MOUSEHOOK" command; the main tracker asks it which clicks to send there.

class OdGePoint3d;

class CKSXMouseReactor
{
public:
    using Callback = int (*)(int button, const double* point1, const double* point2);

    CKSXMouseReactor() = default;
    CKSXMouseReactor(const CKSXMouseReactor&) = delete;
    CKSXMouseReactor& operator=(const CKSXMouseReactor&) = delete;

    // Replaces the hook of every document; a mask outside 0..7 is clamped.
    static void Set(Callback callback, int mask);
    // The registered callback, or null (also while no reactor exists).
    static Callback GetHook();
    // Bits 1 left, 2 right, 4 middle; 0 while no reactor exists.
    static int GetButton();
    // Runs the callback for a click of that button with SHORTCUTMENU held at 32;
    // 5100 when no callback wants the button, -5001 when the CAD library refused.
    static int CallMouseHook(int button, const OdGePoint3d& point1, const OdGePoint3d& point2);

    static CKSXMouseReactor* s_pKSXMouseReactor;

private:
    Callback m_callback = nullptr;
    int m_mask = 0;
};

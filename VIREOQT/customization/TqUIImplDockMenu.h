#pragma once
// The application's own menu outside its windows: the open drawings (the active one
// ticked), New and Open from the current workspace's File menu, and the recent drawings.
// On Linux it is the context menu of the program's system-tray icon, the desktop's
// counterpart of a dock menu. One per process; the UI manager rebuilds it whenever the
// menus change (UpdateDockMenu) and it follows the drawings by itself.

#include <Tq/CTqDocumentManagerReactor.h>

class CTqUIImpl;
class QMenu;
class QSystemTrayIcon;

class CTqUIImplDockMenu : public CTqDocumentManagerReactor
{
public:
    // The first call makes the instance and adds it to the document manager.
    static CTqUIImplDockMenu* instance();

    void addRef() override {}
    void release() override {}
    long numRefs() const override { return 1; }

    void update(CTqUIImpl* ui);
    QMenu* GetMenu() const { return m_pMenu; }

    void DocumentCreated(CTqDocument* document) override;
    void DocumentActivated(CTqDocument* document) override;
    void DocumentDestroyed(CTqDocument* document, const CTqString& fileName) override;

private:
    CTqUIImplDockMenu();
    void ShowOnDesktop();

    QMenu* m_pMenu;
    CTqUIImpl* m_pUI = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
};

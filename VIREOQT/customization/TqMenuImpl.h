#pragma once
// A pull-down or context menu of the UI manager: shows one menu item of the customisation
// model and fills itself from the item's children every time it is about to show, so
// recent input, prompt keywords and state-dependent entries are always fresh. Made by
// the UI manager's menu bar and context menus; owns its item only when told so.

#include <Tq/CTqMenu.h>

class CTqUIMenuItemImpl;
class QAction;
class QMouseEvent;

class CTqMenuImpl : public CTqMenu
{
    Q_OBJECT

public:
    CTqMenuImpl(CTqUIMenuItemImpl* item, QWidget* parent, bool ownsItem);
    ~CTqMenuImpl() override;

    // The menu kind of the item shown (0 plain, 2 to 6 context menus).
    int GetType() const;
    CTqUIMenuItemImpl* GetItem() const { return m_item; }

public slots:
    void OnShow();
    void OnHide();
    void OnHover(QAction* action);
    void setHelpMenu();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_title;
    bool m_ownsItem;
    CTqUIMenuItemImpl* m_item;
};

#pragma once
// A tool button that opens the fly-out tool bar of a fly-out entry when pressed and held;
// the tool chosen there becomes the button's default action. Made by the UI manager and
// the tool matrix for type-2 tool-bar entries; owns its fly-out tool bar and the actions
// on it, its own, never those of the tool bar it shows.

#include <Tq/CTqString.h>

#include <QBasicTimer>
#include <QToolButton>

#include <memory>

class CTqFlyoutToolBar;
class CTqUIToolbarItemImpl;
class QMenu;

class CTqFlyoutToolButton : public QToolButton
{
    Q_OBJECT

public:
    CTqFlyoutToolButton(CTqUIToolbarItemImpl* item, bool largeIcons, QWidget* parent);
    ~CTqFlyoutToolButton() override;

    const CTqString& GetFlyoutID() const { return m_flyoutId; }
    CTqFlyoutToolBar* GetFlyoutToolBar() const { return m_flyout; }
    // True when this button or a fly-out enclosing it opens the tool bar of that id.
    bool isAlreadyReferenced(const CTqString& id) const;

public slots:
    void showMenu();
    void hideMenu();
    void showFlyout();

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CTqString m_flyoutId;
    CTqFlyoutToolBar* m_flyout = nullptr;
    // Only marks the button as having a fly-out; never shown.
    std::unique_ptr<QMenu> m_marker;
    QBasicTimer m_timer;
};

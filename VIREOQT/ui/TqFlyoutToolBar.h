#pragma once
// The pop-up tool bar of a fly-out button: shows the tools of the customisation tool bar
// the button names; hovering opens nested fly-outs and a release chooses the tool under
// the pointer. Owned by its CTqFlyoutToolButton.

#include <QToolBar>

class CTqFlyoutToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit CTqFlyoutToolBar(QWidget* parent);

    QAction* GetChosenAction() const { return m_chosen; }
    void SetChosenAction(QAction* action) { m_chosen = action; }
    void reset();

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* m_hovered = nullptr;
    QAction* m_chosen = nullptr;
};

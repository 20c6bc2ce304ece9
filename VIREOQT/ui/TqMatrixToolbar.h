#pragma once
// The tool matrix palette as far as the main window docks it: the palette widget with
// the slots its dock drives. Its columns of tool bars join with [M18]. The main window
// owns it and docks it as "MatrixToolbarWindow".

#include <QPoint>
#include <QWidget>

class CTqMatrixToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit CTqMatrixToolbar(QWidget* parent = nullptr);

    void SetDisabledOnCommand(bool disabled) { m_disabledOnCommand = disabled; }
    bool IsDisabledOnCommand() const { return m_disabledOnCommand; }
    bool IsTabified() const { return m_tabified; }
    bool IsFloating() const { return m_floating; }

public slots:
    void onDockWidgetTabified(bool tabified) { m_tabified = tabified; }
    void onDockWidgetTopLevel(bool floating) { m_floating = floating; }
    void visibilityChanged(bool) {}
    void positionChanged(QPoint, QPoint) {}

private:
    bool m_disabledOnCommand = false;
    bool m_tabified = false;
    bool m_floating = false;
};

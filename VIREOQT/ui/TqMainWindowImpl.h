#pragma once
// The program's main window: parent of dialogs and receiver of the posted custom
// events. main creates it once the CAD library has started and destroys it after the
// event loop; it registers itself with the application object. The full window
// (menus, document windows, docks) joins with [M17].

#include <QList>
#include <QMainWindow>
#include <QPointer>

class CTqMainWindowImpl : public QMainWindow
{
    Q_OBJECT

public:
    explicit CTqMainWindowImpl(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CTqMainWindowImpl() override;

    QWidget* GetQWidget() { return this; }

    void SetInitialized(bool initialized) { m_initialized = initialized; }
    bool GetInitialized() const { return m_initialized; }

    // Hides (true) or shows again the application's own top-level windows.
    void hideApplicationWindows(bool hide);

    // 1279 opens or creates the first drawing.
    bool event(QEvent* event) override;

private:
    bool m_initialized = false;
    // Windows hidden by hideApplicationWindows, shown again when it is undone.
    QList<QPointer<QWidget>> m_hiddenWindows;
};

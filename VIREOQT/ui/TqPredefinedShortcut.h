#pragma once
// A built-in function-key shortcut (F1 help, F2 text window, F3 to F11 the drafting
// aids) on one window, which owns it as its Qt child. Made where the customisation's
// shortcut keys leave one of these keys free: by the shortcut-key collection on every
// window that takes shortcut keys, and by the UI manager on a new window.

#include <QShortcut>

class CTqPredefinedShortcut : public QShortcut
{
    Q_OBJECT

public:
    enum _KeySequence
    {
        kF1 = Qt::Key_F1,
        kF2 = Qt::Key_F2,
        kF3 = Qt::Key_F3,
        kF4 = Qt::Key_F4,
        kF5 = Qt::Key_F5,
        kF6 = Qt::Key_F6,
        kF7 = Qt::Key_F7,
        kF8 = Qt::Key_F8,
        kF9 = Qt::Key_F9,
        kF10 = Qt::Key_F10,
        kF11 = Qt::Key_F11
    };

    // Its object name is the key's portable text ("F1" ... "F11").
    CTqPredefinedShortcut(_KeySequence key, QWidget* parent, const char* member,
                          const char* ambiguousMember, Qt::ShortcutContext context);
    ~CTqPredefinedShortcut() override;

    _KeySequence GetKey() const { return m_key; }

    // For each of F1 to F11 whose portable text names no shortcut child of the window,
    // a predefined shortcut of that key (window context).
    static void CreateMissing(QWidget* window);
    // For each key the main window holds a predefined shortcut of, one on the window.
    static void CopyFromMainWindow(QWidget* window);

public slots:
    // Runs the key's action on the active document.
    void OnPredefinedShortcut();

private:
    _KeySequence m_key;
};

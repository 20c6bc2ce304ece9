#pragma once
// The program's main window: parent of dialogs, receiver of the posted custom events
// and of drawings handed over by a second start; holds the command-window dock. main
// creates it once the CAD library has started and destroys it after the event loop;
// it registers itself with the application object. The full window (menus, document
// windows, the other docks) joins with [M17].

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqString.h>

#include <QDockWidget>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class CTqCommandWindow;
class CTqOptionToolBar;
class QToolBar;

class CTqMainWindowImpl : public QMainWindow, public CTqMainFrame
{
    Q_OBJECT

public:
    explicit CTqMainWindowImpl(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CTqMainWindowImpl() override;

    QWidget* GetQWidget() { return this; }
    // No status bar yet ([M17]).
    CTqStatusBar* GetStatusBar() override { return nullptr; }
    QWidget* GetStatusBarWidget() override { return nullptr; }

    void SetInitialized(bool initialized) { m_initialized = initialized; }
    bool GetInitialized() const { return m_initialized; }

    // Hides (true) or shows again the application's own top-level windows.
    void hideApplicationWindows(bool hide);

    CTqCommandWindow* GetCommandWindow() const { return m_commandWindow; }
    // The keyword buttons of the current prompt, in their dock or options window.
    CTqOptionToolBar* GetOptionToolBar() const { return m_optionToolBar; }
    // The command window's input line, its user input, and typing into it: the text
    // arrives as a key press without key code, as the user's typing would.
    QWidget* GetCommandLine() const;
    CTqString GetInput() const;
    void SetInput(const CTqString& text);
    // The command window's text window (second window) and output.
    void ShowTextWindow(bool show);
    void ClearCommandWindow();
    bool IsTextWindowVisible() const;
    // The program's docks, the command-window dock ("CommandWindow") among them.
    QList<QDockWidget*> GetDockWidgetList() const;
    // The tool bars placed in the window.
    QList<QToolBar*> GetToolBars() const;
    // Shows and raises the properties dock, or hides it; nothing without one.
    void ShowPropertiesWindow(bool show);

    // Opens the queued drawings one by one, taking each off the queue.
    void OpenQueuedDocuments();
    const QStringList& GetQueuedDocuments() const { return m_fileQueue; }

    // 1278 opens a handed-over drawing (queued while a modal window blocks this one),
    // 1279 opens or creates the first drawing, 1286 opens the queue once no command
    // runs.
    bool event(QEvent* event) override;

public slots:
    // A message of a second start: opens its drawing after cancelling what runs and
    // asks to be shown; result true when a drawing came of it.
    void handleMessage(const QString& message, bool& result);

signals:
    void needToShow();

private:
    void OpenDocument(const QString& path);

    bool m_initialized = false;
    bool m_blocked = false;
    QStringList m_fileQueue;
    CTqCommandWindow* m_commandWindow = nullptr;
    CTqOptionToolBar* m_optionToolBar = nullptr;
    // Windows hidden by hideApplicationWindows, shown again when it is undone.
    QList<QPointer<QWidget>> m_hiddenWindows;
};

#pragma once
// The program's one main window: the document window manager, the four program docks
// (properties, command window, option tool bar, tool matrix), the menu bar and the
// status bar; it places the customisation tool bars, receives the posted custom events,
// dropped files and drawings handed over by a second start. main creates it once the
// CAD library has started and destroys it after the event loop; it registers itself
// with the application object.

#include "commands/TqCommandWindow.h"
#include "ui/TqMenuBarImpl.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqString.h>

#include <QDockWidget>
#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <vector>

class CTqDockWidgetImpl;
class CTqDocumentWindowManager;
class CTqMatrixToolbar;
class CTqOptionToolBar;
class CTqPropertiesWindow;
class CTqStatusBarImpl;
class CTqToolBarImpl;
class CTqUIToolbarItem;
class QMimeData;
class QScrollBar;
class QToolBar;
class QUrl;

class CTqMainWindowImpl : public QMainWindow, public CTqMainFrame
{
    Q_OBJECT

public:
    explicit CTqMainWindowImpl(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CTqMainWindowImpl() override;

    QWidget* GetQWidget() override { return this; }
    WId GetWindowHandle() override { return winId(); }
    CTqStatusBar* GetStatusBar() override;
    QWidget* GetStatusBarWidget() override;
    CTqStatusBarImpl* GetStatusBarImpl() const { return m_statusBar; }
    CTqMenuBarImpl* GetMenuBar() const override { return m_menuBar; }
    CTqMenuBarImpl* GetMenuBarImpl() const { return m_menuBar; }
    CTqCommandWindow* GetCommandWindow() const { return m_commandWindow; }
    CTqPropertiesWindow* GetPropertiesWindow() const { return m_propertiesWindow; }
    CTqMatrixToolbar* GetMatrixToolbar() const { return m_matrixToolbar; }
    // The keyword buttons of the current prompt, in their dock or options window.
    CTqOptionToolBar* GetOptionToolBar() const { return m_optionToolBar; }
    CTqDocumentWindowManager* GetDocumentWindowManager() const { return m_windowManager; }
    // True when document windows and docks are windows of their own.
    bool IsTopLevelMode() const;
    // The multiple-document area; null in top-level mode.
    QObject* GetWorkspace() const override;
    QObject* GetWorkspaceImpl() const { return GetWorkspace(); }

    void SetInitialized(bool initialized) { m_initialized = initialized; }
    bool GetInitialized() const { return m_initialized; }
    // True while a dock separator is dragged.
    bool IsSeparatorMoving() const { return m_separatorMoving; }

    // The command window's input line, its user input, and typing into it: the text
    // arrives as a key press without key code, as the user's typing would.
    QWidget* GetCommandLine() const override;
    CTqString GetInput() const override;
    void SetInput(const CTqString& text) override;
    // The command window's text window (second window) and output.
    void ShowTextWindow(bool show) override;
    void ClearCommandWindow() override;
    bool IsTextWindowVisible() const override;
    int GetCommandWindowInfo(CTqCommandWindow::CTqCommandWindowInfo& info) const;
    // The same through the kernel's record; 5100.
    int GetCommandWindowInfo(CTqMainFrame::CTqCommandWindowInfo& info) const override;
    // The scroll bars of the active document's window; null without one.
    QScrollBar* GetHorizontalScroller() const override;
    QScrollBar* GetVerticalScroller() const override;

    void ShowPropertiesWindow(bool show) override;
    void ShowCommandWindow(bool show) override;
    void ShowMatrixToolbarWindow(bool show) override;
    void ShowOptionToolbar(bool show);

    // Puts the widget into a program dock of the current mode (reusing the dock of that
    // object name) and answers the dock's widget; sizes of -1 mean none. A null widget
    // makes no dock and answers null.
    QWidget* AddDockableWidget(QWidget* widget, int area, int allowedAreas, const CTqString& title,
                               const CTqString& objectName, int minWidth, int minHeight,
                               int maxWidth, int maxHeight, int defaultWidth, int defaultHeight,
                               bool forceVisible) override;
    // Detaches a program dock (not deleted); false for any other widget.
    bool RemoveDockableWidget(QWidget* dock) override;
    // The program docks of the current mode, in child order.
    std::vector<CTqDockWidgetImpl*> GetDockWidgetList() const;
    // The workspace-mode docks as QDockWidgets (the interface lock greys them).
    QList<QDockWidget*> GetQDockWidgets() const;
    CTqDockWidgetImpl* GetDockWidget(QWidget* widget) const;
    Qt::DockWidgetArea DockWidgetArea(CTqDockWidgetImpl* dock) const;
    // The tool bars placed in the window.
    QList<QToolBar*> GetToolBars() const;

    // Places a tool bar just made for the item at the item's stored place.
    void LayoutToolBar(CTqUIToolbarItem* item, CTqToolBarImpl* bar);
    // Writes the row and column of each tool bar of the area into its item.
    void EvaluateToolbarsPositions(Qt::ToolBarArea area);
    // Hides the floating on-top palettes (true) or shows those it hid again (false).
    void hideApplicationWindows(bool hide) override;
    // Window title: the program name followed by the suffix.
    void SetTitleSuffix(const CTqString& suffix) override;

    // Opens the queued drawings one by one, taking each off the queue and skipping
    // those already open.
    void OpenQueuedDocuments();
    const QStringList& GetQueuedDocuments() const { return m_fileQueue; }
    void OnLOCKUIChanged() {}

    // Whether the dragged data may be dropped here: no command runs and at least one
    // dragged file is of a kind the program takes.
    bool CanDrop(const QMimeData* data) const;

    bool event(QEvent* event) override;
    QMenu* createPopupMenu() override;

public slots:
    // A message of a second start: opens its drawing after cancelling what runs and
    // asks to be shown; result true when a drawing came of it.
    void handleMessage(const QString& message, bool& result);
    void OnFocusChanged(QWidget*, QWidget*) {}
    void OnActiveDocumentChanged(QWidget* activated);
    void OnToolbarConfig();
    void OnCustomize();
    void OnLockFloatingToolbar();
    void OnLockDockingToolbar();

signals:
    void needToShow();
    void resumeOS();
    void suspendOS();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OpenDocument(const QString& path, int tag = 0);
    // The tool bars of the area not of the start-up group, in layout order.
    QList<CTqToolBarImpl*> ToolBarsInArea(Qt::ToolBarArea area) const;
    CTqDockWidgetImpl* FindDock(const char* objectName) const;
    void LockInterface(int bit);

    CTqDocumentWindowManager* m_windowManager = nullptr;
    CTqPropertiesWindow* m_propertiesWindow = nullptr;
    CTqCommandWindow* m_commandWindow = nullptr;
    CTqMatrixToolbar* m_matrixToolbar = nullptr;
    CTqOptionToolBar* m_optionToolBar = nullptr;
    CTqMenuBarImpl* m_menuBar = nullptr;
    CTqStatusBarImpl* m_statusBar = nullptr;
    QWidget* m_commandDock = nullptr;
    QWidget* m_propertiesDock = nullptr;
    QWidget* m_optionsDock = nullptr;
    QWidget* m_matrixDock = nullptr;
    bool m_separatorMoving = false;
    bool m_initialized = false;
    bool m_blocked = false;
    bool m_inHandleMessage = false;
    // The key being handed to the command line (while it is), to know it when it comes back.
    QKeyEvent* m_forwardedKey = nullptr;
    QStringList m_fileQueue;
};

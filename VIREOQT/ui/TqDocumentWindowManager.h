#pragma once
// Decides where document windows live: in workspace mode the main window's central
// multiple-document area, in top-level mode windows of their own that it tracks and
// whose last geometry it keeps in the profile. It turns activation by the window
// system into "_SETACTIVEDOCUMENT" and offers the shortcuts that close a drawing and
// step through the open ones. The main window makes it; the document manager's
// reactor adds, removes and activates windows.

#include <QList>
#include <QObject>

class CTqDocumentWindow;
class CTqWorkspaceImpl;
class QKeyEvent;
class QMainWindow;
class QMdiSubWindow;
class QWidget;

class CTqDocumentWindowManager : public QObject
{
    Q_OBJECT

public:
    CTqDocumentWindowManager(QMainWindow* parent, bool topLevelMode);

    bool IsTopLevelMode() const { return m_topLevelMode; }
    // The multiple-document area, null in top-level mode.
    QObject* GetWorkspace() const;
    CTqWorkspaceImpl* GetWorkspaceImpl() const { return m_workspace; }
    // Whether the widget is one of the top-level windows made here.
    bool IsManagedWindow(QWidget* widget) const;
    const QList<QMainWindow*>& GetTopLevelWindows() const { return m_topLevelWindows; }

    // Places a new document window, cascaded; answers the sub-window or top-level
    // window that holds it.
    QWidget* AddWindow(CTqDocumentWindow* window);
    // Takes a document window out; the document window itself is not deleted.
    void RemoveWindow(CTqDocumentWindow* window);
    void SetActiveSubWindow(CTqDocumentWindow* window);
    QWidget* ActiveSubWindow() const;
    // The number of the document to step to from the active one.
    unsigned short GetDocNumberToActivate(bool forward) const;
    static unsigned short DocNumberToActivate(bool forward);
    // The cascade starts again at the top left.
    void Reset();

    // The last top-level window's geometry in the profile; nothing in workspace mode.
    void SaveSettings();
    void LoadSettings();

    int GetLastWidth() const { return m_lastWidth; }
    int GetLastHeight() const { return m_lastHeight; }
    int GetLastX() const { return m_lastX; }
    int GetLastY() const { return m_lastY; }

    // The document shortcuts with Meta held (Control on macOS): the close key closes
    // the active drawing, Tab and Backtab step through the drawings; true when the
    // event was one of them (then it is accepted, whether or not a command went).
    static bool HandleDocumentShortcut(QKeyEvent* event, int closeKey, bool closeOnRelease,
                                       bool checkModeless);

    // Sent to the active document: the switch to the drawing of that number (hidden
    // commands allowed), and the close of the active drawing.
    static void SendSwitch(unsigned short number);
    static void SendClose();

signals:
    void subWindowActivated(QWidget* window);

public slots:
    void OnSubWindowActivated(QMdiSubWindow* sub);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow* m_mainWindow;
    bool m_topLevelMode;
    CTqWorkspaceImpl* m_workspace = nullptr;
    QList<QMainWindow*> m_topLevelWindows;
    QWidget* m_activeTopLevel = nullptr;
    int m_cascadeX = 0;
    int m_cascadeY = 0;
    int m_lastWidth = -1;
    int m_lastHeight = -1;
    int m_lastX = 0;
    int m_lastY = 0;
};

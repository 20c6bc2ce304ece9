#pragma once
// The part every program dock shares, whichever window mode it lives in: its name,
// the size limits it returns to after temporary pinning, the remembered and floating
// sizes, the on-top, force-visible and restoring flags and the saved state record.
// The main window makes the docks (AddDockableWidget); the UI manager saves and
// restores their state.

#include <Tq/CTqString.h>

#include <QByteArray>

class QAction;
class QCloseEvent;
class QEvent;
class QHideEvent;
class QKeyEvent;
class QResizeEvent;
class QWidget;

class CTqDockWidgetImpl
{
public:
    // Plain events a dock posts to itself: put every dock's stored limits back, repaint.
    static constexpr int kRestoreLimitsEvent = 1273;
    static constexpr int kRepaintEvent = 1274;
    // The length of the saved state record.
    static constexpr int kStateSize = 19;
    static constexpr int kNoLimit = 16777215;

    CTqDockWidgetImpl() = default;
    virtual ~CTqDockWidgetImpl() = default;
    CTqDockWidgetImpl(const CTqDockWidgetImpl&) = delete;
    CTqDockWidgetImpl& operator=(const CTqDockWidgetImpl&) = delete;

    virtual void setVisible(bool visible) = 0;
    // The widget that is the dock.
    virtual QWidget* GetQWidget() = 0;
    virtual void SetInternalWidget(QWidget* widget) = 0;
    virtual QWidget* GetInternalWidget() = 0;
    virtual QAction* GetToggleViewAction() = 0;
    virtual void hideEvent(QHideEvent* event);
    virtual void closeEvent(QCloseEvent* event);
    virtual void resizeEvent(QResizeEvent* event);
    virtual void keyPressEvent(QKeyEvent* event);
    virtual bool event(QEvent* event);
    virtual void OnTopLevelChanged(bool) {}
    virtual void OnVisibilityChanged(bool visible) { m_onTop = visible; }

    const CTqString& GetObjectName() const { return m_objectName; }
    // Keeps the name and gives it to the dock's widget.
    void SetObjectName(const CTqString& name);
    bool IsOnTop() const { return m_onTop; }
    void SetForceVisible(bool force) { m_forceVisible = force; }
    bool GetForceVisible() const { return m_forceVisible; }

    // The 19-byte record: visible, floating, x, y, width, height, on top.
    QByteArray SaveState();
    // Applies a record made by SaveState. A record of another length, or one whose size
    // is not positive, is refused (false) and changes nothing: it would pin the dock at
    // a size nobody can see.
    bool RestoreState(QByteArray& state);

    // Negative values are ignored. Resize pins the dock at the size until the next pass
    // of the event loop puts every dock's stored limits back.
    void Resize(int width, int height);
    void SetMinimumSize(int width, int height);
    void SetMaximumSize(int width, int height);

    // The remembered size, -1 until the first hide, close or Resize.
    int GetRememberedWidth() const { return m_width; }
    int GetRememberedHeight() const { return m_height; }
    bool IsRestoring() const { return m_restoring; }

    // Gives the widget its stored minimum and maximum sizes again.
    void ApplyStoredLimits();
    // Every program dock of the main window back at its stored limits.
    static void RestoreAllLimits();

protected:
    // Minimum = maximum = the size, when both are 0 or more.
    static void Pin(QWidget* widget, int width, int height);
    void RememberCurrentSize();

    CTqString m_objectName;
    int m_minHeight = 0;
    int m_maxHeight = kNoLimit;
    int m_minWidth = 0;
    int m_maxWidth = kNoLimit;
    int m_width = -1;
    int m_height = -1;
    int m_floatingWidth = -1;
    int m_floatingHeight = -1;
    bool m_forceVisible = false;
    bool m_onTop = false;
    bool m_restoring = false;
};

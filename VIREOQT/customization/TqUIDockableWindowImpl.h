#pragma once
// A workspace's entry for one dock widget of the main window, keyed by the dock's object
// name: title, docking position, whether it may dock and whether it shows. Owned by the
// workspace's dockable-window collection; bound to the live dock when there is one.

#include <Tq/CTqString.h>

class CTqDockWidgetImpl;
class QDomElement;

class CTqUIDockableWindowImpl
{
public:
    // Floating, dockable, shown; bound by object name when the main window has that dock.
    explicit CTqUIDockableWindowImpl(const CTqString& objectName);
    // Bound to the dock, with its present visibility and title.
    explicit CTqUIDockableWindowImpl(CTqDockWidgetImpl* widget);

    bool GetShow() const { return m_show; }
    void SetShow(bool show) { m_show = show; }
    // 31 unbound, 15 for a dock that is no QDockWidget, else its allowed areas.
    int GetAvailableOrientations() const;
    int GetOrientation() const { return m_orientation; }
    // Refused (false) when the value shares no bit with the available orientations.
    bool SetOrientation(int orientation);
    bool GetAllowDocking() const { return m_allowDocking; }
    void SetAllowDocking(bool allow) { m_allowDocking = allow; }
    const CTqString& GetName() const { return m_name; }
    const CTqString& GetObjectName() const { return m_objectName; }
    CTqDockWidgetImpl* GetWidget() const { return m_widget; }

    void SetWidget(CTqDockWidgetImpl* widget) { m_widget = widget; }
    // Takes the object name and binds to the main window's dock of that name, if any.
    void SetWidget(const CTqString& objectName);
    // The bound dock shows or hides by the entry.
    void UpdateWidget();
    // The entry follows the bound dock's present visibility.
    void UpdateCurrentState();

    // The "window" element; a set flag keeps only object name and visibility.
    bool LoadXML(const QDomElement& element, const CTqString& objectName, bool restricted);
    bool SaveXML(QDomElement& parent, bool restricted) const;
    // Workspace patch entries: the fields that differ from other, with this entry's values.
    bool CreateDiff(QDomElement& entry, const CTqUIDockableWindowImpl* other) const;
    void ApplyDiff(const QDomElement& entry);

private:
    CTqDockWidgetImpl* m_widget = nullptr;
    CTqString m_name;
    CTqString m_objectName;
    int m_orientation = 16;
    bool m_allowDocking = true;
    bool m_show = true;
};

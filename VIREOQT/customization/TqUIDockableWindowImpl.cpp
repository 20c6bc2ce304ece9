/*
 * Holds the wanted state of one dock and carries it between the live widget, the workspace file
 * and workspace patches. Binding goes by object name through the main window's dock list, and an
 * entry without a dock still keeps its values. Loading and patching change the entry alone;
 * UpdateWidget pushes the visibility to the dock, and UpdateCurrentState reads it back.
 */
#include "customization/TqUIDockableWindowImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <QDockWidget>
#include <QDomDocument>
#include <QDomElement>

namespace
{
// Qt's four dock areas, 1 + 2 + 4 + 8 = 15, plus 16, the floating value a new entry starts with.
constexpr int kAllOrientations = 31;
constexpr int kDockAreas = 15;

bool isOne(const QDomElement& element, const QString& attribute)
{
    // Missing or non-numeric text converts to 0, so "1" counts as set while "true" does not.
    return element.attribute(attribute).toInt() == 1;
}

QString uIDockableWindowImplFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

CTqUIDockableWindowImpl::CTqUIDockableWindowImpl(const CTqString& objectName)
{
    SetWidget(objectName);
}

CTqUIDockableWindowImpl::CTqUIDockableWindowImpl(CTqDockWidgetImpl* widget) : m_widget(widget)
{
    if (!widget)
        return;
    m_objectName = widget->GetObjectName();
    // A dock without a Qt widget still gives its object name; visibility and title then keep their
    // defaults.
    if (QWidget* qwidget = widget->GetQWidget())
    {
        m_show = qwidget->isVisible();
        m_name = CTqString(qwidget->windowTitle());
    }
}

int CTqUIDockableWindowImpl::GetAvailableOrientations() const
{
    if (!m_widget)
        return kAllOrientations;
    auto* dock = qobject_cast<QDockWidget*>(m_widget->GetQWidget());
    // The mask drops bits outside the four areas. A dock allowing left and right gives 1 | 2 = 3.
    return dock ? int(dock->allowedAreas()) & kDockAreas : kDockAreas;
}

bool CTqUIDockableWindowImpl::SetOrientation(int orientation)
{
    // One shared bit is enough, and the value is stored whole. With 3 available, 2 is accepted
    // since 2 & 3 = 2, while 4 is refused since 4 & 3 = 0 and the old orientation stays.
    if ((orientation & GetAvailableOrientations()) == 0)
        return false;
    m_orientation = orientation;
    return true;
}

void CTqUIDockableWindowImpl::SetWidget(const CTqString& objectName)
{
    // The name is stored before the search, so the entry can still be matched later when its dock
    // does not exist yet.
    m_objectName = objectName;
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window)
        return;
    for (CTqDockWidgetImpl* dock : window->GetDockWidgetList())
        if (dock->GetObjectName() == objectName)
        {
            m_widget = dock;
            if (dock->GetQWidget())
                m_name = CTqString(dock->GetQWidget()->windowTitle());
            return;
        }
}

void CTqUIDockableWindowImpl::UpdateWidget()
{
    if (m_widget && m_widget->GetQWidget())
        m_widget->GetQWidget()->setVisible(m_show);
}

void CTqUIDockableWindowImpl::UpdateCurrentState()
{
    QWidget* widget = m_widget ? m_widget->GetQWidget() : nullptr;
    if (!widget)
        return;
    // While the main window itself is hidden (the program closing) its docks are hidden
    // with it; they keep the state the user left them in.
    const QWidget* parent = widget->parentWidget();
    // With a hidden parent, isVisible is false for every dock, while isHidden tells whether the
    // dock itself was hidden. A dock left open therefore still gives show = true when the main
    // window is hidden.
    SetShow(parent && !parent->isVisible() ? !widget->isHidden() : widget->isVisible());
}

bool CTqUIDockableWindowImpl::LoadXML(const QDomElement& element, const CTqString& objectName,
                                      bool restricted)
{
    // Binding comes first: it sets the title from the dock, which a "name" attribute then
    // overrides, and it decides which areas SetOrientation accepts below.
    SetWidget(objectName);
    if (!restricted)
    {
        if (element.hasAttribute(QStringLiteral("name")))
            m_name = CTqString(element.attribute(QStringLiteral("name")));
        if (element.hasAttribute(QStringLiteral("orientation")))
            SetOrientation(element.attribute(QStringLiteral("orientation")).toInt());
        // Unlike name and orientation, a missing "dockable" does not keep the old value but reads
        // as false; the same holds for "visible" below.
        m_allowDocking = isOne(element, QStringLiteral("dockable"));
    }
    SetShow(isOne(element, QStringLiteral("visible")));
    return true;
}

bool CTqUIDockableWindowImpl::SaveXML(QDomElement& parent, bool restricted) const
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("window"));
    element.setAttribute(QStringLiteral("object_name"), m_objectName.toQString());
    if (!restricted)
    {
        element.setAttribute(QStringLiteral("name"), m_name.toQString());
        element.setAttribute(QStringLiteral("orientation"), QString::number(m_orientation));
        element.setAttribute(QStringLiteral("dockable"), uIDockableWindowImplFlag(m_allowDocking));
    }
    // Written in both modes, as visibility is also what a restricted load reads.
    element.setAttribute(QStringLiteral("visible"), uIDockableWindowImplFlag(m_show));
    parent.appendChild(element);
    return true;
}

bool CTqUIDockableWindowImpl::CreateDiff(QDomElement& entry,
                                         const CTqUIDockableWindowImpl* other) const
{
    if (!other)
        return false;
    bool written = false;
    // Writes the attribute and records that something differed, so the result cannot disagree with
    // the entry's content.
    auto put = [&](const char* attribute, const QString& value)
    {
        entry.setAttribute(QLatin1String(attribute), value);
        written = true;
    };
    if (m_name != other->m_name)
        put("name", m_name.toQString());
    if (m_orientation != other->m_orientation)
        put("orientation", QString::number(m_orientation));
    if (m_allowDocking != other->m_allowDocking)
        put("dockable", uIDockableWindowImplFlag(m_allowDocking));
    if (m_show != other->m_show)
        put("visible", uIDockableWindowImplFlag(m_show));
    return written;
}

// Touches just the attributes present, matching CreateDiff, which writes only the fields that
// differ. The dock on screen does not change until UpdateWidget is called.
void CTqUIDockableWindowImpl::ApplyDiff(const QDomElement& entry)
{
    if (entry.hasAttribute(QStringLiteral("name")))
        m_name = CTqString(entry.attribute(QStringLiteral("name")));
    if (entry.hasAttribute(QStringLiteral("orientation")))
        m_orientation = entry.attribute(QStringLiteral("orientation")).toInt();
    if (entry.hasAttribute(QStringLiteral("dockable")))
        m_allowDocking = isOne(entry, QStringLiteral("dockable"));
    if (entry.hasAttribute(QStringLiteral("visible")))
        m_show = isOne(entry, QStringLiteral("visible"));
}

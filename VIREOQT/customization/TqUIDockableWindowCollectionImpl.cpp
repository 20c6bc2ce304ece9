/*
 * Keeps a list of dock entries and matches them by object name with live docks, file elements and
 * patch entries. Synchronize binds the entries to the main window's docks, LoadXML and SaveXML
 * pass each "window" element to its entry, and CreateDiff and ApplyDiff are two halves of one
 * patch format. The lookups by name return the first match, so list order matters when a name
 * occurs twice.
 */
#include "customization/TqUIDockableWindowCollectionImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "customization/TqUIDockableWindowImpl.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>

namespace
{
// Key attribute of the patch entries. The "window" elements spell theirs "object_name", so the two
// must not be mixed up.
const QString kKey = QStringLiteral("objectname");
}

CTqUIDockableWindowCollectionImpl::CTqUIDockableWindowCollectionImpl() = default;
// Defined here, where the entry type is complete; the header merely declares it, and unique_ptr
// needs the full type to delete an entry.
CTqUIDockableWindowCollectionImpl::~CTqUIDockableWindowCollectionImpl() = default;

CTqUIDockableWindowImpl* CTqUIDockableWindowCollectionImpl::GetItem(unsigned index) const
{
    return index < m_windows.size() ? m_windows[index].get() : nullptr;
}

void CTqUIDockableWindowCollectionImpl::UpdateCurrentState()
{
    for (const auto& window : m_windows)
        window->UpdateCurrentState();
}

bool CTqUIDockableWindowCollectionImpl::Add(std::unique_ptr<CTqUIDockableWindowImpl> window)
{
    if (!window)
        return false;
    // Ownership passes to the list; the moved-from pointer is null afterwards.
    m_windows.push_back(std::move(window));
    return true;
}

CTqUIDockableWindowImpl*
CTqUIDockableWindowCollectionImpl::GetByObjectName(const CTqString& objectName) const
{
    for (const auto& window : m_windows)
        if (window->GetObjectName() == objectName)
            return window.get();
    return nullptr;
}

void CTqUIDockableWindowCollectionImpl::Synchronize()
{
    CTqMainWindowImpl* main = TqMainWindow();
    if (!main)
        return;
    for (CTqDockWidgetImpl* dock : main->GetDockWidgetList())
    {
        // A known entry gets just the widget pointer and keeps its stored title and visibility; a
        // new one copies both from the dock. Running this twice adds nothing the second time,
        // since the names are then found.
        if (CTqUIDockableWindowImpl* entry = GetByObjectName(dock->GetObjectName()))
            entry->SetWidget(dock);
        else
            m_windows.push_back(std::make_unique<CTqUIDockableWindowImpl>(dock));
    }
}

bool CTqUIDockableWindowCollectionImpl::LoadXML(const QDomElement& element)
{
    const QString tag = QStringLiteral("window");
    for (QDomElement child = element.firstChildElement(tag); !child.isNull();
         child = child.nextSiblingElement(tag))
    {
        // The name is handed over twice: the constructor binds the entry to a dock, and LoadXML
        // sets the name again before it reads the other fields.
        const CTqString objectName(child.attribute(QStringLiteral("object_name")));
        auto window = std::make_unique<CTqUIDockableWindowImpl>(objectName);
        window->LoadXML(child, objectName, false);
        m_windows.push_back(std::move(window));
    }
    return true;
}

bool CTqUIDockableWindowCollectionImpl::SaveXML(QDomElement& element) const
{
    for (const auto& window : m_windows)
        window->SaveXML(element, false);
    return true;
}

bool CTqUIDockableWindowCollectionImpl::CreateDiff(
    QDomElement& section, const CTqUIDockableWindowCollectionImpl* other) const
{
    QDomDocument document = section.ownerDocument();
    // Entries of other that no own entry has matched yet; what is left at the end was removed.
    // With own A, B and other B, C, A is written as added, B as changed if a field differs, and C
    // as removed.
    std::vector<const CTqUIDockableWindowImpl*> remaining;
    if (other)
        for (const auto& window : other->m_windows)
            remaining.push_back(window.get());
    for (const auto& own : m_windows)
    {
        const CTqUIDockableWindowImpl* match =
            other ? other->GetByObjectName(own->GetObjectName()) : nullptr;
        if (match)
        {
            QDomElement changed = document.createElement(QStringLiteral("changed"));
            changed.setAttribute(kKey, own->GetObjectName().toQString());
            // The element is attached only if a field differs, so an equal pair leaves no trace in
            // the patch.
            if (own->CreateDiff(changed, match))
                section.appendChild(changed);
            remaining.erase(std::remove(remaining.begin(), remaining.end(), match),
                            remaining.end());
            continue;
        }
        QDomElement added = document.createElement(QStringLiteral("added"));
        added.setAttribute(kKey, own->GetObjectName().toQString());
        // The full "window" element goes below the "added" entry, where ApplyDiff looks for it.
        own->SaveXML(added, false);
        section.appendChild(added);
    }
    for (const CTqUIDockableWindowImpl* left : remaining)
    {
        QDomElement removed = document.createElement(QStringLiteral("removed"));
        removed.setAttribute(kKey, left->GetObjectName().toQString());
        section.appendChild(removed);
    }
    // False means both lists agree and the section stayed empty.
    return section.hasChildNodes();
}

void CTqUIDockableWindowCollectionImpl::ApplyDiff(const QDomElement& section)
{
    const QString removed = QStringLiteral("removed");
    // The loop walks the patch elements, not m_windows, so erasing an entry does not disturb it. A
    // name that is not in the list is passed over.
    for (QDomElement entry = section.firstChildElement(removed); !entry.isNull();
         entry = entry.nextSiblingElement(removed))
    {
        const CTqString name(entry.attribute(kKey));
        auto found =
            std::find_if(m_windows.begin(), m_windows.end(),
                         [&](const auto& window) { return window->GetObjectName() == name; });
        if (found != m_windows.end())
            m_windows.erase(found);
    }
    const QString changed = QStringLiteral("changed");
    for (QDomElement entry = section.firstChildElement(changed); !entry.isNull();
         entry = entry.nextSiblingElement(changed))
        if (CTqUIDockableWindowImpl* window = GetByObjectName(CTqString(entry.attribute(kKey))))
            window->ApplyDiff(entry);
    const QString added = QStringLiteral("added");
    for (QDomElement entry = section.firstChildElement(added); !entry.isNull();
         entry = entry.nextSiblingElement(added))
    {
        const CTqString name(entry.attribute(kKey));
        auto window = std::make_unique<CTqUIDockableWindowImpl>(name);
        // The name comes from the key of the "added" entry, the other fields from the "window"
        // element nested in it by CreateDiff.
        window->LoadXML(entry.firstChildElement(QStringLiteral("window")), name, false);
        m_windows.push_back(std::move(window));
    }
}

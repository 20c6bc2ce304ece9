#pragma once
// A workspace's dockable-window entries in order; owns them. The workspace keeps it in
// step with the main window's docks (Synchronize) and reads and writes it in the
// workspace file and in workspace patches.

#include <Tq/CTqString.h>

#include <memory>
#include <vector>

class CTqUIDockableWindowImpl;
class QDomElement;

class CTqUIDockableWindowCollectionImpl
{
public:
    CTqUIDockableWindowCollectionImpl();
    ~CTqUIDockableWindowCollectionImpl();

    unsigned GetCount() const { return unsigned(m_windows.size()); }
    // Null at or past the count.
    CTqUIDockableWindowImpl* GetItem(unsigned index) const;
    // Every entry follows its dock's present visibility.
    void UpdateCurrentState();
    // Appends, even when an entry of that object name is present.
    bool Add(std::unique_ptr<CTqUIDockableWindowImpl> window);
    CTqUIDockableWindowImpl* GetByObjectName(const CTqString& objectName) const;
    // Binds entries to the main window's docks and appends one for each dock without an
    // entry; entries of docks that are gone stay.
    void Synchronize();

    // Appends one entry per "window" child; writes one "window" per entry.
    bool LoadXML(const QDomElement& element);
    bool SaveXML(QDomElement& element) const;
    // The "windows" section of a workspace patch: entries keyed by "objectname".
    bool CreateDiff(QDomElement& section, const CTqUIDockableWindowCollectionImpl* other) const;
    void ApplyDiff(const QDomElement& section);

private:
    std::vector<std::unique_ptr<CTqUIDockableWindowImpl>> m_windows;
};

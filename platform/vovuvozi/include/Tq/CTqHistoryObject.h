#pragma once
// One entry of the process-wide command log: owns its sub-entries (nested commands
// and the arguments given to it) and deletes them with itself.

#include <Tq/TqExport.h>

#include <vector>

class VOVUVOZI_EXPORT CTqHistoryObject
{
public:
    virtual ~CTqHistoryObject();

    CTqHistoryObject(const CTqHistoryObject&) = delete;
    CTqHistoryObject& operator=(const CTqHistoryObject&) = delete;

    // Takes ownership of child.
    void Add(CTqHistoryObject* child);
    const std::vector<CTqHistoryObject*>& GetChildren() const { return m_children; }

protected:
    CTqHistoryObject() = default;

private:
    std::vector<CTqHistoryObject*> m_children;
};

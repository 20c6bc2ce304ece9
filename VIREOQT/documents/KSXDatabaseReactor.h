#pragma once
// The database hooks of the add-on applications for one document: hooks run, in
// registration order, when an entity of the drawing is modified, erased or appended.
// A member of the document's API object; the document's drawing events call it.

#include <OdDb/OdDbObjectId.h>

#include <list>

class CKSXDatabaseReactor
{
public:
    // An entity name (the object id's two words) goes to the hook; it answers a result code.
    using Hook = int (*)(const unsigned long* name);

    enum Mode
    {
        kNone = 0,
        kModified = 1,
        kErased = 2,
        kAppended = 4
    };

    // A hook registered twice runs once.
    void AddHook(Hook hook);
    void RemoveHook(Hook hook);
    bool HasHooks() const { return !m_hooks.empty(); }

    // Runs every hook for object with mode and object set while they run; 5100, or
    // -5001 when a hook failed (answered something other than 5100) or threw.
    int CallHook(int mode, const OdDbObjectId& object);

    // The mode and object of the call in progress; 0 and the null id outside one.
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    OdDbObjectId GetObject() const { return m_object; }
    void SetObject(const OdDbObjectId& object) { m_object = object; }

private:
    std::list<Hook> m_hooks;
    int m_mode = kNone;
    OdDbObjectId m_object;
};

#pragma once
// The database hooks of the add-on applications for one document: hooks run, in
// registration order, when an entity of the drawing is modified, erased or appended,
// and may read and change that object while they run. A member of the document's API
// object; the document's drawing events call it.

#include "api/KSXHookReactorT.h"

class CKSXDatabaseReactor : public CKSXHookReactorT<int (*)(const unsigned long* name)>
{
public:
    using Hook = int (*)(const unsigned long* name);

    enum Mode
    {
        kNone = 0,
        kModified = 1,
        kErased = 2,
        kAppended = 4
    };

    // Runs the hooks for object with mode and object set while they run; 5100, or
    // -5001 when a hook failed. A change a hook makes to the drawing does not run the
    // hooks again (5100 at once), so a hook that modifies its object cannot recurse.
    int CallHook(int mode, const OdDbObjectId& object);

    // The mode and object of the call in progress; 0 and the null id outside one.
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    OdDbObjectId GetObject() const { return m_object; }
    void SetObject(const OdDbObjectId& object) { m_object = object; }
    bool IsInCall() const { return m_inCall; }

    // The object after id for a running hook: for the null id the hooked object
    // (5100); -5001 for any other id or outside a hook.
    int GetNext(const OdDbObjectId& id, OdDbObjectId& next) const;
    // The list of the object (Get) or a change of the hooked object (Modify) through
    // the API object of the document whose drawing holds it; null or -5001 when no
    // open document holds it.
    ksx_resbufW* Get(const OdDbObjectId& id, bool openErased) const;
    int Modify(const ksx_resbufW* list) const;

private:
    int m_mode = kNone;
    OdDbObjectId m_object;
    bool m_inCall = false;
};

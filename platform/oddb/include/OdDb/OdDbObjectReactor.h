#pragma once
// Transient reactor attached to one object (OdDbObject::addReactor). All events do
// nothing by default; they fire synchronously over a copy of the object's list, in
// the order of registration.

#include <OdRoot/OdRxObject.h>

class OdDbObject;
class OdDbObjectId;
class OdDbDatabase;

class OdDbObjectReactor : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbObjectReactor);

public:
    virtual void cancelled(const OdDbObject* pObject);
    virtual void copied(const OdDbObject* pObject, const OdDbObject* pNewObject);
    virtual void erased(const OdDbObject* pObject, bool erasing = true);
    virtual void goodbye(const OdDbObject* pObject);
    virtual void openedForModify(const OdDbObject* pObject);
    virtual void modified(const OdDbObject* pObject);
    virtual void modifiedGraphics(const OdDbObject* pObject);
    virtual void subObjModified(const OdDbObject* pObject, const OdDbObject* pSubObj);
    virtual void modifyUndone(const OdDbObject* pObject);
    virtual void modifiedXData(const OdDbObject* pObject);
    virtual void unappended(const OdDbObject* pObject);
    virtual void reappended(const OdDbObject* pObject);
    virtual void objectClosed(const OdDbObjectId& objectId);

    // The first transient reactor of the class attached to the object, or null.
    static OdDbObjectReactor* findReactor(const OdDbObject* pObject, const OdRxClass* pKeyClass);
};

using OdDbObjectReactorPtr = OdSmartPtr<OdDbObjectReactor>;

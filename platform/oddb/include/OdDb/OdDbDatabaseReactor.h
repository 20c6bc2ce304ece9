#pragma once
// Reactor attached to a database (OdDbDatabase::addReactor): object life events and
// header-variable changes. No-op defaults; fired synchronously over a copy of the
// list in registration order.

#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdDbDatabase;
class OdDbObject;

class OdDbDatabaseReactor : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbDatabaseReactor);

public:
    virtual void objectAppended(const OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void objectUnAppended(const OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void objectReAppended(const OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void objectOpenedForModify(const OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void objectModified(const OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void objectErased(const OdDbDatabase* pDb, const OdDbObject* pObject,
                              bool erased = true);
    virtual void headerSysVarWillChange(const OdDbDatabase* pDb, const OdString& name);
    virtual void headerSysVarChanged(const OdDbDatabase* pDb, const OdString& name);
    virtual void goodbye(const OdDbDatabase* pDb);
};

using OdDbDatabaseReactorPtr = OdSmartPtr<OdDbDatabaseReactor>;

#pragma once
// Receiver of the application-wide drawing events (files opened and saved,
// databases made and destroyed, attach, deep clone, variable changes). Registered
// with the editor (odedEditor()->addReactor); every event does nothing by default.

#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdDbDatabase;
class OdDbIdMapping;
class OdDbObjectId;

class OdRxEventReactor : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdRxEventReactor);

public:
    virtual void dwgFileOpened(OdDbDatabase* pDb, const OdString& fileName);
    virtual void initialDwgFileOpenComplete(OdDbDatabase* pDb);
    virtual void databaseConstructed(OdDbDatabase* pDb);
    virtual void databaseToBeDestroyed(OdDbDatabase* pDb);
    virtual void beginSave(OdDbDatabase* pDb, const OdString& intendedName);
    virtual void saveComplete(OdDbDatabase* pDb, const OdString& actualName);
    virtual void abortSave(OdDbDatabase* pDb);
    virtual void beginAttach(OdDbDatabase* pToDb, const OdString& fileName, OdDbDatabase* pFromDb);
    virtual void otherAttach(OdDbDatabase* pToDb, OdDbDatabase* pFromDb);
    virtual void abortAttach(OdDbDatabase* pFromDb);
    virtual void endAttach(OdDbDatabase* pToDb);
    virtual void redirected(const OdDbObjectId& newId, const OdDbObjectId& oldId);
    virtual void endDeepClone(OdDbIdMapping& idMap);
    virtual void dxfInComplete(OdDbDatabase* pDb);
    virtual void sysVarWillChange(OdDbDatabase* pDb, const OdString& name);
    virtual void sysVarChanged(OdDbDatabase* pDb, const OdString& name);
};

using OdRxEventReactorPtr = OdSmartPtr<OdRxEventReactor>;

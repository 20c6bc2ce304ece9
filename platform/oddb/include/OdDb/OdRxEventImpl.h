#pragma once
// Reactor list of the editor and the firers of its events. Each firer walks a
// counted copy of the list, so a reactor may add or remove reactors (itself
// included) while it is called. Mixed into OdEditorImpl.

#include <OdDb/OdEditorReactor.h>
#include <OdRoot/OdArray.h>

using OdRxEventReactorArray = OdArray<OdRxEventReactorPtr>;

class OdRxEventImpl
{
public:
    virtual ~OdRxEventImpl();

    void fire_dwgFileOpened(OdDbDatabase* pDb, const OdString& fileName);
    void fire_initialDwgFileOpenComplete(OdDbDatabase* pDb);
    void fire_databaseConstructed(OdDbDatabase* pDb);
    void fire_databaseToBeDestroyed(OdDbDatabase* pDb);
    void fire_sysVarWillChange(OdDbDatabase* pDb, const OdString& name);
    void fire_sysVarChanged(OdDbDatabase* pDb, const OdString& name);
    void fire_beginSave(OdDbDatabase* pDb, const OdString& intendedName);
    void fire_saveComplete(OdDbDatabase* pDb, const OdString& actualName);
    void fire_abortSave(OdDbDatabase* pDb);
    void fire_beginClose(OdDbDatabase* pDb);
    void fire_dxfInComplete(OdDbDatabase* pDb);
    void fire_endDeepClone(OdDbIdMapping& idMap);
    void fire_modelessOperationWillStart(const OdString& contextString);
    void fire_modelessOperationEnded(const OdString& contextString);

protected:
    // Adds once; false when already registered.
    bool addEventReactor(OdRxEventReactor* pReactor);
    // False when not registered.
    bool removeEventReactor(OdRxEventReactor* pReactor);
    // The counted copy the firers walk.
    OdRxEventReactorArray eventReactors() const;

private:
    OdRxEventReactorArray m_reactors;
};

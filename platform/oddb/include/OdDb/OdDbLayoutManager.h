#pragma once
// Layout operations on a drawing (make current, create, delete, rename, clone, count)
// with their reactor events. One manager for the process, handed out by the host
// services' layoutManager() (oddbLayoutManager()).

#include <OdDb/OdDbLayoutManagerReactor.h>

#include <vector>

class OdDbDatabase;
class OdDbLayout;

class OdDbLayoutManager : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbLayoutManager);

public:
    // Raises eKeyNotFound for an unknown name.
    virtual void setCurrentLayout(const OdString& name, OdDbDatabase* pDb);
    virtual void setCurrentLayoutId(const OdDbObjectId& layoutId);
    virtual OdString findActiveLayout(bool allowModel, const OdDbDatabase* pDb);
    virtual OdDbObjectId findLayoutNamed(const OdString& name, const OdDbDatabase* pDb);
    // A new paper-space layout with its own block; eDuplicateKey when the name is taken.
    virtual OdDbObjectId createLayout(const OdString& name, OdDbDatabase* pDb,
                                      OdDbObjectId* pBlockTableRecId = nullptr);
    // "Model" cannot go (eInvalidInput); deleting the current sheet makes another current.
    virtual void deleteLayout(const OdString& name, OdDbDatabase* pDb);
    virtual void renameLayout(const OdString& oldName, const OdString& newName, OdDbDatabase* pDb);
    virtual void cloneLayout(const OdDbLayout* pLayout, const OdString& newName, int tabOrder,
                             OdDbDatabase* pDb);
    virtual int countLayouts(const OdDbDatabase* pDb);
    virtual void addReactor(OdDbLayoutManagerReactor* pReactor);
    virtual void removeReactor(OdDbLayoutManagerReactor* pReactor);

private:
    template <class Fn> void fire(Fn fn);
    std::vector<OdDbLayoutManagerReactor*> m_reactors;
};

using OdDbLayoutManagerPtr = OdSmartPtr<OdDbLayoutManager>;

// The process's layout manager (made at start, dropped at stop).
OdDbLayoutManager* oddbLayoutManager();

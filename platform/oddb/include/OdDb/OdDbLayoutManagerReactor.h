#pragma once
// Reactor of the layout manager: layouts created, removed, activated, switched and
// renamed. No-op defaults; the to-be-activated/deactivated events pass through
// CTqDbExtension::fire_layoutToBeActivated/Deactivated when a hook is set.

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdDbLayoutManagerReactor : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbLayoutManagerReactor);

public:
    virtual void layoutCreated(const OdString& name, const OdDbObjectId& layoutId);
    virtual void layoutToBeRemoved(const OdString& name, const OdDbObjectId& layoutId);
    virtual void layoutRemoved(const OdString& name, const OdDbObjectId& layoutId);
    virtual void layoutToBeActivated(const OdString& name, const OdDbObjectId& layoutId);
    virtual void layoutToBeDeactivated(const OdString& name, const OdDbObjectId& layoutId);
    virtual void layoutActivated(const OdString& name, const OdDbObjectId& layoutId);
    virtual void layoutSwitched(const OdString& name, const OdDbObjectId& layoutId);
    virtual void layoutToBeRenamed(const OdString& oldName, const OdString& newName,
                                   const OdDbObjectId& layoutId);
    virtual void layoutRenamed(const OdString& oldName, const OdString& newName,
                               const OdDbObjectId& layoutId);
};

using OdDbLayoutManagerReactorPtr = OdSmartPtr<OdDbLayoutManagerReactor>;

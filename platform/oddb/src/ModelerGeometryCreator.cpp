/*
 * Looks up the modeler geometry service by name in the system registry, returning null if the
 * entry is not a class object.
 */
#include <OdDb/OdModelerGeometryCreator.h>

#include <OdRoot/OdRxDictionary.h>

OdRxClassPtr odrxGetModelerGeometryCreatorService()
{
    const OdRxObjectPtr service = odrxSysRegistry()->getAt(OdString(L"OdModelerGeometryCreator"));
    return OdRxClassPtr(dynamic_cast<OdRxClass*>(service.get()));
}

#include <OdDb/OdDbAbstractViewportData.h>

#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbViewTableRecord.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdRoot/OdRxObjectImpl.h>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbAbstractViewportData, OdAbstractViewPE)

OdInt16 OdDbAbstractViewportData::number(const OdRxObject* pViewport) const
{
    const OdDbViewport* vp = OdDbViewport::cast(pViewport).get();
    return vp ? vp->number() : OdInt16(0);
}

bool OdDbAbstractViewportData::isOn(const OdRxObject* pViewport) const
{
    const OdDbViewport* vp = OdDbViewport::cast(pViewport).get();
    return vp ? vp->isOn() : true;
}

namespace oddb
{
namespace
{
OdRxClass* const* viewClasses()
{
    static OdRxClass* classes[3];
    classes[0] = OdDbViewport::desc();
    classes[1] = OdDbViewportTableRecord::desc();
    classes[2] = OdDbViewTableRecord::desc();
    return classes;
}
} // namespace

// The library's own view extensions, added at start and removed at stop.
void registerViewExtensions()
{
    OdRxObjectPtr extension(new OdRxObjectImpl<OdDbAbstractViewportData>, kOdRxObjAttach);
    OdRxClass* const* classes = viewClasses();
    for (int i = 0; i < 3; ++i)
    {
        classes[i]->addX(OdAbstractViewPE::desc(), extension.get());
        classes[i]->addX(OdDbAbstractViewportData::desc(), extension.get());
    }
}

void unregisterViewExtensions()
{
    OdRxClass* const* classes = viewClasses();
    for (int i = 0; i < 3; ++i)
    {
        classes[i]->delX(OdAbstractViewPE::desc());
        classes[i]->delX(OdDbAbstractViewportData::desc());
    }
}
} // namespace oddb

#pragma once
// The program's layer over one of the CAD library's polyline and mesh vertex
// classes: it files exactly as the library's class does. The four concrete vertex
// classes derive from it; command modules may register them so that the library
// creates them in place of its own.

#include <OdDb/OdDbDwgFiler.h>
#include <OdDb/OdDbDxfFiler.h>

template <class Base> class CTqVertex : public Base
{
public:
    OdResult dwgInFields(OdDbDwgFiler* pFiler) override { return Base::dwgInFields(pFiler); }
    void dwgOutFields(OdDbDwgFiler* pFiler) const override { Base::dwgOutFields(pFiler); }
    OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override
    {
        return Base::dxfInFields_R12(pFiler);
    }
    void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override { Base::dxfOutFields_R12(pFiler); }
};

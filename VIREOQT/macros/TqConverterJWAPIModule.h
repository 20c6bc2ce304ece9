#pragma once
// The face of the converter module "TqConverterJWAPI", which lists further
// properties of an object for property snapshots. The module lies outside the
// program; it is loaded by name through the CAD library's dynamic linker and is
// used only when it loads.

#include <Tq/CTqString.h>
#include <Tq/CTqVariant.h>

#include <OdRoot/OdRxModule.h>

#include <vector>

class OdDbObject;

class CTqConverterJWAPIModule : public OdRxModule
{
public:
    // One property that the module lists: its name and the object's value.
    struct PropertyData
    {
        CTqString name;
        CTqVariant value;
    };

    // Appends the object's properties to list.
    virtual void GetProperties(const OdDbObject* object, std::vector<PropertyData>& list) = 0;
};

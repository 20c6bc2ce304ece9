#pragma once
// Small value objects that test one value against a rule that needs the drawing:
// CTqValidator<OdDbObjectId> tells whether an id opens, as CTAB's setter requires.
// Made on the stack by the setter that needs the verdict.

#include <OdDb/OdDbObject.h>
#include <OdDb/OdDbObjectId.h>

template <class T> class CTqValidator;

template <> class CTqValidator<OdDbObjectId>
{
public:
    explicit CTqValidator(const OdDbObjectId& id) : m_id(id) {}

    // True when the id opens for read, erased objects included; the class is not
    // looked at.
    bool ValidateLayout() const
    {
        if (m_id.isNull())
            return false;
        OdSmartPtr<OdDbObject> object = m_id.openObject(OdDb::kForRead, true);
        return !object.isNull();
    }

private:
    OdDbObjectId m_id;
};

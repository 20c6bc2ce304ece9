#pragma once
// The property protocol extension: registered on a run-time class (addX with
// CTqPropertyBase::desc()), it lists the properties of the class's objects and sets
// one of them by name and category. Action records take property snapshots through
// it and macro playback sets recorded properties with it.

#include <Tq/CTqPropertyDescription.h>
#include <Tq/TqExport.h>

#include <OdRoot/OdRxObject.h>

#include <memory>

class OdDbObject;
class OdDbObjectId;

class VOVUVOZI_EXPORT CTqPropertyBase : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(CTqPropertyBase);

    // The extension of the object's class (or of its nearest parent that has one);
    // null for no object, no extension or while the class is not registered.
    static OdSmartPtr<CTqPropertyBase> GetPropertyPE(const OdRxObject* object);
    // A new extension with no description (one reference, adopted by the pointer).
    static OdSmartPtr<CTqPropertyBase> createExtension();

    // Appends a description; the list keeps the order of adding.
    void AddDescription(std::shared_ptr<const CTqPropertyDescription> description);

    // Virtual slots after those of OdRxObject, in this order.
    // A new list of the object's property descriptions, handed to the caller. flags
    // selects nothing yet: 0 lists every description.
    virtual std::unique_ptr<CTqPropertyDescriptionList>
    GetPropertyDescriptions(const OdDbObject* object, int flags) const;
    // Sets the property of that name and category on an object open for write: the
    // description's result, or -5001 when there is no object or no such property.
    // id names a further object the value refers to (null when none).
    virtual int SetProperty(const CTqVariant& value, OdDbObject* object, const CTqString& name,
                            const CTqString& category, const CTqVariant& tag,
                            const OdDbObjectId& id);

private:
    CTqPropertyDescriptionList m_descriptions;
};

using CTqPropertyBasePtr = OdSmartPtr<CTqPropertyBase>;

#pragma once
// One property that the property protocol extension (CTqPropertyBase) lists for an
// object: its name and category, reading its value and setting it. Modules register
// descriptions on the extension of a class; CTqPropertyDescriptionFn builds one from
// two functions.

#include <Tq/CTqString.h>
#include <Tq/CTqVariant.h>
#include <Tq/TqExport.h>

#include <functional>
#include <memory>
#include <vector>

class OdDbObject;

class VOVUVOZI_EXPORT CTqPropertyDescription
{
public:
    virtual ~CTqPropertyDescription() = default;

    virtual CTqString GetName() const = 0;
    virtual CTqString GetCategory() const = 0;
    // The object's value of the property; tag is the companion value that a caller
    // may pass (an empty variant when none).
    virtual CTqVariant GetValue(const OdDbObject* object, const CTqVariant& tag) const = 0;
    // Sets the property on an object open for write: 5100 when set, -5001 when the
    // value does not suit the property or the object.
    virtual int SetValue(OdDbObject* object, const CTqVariant& value,
                         const CTqVariant& tag) const = 0;
};

using CTqPropertyDescriptionList = std::vector<std::shared_ptr<const CTqPropertyDescription>>;

class VOVUVOZI_EXPORT CTqPropertyDescriptionFn : public CTqPropertyDescription
{
public:
    using Getter = std::function<CTqVariant(const OdDbObject*)>;
    using Setter = std::function<int(OdDbObject*, const CTqVariant&)>;

    // Without a setter the property is read only and setting it gives -5001.
    CTqPropertyDescriptionFn(const CTqString& name, const CTqString& category, Getter getter,
                             Setter setter = Setter());

    CTqString GetName() const override { return m_name; }
    CTqString GetCategory() const override { return m_category; }
    CTqVariant GetValue(const OdDbObject* object, const CTqVariant& tag) const override;
    int SetValue(OdDbObject* object, const CTqVariant& value, const CTqVariant& tag) const override;

private:
    CTqString m_name;
    CTqString m_category;
    Getter m_getter;
    Setter m_setter;
};

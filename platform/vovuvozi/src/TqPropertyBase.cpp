// The property protocol extension and the function-built property description.

#include <Tq/CTqPropertyBase.h>

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdString.h>

#include <utility>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqPropertyBase, OdRxObject)

namespace
{
const int kNormal = 5100;
// Returned when there is no object, no matching property or no setter.
const int kError = -5001;
} // namespace

OdSmartPtr<CTqPropertyBase> CTqPropertyBase::GetPropertyPE(const OdRxObject* object)
{
    // The class descriptor is null until the class is registered, and there is nothing to query
    // for before that.
    if (!object || !desc())
        return OdSmartPtr<CTqPropertyBase>();
    // The attach flag makes the smart pointer take over the reference that queryX returns; adding
    // another would leak the extension.
    return OdSmartPtr<CTqPropertyBase>(
        static_cast<CTqPropertyBase*>(object->queryX(CTqPropertyBase::desc())), kOdRxObjAttach);
}

OdSmartPtr<CTqPropertyBase> CTqPropertyBase::createExtension()
{
    return OdRxObjectImpl<CTqPropertyBase>::createObject();
}

void CTqPropertyBase::AddDescription(std::shared_ptr<const CTqPropertyDescription> description)
{
    // Null descriptions are dropped here, so SetProperty can use each entry without a check.
    if (description)
        m_descriptions.push_back(std::move(description));
}

std::unique_ptr<CTqPropertyDescriptionList>
CTqPropertyBase::GetPropertyDescriptions(const OdDbObject*, int) const
{
    // Each call builds a new list that the caller owns. The object and the number passed in do not
    // affect it.
    return std::make_unique<CTqPropertyDescriptionList>(m_descriptions);
}

int CTqPropertyBase::SetProperty(const CTqVariant& value, OdDbObject* object, const CTqString& name,
                                 const CTqString& category, const CTqVariant& tag,
                                 const OdDbObjectId&)
{
    if (!object)
        return kError;
    for (const auto& description : m_descriptions)
    {
        // Name and category must both match, so one name may appear in several categories. The
        // first match decides the result, even when its setter fails.
        if (description->GetName() == name && description->GetCategory() == category)
            return description->SetValue(object, value, tag);
    }
    return kError;
}

CTqPropertyDescriptionFn::CTqPropertyDescriptionFn(const CTqString& name, const CTqString& category,
                                                   Getter getter, Setter setter)
    : m_name(name), m_category(category), m_getter(std::move(getter)), m_setter(std::move(setter))
{
}

CTqVariant CTqPropertyDescriptionFn::GetValue(const OdDbObject* object, const CTqVariant&) const
{
    // An empty getter or a null object gives a default variant.
    return m_getter && object ? m_getter(object) : CTqVariant();
}

int CTqPropertyDescriptionFn::SetValue(OdDbObject* object, const CTqVariant& value,
                                       const CTqVariant&) const
{
    // A description built without a setter is read-only: each attempt to set it returns the error
    // code.
    if (!m_setter || !object)
        return kError;
    return m_setter(object, value);
}

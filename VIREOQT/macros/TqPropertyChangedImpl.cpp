// A recorded property change, and property snapshots of objects.

#include "macros/TqPropertyChangedImpl.h"

#include <Tq/CTqPropertyBase.h>

#include <OdDb/OdDbObject.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdString.h>

#include <QDomElement>

namespace
{
const wchar_t* const kConverterModuleName = L"TqConverterJWAPI";
const wchar_t* const kCustomCategory = L"CustomProperties";
} // namespace

CTqPropertyChangedImpl::CTqPropertyChangedImpl() = default;

// Value and tag are turned into bytes by Save right here, so the record holds no live variant;
// GetValue and GetTag rebuild one when asked.
CTqPropertyChangedImpl::CTqPropertyChangedImpl(const OdDbObject* object, const CTqPropertyKey* key,
                                               const CTqVariant& value, const CTqVariant& tag)
    : m_value(value.Save()), m_tag(tag.Save())
{
    if (key)
    {
        m_category = key->first;
        m_name = key->second;
    }
    if (object)
    {
        m_class = object->isA();
        m_handle = object->getDbHandle();
    }
}

CTqPropertyChangedImpl::~CTqPropertyChangedImpl() = default;

OdRxObjectPtr CTqPropertyChangedImpl::clone() const
{
    auto* copy = new CTqPropertyChangedImpl;
    copy->m_name = m_name;
    copy->m_category = m_category;
    copy->m_value = m_value;
    copy->m_tag = m_tag;
    return OdRxObjectPtr(copy, kOdRxObjAttach);
}

// The bytes are decoded again on each call, because Load takes the caller's document and the
// result may be wanted for different documents.
CTqVariant CTqPropertyChangedImpl::GetValue(CTqDocument* document) const
{
    CTqVariant value;
    value.Load(m_value, document);
    return value;
}

CTqVariant CTqPropertyChangedImpl::GetTag(CTqDocument* document) const
{
    CTqVariant tag;
    tag.Load(m_tag, document);
    return tag;
}

// Class and handle are not written, so a record read back from the file has neither.
bool CTqPropertyChangedImpl::SaveXML(QDomElement& element)
{
    element.setAttribute(QStringLiteral("type"), QStringLiteral("property"));
    element.setAttribute(QStringLiteral("name"), m_name.toQString());
    element.setAttribute(QStringLiteral("category"), m_category.toQString());
    element.setAttribute(QStringLiteral("value"), ToText(m_value));
    element.setAttribute(QStringLiteral("tag"), ToText(m_tag));
    return true;
}

bool CTqPropertyChangedImpl::LoadXML(QDomElement& element)
{
    m_name = CTqString(element.attribute(QStringLiteral("name"), QStringLiteral("")));
    m_category = CTqString(element.attribute(QStringLiteral("category"), QStringLiteral("")));
    m_value = FromText(element.attribute(QStringLiteral("value")));
    m_tag = FromText(element.attribute(QStringLiteral("tag")));
    return true;
}

// A missing linker gives a null module, which GetProperites takes as having no converter
// properties to add.
OdRxModulePtr CTqPropertyChangedImpl::GetConverterModule()
{
    OdRxDynamicLinker* linker = odrxDynamicLinker();
    if (!linker)
        return OdRxModulePtr();
    OdRxModulePtr loaded = linker->loadModule(OdString(kConverterModuleName), true);
    // The smart pointer's cast raises OdError_NotThatKindOfClass for a non-module.
    return loaded;
}

CTqPropertyMap CTqPropertyChangedImpl::GetProperites(const OdDbObject* object)
{
    CTqPropertyMap map;
    if (!object)
        return map;
    const OdSmartPtr<CTqPropertyBase> extension = CTqPropertyBase::GetPropertyPE(object);
    // An object without a property extension is not the end of the snapshot: the converter module
    // below may still supply properties.
    if (!extension.isNull())
    {
        const std::unique_ptr<CTqPropertyDescriptionList> descriptions =
            extension->GetPropertyDescriptions(object, 0);
        if (descriptions)
        {
            for (const auto& description : *descriptions)
            {
                if (!description)
                    continue;
                const CTqVariant value = description->GetValue(object, CTqVariant());
                map[CTqPropertyKey(description->GetCategory(), description->GetName())] = value;
            }
        }
    }
    if (!GetConverterModule().isNull())
    {
        OdRxModulePtr module = GetConverterModule();
        // A module of another class makes the cast give null; its list is then skipped and the
        // extension's properties stand alone.
        if (auto* converter = dynamic_cast<CTqConverterJWAPIModule*>(module.get()))
        {
            std::vector<CTqConverterJWAPIModule::PropertyData> list;
            converter->GetProperties(object, list);
            Merge(map, list);
        }
    }
    return map;
}

// The fixed category keeps these items apart from the extension's: an item Width is stored under
// (CustomProperties, Width) and replaces an extension property only if that one has the same
// category and name.
void CTqPropertyChangedImpl::Merge(CTqPropertyMap& map,
                                   const std::vector<CTqConverterJWAPIModule::PropertyData>& list)
{
    for (const CTqConverterJWAPIModule::PropertyData& item : list)
        map[CTqPropertyKey(CTqString(kCustomCategory), item.name)] = item.value;
}

// Walks the later snapshot and looks each key up in the earlier one. With X=1, Y=2 before and X=1,
// Y=3, Z=4 after, the list holds Y with 3 and Z with 4. A property found only in the earlier
// snapshot gives no record. An empty earlier snapshot lists everything, which is how
// CTqObjectAddedImpl gets its full property list.
CTqPropertyChangedList CTqPropertyChangedImpl::GetDifference(const OdDbObject* object,
                                                             const CTqPropertyMap& before,
                                                             const CTqPropertyMap& after)
{
    CTqPropertyChangedList list;
    for (const auto& [key, value] : after)
    {
        const auto old = before.find(key);
        // The end test must come first, as a key that was not found has no value to compare.
        if (old != before.end() && old->second == value)
            continue;
        // The attach flag lets the smart pointer take over the new object's first reference
        // instead of adding another.
        list.append(OdSmartPtr<CTqPropertyChanged>(
            new CTqPropertyChangedImpl(object, &key, value, CTqVariant()), kOdRxObjAttach));
    }
    return list;
}

CTqVariant CTqPropertyChangedImpl::ResBuf2Variant(OdDbDatabase*, OdSmartPtr<OdResBuf>)
{
    return CTqVariant();
}

OdSmartPtr<OdResBuf> CTqPropertyChangedImpl::Variant2ResBuf(OdDbDatabase*, const CTqVariant&)
{
    return OdSmartPtr<OdResBuf>();
}

#pragma once
// A recorded change of one property: name, category, the new value and its tag in
// CTqVariant's byte form, and the object's class and handle. Made by the recorder
// for property controls, one per property inside object records, and by the
// macro-file reader. Also home of the property snapshot of an object (every
// property from the property extension and the converter module, keyed by category
// and name) and of the comparison of two snapshots.

#include "macros/TqActionSaver.h"
#include "macros/TqConverterJWAPIModule.h"

#include <Tq/CTqPropertyChanged.h>

#include <OdRoot/OdRxObjectImpl.h>

#include <map>
#include <utility>

class OdDbDatabase;
class OdDbObject;

// (category, name), ordered by category first, then name.
using CTqPropertyKey = std::pair<CTqString, CTqString>;
struct CTqPropertyKeyLess
{
    bool operator()(const CTqPropertyKey& a, const CTqPropertyKey& b) const
    {
        if (const int byCategory = a.first.compare(b.first))
            return byCategory < 0;
        return a.second.compare(b.second) < 0;
    }
};
using CTqPropertyMap = std::map<CTqPropertyKey, CTqVariant, CTqPropertyKeyLess>;

class CTqPropertyChangedImpl : public OdRxObjectImpl<CTqPropertyChanged>, public CTqActionSaver
{
public:
    // Empty name, category, value and tag bytes, no class, handle 0.
    CTqPropertyChangedImpl();
    // Category and name from key (empty without one), value and tag in byte form,
    // class and handle from object (none and 0 without one).
    CTqPropertyChangedImpl(const OdDbObject* object, const CTqPropertyKey* key,
                           const CTqVariant& value, const CTqVariant& tag);
    ~CTqPropertyChangedImpl() override;

    // Name, category, value and tag bytes; no class, handle 0.
    OdRxObjectPtr clone() const override;

    bool IsExecutable() const override { return false; }
    OdSmartPtr<OdResBuf> GetExecutableData() const override { return OdSmartPtr<OdResBuf>(); }

    CTqString GetName() const override { return m_name; }
    CTqString GetCategory() const override { return m_category; }
    CTqVariant GetValue(CTqDocument* document) const override;
    CTqVariant GetTag(CTqDocument* document) const override;
    OdRxClass* GetClass() const override { return m_class; }
    OdDbHandle GetHandle() const override { return m_handle; }

    bool SaveXML(QDomElement& element) override;
    bool LoadXML(QDomElement& element) override;

    const QByteArray& GetValueBytes() const { return m_value; }
    const QByteArray& GetTagBytes() const { return m_tag; }

    // The converter module, loaded now; null when it cannot be loaded. Raises
    // OdError_NotThatKindOfClass when the linker gives something else.
    static OdRxModulePtr GetConverterModule();
    // Every property of the object: the property extension's descriptions, then the
    // converter module's list under "CustomProperties"; a later entry of the same
    // key replaces an earlier one.
    static CTqPropertyMap GetProperites(const OdDbObject* object);
    static void Merge(CTqPropertyMap& map,
                      const std::vector<CTqConverterJWAPIModule::PropertyData>& list);
    // One record (with an empty tag) per entry of after, in key order, that before
    // lacks or holds with another value.
    static CTqPropertyChangedList GetDifference(const OdDbObject* object,
                                                const CTqPropertyMap& before,
                                                const CTqPropertyMap& after);

    // Unused conversions kept for the interface: an empty variant and a null buffer.
    static CTqVariant ResBuf2Variant(OdDbDatabase* database, OdSmartPtr<OdResBuf> buffer);
    static OdSmartPtr<OdResBuf> Variant2ResBuf(OdDbDatabase* database, const CTqVariant& value);

private:
    CTqString m_name;
    CTqString m_category;
    QByteArray m_value;
    QByteArray m_tag;
    OdRxClass* m_class = nullptr;
    OdDbHandle m_handle;
};

using CTqPropertyChangedImplPtr = OdSmartPtr<CTqPropertyChangedImpl>;

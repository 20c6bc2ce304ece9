#pragma once
// A recorded change of an existing object: a snapshot of its properties when it was
// opened for modification and, when it reports the modification, one property
// record per property that changed. Carried on the object by a CTqObjectAttachment
// in between; made by the recorder, never saved.

#include "macros/TqPropertyChangedImpl.h"

#include <Tq/CTqObjectModified.h>

#include <OdRoot/OdRxObjectImpl.h>

class CTqObjectModifiedImpl : public OdRxObjectImpl<CTqObjectModified>
{
public:
    // Class and handle from the object; empty snapshot and list.
    explicit CTqObjectModifiedImpl(const OdDbObject* object);
    ~CTqObjectModifiedImpl() override;

    bool IsExecutable() const override { return false; }
    OdSmartPtr<OdResBuf> GetExecutableData() const override { return OdSmartPtr<OdResBuf>(); }

    OdRxClass* GetClass() const override { return m_class; }
    const CTqPropertyChangedList& GetProperties() const override { return m_properties; }
    OdDbHandle GetHandle() const override { return m_handle; }

    // Takes the snapshot of the object as it is now.
    void ModificationStarted(const OdDbObject* object);
    // The property list becomes the difference between the snapshot and the object
    // as it is now; the snapshot stays.
    void ModificationEnded(const OdDbObject* object);
    const CTqPropertyMap& GetSnapshot() const { return m_before; }

private:
    OdRxClass* m_class = nullptr;
    CTqPropertyMap m_before;
    CTqPropertyChangedList m_properties;
    OdDbHandle m_handle;
};

#pragma once
// A recorded object appended to a drawing: its class and handle, one property record
// per property and one per property that differs from a fresh object of the class.
// The whole capture runs in the constructor; made by the recorder, never saved.

#include <Tq/CTqObjectAdded.h>

#include <OdRoot/OdRxObjectImpl.h>

class OdDbObject;

class CTqObjectAddedImpl : public OdRxObjectImpl<CTqObjectAdded>
{
public:
    explicit CTqObjectAddedImpl(const OdDbObject* object);
    ~CTqObjectAddedImpl() override;

    bool IsExecutable() const override { return false; }
    OdSmartPtr<OdResBuf> GetExecutableData() const override { return OdSmartPtr<OdResBuf>(); }

    OdRxClass* GetClass() const override { return m_class; }
    const CTqPropertyChangedList& GetAllProperties() const override { return m_allProperties; }
    const CTqPropertyChangedList& GetPropertiesDiff() const override { return m_propertiesDiff; }
    OdDbHandle GetHandle() const override { return m_handle; }

private:
    OdRxClass* m_class = nullptr;
    CTqPropertyChangedList m_allProperties;
    CTqPropertyChangedList m_propertiesDiff;
    OdDbHandle m_handle;
};

#pragma once
// A recorded change of a system variable: its name and its own copy of the new value.
// Made by the recorder, which sets the value once right after; never saved.

#include <Tq/CTqSysVarChanged.h>

#include <OdRoot/OdRxObjectImpl.h>

class CTqSysVarChangedImpl : public OdRxObjectImpl<CTqSysVarChanged>
{
public:
    explicit CTqSysVarChangedImpl(const CTqString& name);
    ~CTqSysVarChangedImpl() override;

    bool IsExecutable() const override { return false; }
    OdSmartPtr<OdResBuf> GetExecutableData() const override { return OdSmartPtr<OdResBuf>(); }

    CTqString GetSysVarName() const override { return m_name; }
    OdSmartPtr<OdResBuf> GetValue() const override { return m_value; }
    // Keeps a copy of the node (type and value, not its next), replacing the
    // previous copy.
    void SetValue(OdSmartPtr<OdResBuf> value);

private:
    CTqString m_name;
    OdSmartPtr<OdResBuf> m_value;
};

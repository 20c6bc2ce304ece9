#pragma once
// A custom action that a module reported to the recorder: its type number and a copy
// of its data items. Made by the recorder's OnCustomAction; never saved.

#include <Tq/CTqCustomAction.h>

#include <OdRoot/OdRxObjectImpl.h>

#include <vector>

class CTqCustomActionImpl : public OdRxObjectImpl<CTqCustomAction>
{
public:
    CTqCustomActionImpl(int type, const std::vector<CTqCustomActionData>& data);
    ~CTqCustomActionImpl() override;

    // Same type and a copy of the data.
    OdRxObjectPtr clone() const override;

    bool IsExecutable() const override { return false; }
    OdSmartPtr<OdResBuf> GetExecutableData() const override { return OdSmartPtr<OdResBuf>(); }

    int GetType() const override { return m_type; }
    int GetRecordCount() const override { return int(m_data.size()); }
    const CTqCustomActionData& GetData(int index) const override;

private:
    int m_type = 0;
    std::vector<CTqCustomActionData> m_data;
};

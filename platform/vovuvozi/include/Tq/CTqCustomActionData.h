#pragma once
// One data item of a custom action that a module reports to the action recorder: a
// name and a value. Copied by value into the custom-action record.

#include <Tq/CTqString.h>
#include <Tq/CTqVariant.h>
#include <Tq/TqExport.h>

class VOVUVOZI_EXPORT CTqCustomActionData
{
public:
    CTqCustomActionData() = default;
    CTqCustomActionData(const CTqString& name, const CTqVariant& value)
        : m_name(name), m_value(value)
    {
    }
    virtual ~CTqCustomActionData() = default;
    CTqCustomActionData(const CTqCustomActionData&) = default;
    CTqCustomActionData& operator=(const CTqCustomActionData&) = default;

    const CTqString& GetName() const { return m_name; }
    const CTqVariant& GetValue() const { return m_value; }

    bool operator==(const CTqCustomActionData& other) const
    {
        return m_name == other.m_name && m_value == other.m_value;
    }

private:
    CTqString m_name;
    CTqVariant m_value;
};

#pragma once
// One source id and its copy in an OdDbIdMapping, with the cloned/primary flags.

#include <OdDb/OdDbObjectId.h>

class OdDbIdPair
{
public:
    OdDbIdPair() = default;
    OdDbIdPair(const OdDbObjectId& key, const OdDbObjectId& value = OdDbObjectId(),
               bool cloned = false, bool primary = false)
        : m_key(key), m_value(value), m_cloned(cloned), m_primary(primary)
    {
    }
    OdDbObjectId key() const { return m_key; }
    OdDbObjectId value() const { return m_value; }
    bool isCloned() const { return m_cloned; }
    bool isPrimary() const { return m_primary; }
    void setKey(const OdDbObjectId& id) { m_key = id; }
    void setValue(const OdDbObjectId& id) { m_value = id; }
    void setIsCloned(bool cloned) { m_cloned = cloned; }
    void setIsPrimary(bool primary) { m_primary = primary; }

private:
    OdDbObjectId m_key;
    OdDbObjectId m_value;
    bool m_cloned = false;
    bool m_primary = false;
};

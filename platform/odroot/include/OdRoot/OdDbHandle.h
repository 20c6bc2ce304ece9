#pragma once
// 64-bit handle of a drawing object, written in files as upper-case hexadecimal.
// Lives in the root library so that result buffers can carry handles.

#include <OdRoot/OdPlatform.h>

class OdDbHandle
{
public:
    OdDbHandle() = default;
    OdDbHandle(OdUInt64 value) : m_value(value) {}
    // Hexadecimal text, either case, without prefix; text that is not a handle of
    // at most 16 hexadecimal digits gives the null handle.
    explicit OdDbHandle(const OdChar* hex);
    explicit OdDbHandle(const OdString& hex);
    explicit OdDbHandle(const char* hex);

    operator OdUInt64() const { return m_value; }
    bool isNull() const { return m_value == 0; }

    // Upper-case hexadecimal without leading zeros ("0" for the null handle).
    OdString ascii() const;

    bool operator==(const OdDbHandle& other) const { return m_value == other.m_value; }
    bool operator!=(const OdDbHandle& other) const { return m_value != other.m_value; }
    bool operator<(const OdDbHandle& other) const { return m_value < other.m_value; }

private:
    OdUInt64 m_value = 0;
};

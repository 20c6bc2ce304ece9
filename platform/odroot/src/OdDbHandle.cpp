#include <OdRoot/OdDbHandle.h>

#include <cwchar>

namespace
{

template <typename Char> OdUInt64 parseHex(const Char* text)
{
    if (!text || !*text)
        return 0;
    OdUInt64 value = 0;
    int digits = 0;
    for (const Char* p = text; *p; ++p)
    {
        int digit;
        if (*p >= '0' && *p <= '9')
            digit = int(*p - '0');
        else if (*p >= 'A' && *p <= 'F')
            digit = int(*p - 'A') + 10;
        else if (*p >= 'a' && *p <= 'f')
            digit = int(*p - 'a') + 10;
        else
            return 0;
        if (++digits > 16)
            return 0;
        value = (value << 4) | OdUInt64(digit);
    }
    return value;
}

} // namespace

OdDbHandle::OdDbHandle(const OdChar* hex) : m_value(parseHex(hex)) {}

OdDbHandle::OdDbHandle(const OdString& hex) : m_value(parseHex(hex.c_str())) {}

OdDbHandle::OdDbHandle(const char* hex) : m_value(parseHex(hex)) {}

OdString OdDbHandle::ascii() const
{
    OdChar buffer[17];
    std::swprintf(buffer, 17, L"%llX", static_cast<unsigned long long>(m_value));
    return OdString(buffer);
}

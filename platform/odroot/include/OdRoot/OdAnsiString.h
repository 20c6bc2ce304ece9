#pragma once
// 8-bit (UTF-8) string of the CAD library, used by the Od_* helpers and for DXF
// output. Converts to and from OdString through UTF-8.

#include <OdRoot/OdCodePageId.h>

#include <string>

class OdString;

class OdAnsiString
{
public:
    OdAnsiString() = default;
    OdAnsiString(const char* text);
    OdAnsiString(const char* text, int length);
    // Encodes as UTF-8 whatever the code page; the id is only a label.
    explicit OdAnsiString(const OdString& text, OdCodePageId codepage = CP_UNDEFINED);

    const char* c_str() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }

    // Length in bytes.
    int getLength() const { return int(m_text.size()); }
    bool isEmpty() const { return m_text.empty(); }
    char operator[](int index) const;

    OdAnsiString& makeUpper();
    OdAnsiString& makeLower();
    int compare(const char* other) const;
    int iCompare(const char* other) const;
    int find(char ch, int start = 0) const;
    int find(const char* sub, int start = 0) const;
    OdAnsiString mid(int first) const;
    OdAnsiString mid(int first, int count) const;
    OdAnsiString left(int count) const;
    OdAnsiString right(int count) const;
    OdAnsiString& trimLeft();
    OdAnsiString& trimRight();

    OdAnsiString& format(const char* fmt, ...);

    OdAnsiString& operator+=(const OdAnsiString& other);
    OdAnsiString& operator+=(const char* other);
    OdAnsiString& operator+=(char ch);

    bool operator==(const OdAnsiString& other) const { return m_text == other.m_text; }
    bool operator==(const char* other) const { return compare(other) == 0; }
    bool operator!=(const OdAnsiString& other) const { return m_text != other.m_text; }
    bool operator!=(const char* other) const { return compare(other) != 0; }
    bool operator<(const OdAnsiString& other) const { return m_text < other.m_text; }

private:
    std::string m_text;
};

OdAnsiString operator+(const OdAnsiString& a, const OdAnsiString& b);
OdAnsiString operator+(const OdAnsiString& a, const char* b);
OdAnsiString operator+(const char* a, const OdAnsiString& b);

#include "TqVariablesConversion.h"

#include <OdRoot/OdCodePageId.h>

#include <QString>

#include <array>

namespace
{
// The code page the program passes with 8-bit text everywhere.
constexpr auto kCodePage = static_cast<OdCodePageId>(45);

struct BoolWord
{
    const char* text;
    bool value;
};
constexpr std::array<BoolWord, 5> kBoolWords = {
    {{"OFF", false}, {"ON", true}, {"1", true}, {"0", false}, {"true", true}}};

// A 32-bit signed parse widened: text that does not parse, or lies outside the
// signed range, is 0.
qint64 integerOf(const CTqString& text)
{
    return text.toQString().toInt();
}
} // namespace

bool CTqVariablesConversion::ConvertToODTBOOL(const CTqString& text)
{
    for (const BoolWord& word : kBoolWords)
        if (text.compareNoCaseA(word.text) == 0)
            return word.value;
    return false;
}

bool CTqVariablesConversion::ConvertTobool(const CTqString& text)
{
    return ConvertToODTBOOL(text);
}

signed char CTqVariablesConversion::ConvertToOdInt8(const CTqString& text)
{
    return static_cast<signed char>(static_cast<quint8>(integerOf(text)));
}

short CTqVariablesConversion::ConvertToOdInt16(const CTqString& text)
{
    return static_cast<short>(static_cast<quint16>(integerOf(text)));
}

// Read with the unsigned range as well, so that a value above the signed range that
// was saved typed loads back as itself instead of 0.
unsigned int CTqVariablesConversion::ConvertToOdUInt32(const CTqString& text)
{
    bool ok = false;
    const qint64 value = text.toQString().toLongLong(&ok);
    if (!ok || value < -2147483648LL || value > 4294967295LL)
        return 0;
    return static_cast<unsigned int>(static_cast<quint32>(value));
}

OdDb::LineWeight CTqVariablesConversion::ConvertToODTDB_LINEWEIGHT(const CTqString& text)
{
    return static_cast<OdDb::LineWeight>(static_cast<int>(integerOf(text)));
}

OdDb::ProxyImage CTqVariablesConversion::ConvertToODTDB_PROXYIMAGE(const CTqString& text)
{
    return static_cast<OdDb::ProxyImage>(static_cast<int>(integerOf(text)));
}

double CTqVariablesConversion::ConvertTodouble(const CTqString& text)
{
    return text.toQString().toDouble();
}

double CTqVariablesConversion::ConvertToODTDIST(const CTqString& text)
{
    return ConvertTodouble(text);
}

double CTqVariablesConversion::ConvertToODTUNITLESS4(const CTqString& text)
{
    return ConvertTodouble(text);
}

OdString CTqVariablesConversion::ConvertToOdString(const CTqString& text)
{
    return OdString(text.ansi_str().c_str(), kCodePage);
}

#include "cadlib/TqResultMessages.h"

#include <QCoreApplication>

#include <array>

namespace
{
using Entry = CTqResultMessages::Entry;
using Kind = CTqResultMessages::Kind;

constexpr std::array<Entry, CTqResultMessages::kCount> buildTable()
{
    std::array<Entry, CTqResultMessages::kCount> table{};
#define TQ_MESSAGE(code, kind, source, first, second)                                              \
    table[code] = Entry{Kind::kind, source, first, second};
#include "cadlib/TqResultMessages.def"
#undef TQ_MESSAGE
    return table;
}

constexpr std::array<Entry, CTqResultMessages::kCount> s_table = buildTable();

QString translated(const char* source)
{
    return QCoreApplication::translate("CODASystemServices", source);
}
} // namespace

const CTqResultMessages::Entry& CTqResultMessages::GetEntry(unsigned int code)
{
    return s_table[code];
}

QString CTqResultMessages::GetText(unsigned int code)
{
    if (code >= kCount)
        return QString();
    const Entry& entry = s_table[code];
    switch (entry.kind)
    {
    case Kind::None:
        return QString();
    case Kind::Tr:
        return translated(entry.source);
    case Kind::Fixed:
        return QString::fromLatin1(entry.source);
    case Kind::Qt:
    {
        QString text = translated(entry.source).arg(QLatin1String(entry.firstFill));
        if (*entry.secondFill)
            text = text.arg(QLatin1String(entry.secondFill));
        return text;
    }
    case Kind::Suffix:
        return translated(entry.source) + QLatin1String(entry.firstFill);
    }
    return QString();
}

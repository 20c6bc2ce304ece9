#include <OdDb/OdDbFieldDef.h>

#include <OdRoot/OdString.h>

#include <map>
#include <string>

namespace
{
std::map<std::wstring, std::vector<OdDbFieldDef>>& tables()
{
    static std::map<std::wstring, std::vector<OdDbFieldDef>> s_tables;
    return s_tables;
}
} // namespace

OdDbFieldTable::OdDbFieldTable(const OdChar* marker, std::initializer_list<OdDbFieldDef> fields)
{
    auto& rows = tables()[marker ? marker : L""];
    rows.insert(rows.end(), fields.begin(), fields.end());
}

const std::vector<OdDbFieldDef>& OdDbFieldTable::fieldsOf(const OdChar* marker)
{
    static const std::vector<OdDbFieldDef> s_none;
    auto it = tables().find(marker ? marker : L"");
    return it == tables().end() ? s_none : it->second;
}

const OdDbFieldDef* OdDbFieldTable::find(const OdChar* marker, int code)
{
    for (const OdDbFieldDef& f : fieldsOf(marker))
    {
        if (f.code == code)
            return &f;
    }
    return nullptr;
}

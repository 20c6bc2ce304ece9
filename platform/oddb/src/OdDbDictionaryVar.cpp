#include <OdDb/OdDbDictionaryVar.h>

#include <cwchar>

ODDB_DEFINE_MEMBERS(OdDbDictionaryVar, OdDbObject, L"DICTIONARYVAR")

namespace
{
const OdChar* const kDictionaryVarMarker = L"DictionaryVariables";
const OdDbFieldDef kSchema{kDictionaryVarMarker, 280, 0};
const OdDbFieldDef kValue{kDictionaryVarMarker, 1, L""};
const OdDbFieldTable s_dictionaryVarFields(kDictionaryVarMarker, {kSchema, kValue});
} // namespace

OdDbDictionaryVar::OdDbDictionaryVar()
{
    appendSubclassMarker(kDictionaryVarMarker);
}

OdInt16 OdDbDictionaryVar::schema() const
{
    return OdInt16(fieldInt(kSchema));
}

void OdDbDictionaryVar::setSchema(OdInt16 schema)
{
    setFieldInt(kSchema, schema);
}

OdString OdDbDictionaryVar::value() const
{
    return fieldString(kValue);
}

void OdDbDictionaryVar::setValue(const OdString& value)
{
    setFieldString(kValue, value);
}

int OdDbDictionaryVar::valueAsInt() const
{
    return int(std::wcstol(value().c_str(), nullptr, 10));
}

double OdDbDictionaryVar::valueAsDouble() const
{
    return std::wcstod(value().c_str(), nullptr);
}

void OdDbDictionaryVar::setValue(int value)
{
    OdString text;
    text.format(L"%d", value);
    setValue(text);
}

void OdDbDictionaryVar::setValue(double value)
{
    OdString text;
    text.format(L"%.16g", value);
    setValue(text);
}

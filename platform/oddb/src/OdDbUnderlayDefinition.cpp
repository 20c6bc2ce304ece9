#include <OdDb/OdDbDgnDefinition.h>
#include <OdDb/OdDbUnderlayDefinition.h>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbUnderlayDefinition, OdDbObject)
ODDB_DEFINE_MEMBERS(OdDbDgnDefinition, OdDbUnderlayDefinition, L"DGNDEFINITION")

namespace
{
const OdChar* const kUnderlayDefinitionMarker = OdDbUnderlayDefinition::kMarker;
const OdDbFieldDef kSourceFile{kUnderlayDefinitionMarker, 1, L""};
const OdDbFieldDef kItemName{kUnderlayDefinitionMarker, 2, L""};
const OdDbFieldTable s_underlayDefinitionFields(kUnderlayDefinitionMarker, {kSourceFile, kItemName});
} // namespace

OdDbUnderlayDefinition::OdDbUnderlayDefinition()
{
    appendSubclassMarker(kUnderlayDefinitionMarker);
}

OdString OdDbUnderlayDefinition::dictionaryKey(const OdRxClass* underlayDefinitionType)
{
    if (underlayDefinitionType != nullptr &&
        underlayDefinitionType->isDerivedFrom(OdDbDgnDefinition::desc()))
        return OdString(L"ACAD_DGNDEFINITIONS");
    return OdString();
}

OdString OdDbUnderlayDefinition::getSourceFileName() const
{
    return fieldString(kSourceFile);
}

void OdDbUnderlayDefinition::setSourceFileName(const OdString& name)
{
    setFieldString(kSourceFile, name);
}

OdString OdDbUnderlayDefinition::getItemName() const
{
    return fieldString(kItemName);
}

void OdDbUnderlayDefinition::setItemName(const OdString& name)
{
    setFieldString(kItemName, name);
}

OdDbDgnDefinition::OdDbDgnDefinition() = default;

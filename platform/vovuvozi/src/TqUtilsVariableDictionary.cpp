/*
 * Reads one named setting from a drawing by going from the named objects dictionary to the
 * variable dictionary and then to the entry itself.
 */
#include <Tq/CTqUtils.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryVar.h>

bool CTqUtils::GetAcDbVariableDictionaryValue(const OdDbDatabase* database, const OdString& name,
                                              OdString& value)
{
    if (database == nullptr)
        return false;
    const OdDbDictionaryPtr named =
        OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject().get());
    if (named.isNull())
        return false;
    const OdDbDictionaryPtr variables = OdDbDictionary::cast(
        named->getAt(OdString(L"AcDbVariableDictionary"), OdDb::kForRead).get());
    if (variables.isNull())
        return false;
    const OdDbDictionaryVarPtr entry =
        OdDbDictionaryVar::cast(variables->getAt(name, OdDb::kForRead).get());
    if (entry.isNull())
        return false;
    // Reached only when each step succeeded. On failure value is untouched, so a caller can put a
    // default in it beforehand.
    value = entry->value();
    return true;
}

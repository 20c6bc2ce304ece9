/*
 * Keeps table styles and groups as lists of coded items, reached through field definitions that
 * pair a section marker with a code and a default. An object's name is primarily the key of its
 * entry in the owning dictionary, with a table style also holding a copy to fall back on. A
 * group's members are the 340 items inside its own section, so membership calls work on the range
 * that sectionRange reports and edit the item list in place.
 */
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbGroup.h>
#include <OdDb/OdDbSymbolTableRecord.h>
#include <OdDb/OdDbTableStyle.h>

#include <algorithm>

ODDB_DEFINE_MEMBERS(OdDbTableStyle, OdDbObject, L"TABLESTYLE")
ODDB_DEFINE_MEMBERS(OdDbGroup, OdDbObject, L"GROUP")

namespace
{
const OdChar* const kTs = OdDbTableStyle::kMarker;
const OdDbFieldDef kTsDescription{kTs, 3, L""};
const OdDbFieldDef kTsFlow{kTs, 70, 0};
const OdDbFieldDef kTsFlags{kTs, 71, 0};
const OdDbFieldDef kTsHorz{kTs, 40, 0.06};
const OdDbFieldDef kTsVert{kTs, 41, 0.06};
const OdDbFieldDef kTsTitle{kTs, 280, 0};
const OdDbFieldDef kTsHeader{kTs, 281, 0};
const OdDbFieldDef kTsTextStyle{kTs, 7, L"Standard"};
const OdDbFieldDef kTsTextHeight{kTs, 140, 0.18};
const OdDbFieldTable s_tsFields(kTs, {kTsDescription, kTsFlow, kTsFlags, kTsHorz, kTsVert, kTsTitle,
                                      kTsHeader});

const OdChar* const kGr = OdDbGroup::kMarker;
const OdDbFieldDef kGrDescription{kGr, 300, L""};
const OdDbFieldDef kGrUnnamed{kGr, 70, 0};
const OdDbFieldDef kGrSelectable{kGr, 71, 1};
const OdDbFieldTable s_grFields(kGr, {kGrDescription, kGrUnnamed, kGrSelectable});

// Finds the name by object id in the owner, so a rename made in the dictionary shows at once. An
// owner that is not a dictionary gives an empty string.
OdString entryName(const OdDbObject* obj)
{
    OdDbDictionaryPtr dict = OdDbDictionary::cast(obj->ownerId().openObject().get());
    return dict.isNull() ? OdString() : dict->nameAt(obj->objectId());
}
} // namespace

OdDbTableStyle::OdDbTableStyle()
{
    appendSubclassMarker(kMarker);
}

OdString OdDbTableStyle::getName() const
{
    const OdString name = entryName(this);
    return name.isEmpty() ? m_name : name;
}

void OdDbTableStyle::setName(const OdString& name)
{
    assertWriteEnabled();
    m_name = name;
    // getName() prefers the dictionary entry to m_name, so the entry has to be renamed as well.
    // Without an owning dictionary m_name alone carries the new name.
    OdDbDictionaryPtr dict = OdDbDictionary::cast(ownerId().openObject(OdDb::kForWrite).get());
    if (!dict.isNull())
        dict->setName(dict->nameAt(objectId()), name);
}

OdString OdDbTableStyle::description() const
{
    return fieldString(kTsDescription);
}

void OdDbTableStyle::setDescription(const OdString& text)
{
    setFieldString(kTsDescription, text);
}

double OdDbTableStyle::horzCellMargin() const
{
    return fieldReal(kTsHorz);
}

double OdDbTableStyle::vertCellMargin() const
{
    return fieldReal(kTsVert);
}

OdDbObjectId OdDbTableStyle::textStyle() const
{
    // The style is stored by name and looked up on each call, so without a database the result is
    // a null id.
    OdDbDatabase* pDb = database();
    return pDb ? pDb->tableRecordId(pDb->getTextStyleTableId(), fieldString(kTsTextStyle))
               : OdDbObjectId();
}

double OdDbTableStyle::textHeight() const
{
    return fieldReal(kTsTextHeight);
}

void OdDbTableStyle::setDatabaseDefaults(OdDbDatabase* pDb)
{
    if (!pDb)
        return;
    const OdDbDxfItems* style = pDb->headerVar(OdString(L"TEXTSTYLE"));
    setFieldString(kTsTextStyle,
                   style && !style->empty() ? style->front().text() : OdDbDatabase::standardStr());
    setFieldReal(kTsTextHeight, pDb->getTEXTSIZE());
}

OdDbGroup::OdDbGroup()
{
    appendSubclassMarker(kMarker);
}

OdString OdDbGroup::name() const
{
    return entryName(this);
}

OdString OdDbGroup::description() const
{
    return fieldString(kGrDescription);
}

void OdDbGroup::setDescription(const OdString& text)
{
    setFieldString(kGrDescription, text);
}

bool OdDbGroup::isSelectable() const
{
    return fieldBool(kGrSelectable);
}

void OdDbGroup::setSelectable(bool selectable)
{
    setFieldBool(kGrSelectable, selectable);
}

bool OdDbGroup::isAnonymous() const
{
    return fieldBool(kGrUnnamed);
}

void OdDbGroup::setAnonymous()
{
    setFieldBool(kGrUnnamed, true);
}

// Collects the 340 items in stored order and leaves out erased entities, whose items stay in the
// list. With 340 items A and B, and B erased, the result is A alone.
OdDbObjectIdArray OdDbGroup::allEntityIds() const
{
    OdDbObjectIdArray ids;
    size_t b = 0;
    size_t e = 0;
    if (!sectionRange(kMarker, b, e))
        return ids;
    for (size_t i = b; i < e; ++i)
    {
        const OdDbDxfItem& item = items()[i];
        if (item.code() == 340 && !OdDbObjectId(item.id()).isErased())
            ids.append(OdDbObjectId(item.id()));
    }
    return ids;
}

OdUInt32 OdDbGroup::numEntities() const
{
    return allEntityIds().size();
}

bool OdDbGroup::has(const OdDbObjectId& id) const
{
    const OdDbObjectIdArray ids = allEntityIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void OdDbGroup::append(const OdDbObjectId& id)
{
    // Null ids and ids already present return before the write check, so such a call changes
    // nothing and needs no write access.
    if (id.isNull() || has(id))
        return;
    assertWriteEnabled();
    size_t b = 0;
    size_t e = 0;
    if (!sectionRange(kMarker, b, e))
    {
        appendSubclassMarker(kMarker);
        sectionRange(kMarker, b, e);
    }
    // Index e is one past the section's last item, so the new member lands after the existing ones
    // and still before the next section.
    itemsForUpdate().insert(itemsForUpdate().begin() + long(e),
                            OdDbDxfItem(340, static_cast<OdDbStub*>(id)));
}

void OdDbGroup::remove(const OdDbObjectId& id)
{
    size_t b = 0;
    size_t e = 0;
    if (!sectionRange(kMarker, b, e))
        return;
    // Compares stored ids directly instead of using allEntityIds(), so an erased member can be
    // removed too. The return straight after the erase matters, because later items have moved
    // down by one.
    for (size_t i = b; i < e; ++i)
    {
        if (items()[i].code() == 340 && OdDbObjectId(items()[i].id()) == id)
        {
            assertWriteEnabled();
            itemsForUpdate().erase(itemsForUpdate().begin() + long(i));
            return;
        }
    }
}

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbDictionaryWithDefault.h>
#include <OdRoot/OdError.h>

#include <algorithm>

ODDB_DEFINE_MEMBERS(OdDbDictionary, OdDbObject, L"DICTIONARY")
ODDB_RXIMPL_DEFINE_MEMBERS(OdDbDictionaryIterator, OdRxObject)

namespace
{
const OdDbFieldDef kHardOwner{OdDbDictionary::kMarker, 280, 0};
const OdDbFieldDef kMergeStyle{OdDbDictionary::kMarker, 281, 1};
const OdDbFieldTable s_dictionaryFields(OdDbDictionary::kMarker, {kHardOwner, kMergeStyle});

bool isEntryIdCode(int code)
{
    return code == 350 || code == 360;
}

constexpr size_t kNoEntry = size_t(-1);

// Index of the name item (3) of the first entry in the dictionary's section that
// match(name item, id item) accepts; kNoEntry when none does.
template <class Match> size_t findEntry(const OdDbObject& dictionary, Match match)
{
    size_t b = 0;
    size_t e = 0;
    if (!dictionary.sectionRange(OdDbDictionary::kMarker, b, e))
        return kNoEntry;
    const OdDbDxfItems& list = dictionary.items();
    for (size_t i = b; i + 1 < e; ++i)
    {
        if (list[i].code() == 3 && isEntryIdCode(list[i + 1].code()) && match(list[i], list[i + 1]))
            return i;
    }
    return kNoEntry;
}

// Matches the entry of the name (any case).
auto entryNamed(const OdString& name)
{
    return [&name](const OdDbDxfItem& nameItem, const OdDbDxfItem&)
    { return nameItem.text().iCompare(name) == 0; };
}
} // namespace

OdDbDictionary::OdDbDictionary()
{
    appendSubclassMarker(kMarker);
}

std::vector<std::pair<OdString, OdDbObjectId>> OdDbDictionary::entries() const
{
    std::vector<std::pair<OdString, OdDbObjectId>> result;
    size_t b = 0;
    size_t e = 0;
    if (!sectionRange(kMarker, b, e))
        return result;
    const OdDbDxfItems& list = items();
    for (size_t i = b; i + 1 < e; ++i)
    {
        if (list[i].code() == 3 && isEntryIdCode(list[i + 1].code()))
        {
            OdDbObjectId id(list[i + 1].id());
            if (!id.isErased())
                result.push_back({list[i].text(), id});
            ++i;
        }
    }
    return result;
}

OdDbObjectId OdDbDictionary::getAt(const OdString& name) const
{
    for (const auto& [key, id] : entries())
    {
        if (key.iCompare(name) == 0)
            return id;
    }
    return OdDbObjectId();
}

OdDbObjectPtr OdDbDictionary::getAt(const OdString& name, OdDb::OpenMode mode) const
{
    return getAt(name).openObject(mode);
}

OdDbObjectId OdDbDictionary::setAt(const OdString& name, OdDbObject* pObject)
{
    if (!pObject)
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    OdDbObjectId id = pObject->objectId();
    if (id.isNull())
    {
        if (!database())
            throw OdError(eNotApplicable);
        id = database()->addOdDbObject(pObject, objectId());
    }
    else
    {
        pObject->setOwnerId(objectId());
    }
    const int idCode = isHardOwner() ? 360 : 350;
    // A damaged dictionary read from a file may have lost its marker.
    appendSubclassMarker(kMarker);
    const size_t found = findEntry(*this, entryNamed(name));
    OdDbDxfItems& list = itemsForUpdate();
    if (found != kNoEntry)
    {
        OdDbObjectId old(list[found + 1].id());
        if (old == id)
            return id;
        list.set(found + 1, OdDbDxfItem(list[found + 1].code(), static_cast<OdDbStub*>(id)));
        OdDbObjectPtr oldObj = old.openObject(OdDb::kForWrite);
        if (!oldObj.isNull() && oldObj->ownerId() == objectId())
            oldObj->erase();
        return id;
    }
    size_t b = 0;
    size_t e = 0;
    sectionRange(kMarker, b, e);
    list.insert(list.begin() + long(e), OdDbDxfItem(3, name));
    list.insert(list.begin() + long(e) + 1, OdDbDxfItem(idCode, static_cast<OdDbStub*>(id)));
    return id;
}

OdDbObjectId OdDbDictionary::remove(const OdString& name)
{
    const OdDbObjectId id = getAt(name);
    if (!id.isNull())
        remove(id);
    return id;
}

bool OdDbDictionary::remove(const OdDbObjectId& id)
{
    const size_t found = findEntry(*this, [&id](const OdDbDxfItem&, const OdDbDxfItem& idItem)
                                   { return OdDbObjectId(idItem.id()) == id; });
    if (found == kNoEntry)
        return false;
    assertWriteEnabled();
    OdDbDxfItems& list = itemsForUpdate();
    list.erase(list.begin() + long(found), list.begin() + long(found) + 2);
    return true;
}

bool OdDbDictionary::setName(const OdString& oldName, const OdString& newName)
{
    if (has(newName) && oldName.iCompare(newName) != 0)
        return false;
    const size_t found = findEntry(*this, entryNamed(oldName));
    if (found == kNoEntry)
        return false;
    assertWriteEnabled();
    itemsForUpdate().set(found, OdDbDxfItem(3, newName));
    return true;
}

bool OdDbDictionary::has(const OdString& name) const
{
    return !getAt(name).isNull();
}

bool OdDbDictionary::has(const OdDbObjectId& id) const
{
    for (const auto& entry : entries())
    {
        if (entry.second == id)
            return true;
    }
    return false;
}

OdUInt32 OdDbDictionary::numEntries() const
{
    return OdUInt32(entries().size());
}

OdString OdDbDictionary::nameAt(const OdDbObjectId& id) const
{
    for (const auto& [key, entryId] : entries())
    {
        if (entryId == id)
            return key;
    }
    return OdString();
}

OdDbDictionaryIteratorPtr OdDbDictionary::newIterator(OdRx::DictIterType type) const
{
    auto list = entries();
    if (type == OdRx::kDictSorted)
    {
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b)
                         { return a.first.iCompare(b.first) < 0; });
    }
    OdDbDictionaryIteratorPtr it = OdDbDictionaryIterator::createObject();
    it->setEntries(std::move(list));
    return it;
}

bool OdDbDictionary::isHardOwner() const
{
    return fieldBool(kHardOwner);
}

void OdDbDictionary::setHardOwnership(bool hard)
{
    setFieldBool(kHardOwner, hard);
}

void OdDbDictionary::subErase(bool erasing)
{
    // Owned entries follow their dictionary.
    for (const auto& [key, id] : entries())
    {
        OdDbObjectPtr obj = id.openObject(OdDb::kForWrite, true);
        if (!obj.isNull() && obj->ownerId() == objectId())
            obj->erase(erasing);
    }
}

void OdDbDictionaryIterator::setEntries(std::vector<std::pair<OdString, OdDbObjectId>> entries)
{
    m_entries = std::move(entries);
    m_index = 0;
}

OdString OdDbDictionaryIterator::name() const
{
    return done() ? OdString() : m_entries[m_index].first;
}

OdDbObjectId OdDbDictionaryIterator::objectId() const
{
    return done() ? OdDbObjectId() : m_entries[m_index].second;
}

OdDbObjectPtr OdDbDictionaryIterator::getObject(OdDb::OpenMode mode)
{
    return objectId().openObject(mode);
}

bool OdDbDictionaryIterator::next()
{
    if (!done())
        ++m_index;
    return !done();
}

bool OdDbDictionaryIterator::setPosition(const OdDbObjectId& id)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i].second == id)
        {
            m_index = i;
            return true;
        }
    }
    return false;
}

ODDB_DEFINE_MEMBERS(OdDbDictionaryWithDefault, OdDbDictionary, L"ACDBDICTIONARYWDFLT")

namespace
{
const OdDbFieldDef kDefault{OdDbDictionaryWithDefault::kMarker, 340, 0};
} // namespace

OdDbDictionaryWithDefault::OdDbDictionaryWithDefault()
{
    appendSubclassMarker(kMarker);
}

OdDbObjectId OdDbDictionaryWithDefault::defaultId() const
{
    return fieldId(kDefault);
}

void OdDbDictionaryWithDefault::setDefaultId(const OdDbObjectId& id)
{
    setFieldId(kDefault, id);
}

// The API object's dictionary edits by entity name: an object added under a key, an
// entry removed (its object stays), a key changed; and the narrow dictionary forms.

#include "api/KsxNarrowForward.h"

#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbDictionary.h>
#include <OdRoot/OdError.h>

#include <cwchar>

namespace
{
// A key a drawing can hold: not empty (readers drop an empty key, and the entry with
// it) and no longer than a symbol name. Keys may hold "*" (anonymous entries), which
// symbol names may not.
bool dictionariesKeyValid(const wchar_t* key)
{
    const std::size_t length = key != nullptr ? std::wcslen(key) : 0;
    return length > 0 && length <= 255;
}
} // namespace

int CTqAPIImpl::ksx_dictionary_addW(const unsigned long* dictionary, const wchar_t* key,
                                    const unsigned long* object)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr || !dictionariesKeyValid(key))
        return tqres::kFailed;
    const OdDbObjectId container = DictionaryOf(dictionary);
    OdDbObjectId added;
    if (container.isNull() || CTqAPI::GetObjectId(added, object) != tqres::kOk ||
        added.isNull())
        return tqres::kFailed;
    StartUndo();
    try
    {
        return m_tableUtils.AddDictionaryRecord(container, key, added) == tqres::kOk
                   ? tqres::kOk
                   : tqres::kFailed;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_dictionary_deleteW(const unsigned long* dictionary, const wchar_t* key,
                                       unsigned long* removed)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr || key == nullptr)
        return tqres::kFailed;
    const OdDbObjectId container = DictionaryOf(dictionary);
    OdDbObjectId entry;
    if (container.isNull())
        return tqres::kFailed;
    StartUndo();
    if (m_tableUtils.DeleteDictionaryRecord(container, key, entry) != tqres::kOk)
        return tqres::kFailed;
    if (removed != nullptr)
        CTqAPI::GetADSName(entry, removed);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_dictionary_renameW(const unsigned long* dictionary, const wchar_t* oldKey,
                                       const wchar_t* newKey)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr || oldKey == nullptr || !dictionariesKeyValid(newKey))
        return tqres::kFailed;
    const OdDbObjectId container = DictionaryOf(dictionary);
    if (container.isNull())
        return tqres::kFailed;
    OdDbDictionaryPtr open = OdDbDictionary::cast(container.openObject(OdDb::kForRead).get());
    if (open.isNull() || open->has(newKey) || !open->has(oldKey))
        return tqres::kFailed;
    open = OdDbDictionaryPtr();
    StartUndo();
    try
    {
        return m_tableUtils.RenameRecord(container, oldKey, newKey) == tqres::kOk
                   ? tqres::kOk
                   : tqres::kFailed;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_dictionary_addA(const unsigned long* dictionary, const char* key,
                                    const unsigned long* object)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_dictionary_addW, dictionary, key, object);
}

int CTqAPIImpl::ksx_dictionary_deleteA(const unsigned long* dictionary, const char* key,
                                       unsigned long* removed)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_dictionary_deleteW, dictionary, key, removed);
}

int CTqAPIImpl::ksx_dictionary_renameA(const unsigned long* dictionary, const char* oldKey,
                                       const char* newKey)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_dictionary_renameW, dictionary, oldKey, newKey);
}

ksx_resbufA* CTqAPIImpl::ksx_dictionary_nextA(const unsigned long* dictionary, int rewind)
{
    return KsxTakeNarrow(this, ksx_dictionary_nextW(dictionary, rewind));
}

ksx_resbufA* CTqAPIImpl::ksx_dictionary_searchA(const unsigned long* dictionary, const char* key,
                                                int setnext)
{
    return KsxTakeNarrow(this, KsxForwardNarrow(this, &CTqAPIImpl::ksx_dictionary_searchW,
                                                     dictionary, key, setnext));
}

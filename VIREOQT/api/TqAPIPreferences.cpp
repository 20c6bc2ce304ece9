// Single preferences of the current profile's settings store, the plot devices and
// their paper names, the support-file search path, and the operations of this family
// that are empty in this system.

#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"
#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "settings/TqSettings.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqString.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbPlotSettings.h>
#include <OdDb/OdDbPlotSettingsValidator.h>
#include <OdRoot/OdError.h>

#include <QDir>

#include <cstring>
#include <cwchar>
#include <map>

namespace
{
constexpr int kPrefsChunkCode = 310;

// The interface node type of each store type that has one.
struct PrefsKind
{
    CTqSettings::ValueType stored;
    int node;
};
const PrefsKind kPrefsKinds[] = {{CTqSettings::kTypeInt32, tqres::kRtLong},
                                 {CTqSettings::kTypeReal, tqres::kRtReal},
                                 {CTqSettings::kTypeText, tqres::kRtString},
                                 {CTqSettings::kTypeBytes, tqres::kRtBinary}};

int prefsNodeTypeOf(CTqSettings::ValueType stored)
{
    for (const PrefsKind& kind : kPrefsKinds)
        if (kind.stored == stored)
            return kind.node;
    return 0;
}

// The store holding group/key, when a document with user input is active; null otherwise.
CTqSettings* prefsStoreFor(const wchar_t* group, const wchar_t* key)
{
    if (GetTqSystemServices() == nullptr || group == nullptr || key == nullptr)
        return nullptr;
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    if (document == nullptr || document->GetTqUserIO() == nullptr)
        return nullptr;
    CTqProfile* profile = TqCurrentProfile();
    CTqSettings* settings = profile != nullptr ? profile->GetSettings() : nullptr;
    if (settings == nullptr || !settings->HasGroup(CTqString(group)) ||
        !settings->HasKey(CTqString(group), CTqString(key)))
        return nullptr;
    return settings;
}

// A folder in the form the support path keeps: native separators, cleaned, one
// separator at the end.
QString prefsSupportForm(const QString& folder)
{
    QString cleaned = QDir::cleanPath(QDir::toNativeSeparators(folder));
    while (cleaned.endsWith(QDir::separator()) && cleaned.size() > 1)
        cleaned.chop(1);
    if (!cleaned.endsWith(QDir::separator()))
        cleaned += QDir::separator();
    return cleaned;
}

QString prefsTrimmed(const QString& folder)
{
    QString trimmed = QDir::toNativeSeparators(folder);
    while (trimmed.endsWith(QDir::separator()) && trimmed.size() > 1)
        trimmed.chop(1);
    return trimmed;
}

// The entry of list that names folder (letter case and closing separators aside); -1 for none.
int prefsSupportIndex(const CTqSystemFiles::PathList& list, const QString& folder)
{
    const QString wanted = prefsTrimmed(prefsSupportForm(folder));
    for (std::size_t at = 0; at < list.size(); ++at)
        if (prefsTrimmed(list[at].toQString()).compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(at);
    return -1;
}

// Appends text nodes to the chain whose last node is *tail (or which *head starts when
// it is null); false when a node cannot be made.
bool prefsAppendText(CTqAPIImpl& api, ksx_resbufW** head, ksx_resbufW*& tail, const OdString& text)
{
    ksx_resbufW* node = api.ksx_newrbW(tqres::kRtString);
    if (node == nullptr)
        return false;
    const CTqString wide(text);
    node->resval.rstring = api.ksx_strmallocW(wide.length());
    if (node->resval.rstring == nullptr)
    {
        api.ksx_relrbW(node);
        return false;
    }
    std::wmemcpy(node->resval.rstring, wide.wide_str(), static_cast<std::size_t>(wide.length()) + 1);
    if (tail == nullptr)
        *head = node;
    else
        tail->rbnext = node;
    tail = node;
    return true;
}

template <class Wide> int prefsNarrowList(CTqAPIImpl& api, ksx_resbufA** list, Wide wide)
{
    ksx_resbufW* made = nullptr;
    const int result = wide(&made);
    if (made != nullptr)
    {
        if (list != nullptr)
            *list = api.ConvertToA(made);
        api.ksx_relrbW(made);
    }
    return result;
}
// Changes the support folders of the current system files; change tells whether the
// folder could be added or taken out. Nothing to change without system files.
template <class Change>
int prefsChangeSupportPath(const wchar_t* folder, Change change)
{
    CTqSystemFiles* files = TqCurrentSystemFiles();
    if (files == nullptr)
        return tqres::kOk;
    if (folder == nullptr || *folder == 0)
        return tqres::kFailed;
    CTqSystemFiles::PathList list = files->GetSupportPath();
    if (!change(list, QString::fromWCharArray(folder)))
        return tqres::kFailed;
    files->SetSupportPath(list);
    return tqres::kOk;
}
} // namespace

int CTqAPIImpl::ksx_getpreferenceW(const wchar_t* group, const wchar_t* key, ksx_resbufW** value)
{
    CTqSettings* settings = prefsStoreFor(group, key);
    if (settings == nullptr || value == nullptr)
        return tqres::kFailed;
    const CTqSettings::ValueType stored = settings->GetType(CTqString(group), CTqString(key));
    const int type = prefsNodeTypeOf(stored);
    if (type == 0)
        return tqres::kFailed;
    const OdResBufPtr read = settings->Read(CTqString(group), CTqString(key), stored);
    if (read.isNull())
        return tqres::kFailed;
    ksx_resbufW* node = ksx_newrbW(type);
    if (node == nullptr)
        return tqres::kFailed;
    switch (type)
    {
    case tqres::kRtLong:
        node->resval.rlong64 = read->getInt32();
        break;
    case tqres::kRtReal:
        node->resval.rreal = read->getDouble();
        break;
    case tqres::kRtString:
    {
        const CTqString text(read->getString());
        node->resval.rstring = ksx_strmallocW(text.length());
        if (node->resval.rstring == nullptr)
        {
            ksx_relrbW(node);
            return tqres::kFailed;
        }
        std::wmemcpy(node->resval.rstring, text.wide_str(), static_cast<std::size_t>(text.length()) + 1);
        break;
    }
    default:
    {
        const OdBinaryData& bytes = read->getBinaryChunk();
        // The node's length is 16 bits: a longer value would be handed out cut.
        if (bytes.size() > 0x7fff)
        {
            ksx_relrbW(node);
            return tqres::kFailed;
        }
        const unsigned length = bytes.size();
        if (length > 0)
        {
            auto* copy = static_cast<unsigned char*>(ksx_malloc(length + 1));
            if (copy == nullptr)
            {
                ksx_relrbW(node);
                return tqres::kFailed;
            }
            std::memcpy(copy, bytes.asArrayPtr(), length);
            copy[length] = 0;
            node->resval.rbinary.buf = copy;
        }
        node->resval.rbinary.clen = static_cast<short>(length);
        break;
    }
    }
    *value = node;
    return tqres::kOk;
}

int CTqAPIImpl::ksx_setpreferenceW(const wchar_t* group, const wchar_t* key, const ksx_resbufW* value)
{
    CTqSettings* settings = prefsStoreFor(group, key);
    if (settings == nullptr || value == nullptr)
        return tqres::kFailed;
    const CTqSettings::ValueType stored = settings->GetType(CTqString(group), CTqString(key));
    if (prefsNodeTypeOf(stored) != value->restype)
        return tqres::kFailed;
    OdResBufPtr buffer;
    switch (value->restype)
    {
    case tqres::kRtLong:
        buffer = OdResBuf::newRb(OdResBuf::kRtLong, static_cast<int>(value->resval.rlong));
        break;
    case tqres::kRtReal:
        buffer = OdResBuf::newRb(OdResBuf::kRtDouble, value->resval.rreal);
        break;
    case tqres::kRtString:
        buffer = OdResBuf::newRb(OdResBuf::kRtString,
                                 OdString(CTqString(value->resval.rstring != nullptr ? value->resval.rstring : L"")));
        break;
    default:
    {
        buffer = OdResBuf::newRb(kPrefsChunkCode);
        const int length = value->resval.rbinary.buf != nullptr ? value->resval.rbinary.clen : 0;
        if (length < 0)
            return tqres::kFailed;
        QByteArray bytes(reinterpret_cast<const char*>(value->resval.rbinary.buf), length);
        buffer->setBinaryChunk(CTqUtils::ConvertToBinaryData(bytes));
        break;
    }
    }
    settings->Write(CTqString(group), CTqString(key), buffer.get());
    return tqres::kOk;
}

int CTqAPIImpl::ksx_getpreferenceA(const char* group, const char* key, ksx_resbufA** value)
{
    ResetZVERRNO();
    if (value == nullptr)
        return tqres::kFailed;
    ksx_resbufW* wide = nullptr;
    const int result = KsxForwardNarrow(this, &CTqAPIImpl::ksx_getpreferenceW, group, key, &wide);
    if (wide != nullptr)
    {
        *value = ConvertToA(wide);
        ksx_relrbW(wide);
    }
    return result;
}

int CTqAPIImpl::ksx_setpreferenceA(const char* group, const char* key, const ksx_resbufA* value)
{
    ResetZVERRNO();
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_setpreferenceW, group, key, value);
}

int CTqAPIImpl::ksx_getprinterlistW(ksx_resbufW** list)
{
    ResetZVERRNO();
    if (list == nullptr)
        return tqres::kFailed;
    CTqHostAppServices* host = TqHostServices();
    OdDbDatabase* database = GetTqDatabase();
    if (host == nullptr || database == nullptr || ACTIVE_DOCUMENTIMPL() == nullptr)
        return tqres::kFailed;
    try
    {
        if (OdDbLayout::cast(database->currentLayoutId().openObject(OdDb::kForRead).get()).isNull())
            return tqres::kFailed;
        OdDbPlotSettingsValidator* validator = host->plotSettingsValidator();
        if (validator == nullptr)
            return tqres::kFailed;
        OdStringArray devices;
        validator->plotDeviceList(devices);
        ksx_resbufW* tail = *list;
        while (tail != nullptr && tail->rbnext != nullptr)
            tail = tail->rbnext;
        for (const OdString& device : devices)
            if (!prefsAppendText(*this, list, tail, device))
                return tqres::kFailed;
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_getprinterpapersizesW(const wchar_t* device, ksx_resbufW** list)
{
    ResetZVERRNO();
    if (list == nullptr || device == nullptr)
        return tqres::kFailed;
    CTqHostAppServices* host = TqHostServices();
    OdDbPlotSettingsValidator* validator = host != nullptr ? host->plotSettingsValidator() : nullptr;
    if (validator == nullptr)
        return tqres::kFailed;
    try
    {
        OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
        // A device the validator does not know has no paper names of its own.
        if (validator->setPlotCfgName(settings.get(), OdString(CTqString(device))) != eOk)
            return tqres::kFailed;
        OdStringArray canonical;
        validator->canonicalMediaNameList(settings.get(), canonical);
        const auto noCase = [](const CTqString& a, const CTqString& b) { return a.compareNoCase(b) < 0; };
        std::map<CTqString, CTqString, decltype(noCase)> names(noCase);
        for (const OdString& name : canonical)
        {
            const CTqString local(validator->getLocaleMediaName(settings.get(), name));
            if (!local.empty())
                names.emplace(local, CTqString(name));
        }
        ksx_resbufW* tail = *list;
        while (tail != nullptr && tail->rbnext != nullptr)
            tail = tail->rbnext;
        for (const auto& entry : names)
            if (!prefsAppendText(*this, list, tail, OdString(entry.first)))
                return tqres::kFailed;
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_getprinterlistA(ksx_resbufA** list)
{
    return prefsNarrowList(*this, list, [&](ksx_resbufW** wide) { return ksx_getprinterlistW(wide); });
}

int CTqAPIImpl::ksx_getprinterpapersizesA(const char* device, ksx_resbufA** list)
{
    const CTqString wideDevice = Conv(device);
    return prefsNarrowList(*this, list, [&](ksx_resbufW** wide) {
        return ksx_getprinterpapersizesW(device != nullptr ? wideDevice.wide_str() : nullptr, wide);
    });
}

int CTqAPIImpl::ksx_add_support_pathW(const wchar_t* folder)
{
    ResetZVERRNO();
    return prefsChangeSupportPath(folder,
                                  [](CTqSystemFiles::PathList& list, const QString& wanted)
                                  {
                                      if (prefsSupportIndex(list, wanted) >= 0)
                                          return false;
                                      list.emplace_back(prefsSupportForm(wanted));
                                      return true;
                                  });
}

int CTqAPIImpl::ksx_remove_support_pathW(const wchar_t* folder)
{
    ResetZVERRNO();
    return prefsChangeSupportPath(folder,
                                  [](CTqSystemFiles::PathList& list, const QString& wanted)
                                  {
                                      const int at = prefsSupportIndex(list, wanted);
                                      if (at < 0)
                                          return false;
                                      list.erase(list.begin() + at);
                                      return true;
                                  });
}

int CTqAPIImpl::ksx_add_support_pathA(const char* folder)
{
    if (folder == nullptr)
        return ksx_add_support_pathW(nullptr);
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_add_support_pathW, folder);
}

int CTqAPIImpl::ksx_remove_support_pathA(const char* folder)
{
    if (folder == nullptr)
        return ksx_remove_support_pathW(nullptr);
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_remove_support_pathW, folder);
}

int CTqAPIImpl::ksx_getprofileslistA(ksx_resbufA**)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_getprofileslistW(ksx_resbufW**)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_compfontW(const wchar_t*, const wchar_t*)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_compfontA(const char* first, const char* second)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_compfontW, first, second);
}

int CTqAPIImpl::ksx_GetPrintExtInfo(ksx_resbufW**)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_Vcs2PrinterPnt(double, double, int*, int*)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

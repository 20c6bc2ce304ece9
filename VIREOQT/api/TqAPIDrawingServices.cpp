// Small services of the interface object: registered applications, the size of an
// extended-data list, erasing the current space, dropping the undo history, the empty
// output operations, translation through the program's catalogues and the main
// window's native handles.

#include "api/TqAPIImpl.h"

#include "app/TqAccess.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/Win32_StdLib.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbRegAppTable.h>
#include <OdDb/OdDbRegAppTableRecord.h>
#include <OdRoot/OdError.h>

#include <QCoreApplication>
#include <QWidget>

#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

namespace
{
constexpr int kServicesErrNameExists = 35;
constexpr int kServicesErrNoMemory = 52;
constexpr int kServicesErrRefused = 1;
constexpr int kServicesErrNotAdded = 73;
constexpr int kServicesErrBadName = 2;

// What a node other than a string or an application name adds to the size.
int servicesFixedSize(int code)
{
    struct Range
    {
        int from, to, size;
    };
    static const Range kSizes[] = {{1002, 1002, 4}, {1003, 1003, 3}, {1005, 1005, 9}, {1010, 1013, 25},
                                   {1040, 1042, 9}, {1070, 1070, 3}, {1071, 1071, 9}};
    for (const Range& range : kSizes)
        if (code >= range.from && code <= range.to)
            return range.size;
    return 0;
}

// The size rule over either kind of chain; perChar is what one character of a 1000
// string counts, same tells whether two application names are one.
template <class Node, class Text, class Same>
int servicesExtendedDataSize(const Node* list, int perChar, Same same)
{
    if (list->restype == -3)
        list = list->rbnext;
    if (list == nullptr || list->rbnext == nullptr)
        return 0;
    const Text own = list->resval.rstring;
    std::vector<Text> further;
    int size = 3;
    for (const Node* node = list; node != nullptr; node = node->rbnext)
    {
        const int code = node->restype;
        if (code == 1000)
        {
            const Text text = node->resval.rstring;
            size_t length = 0;
            while (text != nullptr && text[length] != 0)
                ++length;
            size += perChar * static_cast<int>(length) + 3;
        }
        else if (code == 1001)
        {
            const Text name = node->resval.rstring;
            if (name == nullptr || same(name, own))
                continue;
            bool seen = false;
            for (const Text known : further)
                seen = seen || same(name, known);
            if (seen)
                continue;
            if (!further.empty())
                size += 3;
            further.push_back(name);
        }
        else if (code == 1004)
            size += node->resval.rbinary.clen + 3;
        else
            size += servicesFixedSize(code);
    }
    return size;
}
} // namespace

int CTqAPIImpl::ksx_regappW(const wchar_t* name)
{
    ResetZVERRNO();
    OdDbDatabase* drawing = GetTqDatabase();
    if (drawing == nullptr || name == nullptr)
        return tqres::kFailed;
    // A name the drawing can hold, as snvalid checks symbol names: not empty, at most
    // 255 characters, none of the characters names may not hold.
    if (!CTqUtils::IsValidBlockName(CTqString(name)))
        return tqres::kFailed;
    std::wstring upper(name);
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(c));
    try
    {
        OdDbObjectPtr opened = drawing->getRegAppTableId().openObject(OdDb::kForWrite);
        OdDbRegAppTable* table = OdDbRegAppTable::cast(opened.get()).get();
        if (table == nullptr)
            return tqres::kFailed;
        if (table->has(OdString(upper.c_str())))
        {
            setERRNO(kServicesErrNameExists);
            return tqres::kFailed;
        }
        OdSmartPtr<OdDbRegAppTableRecord> record = OdDbRegAppTableRecord::createObject();
        if (record.isNull())
        {
            setERRNO(kServicesErrNoMemory);
            return tqres::kNoMemory;
        }
        try
        {
            record->setName(OdString(upper.c_str()));
        }
        catch (const OdError&)
        {
            setERRNO(kServicesErrRefused);
            return tqres::kFailed;
        }
        if (table->add(record.get()).isNull())
        {
            setERRNO(kServicesErrNotAdded);
            return tqres::kFailed;
        }
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        setERRNO(kServicesErrRefused);
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_regappA(const char* name)
{
    if (name == nullptr)
    {
        ResetZVERRNO();
        return tqres::kFailed;
    }
    return ksx_regappW(Conv(name).wide_str());
}

int CTqAPIImpl::ksx_xdsizeW(const ksx_resbufW* list, int* size)
{
    ResetZVERRNO();
    if (list == nullptr || size == nullptr)
        return tqres::kFailed;
    *size = servicesExtendedDataSize<ksx_resbufW, const wchar_t*>(
        list, 4, [](const wchar_t* a, const wchar_t* b) { return b != nullptr && CWin32_StdLib::_wcsicmp(a, b) == 0; });
    return tqres::kOk;
}

int CTqAPIImpl::ksx_xdsizeA(const ksx_resbufA* list, int* size)
{
    ResetZVERRNO();
    if (list == nullptr || size == nullptr)
        return tqres::kFailed;
    *size = servicesExtendedDataSize<ksx_resbufA, const char*>(list, 1, [](const char* a, const char* b) {
        return b != nullptr && CTqString::from_ansi_str(b).compareNoCaseA(a) == 0;
    });
    return tqres::kOk;
}

int CTqAPIImpl::ksx_removeall()
{
    ResetZVERRNO();
    OdDbDatabase* drawing = GetTqDatabase();
    if (drawing == nullptr)
        return tqres::kFailed;
    try
    {
        OdDbObjectPtr opened = drawing->getActiveLayoutBTRId().openObject(OdDb::kForRead);
        OdDbBlockTableRecord* space = OdDbBlockTableRecord::cast(opened.get()).get();
        if (space == nullptr)
            return tqres::kFailed;
        std::vector<OdDbObjectId> entities;
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            entities.push_back(it->objectId());
        for (const OdDbObjectId& id : entities)
        {
            OdDbObjectPtr entity = id.openObject(OdDb::kForWrite);
            if (entity.isNull())
                continue;
            if (entity->erase() != eOk)
                return tqres::kFailed;
        }
        drawing->clearUndo();
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_remdelall()
{
    ResetZVERRNO();
    OdDbDatabase* drawing = GetTqDatabase();
    if (drawing == nullptr)
        return tqres::kFailed;
    drawing->clearUndo();
    return tqres::kOk;
}

int CTqAPIImpl::ksx_genout(const unsigned long* name, int)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    OdDbObjectId id;
    if (name == nullptr || (name[0] == 0 && name[1] == 0) || CTqAPI::GetObjectId(id, name) != tqres::kOk)
        setERRNO(kServicesErrBadName);
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_genout_enamesW(const wchar_t*, ksx_resbufW** list)
{
    ResetZVERRNO();
    if (GetTqDatabase() != nullptr && list != nullptr)
        *list = nullptr;
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_genout_enamesA(const char*, ksx_resbufA** list)
{
    ksx_resbufW* wide = nullptr;
    const int status = ksx_genout_enamesW(nullptr, &wide);
    if (wide != nullptr)
        ksx_relrbW(wide);
    if (GetTqDatabase() != nullptr && list != nullptr)
        *list = nullptr;
    return status;
}

int CTqAPIImpl::ksx_translateW(const wchar_t* context, const wchar_t* text, wchar_t* buffer, int size)
{
    ResetZVERRNO();
    if (context == nullptr || text == nullptr || buffer == nullptr || size < 1)
        return tqres::kFailed;
    const std::string narrowContext = CTqString(context).ansi_str();
    const std::string narrowText = CTqString(text).ansi_str();
    const std::wstring translated =
        QCoreApplication::translate(narrowContext.c_str(), narrowText.c_str()).toStdWString();
    CWin32_StdLib::wcsncpy_s(buffer, static_cast<std::size_t>(size), translated.c_str(),
                             static_cast<std::size_t>(size) - 1);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_translateA(const char* context, const char* text, char* buffer, int size)
{
    ResetZVERRNO();
    if (context == nullptr || text == nullptr || buffer == nullptr || size < 1)
        return tqres::kFailed;
    const QByteArray translated = QCoreApplication::translate(context, text).toUtf8();
    CWin32_StdLib::strncpy_s(buffer, static_cast<std::size_t>(size), translated.constData(),
                             static_cast<std::size_t>(size) - 1);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_gethandle(int* frameHandle, int* viewHandle)
{
    ResetZVERRNO();
    if (frameHandle == nullptr || viewHandle == nullptr)
        return tqres::kFailed;
    CTqMainFrame* frame = TqMainFrame();
    if (frame == nullptr)
        return tqres::kFailed;
    *frameHandle = static_cast<int>(frame->GetWindowHandle());
    if (auto* workspace = qobject_cast<QWidget*>(frame->GetWorkspace()))
        *viewHandle = static_cast<int>(workspace->winId());
    return tqres::kOk;
}

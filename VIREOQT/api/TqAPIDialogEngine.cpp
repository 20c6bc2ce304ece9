// The second family of dialog operations: each goes to the dialog engine an add-on
// lent the interface object, and fails with -5001 while none is lent. The engine is
// bound to the document, the interface object and its image libraries with the drawing.

#include "api/KSXWrapper.h"

#include "api/KsxNarrowTextOut.h"
#include "api/TqDialogEngine.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqString.h>
#include <Tq/TqResultCodes.h>

namespace
{
constexpr int kDialogEngineMissing = tqres::kFailed;
} // namespace

void CKSXWrapper::SetDatabase(CTqDocumentImpl* document)
{
    CTqAPIImpl::SetDatabase(document);
    if (m_dialogEngine == nullptr)
        return;
    if (document != nullptr)
    {
        m_dialogEngine->BindDocument(document);
        m_dialogEngine->BindImages(&m_images);
        m_dialogEngine->BindAPI(this);
        return;
    }
    m_dialogEngine->BindDocument(nullptr);
    m_dialogEngine->Unbound(0);
    m_dialogEngine->BindImages(nullptr);
    m_dialogEngine->BindAPI(nullptr);
    m_dialogEngine = nullptr;
}

void CKSXWrapper::SetDialogEngine(CTqDialogEngine* engine)
{
    m_dialogEngine = engine;
    if (engine != nullptr && GetDocument() != nullptr)
        SetDatabase(GetDocument());
}

int CKSXWrapper::dlg_DialogLoadW(const wchar_t* file, int* id)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->DialogLoad(file, id);
}

int CKSXWrapper::dlg_DialogLoadA(const char* file, int* id)
{
    return dlg_DialogLoadW(Conv(file).wide_str(), id);
}

int CKSXWrapper::dlg_DialogUnload(int id)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->DialogUnload(id);
}

int CKSXWrapper::dlg_DialogNewW(const wchar_t* name, int id, void (*callback)(void*), void** dialog)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->DialogNew(name, id, callback, dialog);
}

int CKSXWrapper::dlg_DialogNewA(const char* name, int id, void (*callback)(void*), void** dialog)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing
                                     : m_dialogEngine->DialogNewNarrowCallback(Conv(name).wide_str(), id, callback, dialog);
}

int CKSXWrapper::dlg_DialogNewPositionedW(const wchar_t* name, int id, void (*callback)(void*), int x, int y, void** dialog)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->DialogNewPositioned(name, id, callback, x, y, dialog);
}

int CKSXWrapper::dlg_DialogNewPositionedA(const char* name, int id, void (*callback)(void*), int x, int y, void** dialog)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing
                                     : m_dialogEngine->DialogNewPositionedNarrowCallback(Conv(name).wide_str(), id, callback, x, y, dialog);
}

int CKSXWrapper::dlg_DialogStart(void* dialog, int* status)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->DialogStart(dialog, status);
}

int CKSXWrapper::dlg_DialogDone(void* dialog, int status)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->DialogDone(dialog, status);
}

int CKSXWrapper::dlg_DialogDonePositioned(void* dialog, int status, int* x, int* y)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->DialogDonePositioned(dialog, status, x, y);
}

int CKSXWrapper::dlg_DialogTerm()
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->DialogTerm();
}

int CKSXWrapper::dlg_TileActionW(void* dialog, const wchar_t* key, void (*callback)(void*))
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->TileAction(dialog, key, callback);
}

int CKSXWrapper::dlg_TileActionA(void* dialog, const char* key, void (*callback)(void*))
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing
                                     : m_dialogEngine->TileActionNarrowCallback(dialog, Conv(key).wide_str(), callback);
}

int CKSXWrapper::dlg_TileSetW(void* dialog, const wchar_t* key, const wchar_t* value)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->TileSet(dialog, key, value);
}

int CKSXWrapper::dlg_TileSetA(void* dialog, const char* key, const char* value)
{
    return dlg_TileSetW(dialog, Conv(key).wide_str(), Conv(value).wide_str());
}

int CKSXWrapper::dlg_TileGetW(void* dialog, const wchar_t* key, wchar_t* buffer, int size)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->TileGet(dialog, key, buffer, size);
}

int CKSXWrapper::dlg_TileGetA(void* dialog, const char* key, char* buffer, int size)
{
    return ksxNarrowTextOut(buffer, size, [&](wchar_t* wide) { return dlg_TileGetW(dialog, Conv(key).wide_str(), wide, size); });
}

int CKSXWrapper::dlg_TileClientDataW(void* dialog, const wchar_t* key, void* data)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->TileClientData(dialog, key, data);
}

int CKSXWrapper::dlg_TileClientDataA(void* dialog, const char* key, void* data)
{
    return dlg_TileClientDataW(dialog, Conv(key).wide_str(), data);
}

int CKSXWrapper::dlg_TileModeW(void* dialog, const wchar_t* key, short mode)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->TileMode(dialog, key, mode);
}

int CKSXWrapper::dlg_TileModeA(void* dialog, const char* key, short mode)
{
    return dlg_TileModeW(dialog, Conv(key).wide_str(), mode);
}

int CKSXWrapper::dlg_TileDimensionsW(void* dialog, const wchar_t* key, short* width, short* height)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->TileDimensions(dialog, key, width, height);
}

int CKSXWrapper::dlg_TileDimensionsA(void* dialog, const char* key, short* width, short* height)
{
    return dlg_TileDimensionsW(dialog, Conv(key).wide_str(), width, height);
}

int CKSXWrapper::dlg_TileSetFontW(void* dialog, const wchar_t* key, const wchar_t* font, int size)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->TileSetFont(dialog, key, font, size);
}

int CKSXWrapper::dlg_TileSetFontA(void* dialog, const char* key, const char* font, int size)
{
    return dlg_TileSetFontW(dialog, Conv(key).wide_str(), Conv(font).wide_str(), size);
}

int CKSXWrapper::dlg_ListStartW(void* dialog, const wchar_t* key, short operation, short index)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ListStart(dialog, key, operation, index);
}

int CKSXWrapper::dlg_ListStartA(void* dialog, const char* key, short operation, short index)
{
    return dlg_ListStartW(dialog, Conv(key).wide_str(), operation, index);
}

int CKSXWrapper::dlg_ListAddW(const wchar_t* item)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ListAdd(item);
}

int CKSXWrapper::dlg_ListAddA(const char* item)
{
    return dlg_ListAddW(Conv(item).wide_str());
}

int CKSXWrapper::dlg_ListGetW(void* dialog, const wchar_t* key, wchar_t* buffer, int size, int index)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ListGet(dialog, key, buffer, size, index);
}

int CKSXWrapper::dlg_ListGetA(void* dialog, const char* key, char* buffer, int size, int index)
{
    return ksxNarrowTextOut(buffer, size, [&](wchar_t* wide) { return dlg_ListGetW(dialog, Conv(key).wide_str(), wide, size, index); });
}

int CKSXWrapper::dlg_ListEnd()
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ListEnd();
}

int CKSXWrapper::dlg_ListSetTabStopsW(void* dialog, const wchar_t* key, const wchar_t* stops)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ListSetTabStops(dialog, key, stops);
}

int CKSXWrapper::dlg_ListSetTabStopsA(void* dialog, const char* key, const char* stops)
{
    return dlg_ListSetTabStopsW(dialog, Conv(key).wide_str(), Conv(stops).wide_str());
}

int CKSXWrapper::dlg_ListSetColumnWidthW(void* dialog, const wchar_t* key, int column, int width)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ListSetColumnWidth(dialog, key, column, width);
}

int CKSXWrapper::dlg_ListSetColumnWidthA(void* dialog, const char* key, int column, int width)
{
    return dlg_ListSetColumnWidthW(dialog, Conv(key).wide_str(), column, width);
}

int CKSXWrapper::dlg_SliderGetW(void* dialog, const wchar_t* key, int* value)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->SliderGet(dialog, key, value);
}

int CKSXWrapper::dlg_SliderGetA(void* dialog, const char* key, int* value)
{
    return dlg_SliderGetW(dialog, Conv(key).wide_str(), value);
}

int CKSXWrapper::dlg_SliderSetW(void* dialog, const wchar_t* key, int value)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->SliderSet(dialog, key, value);
}

int CKSXWrapper::dlg_SliderSetA(void* dialog, const char* key, int value)
{
    return dlg_SliderSetW(dialog, Conv(key).wide_str(), value);
}

int CKSXWrapper::dlg_ImageStartW(void* dialog, const wchar_t* key)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ImageStart(dialog, key);
}

int CKSXWrapper::dlg_ImageStartA(void* dialog, const char* key)
{
    return dlg_ImageStartW(dialog, Conv(key).wide_str());
}

int CKSXWrapper::dlg_ImageEnd()
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ImageEnd();
}

int CKSXWrapper::dlg_ImageVector(int x1, int y1, int x2, int y2, short colour)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ImageVector(x1, y1, x2, y2, colour);
}

int CKSXWrapper::dlg_ImageFill(int x, int y, int width, int height, short colour)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ImageFill(x, y, width, height, colour);
}

int CKSXWrapper::dlg_ImageBmpW(int x, int y, int width, int height, const wchar_t* file)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ImageBmp(x, y, width, height, file);
}

int CKSXWrapper::dlg_ImageBmpA(int x, int y, int width, int height, const char* file)
{
    return dlg_ImageBmpW(x, y, width, height, Conv(file).wide_str());
}

int CKSXWrapper::dlg_ImagePreviewBmpW(int x, int y, int width, int height, const wchar_t* file)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ImagePreviewBmp(x, y, width, height, file);
}

int CKSXWrapper::dlg_ImagePreviewBmpA(int x, int y, int width, int height, const char* file)
{
    return dlg_ImagePreviewBmpW(x, y, width, height, Conv(file).wide_str());
}

int CKSXWrapper::dlg_ImageWmfW(int x, int y, int width, int height, const wchar_t* file)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ImageWmf(x, y, width, height, file);
}

int CKSXWrapper::dlg_ImageWmfA(int x, int y, int width, int height, const char* file)
{
    return dlg_ImageWmfW(x, y, width, height, Conv(file).wide_str());
}

int CKSXWrapper::dlg_ImageSlideW(int x, int y, int width, int height, const wchar_t* file)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ImageSlide(x, y, width, height, file);
}

int CKSXWrapper::dlg_ImageSlideA(int x, int y, int width, int height, const char* file)
{
    return dlg_ImageSlideW(x, y, width, height, Conv(file).wide_str());
}

int CKSXWrapper::dlg_ImageLibraryW(int x, int y, int width, int height, const wchar_t* file)
{
    return m_dialogEngine == nullptr ? kDialogEngineMissing : m_dialogEngine->ImageLibrary(x, y, width, height, file);
}

int CKSXWrapper::dlg_ImageLibraryA(int x, int y, int width, int height, const char* file)
{
    return dlg_ImageLibraryW(x, y, width, height, Conv(file).wide_str());
}

void CKSXWrapper::RemoveAddOnHooks(bool (*inside)(const void* address, void* library), void* library)
{
    const auto there = [&](const void* address) { return address != nullptr && inside(address, library); };
    GetDatabaseReactor()->RemoveHooksIf(there);
    CKSXSelectReactor* select = GetSelectReactor();
    select->RemoveHooksIf(there);
    if (there(reinterpret_cast<const void*>(select->GetExHookProc())))
    {
        select->SetExHookProc(nullptr);
        select->SetExSelectionSet(nullptr);
    }
    // An engine's class lives in its library: its virtual table says where. Its code
    // is not called any more, not even to unbind it.
    if (m_dialogEngine != nullptr && there(*reinterpret_cast<void* const*>(m_dialogEngine)))
        m_dialogEngine = nullptr;
}

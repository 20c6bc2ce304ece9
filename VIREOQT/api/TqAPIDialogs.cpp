// Dialogs of add-on applications and LISP programs: every operation goes to the
// dialog-description library as it is; the document's LISP engine hears of each
// dialog made, each dialog started and the end of dialogs, as its dialog functions
// rely on. Narrow forms make their texts wide and call the wide forms.

#include "api/KSXWrapper.h"

#include "api/KsxNarrowTextOut.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqString.h>
#include <Tq/TqResultCodes.h>
#include <TqDCL/TqDCLFunctions.h>
#include <TqLISP/CTqLISP.h>

namespace
{

CTqLISP* dialogsLisp(const CKSXWrapper& api)
{
    CTqDocumentImpl* document = api.GetDocument();
    return document == nullptr ? nullptr : document->GetTqLISP();
}

// A new dialog is told to the LISP engine only when it was made.
int dialogsMade(const CKSXWrapper& api, int result, void** dialog)
{
    if (result == tqres::kOk && dialog != nullptr)
        if (CTqLISP* lisp = dialogsLisp(api))
            lisp->NewDialog(*dialog);
    return result;
}

dlg_callbackW dialogsWide(void (*callback)(void*))
{
    return reinterpret_cast<dlg_callbackW>(callback);
}

dlg_callbackA dialogsNarrow(void (*callback)(void*))
{
    return reinterpret_cast<dlg_callbackA>(callback);
}
} // namespace

int CKSXWrapper::dcl_new_dialogW(const wchar_t* name, int id, void (*callback)(void*), void** dialog)
{
    return dialogsMade(*this, dlg_new_dialogW(name, id, dialogsWide(callback), dialog), dialog);
}

int CKSXWrapper::dcl_new_dialogA(const char* name, int id, void (*callback)(void*), void** dialog)
{
    return dialogsMade(*this, dlg_new_dialogA(Conv(name).wide_str(), id, dialogsNarrow(callback), dialog),
                       dialog);
}

int CKSXWrapper::dcl_new_positioned_dialogW(const wchar_t* name, int id, void (*callback)(void*), int x, int y,
                                            void** dialog)
{
    return dialogsMade(*this, dlg_new_positioned_dialogW(name, id, dialogsWide(callback), x, y, dialog), dialog);
}

int CKSXWrapper::dcl_new_positioned_dialogA(const char* name, int id, void (*callback)(void*), int x, int y,
                                            void** dialog)
{
    return dialogsMade(
        *this, dlg_new_positioned_dialogA(Conv(name).wide_str(), id, dialogsNarrow(callback), x, y, dialog),
        dialog);
}

int CKSXWrapper::dcl_load_dialogW(const wchar_t* file, int* id)
{
    return dlg_load_dialog(file, id);
}

int CKSXWrapper::dcl_load_dialogA(const char* file, int* id)
{
    return dcl_load_dialogW(Conv(file).wide_str(), id);
}

int CKSXWrapper::dcl_unload_dialog(int id)
{
    return dlg_unload_dialog(id);
}

int CKSXWrapper::dcl_start_dialog(void* dialog, int* status)
{
    const int result = dlg_start_dialog(dialog, status);
    if (CTqLISP* lisp = dialogsLisp(*this))
        lisp->DialogStarted();
    return result;
}

int CKSXWrapper::dcl_done_dialog(void* dialog, int status)
{
    return dlg_done_dialog(dialog, status);
}

int CKSXWrapper::dcl_done_positioned_dialog(void* dialog, int status, int* x, int* y)
{
    return dlg_done_positioned_dialog(dialog, status, x, y);
}

int CKSXWrapper::dcl_term_dialog()
{
    const int result = dlg_term_dialog();
    if (CTqLISP* lisp = dialogsLisp(*this))
        lisp->DialogsEnded();
    return result;
}

int CKSXWrapper::dcl_start_listW(void* dialog, const wchar_t* key, short operation, short index)
{
    return dlg_start_list(dialog, key, operation, index);
}

int CKSXWrapper::dcl_start_listA(void* dialog, const char* key, short operation, short index)
{
    return dcl_start_listW(dialog, Conv(key).wide_str(), operation, index);
}

int CKSXWrapper::dcl_add_listW(const wchar_t* item)
{
    return dlg_add_list(item);
}

int CKSXWrapper::dcl_add_listA(const char* item)
{
    return dcl_add_listW(Conv(item).wide_str());
}

int CKSXWrapper::dcl_get_list_stringW(void* dialog, const wchar_t* key, wchar_t* buffer, int size, int index)
{
    return dlg_get_list_string(dialog, key, buffer, size, index);
}

int CKSXWrapper::dcl_get_list_stringA(void* dialog, const char* key, char* buffer, int size, int index)
{
    return ksxNarrowTextOut(buffer, size, [&](wchar_t* wide)
                            { return dcl_get_list_stringW(dialog, Conv(key).wide_str(), wide, size, index); });
}

int CKSXWrapper::dcl_end_list()
{
    return dlg_end_list();
}

int CKSXWrapper::dcl_get_attrW(void* dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* buffer,
                               int size)
{
    return dlg_get_attr(dialog, key, attribute, buffer, size);
}

int CKSXWrapper::dcl_get_attrA(void* dialog, const char* key, const char* attribute, char* buffer, int size)
{
    return ksxNarrowTextOut(buffer, size,
                            [&](wchar_t* wide) {
                                return dcl_get_attrW(dialog, Conv(key).wide_str(), Conv(attribute).wide_str(), wide,
                                                     size);
                            });
}

int CKSXWrapper::dcl_get_attr_stringW(void* tile, const wchar_t* attribute, wchar_t* buffer, int size)
{
    return dlg_get_attr_string(tile, attribute, buffer, size);
}

int CKSXWrapper::dcl_get_attr_stringA(void* tile, const char* attribute, char* buffer, int size)
{
    return ksxNarrowTextOut(buffer, size, [&](wchar_t* wide)
                            { return dcl_get_attr_stringW(tile, Conv(attribute).wide_str(), wide, size); });
}

int CKSXWrapper::dcl_get_tileW(void* dialog, const wchar_t* key, wchar_t* buffer, int size)
{
    return dlg_get_tile(dialog, key, buffer, size);
}

int CKSXWrapper::dcl_get_tileA(void* dialog, const char* key, char* buffer, int size)
{
    return ksxNarrowTextOut(buffer, size,
                            [&](wchar_t* wide) { return dcl_get_tileW(dialog, Conv(key).wide_str(), wide, size); });
}

int CKSXWrapper::dcl_set_tileW(void* dialog, const wchar_t* key, const wchar_t* value)
{
    return dlg_set_tile(dialog, key, value);
}

int CKSXWrapper::dcl_set_tileA(void* dialog, const char* key, const char* value)
{
    return dcl_set_tileW(dialog, Conv(key).wide_str(), Conv(value).wide_str());
}

int CKSXWrapper::dcl_action_tileW(void* dialog, const wchar_t* key, void (*callback)(void*))
{
    return dlg_action_tileW(dialog, key, dialogsWide(callback));
}

int CKSXWrapper::dcl_action_tileA(void* dialog, const char* key, void (*callback)(void*))
{
    return dlg_action_tileA(dialog, Conv(key).wide_str(), dialogsNarrow(callback));
}

int CKSXWrapper::dcl_mode_tileW(void* dialog, const wchar_t* key, short mode)
{
    return dlg_mode_tile(dialog, key, mode);
}

int CKSXWrapper::dcl_mode_tileA(void* dialog, const char* key, short mode)
{
    return dcl_mode_tileW(dialog, Conv(key).wide_str(), mode);
}

int CKSXWrapper::dcl_dimensions_tileW(void* dialog, const wchar_t* key, short* width, short* height)
{
    return dlg_dimensions_tile(dialog, key, width, height);
}

int CKSXWrapper::dcl_dimensions_tileA(void* dialog, const char* key, short* width, short* height)
{
    return dcl_dimensions_tileW(dialog, Conv(key).wide_str(), width, height);
}

int CKSXWrapper::dcl_start_imageW(void* dialog, const wchar_t* key)
{
    return dlg_start_image(dialog, key);
}

int CKSXWrapper::dcl_start_imageA(void* dialog, const char* key)
{
    return dcl_start_imageW(dialog, Conv(key).wide_str());
}

int CKSXWrapper::dcl_fill_image(int x, int y, int width, int height, short colour)
{
    return dlg_fill_image(x, y, width, height, colour);
}

int CKSXWrapper::dcl_slide_imageW(int x, int y, int width, int height, const wchar_t* slide)
{
    return dlg_slide_image(x, y, width, height, slide);
}

int CKSXWrapper::dcl_slide_imageA(int x, int y, int width, int height, const char* slide)
{
    return dcl_slide_imageW(x, y, width, height, Conv(slide).wide_str());
}

int CKSXWrapper::dcl_vector_image(int x1, int y1, int x2, int y2, short colour)
{
    return dlg_vector_image(x1, y1, x2, y2, colour);
}

int CKSXWrapper::dcl_end_image()
{
    return dlg_end_image();
}

int CKSXWrapper::dcl_client_data_tileW(void* dialog, const wchar_t* key, void* data)
{
    return dlg_client_data_tileW(dialog, key, data);
}

int CKSXWrapper::dcl_client_data_tileA(void* dialog, const char* key, void* data)
{
    return dlg_client_data_tileA(dialog, Conv(key).wide_str(), data);
}

int CKSXWrapper::dcl_get_tile_keyW(void* tile, wchar_t* buffer, int size)
{
    return dlg_get_tile_key(tile, buffer, size);
}

int CKSXWrapper::dcl_get_tile_keyA(void* tile, char* buffer, int size)
{
    return ksxNarrowTextOut(buffer, size, [&](wchar_t* wide) { return dcl_get_tile_keyW(tile, wide, size); });
}

#pragma once
// The dialog-description library's C functions: dialog files loaded by id, dialogs
// made from them and run as Qt dialogs, their tiles read, set and given callbacks,
// list and image tiles filled. The program's interface object forwards to them.
// Results: 5100 done, -5001 for an unknown handle, id or key, or anything refused.
// Text written out is cut to the buffer's size less one, plus a terminator.

#include <cwchar>

using _dcl_hdlg = void*;
using _dcl_htile = void*;

// What a tile's callback is told: the dialog, the tile, the tile's value, the data
// given to client_data_tile, why (1 selected, 2 lost focus, 3 slider dragged, 4
// double click) and, for image buttons, where.
struct dlg_callback_packetW
{
    _dcl_hdlg dialog;
    _dcl_htile tile;
    const wchar_t* value;
    void* client_data;
    int reason;
    int x;
    int y;
};

struct dlg_callback_packetA
{
    _dcl_hdlg dialog;
    _dcl_htile tile;
    const char* value;
    void* client_data;
    int reason;
    int x;
    int y;
};

using dlg_callbackW = void (*)(dlg_callback_packetW*);
using dlg_callbackA = void (*)(dlg_callback_packetA*);

extern "C"
{
    // Files and dialogs. A dialog ends with the status of done_dialog, 1 when a
    // default (accept) tile without a callback is pressed, 0 for a cancel tile.
    int dlg_load_dialog(const wchar_t* file, int* dclId);
    int dlg_unload_dialog(int dclId);
    int dlg_new_dialogW(const wchar_t* name, int dclId, dlg_callbackW defaultCallback, _dcl_hdlg* out);
    int dlg_new_dialogA(const wchar_t* name, int dclId, dlg_callbackA defaultCallback, _dcl_hdlg* out);
    int dlg_new_positioned_dialogW(const wchar_t* name, int dclId, dlg_callbackW defaultCallback, int x,
                                   int y, _dcl_hdlg* out);
    int dlg_new_positioned_dialogA(const wchar_t* name, int dclId, dlg_callbackA defaultCallback, int x,
                                   int y, _dcl_hdlg* out);
    int dlg_start_dialog(_dcl_hdlg dialog, int* status);
    int dlg_done_dialog(_dcl_hdlg dialog, int status);
    int dlg_done_positioned_dialog(_dcl_hdlg dialog, int status, int* x, int* y);
    int dlg_term_dialog();

    // Lists: operation 1 changes the item at index, 2 appends, 3 starts a new list.
    int dlg_start_list(_dcl_hdlg dialog, const wchar_t* key, short operation, short index);
    int dlg_add_list(const wchar_t* item);
    int dlg_end_list();
    int dlg_get_list_string(_dcl_hdlg dialog, const wchar_t* key, wchar_t* buffer, int length, int index);

    // Tiles. Modes: 0 enable, 1 disable, 2 focus, 3 select the text, 4 flip highlight.
    int dlg_get_attr(_dcl_hdlg dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* buffer,
                     int length);
    int dlg_get_attr_string(_dcl_htile tile, const wchar_t* attribute, wchar_t* buffer, int length);
    int dlg_get_tile(_dcl_hdlg dialog, const wchar_t* key, wchar_t* buffer, int length);
    int dlg_set_tile(_dcl_hdlg dialog, const wchar_t* key, const wchar_t* value);
    int dlg_action_tileW(_dcl_hdlg dialog, const wchar_t* key, dlg_callbackW callback);
    int dlg_action_tileA(_dcl_hdlg dialog, const wchar_t* key, dlg_callbackA callback);
    int dlg_mode_tile(_dcl_hdlg dialog, const wchar_t* key, short mode);
    int dlg_dimensions_tile(_dcl_hdlg dialog, const wchar_t* key, short* width, short* height);
    int dlg_client_data_tileW(_dcl_hdlg dialog, const wchar_t* key, void* data);
    int dlg_client_data_tileA(_dcl_hdlg dialog, const wchar_t* key, void* data);
    int dlg_get_tile_key(_dcl_htile tile, wchar_t* buffer, int length);

    // Images: drawn into the image tile start_image chose, shown at end_image.
    // Colours are the drawing's colour numbers (-2 the tile's background).
    int dlg_start_image(_dcl_hdlg dialog, const wchar_t* key);
    int dlg_fill_image(int x, int y, int width, int height, int colour);
    int dlg_slide_image(int x, int y, int width, int height, const wchar_t* slide);
    int dlg_vector_image(int x1, int y1, int x2, int y2, int colour);
    int dlg_end_image();
}

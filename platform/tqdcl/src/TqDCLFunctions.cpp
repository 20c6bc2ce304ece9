// The C functions of the dialog-description library over its one state object.

#include "TqDclLibrary.h"

#include <StandIn/CallLog.h>
#include <TqDCL/TqDCLFunctions.h>

#include <QPainter>
#include <Tq/TqResultCodes.h>

namespace
{

CTqDclLibrary& dclFnLibrary()
{
    return CTqDclLibrary::instance();
}

QString dclFnText(const wchar_t* text)
{
    return text == nullptr ? QString() : QString::fromWCharArray(text);
}

// text into buffer, cut to length - 1 characters and a terminator.
int dclFnCopy(const QString& text, wchar_t* buffer, int length)
{
    if (buffer == nullptr || length < 1)
        return tqres::kFailed;
    const std::wstring wide = text.toStdWString();
    const size_t count = std::min(wide.size(), static_cast<size_t>(length - 1));
    wide.copy(buffer, count);
    buffer[count] = L'\0';
    return tqres::kOk;
}

// The colours of the drawing's first colour numbers; -2 and -15 are the tile's
// background, -16 and -18 its foreground; other numbers draw grey.
QColor dclFnColour(int colour)
{
    static const QColor kColours[] = {Qt::black,  Qt::red,     Qt::yellow, Qt::green,    Qt::cyan,
                                      Qt::blue,   Qt::magenta, Qt::white,  Qt::darkGray, Qt::lightGray};
    if (colour >= 0 && colour < static_cast<int>(std::size(kColours)))
        return kColours[colour];
    if (colour == -2 || colour == -15)
        return Qt::lightGray;
    if (colour == -16 || colour == -18)
        return Qt::black;
    return Qt::gray;
}

// A callback of either width as the pair the library keeps: the other one null.
struct DclFnCallback
{
    dlg_callbackW wide = nullptr;
    dlg_callbackA narrow = nullptr;

    DclFnCallback(dlg_callbackW callback) : wide(callback) {}
    DclFnCallback(dlg_callbackA callback) : narrow(callback) {}
};

int dclFnNew(const wchar_t* name, int id, DclFnCallback callback, bool positioned, int x, int y,
             _dcl_hdlg* out)
{
    return dclFnLibrary().newDialog(dclFnText(name), id, callback.wide, callback.narrow, positioned,
                                    x, y, out);
}

int dclFnSetAction(_dcl_hdlg dialog, const wchar_t* key, DclFnCallback callback)
{
    CTqDclDialog::Tile* tile = dclFnLibrary().tile(dialog, key);
    if (tile == nullptr)
        return tqres::kFailed;
    tile->callbackW = callback.wide;
    tile->callbackA = callback.narrow;
    return tqres::kOk;
}
} // namespace

extern "C"
{
    int dlg_load_dialog(const wchar_t* file, int* dclId)
    {
        if (file == nullptr || dclId == nullptr)
            return tqres::kFailed;
        return dclFnLibrary().load(dclFnText(file), *dclId);
    }

    int dlg_unload_dialog(int dclId)
    {
        return dclFnLibrary().unload(dclId);
    }

    int dlg_new_dialogW(const wchar_t* name, int dclId, dlg_callbackW defaultCallback, _dcl_hdlg* out)
    {
        return dclFnNew(name, dclId, defaultCallback, false, -1, -1, out);
    }

    int dlg_new_dialogA(const wchar_t* name, int dclId, dlg_callbackA defaultCallback, _dcl_hdlg* out)
    {
        return dclFnNew(name, dclId, defaultCallback, false, -1, -1, out);
    }

    int dlg_new_positioned_dialogW(const wchar_t* name, int dclId, dlg_callbackW defaultCallback, int x, int y,
                                   _dcl_hdlg* out)
    {
        return dclFnNew(name, dclId, defaultCallback, true, x, y, out);
    }

    int dlg_new_positioned_dialogA(const wchar_t* name, int dclId, dlg_callbackA defaultCallback, int x, int y,
                                   _dcl_hdlg* out)
    {
        return dclFnNew(name, dclId, defaultCallback, true, x, y, out);
    }

    int dlg_start_dialog(_dcl_hdlg dialog, int* status)
    {
        return dclFnLibrary().start(dialog, status);
    }

    int dlg_done_dialog(_dcl_hdlg dialog, int status)
    {
        CTqDclDialog* open = dclFnLibrary().dialog(dialog);
        if (open == nullptr)
            return tqres::kFailed;
        open->done(status, nullptr, nullptr);
        return tqres::kOk;
    }

    int dlg_done_positioned_dialog(_dcl_hdlg dialog, int status, int* x, int* y)
    {
        CTqDclDialog* open = dclFnLibrary().dialog(dialog);
        if (open == nullptr || x == nullptr || y == nullptr)
            return tqres::kFailed;
        open->done(status, x, y);
        return tqres::kOk;
    }

    int dlg_term_dialog()
    {
        return dclFnLibrary().term();
    }

    int dlg_start_list(_dcl_hdlg dialog, const wchar_t* key, short operation, short index)
    {
        CTqDclDialog::Tile* tile = dclFnLibrary().tile(dialog, key);
        if (tile == nullptr || operation < 1 || operation > 3)
            return tqres::kFailed;
        dclFnLibrary().list() = {dclFnLibrary().dialog(dialog), tile, operation, index, {}};
        return tqres::kOk;
    }

    int dlg_add_list(const wchar_t* item)
    {
        CTqDclLibrary::ListFill& fill = dclFnLibrary().list();
        if (fill.tile == nullptr || item == nullptr)
            return tqres::kFailed;
        fill.items.append(dclFnText(item));
        return tqres::kOk;
    }

    int dlg_end_list()
    {
        CTqDclLibrary::ListFill& fill = dclFnLibrary().list();
        if (fill.tile == nullptr)
            return tqres::kFailed;
        QStringList list = fill.tile->list;
        if (fill.operation == 3)
            list = fill.items;
        else if (fill.operation == 2)
            list.append(fill.items);
        else
            for (qsizetype k = 0; k < fill.items.size(); ++k)
            {
                const qsizetype at = fill.index + k;
                if (at >= 0 && at < list.size())
                    list[at] = fill.items[k];
            }
        fill.dialog->setList(*fill.tile, list);
        fill = CTqDclLibrary::ListFill();
        return tqres::kOk;
    }

    int dlg_get_list_string(_dcl_hdlg dialog, const wchar_t* key, wchar_t* buffer, int length, int index)
    {
        CTqDclDialog::Tile* tile = dclFnLibrary().tile(dialog, key);
        if (tile == nullptr || index < 0 || index >= tile->list.size())
            return tqres::kFailed;
        return dclFnCopy(tile->list[index], buffer, length);
    }

    int dlg_get_attr(_dcl_hdlg dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* buffer, int length)
    {
        CTqDclDialog::Tile* tile = dclFnLibrary().tile(dialog, key);
        if (tile == nullptr || attribute == nullptr)
            return tqres::kFailed;
        return dclFnCopy(tile->tile->attribute(dclFnText(attribute).toLower()), buffer, length);
    }

    int dlg_get_attr_string(_dcl_htile tile, const wchar_t* attribute, wchar_t* buffer, int length)
    {
        CTqDclDialog::Tile* state = dclFnLibrary().tileOfHandle(tile);
        if (state == nullptr || attribute == nullptr)
            return tqres::kFailed;
        return dclFnCopy(state->tile->attribute(dclFnText(attribute).toLower()), buffer, length);
    }

    int dlg_get_tile(_dcl_hdlg dialog, const wchar_t* key, wchar_t* buffer, int length)
    {
        CTqDclDialog::Tile* tile = dclFnLibrary().tile(dialog, key);
        return tile == nullptr ? tqres::kFailed : dclFnCopy(tile->value, buffer, length);
    }

    int dlg_set_tile(_dcl_hdlg dialog, const wchar_t* key, const wchar_t* value)
    {
        CTqDclDialog::Tile* tile = dclFnLibrary().tile(dialog, key);
        if (tile == nullptr || value == nullptr)
            return tqres::kFailed;
        dclFnLibrary().dialog(dialog)->setValue(*tile, dclFnText(value));
        return tqres::kOk;
    }

    int dlg_action_tileW(_dcl_hdlg dialog, const wchar_t* key, dlg_callbackW callback)
    {
        return dclFnSetAction(dialog, key, callback);
    }

    int dlg_action_tileA(_dcl_hdlg dialog, const wchar_t* key, dlg_callbackA callback)
    {
        return dclFnSetAction(dialog, key, callback);
    }

    int dlg_mode_tile(_dcl_hdlg dialog, const wchar_t* key, short mode)
    {
        CTqDclDialog::Tile* tile = dclFnLibrary().tile(dialog, key);
        if (tile == nullptr || mode < 0 || mode > 4)
            return tqres::kFailed;
        dclFnLibrary().dialog(dialog)->setMode(*tile, mode);
        return tqres::kOk;
    }

    int dlg_dimensions_tile(_dcl_hdlg dialog, const wchar_t* key, short* width, short* height)
    {
        CTqDclDialog::Tile* tile = dclFnLibrary().tile(dialog, key);
        if (tile == nullptr || width == nullptr || height == nullptr)
            return tqres::kFailed;
        const QSize size = !tile->image.isNull()
                               ? tile->image.size()
                               : QSize(CTqDclDialog::pixelWidth(*tile->tile), CTqDclDialog::pixelHeight(*tile->tile));
        *width = static_cast<short>(size.width());
        *height = static_cast<short>(size.height());
        return tqres::kOk;
    }

    int dlg_client_data_tileW(_dcl_hdlg dialog, const wchar_t* key, void* data)
    {
        CTqDclDialog::Tile* tile = dclFnLibrary().tile(dialog, key);
        if (tile == nullptr)
            return tqres::kFailed;
        tile->clientData = data;
        return tqres::kOk;
    }

    int dlg_client_data_tileA(_dcl_hdlg dialog, const wchar_t* key, void* data)
    {
        return dlg_client_data_tileW(dialog, key, data);
    }

    int dlg_get_tile_key(_dcl_htile tile, wchar_t* buffer, int length)
    {
        CTqDclDialog::Tile* state = dclFnLibrary().tileOfHandle(tile);
        return state == nullptr ? tqres::kFailed : dclFnCopy(state->key, buffer, length);
    }

    int dlg_start_image(_dcl_hdlg dialog, const wchar_t* key)
    {
        CTqDclDialog::Tile* tile = dclFnLibrary().tile(dialog, key);
        if (tile == nullptr || tile->image.isNull())
            return tqres::kFailed;
        dclFnLibrary().image() = {dclFnLibrary().dialog(dialog), tile};
        return tqres::kOk;
    }

    int dlg_fill_image(int x, int y, int width, int height, int colour)
    {
        CTqDclLibrary::ImageFill& fill = dclFnLibrary().image();
        if (fill.tile == nullptr)
            return tqres::kFailed;
        QPainter painter(&fill.tile->image);
        painter.fillRect(QRect(x, y, width, height), dclFnColour(colour));
        return tqres::kOk;
    }

    int dlg_slide_image(int, int, int, int, const wchar_t* slide)
    {
        // Slide files are not read by this library.
        standin::CallLog::add("tqdcl", "dlg_slide_image " + dclFnText(slide).toStdString());
        return tqres::kFailed;
    }

    int dlg_vector_image(int x1, int y1, int x2, int y2, int colour)
    {
        CTqDclLibrary::ImageFill& fill = dclFnLibrary().image();
        if (fill.tile == nullptr)
            return tqres::kFailed;
        QPainter painter(&fill.tile->image);
        painter.setPen(dclFnColour(colour));
        painter.drawLine(x1, y1, x2, y2);
        return tqres::kOk;
    }

    int dlg_end_image()
    {
        CTqDclLibrary::ImageFill& fill = dclFnLibrary().image();
        if (fill.tile == nullptr)
            return tqres::kFailed;
        fill.dialog->showImage(*fill.tile);
        fill = CTqDclLibrary::ImageFill();
        return tqres::kOk;
    }
}

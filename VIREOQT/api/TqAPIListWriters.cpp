// The API object's list writers: each makes a one-item interface list with a group
// code and a value, for the conversions that turn the CAD library's lists into the
// interface's. A failed writer raises the process-wide flag G_ERROR, after which every
// writer fails at once, so a list built from several writes fails as a whole.

#include "api/KsxResBufInternal.h"
#include "api/TqAPIImpl.h"

#include <algorithm>
#include <cwchar>
#include <string>

int G_ERROR = 0;

namespace
{
constexpr std::size_t kListWriterPiece = 250;
constexpr int kListWriterMiddlePiece = 3;
constexpr int kListWriterLastPiece = 1;
} // namespace

int CTqAPIImpl::WriteItem(int code, int type, const void* value, int length, resbuf_iW** out,
                          bool raiseFlag)
{
    if (G_ERROR != 0)
        return -1;
    *out = nullptr;
    resbuf_iW* item = nullptr;
    if (ksxi_resbuf_addW(&item, type, value, length) != 0)
    {
        // A half-made item (its text or chunk missing) is not handed out.
        if (item != nullptr)
            ksxi_resbuf_freeW(item);
        if (raiseFlag)
            G_ERROR = 1;
        return -1;
    }
    item->rb.restype = static_cast<short>(code);
    *out = item;
    return 0;
}

int CTqAPIImpl::WriteStringW(int code, const wchar_t* text, resbuf_iW** out)
{
    return WriteItem(code, 5005, text != nullptr ? text : L"", 0, out, false);
}

int CTqAPIImpl::WriteStringMW(int, const wchar_t* text, resbuf_iW** out)
{
    if (G_ERROR != 0)
        return -1;
    *out = nullptr;
    // An empty text is still one value: one empty last piece.
    const std::wstring whole = text != nullptr ? std::wstring(text) : std::wstring();
    resbuf_iW* list = nullptr;
    resbuf_iW* tail = nullptr;
    std::size_t start = 0;
    do
    {
        const std::size_t size = std::min(kListWriterPiece, whole.size() - start);
        const bool last = start + size >= whole.size();
        const std::wstring piece = whole.substr(start, size);
        resbuf_iW* item = nullptr;
        if (WriteItem(last ? kListWriterLastPiece : kListWriterMiddlePiece, 5005, piece.c_str(), 0,
                      &item, false) != 0)
        {
            if (list != nullptr)
                ksxi_resbuf_freeW(list);
            return -1;
        }
        if (tail != nullptr)
            tail->rb.rbnext = &item->rb;
        else
            list = item;
        tail = item;
        start += size;
    } while (start < whole.size());
    *out = list;
    return 0;
}

int CTqAPIImpl::WriteChunkW(int code, const unsigned char* bytes, int length, resbuf_iW** out)
{
    static const unsigned char zeroByte = 0;
    if (bytes == nullptr)
        return WriteItem(code, 5022, &zeroByte, 1, out, true);
    return WriteItem(code, 5022, bytes, length, out, true);
}

int CTqAPIImpl::WriteIntW(int code, int value, resbuf_iW** out)
{
    const short item = static_cast<short>(value);
    return WriteItem(code, 5003, &item, 0, out, true);
}

int CTqAPIImpl::WriteLongW(int code, int value, resbuf_iW** out)
{
    return WriteItem(code, 5010, &value, 0, out, true);
}

int CTqAPIImpl::WriteDoubleW(int code, double value, resbuf_iW** out)
{
    return WriteItem(code, 5001, &value, 0, out, true);
}

int CTqAPIImpl::WritePointW(int code, const double point[3], resbuf_iW** out)
{
    ksx_u_valW value{};
    if (point != nullptr)
        std::copy(point, point + 3, value.rpoint);
    return WriteItem(code, 5009, &value, 0, out, true);
}

int CTqAPIImpl::WriteEnameW(int code, const unsigned long name[2], resbuf_iW** out)
{
    const ksx_name zero = {0, 0};
    return WriteItem(code, 5006, name != nullptr ? name : zero, 0, out, true);
}

int CTqAPIImpl::WriteRestype(int code, resbuf_iW** out)
{
    return WriteItem(code, code, nullptr, 0, out, true);
}

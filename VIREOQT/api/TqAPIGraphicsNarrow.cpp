// The narrow forms of the screen operations: texts and lists made wide, the wide
// operation called through the table, its lists and nodes made narrow again.

#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"

#include <Tq/ksx_resbuf.h>
#include <Tq/TqResultCodes.h>

namespace
{
} // namespace

// Only the list needs conversion; the matrix holds numbers and goes through as it is.
int CTqAPIImpl::ksx_grvecsA(const ksx_resbufA* list, double (*matrix)[4])
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_grvecsW, list, matrix);
}

int CTqAPIImpl::ksx_grtextA(const char* text, const int* box, int highlight)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_grtextW, text, box, highlight);
}

// Reads into a wide node on the stack and converts that into the caller's node. The caller's node
// is written only after a successful read.
int CTqAPIImpl::ksx_grreadA(int flags, int* type, ksx_resbufA* result)
{
    if (result == nullptr)
        return ksx_grreadW(flags, type, nullptr, false);
    ksx_resbufW wide{};
    wide.restype = 5000;
    const int status = ksx_grreadW(flags, type, &wide, false);
    int answer = status;
    if (status == tqres::kOk)
    {
        // The result is a single node, so its link is cleared and the caller does not follow a
        // stale one.
        if (ConvertToA(wide, *result) == tqres::kOk)
            result->rbnext = nullptr;
        else
            answer = tqres::kFailed;
    }
    // The wide string belongs to this call. It is freed after the conversion has read it, and also
    // when the read or the conversion failed.
    if (wide.restype == tqres::kRtString)
        ksx_strfreeW(wide.resval.rstring);
    return answer;
}

int CTqAPIImpl::ksx_textboxA(const ksx_resbufA* list, double* lowerLeft, double* upperRight)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_textboxW, list, lowerLeft, upperRight);
}

// A null mode is refused before any conversion, with ZVERRNO reset just as the wide form does.
int CTqAPIImpl::ksx_getsnapmodeA(const char* mode, int* bits)
{
    if (mode == nullptr)
    {
        ResetZVERRNO();
        return tqres::kFailed;
    }
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_getsnapmodeW, mode, bits);
}

int CTqAPIImpl::ksx_osnapA(const double* point, const char* mode, double* result)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_osnapW, point, mode, result);
}

int CTqAPIImpl::ksx_init_dragmodeA(int mode, const ksx_resbufA* points)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_init_dragmodeW, mode, points);
}

// The output is cleared first, so it holds null after each later failure. Success means that a
// narrow list was made, which then passes to the caller.
int CTqAPIImpl::ksx_inputA(const char* prompt, ksx_resbufA** out)
{
    if (out == nullptr)
        return tqres::kFailed;
    *out = nullptr;
    ksx_resbufW* wide = KsxForwardNarrow(this, &CTqAPIImpl::ksx_inputW, prompt, 0);
    if (wide == nullptr)
        return tqres::kFailed;
    *out = KsxTakeNarrow(this, wide);
    return *out != nullptr ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_activate_progress_barA(const char* text, int limit)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_activate_progress_barW, text, limit);
}

// Answers directly, since the wide form fails as well and there is no list to convert.
int CTqAPIImpl::ksx_vportsA(ksx_resbufA**)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_wmfoutA(const char* file, const unsigned long* name)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_wmfoutW, file, name);
}

// The callback takes only numbers, so one function pointer serves both forms; the prompt is the
// only text to convert.
int CTqAPIImpl::ksx_draggenA(const unsigned long* name, const char* prompt, int cursor,
                             int (*scan)(double*, double (*)[4]), double* point)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_draggenW, name, prompt, cursor, scan, point);
}

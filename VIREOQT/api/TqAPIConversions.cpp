// Small services of arithmetic and text for add-ons and the LISP engine: character
// classes, distances and angles to and from text in the drawing's units, and planar
// geometry on three-real points.

#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqString.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqResultCodes.h>

#include <OdGe/OdGeContext.h>
#include <OdGe/OdGeLine3d.h>
#include <OdGe/OdGeLineSeg3d.h>
#include <OdGe/OdGePoint3d.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <numbers>
#include <string>

namespace
{
// Below this a coordinate difference counts as none in ksx_angle.
constexpr double kConversionsAngleFuzz = 1e-10;

using ConversionsNarrowTest = int (*)(int);
using ConversionsWideTest = int (*)(std::wint_t);

// A character class: the narrow table up to 127, the wide-character table above.
int conversionsClassify(int c, ConversionsNarrowTest narrow, ConversionsWideTest wide)
{
    if (c < 0)
        return 0;
    if (c <= 127)
        return narrow(c);
    return wide(static_cast<std::wint_t>(c));
}

// Digits are the narrow table's only: a digit of another script is no digit here.
int conversionsByteClass(int c, ConversionsNarrowTest narrow)
{
    return c >= 0 && c <= 255 ? narrow(c) : 0;
}

// The C library's case mapping, cut to a signed 16-bit value as the interface hands it out.
int conversionsCase(int c, std::wint_t (*map)(std::wint_t))
{
    const std::wint_t mapped = c >= 0 ? map(static_cast<std::wint_t>(c)) : static_cast<std::wint_t>(c);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(mapped));
}

OdGePoint3d conversionsPoint(const double* values)
{
    return OdGePoint3d(values[0], values[1], values[2]);
}

void conversionsWrite(const OdGePoint3d& point, double* out)
{
    CTqAPI::GetPointKSX(point, out);
}

// Copies at most size - 1 characters and a terminator; a buffer without room for
// the terminator is left alone.
template <class Char, class Text> void conversionsCopyCut(const Text& text, Char* out, int size)
{
    if (out == nullptr || size < 1)
        return;
    const std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(text.data(), count, out);
    out[count] = 0;
}
} // namespace

int CTqAPIImpl::ksx_isalpha(int c)
{
    ResetZVERRNO();
    return conversionsClassify(c, ::isalpha, ::iswalpha);
}

int CTqAPIImpl::ksx_isupper(int c)
{
    ResetZVERRNO();
    return conversionsClassify(c, ::isupper, ::iswupper);
}

int CTqAPIImpl::ksx_islower(int c)
{
    ResetZVERRNO();
    return conversionsClassify(c, ::islower, ::iswlower);
}

int CTqAPIImpl::ksx_isdigit(int c)
{
    ResetZVERRNO();
    return conversionsByteClass(c, ::isdigit);
}

int CTqAPIImpl::ksx_isxdigit(int c)
{
    ResetZVERRNO();
    return conversionsByteClass(c, ::isxdigit);
}

int CTqAPIImpl::ksx_isspace(int c)
{
    ResetZVERRNO();
    return conversionsClassify(c, ::isspace, ::iswspace);
}

int CTqAPIImpl::ksx_ispunct(int c)
{
    ResetZVERRNO();
    return conversionsClassify(c, ::ispunct, ::iswpunct);
}

int CTqAPIImpl::ksx_isalnum(int c)
{
    ResetZVERRNO();
    return conversionsClassify(c, ::isalnum, ::iswalnum);
}

int CTqAPIImpl::ksx_isprint(int c)
{
    ResetZVERRNO();
    return conversionsClassify(c, ::isprint, ::iswprint);
}

int CTqAPIImpl::ksx_isgraph(int c)
{
    ResetZVERRNO();
    return conversionsClassify(c, ::isgraph, ::iswgraph);
}

int CTqAPIImpl::ksx_iscntrl(int c)
{
    ResetZVERRNO();
    return conversionsClassify(c, ::iscntrl, ::iswcntrl);
}

int CTqAPIImpl::ksx_toupper(int c)
{
    ResetZVERRNO();
    return conversionsCase(c, ::towupper);
}

int CTqAPIImpl::ksx_tolower(int c)
{
    ResetZVERRNO();
    return conversionsCase(c, ::towlower);
}

namespace
{
// The drawing's units formatter through the document's user input; null without a
// document or while the user input hands none out.
CTqUnitsFormatter* conversionsFormatter(const CTqAPIImpl& api)
{
    if (api.GetTqDatabase() == nullptr)
        return nullptr;
    const CTqUserIO* io = api.GetUserIO();
    return io != nullptr ? io->GetUnitsFormatter() : nullptr;
}

// A distance or an angle as text, as the formatter writes it; code and text.
int conversionsFormat(const CTqAPIImpl& api, bool angle, double value, int unit, int precision,
                      CTqString& text)
{
    CTqUnitsFormatter* formatter = conversionsFormatter(api);
    if (formatter == nullptr)
        return tqres::kFailed;
    return angle ? formatter->AngleToString(text, value, false, unit, precision)
                 : formatter->DistanceToString(text, value, unit, precision);
}

int conversionsFormatWide(CTqAPIImpl& api, bool angle, double value, int unit, int precision,
                          wchar_t* out, int size)
{
    api.ResetZVERRNO();
    // Without room for even the terminator nothing can be handed back.
    if (out == nullptr || size <= 0)
        return tqres::kFailed;
    CTqString text(L"");
    const int status = conversionsFormat(api, angle, value, unit, precision, text);
    if (status != tqres::kOk)
        return status;
    conversionsCopyCut(std::wstring(text.wide_str()), out, size);
    return tqres::kOk;
}

int conversionsFormatNarrow(CTqAPIImpl& api, bool angle, double value, int unit, int precision,
                            char* out, int size)
{
    api.ResetZVERRNO();
    // Without room for even the terminator nothing can be handed back.
    if (out == nullptr || size <= 0)
        return tqres::kFailed;
    CTqString text(L"");
    const int status = conversionsFormat(api, angle, value, unit, precision, text);
    if (status != tqres::kOk)
        return status;
    conversionsCopyCut(text.ansi_str(), out, size);
    return tqres::kOk;
}
} // namespace

int CTqAPIImpl::ksx_angtosW(double angle, int unit, int precision, wchar_t* out, int size)
{
    return conversionsFormatWide(*this, true, angle, unit, precision, out, size);
}

int CTqAPIImpl::ksx_angtosA(double angle, int unit, int precision, char* out, int size)
{
    return conversionsFormatNarrow(*this, true, angle, unit, precision, out, size);
}

int CTqAPIImpl::ksx_rtosW(double value, int unit, int precision, wchar_t* out, int size)
{
    return conversionsFormatWide(*this, false, value, unit, precision, out, size);
}

int CTqAPIImpl::ksx_rtosA(double value, int unit, int precision, char* out, int size)
{
    return conversionsFormatNarrow(*this, false, value, unit, precision, out, size);
}

int CTqAPIImpl::ksx_distofW(const wchar_t* text, int, double* result)
{
    ResetZVERRNO();
    CTqUnitsFormatter* formatter = conversionsFormatter(*this);
    if (formatter == nullptr || text == nullptr || result == nullptr)
        return tqres::kFailed;
    return formatter->StringToDistance(*result, CTqString(text), false);
}

int CTqAPIImpl::ksx_angtofW(const wchar_t* text, int unit, double* result)
{
    ResetZVERRNO();
    CTqUnitsFormatter* formatter = conversionsFormatter(*this);
    if (formatter == nullptr || text == nullptr || result == nullptr)
        return tqres::kFailed;
    return formatter->StringToAngle(*result, CTqString(text), unit);
}

int CTqAPIImpl::ksx_atofW(const wchar_t* text, double* result)
{
    ResetZVERRNO();
    CTqUnitsFormatter* formatter = conversionsFormatter(*this);
    if (formatter == nullptr || text == nullptr || result == nullptr)
        return tqres::kFailed;
    // A text that is no number is an error, not a success with a stale value.
    return formatter->StringToReal(*result, CTqString(text), false, false);
}

int CTqAPIImpl::ksx_distofA(const char* text, int mode, double* result)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_distofW, text, mode, result);
}

int CTqAPIImpl::ksx_angtofA(const char* text, int unit, double* result)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_angtofW, text, unit, result);
}

int CTqAPIImpl::ksx_atofA(const char* text, double* result)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_atofW, text, result);
}

void CTqAPIImpl::ksx_polar(const double* p, double angle, double distance, double* out)
{
    if (p == nullptr || out == nullptr)
        return;
    const OdGePoint3d from = conversionsPoint(p);
    conversionsWrite(OdGePoint3d(from.x + distance * std::cos(angle), from.y + distance * std::sin(angle), from.z),
                     out);
}

double CTqAPIImpl::ksx_distance(const double* p, const double* q)
{
    if (p == nullptr || q == nullptr)
        return 0.0;
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

double CTqAPIImpl::ksx_angle(const double* p, const double* q)
{
    if (p == nullptr || q == nullptr)
        return 0.0;
    const double dx = q[0] - p[0];
    const double dy = q[1] - p[1];
    if (std::fabs(dy) < kConversionsAngleFuzz)
        return dx < 0.0 ? std::numbers::pi : 0.0;
    if (std::fabs(dx) < kConversionsAngleFuzz)
        return dy < 0.0 ? 1.5 * std::numbers::pi : 0.5 * std::numbers::pi;
    double angle = std::fmod(std::atan2(dy, dx), 2.0 * std::numbers::pi);
    if (angle < 0.0)
        angle += 2.0 * std::numbers::pi;
    return angle;
}

namespace
{
// A line that is one point: the point when it lies on the other line (with segments,
// between its ends), else nothing.
bool conversionsPointOnLine(const OdGePoint3d& point, const OdGePoint3d& a, const OdGePoint3d& b,
                            bool segments, double tol)
{
    if (OdGeLineSeg3d(a, b).distanceTo(point) > tol)
        return false;
    if (!segments)
        return true;
    return std::fabs(a.distanceTo(b) - (point.distanceTo(a) + point.distanceTo(b))) <= tol;
}
} // namespace

int CTqAPIImpl::ksx_inters(const double* p1, const double* p2, const double* p3, const double* p4,
                           int segments, double* out)
{
    if (p1 == nullptr || p2 == nullptr || p3 == nullptr || p4 == nullptr || out == nullptr)
        return tqres::kFailed;
    const OdGePoint3d a = conversionsPoint(p1);
    const OdGePoint3d b = conversionsPoint(p2);
    const OdGePoint3d c = conversionsPoint(p3);
    const OdGePoint3d d = conversionsPoint(p4);
    const double tol = OdGeContext::gTol.equalVector();
    const bool firstIsPoint = a.isEqualTo(b);
    const bool secondIsPoint = c.isEqualTo(d);
    OdGePoint3d answer;
    if (firstIsPoint && secondIsPoint)
    {
        if (!a.isEqualTo(c))
            return tqres::kFailed;
        answer = a;
    }
    else if (firstIsPoint)
    {
        if (!conversionsPointOnLine(a, c, d, segments != 0, tol))
            return tqres::kFailed;
        answer = a;
    }
    else if (secondIsPoint)
    {
        if (!conversionsPointOnLine(c, a, b, segments != 0, tol))
            return tqres::kFailed;
        answer = c;
    }
    else if (segments == 0)
    {
        const OdGeLine3d first(a, b);
        const OdGeLine3d second(c, d);
        if (first.isParallelTo(second) || !first.intersectWith(second, answer))
            return tqres::kFailed;
    }
    else
    {
        const OdGeLineSeg3d first(a, b);
        const OdGeLineSeg3d second(c, d);
        if (first.isParallelTo(second) || !first.intersectWith(second, answer))
            return tqres::kFailed;
    }
    conversionsWrite(answer, out);
    return tqres::kOk;
}

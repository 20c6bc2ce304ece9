// Entity snaps for add-ons and the LISP engine: snap-mode strings read into snap-mode
// bits, and the snap point of given modes near a point of the active view.

#include "api/TqAPIImpl.h"
#include "app/TqAccess.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>
#include <TqRenderBase/CTqOsnapPointImpl.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqView.h>
#include <TqRenderBase/TqCurvePointsHelper.h>
#include <TqRenderBase/TqSelectionSetHelper.h>

#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGeTol.h>
#include <OdGe/OdGeVector3d.h>

#include <QString>
#include <QStringList>

#include <cwchar>
#include <optional>

namespace
{
constexpr int kSnapErrnoBadMode = 72;
constexpr int kSnapErrnoNoDocument = 74;
// These two are not combined with other modes in the answer of ksx_getsnapmodeW: each one replaces
// whatever else was collected.
constexpr int kSnapFrom = 2048;
constexpr int kSnapNone = 4096;
// The working buffer of a mode string: 2047 characters and a terminator.
constexpr int kSnapModeRoom = 2047;

// The keywords, compared on their first four characters, in table order.
struct SnapModeKeyword
{
    const char* global;
    int bits;
};
// Several words share a bit: _nea, _nxt and _nex give 512, _app and _imp give 1024, _nod and _pnt
// give 8. Each key is four characters long, to match the cut made in snapModeBitsOf.
const SnapModeKeyword s_snapModeKeywords[] = {
    {"_end", 1},    {"_mid", 2},   {"_cen", 4},    {"_nod", 8},    {"_qua", 16},  {"_int", 32},
    {"_ins", 64},   {"_per", 128}, {"_tan", 256},  {"_nea", 512},  {"_nxt", 512}, {"_nex", 512},
    {"_app", 1024}, {"_imp", 1024}, {"_fro", kSnapFrom}, {"_pnt", 8}, {"_non", kSnapNone},
};

// Local words and the global words at the same places.
const char* const s_snapModeLocal[2] = {"cen ins mid nea nod int per qua tan end appint from none",
                                         "nxt pnt imp"};
// Paired with the local words by position, so a word added to or moved in one list needs the same
// change in the other.
const char* const s_snapModeGlobal[2] = {
    "_cen _ins _mid _nea _nod _int _per _qua _tan _end _appint _from _none", "_nxt _pnt _imp"};

// A word that starts with a local word becomes the global word at its place.
QString snapModeGlobalWord(const QString& word)
{
    // The word may be longer than the local one: "endpoint" starts with "end" and becomes "_end".
    // A word that already has its underscore matches no local word and comes back unchanged.
    for (int list = 0; list < 2; ++list)
    {
        const QStringList local = QString::fromLatin1(s_snapModeLocal[list]).split(QLatin1Char(' '));
        const QStringList global = QString::fromLatin1(s_snapModeGlobal[list]).split(QLatin1Char(' '));
        for (int i = 0; i < local.size(); ++i)
            if (word.startsWith(local[i], Qt::CaseInsensitive))
                return global[i];
    }
    return word;
}

// The bits of one word; -1 when it names no mode.
int snapModeBitsOf(const QString& word)
{
    // Cutting to four characters lets long global words match: "appint" becomes "_appint", then
    // "_app", which gives 1024.
    const QString head = snapModeGlobalWord(word).left(4);
    for (const SnapModeKeyword& keyword : s_snapModeKeywords)
        if (head.compare(QLatin1String(keyword.global), Qt::CaseInsensitive) == 0)
            return keyword.bits;
    return -1;
}

} // namespace

// Reads words separated by commas and joins their bits: "end,mid" gives 1 | 2 = 3. If "from" is
// among them the answer is 2048 alone. On a bad word the bits are 0 and the call fails.
int CTqAPIImpl::ksx_getsnapmodeW(const wchar_t* mode, int* bits)
{
    ResetZVERRNO();
    if (mode == nullptr || bits == nullptr)
        return tqres::kFailed;
    *bits = 0;
    const QString text = QString::fromWCharArray(mode);
    int at = 0;
    // Only leading blanks are skipped; a blank inside or after a word is refused below. A text of
    // nothing but blanks succeeds with no bits.
    while (at < text.size() && text[at] == QLatin1Char(' '))
        ++at;
    if (at == text.size())
        return tqres::kOk;
    int collected = 0;
    // Equality is allowed so that a trailing comma yields an empty last word, which names no mode
    // and fails the call.
    while (at <= text.size())
    {
        int end = text.indexOf(QLatin1Char(','), at);
        if (end < 0)
            end = text.size();
        const QString word = text.mid(at, end - at);
        if (word.contains(QLatin1Char(' ')))
        {
            *bits = 0;
            return tqres::kFailed;
        }
        const int value = snapModeBitsOf(word);
        if (value < 0)
        {
            *bits = 0;
            return tqres::kFailed;
        }
        // Ends the reading at once, so words after "none" are not checked.
        if (value == kSnapNone)
        {
            *bits = kSnapNone;
            return tqres::kOk;
        }
        collected |= value;
        at = end + 1;
    }
    *bits = (collected & kSnapFrom) != 0 ? kSnapFrom : collected;
    return tqres::kOk;
}

// Tries the modes one at a time in the order written, and the first that finds a point wins: with
// "end,mid" a midpoint is looked for only when no end point was found. A bad word is therefore
// noticed only when its turn comes.
int CTqAPIImpl::ksx_osnapW(const double* point, const wchar_t* mode, double* result)
{
    ResetZVERRNO();
    if (m_document == nullptr || GetTqDatabase() == nullptr)
    {
        setERRNO(kSnapErrnoNoDocument);
        return tqres::kFailed;
    }
    if (mode == nullptr || std::wcslen(mode) > std::size_t(kSnapModeRoom))
    {
        setERRNO(kSnapErrnoBadMode);
        return tqres::kFailed;
    }
    const QStringList pieces = QString::fromWCharArray(mode).split(QLatin1Char(','));
    for (const QString& piece : pieces)
    {
        const std::wstring wide = piece.toStdWString();
        int bits = 0;
        // An empty piece reads as success with no bits, so it has to be refused here; "from" alone
        // names no point to find and is refused too.
        if (ksx_getsnapmodeW(wide.c_str(), &bits) != tqres::kOk || bits == 0 || bits == kSnapFrom)
        {
            setERRNO(kSnapErrnoBadMode);
            return tqres::kFailed;
        }
        if (ksx_osnap_mode(point, bits, result) == tqres::kOk)
            return tqres::kOk;
    }
    return tqres::kFailed;
}

// Works in world coordinates: the point is converted from the UCS, entities near it are selected,
// the closest snap point among them is found, and that point is converted back. The result is
// written only when one was found.
int CTqAPIImpl::ksx_osnap_mode(const double* point, int bits, double* result)
{
    ResetZVERRNO();
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(GetTqDatabase());
    if (drawing == nullptr || result == nullptr)
        return tqres::kFailed;
    OdGePoint3d at;
    if (GetPoint3D(at, point) != tqres::kOk)
        return tqres::kFailed;
    const CTqUnitsFormatter* units = drawing->GetUnitsFormatter();
    if (units != nullptr && units->UcsToWorld(at) != tqres::kOk)
        return tqres::kFailed;
    CTqView* view = m_document->GetActiveTqView();
    if (view == nullptr)
        return tqres::kFailed;

    // The aperture's pixels as a length in the drawing.
    CTqHostAppServices* host = TqHostServices();
    const double pixels = host != nullptr ? double(host->getAPERTURE()) : 10.0;
    OdGeMatrix3d screenToWorld;
    double aperture = 0.0;
    // A vector is transformed, not a point, so only the scale of the view counts and not its
    // position.
    if (view->GetWorldToScreenMatrix().inverse(screenToWorld, 1e-12))
        aperture = (OdGeVector3d(pixels, 0.0, 0.0).transformBy(screenToWorld)).length();
    // Fallback when the matrix has no inverse or gives no length. With 10 pixels, no pixel size
    // and a field height of 500, the aperture is 10 * 0.5 = 5.
    if (aperture <= 0.0)
        aperture = pixels * (view->GetPixelSize() > 0.0 ? view->GetPixelSize() : view->GetFieldHeight() / 1000.0);

    // Attaching takes over the reference that came with the new set, so the smart pointer releases
    // it on each way out.
    OdSmartPtr<CTqSelectionSet> temporary(m_document->CreateSelectionSet(false, false), kOdRxObjAttach);
    CTqSelectionSetImplPrivate* set = ss_impl(temporary.get());
    if (set == nullptr)
        return tqres::kFailed;
    set->SetNestedEntSelect(false);
    set->SelectByPoint(at, aperture, view, nullptr, false);

    OdGeTol tolerance(1e-10, 1e-10);
    CTqUtils::GetViewportTolerance(view->GetPixelSize(), tolerance);
    // Hatches are left out only when OSNAPHATCH reads as 0; without host services they take part.
    const int flags = host != nullptr && host->getOSNAPHATCH() == 0 ? TqSelectionSetHelper::kSkipHatches : 0;
    OdDbObjectIdArray paths;
    TqSelectionSetHelper::FilterObjectsByAperture(1, view, set, flags, paths, at, tolerance, aperture, false);
    int answer = tqres::kFailed;
    if (!paths.isEmpty())
    {
        std::optional<CTqOsnapPointImpl> found;
        const auto* database = dynamic_cast<const CTqDatabase*>(drawing);
        const OdGePoint3d last = database != nullptr ? database->getLASTPOINT() : OdGePoint3d();
        // Zero means that a point was found, and only then is the optional read.
        if (TqCurvePointsHelper::GetClosestOsnapPoint(view, bits, paths, found, nullptr, nullptr, at, last, 0,
                                                      0.0, tolerance, false) == 0)
        {
            OdGePoint3d snapped = found->GetPoint();
            if (units != nullptr)
                units->WorldToUcs(snapped);
            GetPointKSX(snapped, result);
            answer = tqres::kOk;
        }
    }
    set->Clear();
    return answer;
}

// Named selection sets for add-ons and the LISP engine: selecting by mode string,
// adding, removing, counting and naming members, and freeing sets.

#include "api/KSXSelectionSets.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqString.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqResultCodes.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDb2dVertex.h>
#include <OdDb/OdDb3dPolylineVertex.h>
#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdGe/OdGePoint3d.h>

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstring>

namespace
{
constexpr int kSelSetsErrnoBadName = 2;
constexpr int kSelSetsErrnoBadIndex = 88;
constexpr int kSelSetsErrnoHookRefused = 94;
constexpr int kSelSetsInteractiveRemoveFlags = 121;

QString selSetsUpper(const wchar_t* text)
{
    return text != nullptr ? QString::fromWCharArray(text).toUpper() : QString();
}

// A mode word is found in its global form ("_CP") first, then in its local form, the
// translation of the word.
bool selSetsHasToken(const QString& upper, const char* token)
{
    if (upper.contains(QLatin1Char('_') + QLatin1String(token)))
        return true;
    return upper.contains(QCoreApplication::translate("CKSXWrapper", token).toUpper());
}

CTqString selSetsTranslated(const char* text)
{
    return CTqString(QCoreApplication::translate("CKSXWrapper", text).toStdWString().c_str());
}

// How a mode string chooses the selection: the first word found in the table's order.
struct SelSetsModeRow
{
    const char* token;
    CTqUserIO::_SelectMode mode;
    enum Points
    {
        kNone,
        kList,
        kCorners
    } points;
    bool keepFilter;
};

constexpr std::array<SelSetsModeRow, 11> kSelSetsModes{{
    {"CL", CTqUserIO::kSelectNothing, SelSetsModeRow::kNone, true},
    {"CP", CTqUserIO::kSelectCrossingPolygon, SelSetsModeRow::kList, true},
    {"WP", CTqUserIO::kSelectWindowPolygon, SelSetsModeRow::kList, true},
    {"I", CTqUserIO::kSelectImplied, SelSetsModeRow::kNone, true},
    {"C", CTqUserIO::kSelectCrossing, SelSetsModeRow::kCorners, true},
    {"F", CTqUserIO::kSelectFence, SelSetsModeRow::kList, true},
    {"L", CTqUserIO::kSelectLast, SelSetsModeRow::kNone, true},
    {"P", CTqUserIO::kSelectPrevious, SelSetsModeRow::kNone, true},
    {"W", CTqUserIO::kSelectWindow, SelSetsModeRow::kCorners, true},
    {"X", CTqUserIO::kSelectAll, SelSetsModeRow::kNone, true},
    {"A", CTqUserIO::kSelectAll, SelSetsModeRow::kNone, false},
}};

// Whether a mode string is made of mode words only (each in its global form with "_" or
// in its local form, blanks between them allowed): an unknown word must not start an
// interactive selection that takes the next input as its answer. Options of other CAD
// programs this one does not act on (":E", ":U", "M", "B", "G") are words too.
bool selSetsModeKnown(const QString& upper)
{
    static const char* const kWords[] = {"CL", "CP", "WP", "+#", "-#", "+A", "+M", "+L", "+P", "-L",
                                         "-A", "-M", "-B", "+.", "#",  "I",  "C",  "F",  "L",  "P",
                                         "W",  "X",  "A",  "B",  "G",  "M"};
    int at = 0;
    while (at < upper.size())
    {
        const QChar c = upper[at];
        if (c == QLatin1Char('_') || c.isSpace())
        {
            ++at;
            continue;
        }
        // ":S", ":$" and every other option of a colon and one character.
        if (c == QLatin1Char(':') && at + 1 < upper.size() && !upper[at + 1].isSpace())
        {
            at += 2;
            continue;
        }
        int longest = 0;
        for (const char* word : kWords)
        {
            for (const QString& form : {QString::fromLatin1(word),
                                        QCoreApplication::translate("CKSXWrapper", word).toUpper()})
                if (!form.isEmpty() && form.size() > longest && upper.mid(at, form.size()) == form)
                    longest = int(form.size());
        }
        if (longest == 0)
            return false;
        at += longest;
    }
    return true;
}

// Reads a chain of 3D points; false at the first node that is not one.
bool selSetsReadList(const void* list, OdArray<OdGePoint3d>& points)
{
    if (list == nullptr)
        return false;
    for (auto* node = static_cast<const ksx_resbufW*>(list); node != nullptr; node = node->rbnext)
    {
        OdGePoint3d point;
        if (node->restype != tqres::kRtPoint3d || CTqAPI::GetPoint3D(point, node->resval.rpoint) != tqres::kOk)
            return false;
        points.push_back(point);
    }
    return true;
}

bool selSetsReadPoint(const void* values, OdArray<OdGePoint3d>& points)
{
    OdGePoint3d point;
    if (values == nullptr || CTqAPI::GetPoint3D(point, static_cast<const double*>(values)) != tqres::kOk)
        return false;
    points.push_back(point);
    return true;
}

// The owner of an object, by opening it for reading; null when it does not open.
OdDbObjectId selSetsOwnerOf(const OdDbObjectId& id)
{
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    return object.isNull() ? OdDbObjectId() : object->ownerId();
}
// The set a name names; null, with ERRNO 2, when it names none.
CTqSelectionSetImplPrivate* selSetsNamed(CTqAPIImpl& api, CKSXSelectionSets& sets,
                                         const unsigned long* name)
{
    CTqSelectionSetImplPrivate* set = ss_impl(sets.GetSS(name));
    if (set == nullptr)
        api.setERRNO(kSelSetsErrnoBadName);
    return set;
}
} // namespace

int ProcessKeywordModifiers(const wchar_t* mode, int& flags)
{
    const QString upper = selSetsUpper(mode);
    auto has = [&](const char* token) { return selSetsHasToken(upper, token); };
    if (upper.contains(QLatin1String("+#")))
    {
        flags = 0x5B10A;
        return tqres::kOk;
    }
    if (has("+A") || has("+M") || has("+L") || has("+P"))
    {
        flags = 0x53000;
        flags |= has("+A") ? 0x8 : 0;
        flags |= has("+M") ? 0x4000 : 0;
        flags |= has("+L") ? 0x2 : 0;
        flags |= has("+P") ? 0x8000 : 0;
        return tqres::kOk;
    }
    const bool noneOff = upper.contains(QLatin1String("-#"));
    flags = 0x53000 | 0x1 | 0x4 | 0xE0 | 0x8000;
    flags |= !has("-L") && !noneOff ? 0x2 : 0;
    flags |= !has("-A") && !noneOff ? 0x8 : 0;
    flags |= !noneOff ? 0x100 : 0;
    flags |= !has("-M") && !noneOff ? 0x4000 : 0;
    flags |= !has("-B") ? (0x10 | 0x20000) : 0;
    return tqres::kOk;
}

const CKSXSelectionSets* CTqAPIImpl::GetKSXSelectionSets() const
{
    return &m_selectionSets;
}

int CTqAPIImpl::ksx_ssgetW(const wchar_t* mode, const void* pt1, const void* pt2,
                           const ksx_resbufW* filter, unsigned long* name)
{
    ResetZVERRNO();
    OdDbDatabase* database = GetTqDatabase();
    CTqUserIO* io = GetUserIO();
    if (database == nullptr || io == nullptr || m_document == nullptr)
        return tqres::kFailed;
    if (name != nullptr)
        name[0] = name[1] = 0;

    const QString upper = selSetsUpper(mode);
    if (!selSetsModeKnown(upper))
        return tqres::kFailed;
    OdSmartPtr<CTqSelectionSet> set(m_document->CreateSelectionSet(false, false), kOdRxObjAttach);
    CTqSelectionSetImplPrivate* impl = ss_impl(set.get());
    if (impl == nullptr)
        return tqres::kFailed;
    impl->SetHighlightEnabled(true);

    bool single = selSetsHasToken(upper, ":S");
    const bool ownPrompts = selSetsHasToken(upper, ":$");
    int modifiers = 0;
    ProcessKeywordModifiers(mode, modifiers);

    CTqString selectPrompt = selSetsTranslated("\nSelect entities: ");
    CTqString removePrompt = selSetsTranslated("\nRemove entities: ");
    if (ownPrompts && pt1 != nullptr)
    {
        const auto* prompts = static_cast<const wchar_t* const*>(pt1);
        selectPrompt = CTqString(prompts[0] != nullptr ? prompts[0] : L"");
        removePrompt = CTqString(prompts[1] != nullptr ? prompts[1] : L"");
    }
    const void* points = ownPrompts ? nullptr : pt1;

    CTqUserIO::_SelectMode selectMode = CTqUserIO::kSelectInteractive;
    int removeFlags = 0;
    const ksx_resbufW* usedFilter = filter;
    OdArray<OdGePoint3d> pointList;
    const SelSetsModeRow* chosen = nullptr;
    for (const SelSetsModeRow& row : kSelSetsModes)
        if (selSetsHasToken(upper, row.token))
        {
            chosen = &row;
            break;
        }
    bool readAll = true;
    if (chosen != nullptr)
    {
        selectMode = chosen->mode;
        if (!chosen->keepFilter)
            usedFilter = nullptr;
        if (chosen->points == SelSetsModeRow::kList)
            readAll = selSetsReadList(points, pointList);
        else if (chosen->points == SelSetsModeRow::kCorners)
            readAll = selSetsReadPoint(points, pointList) && selSetsReadPoint(pt2, pointList);
    }
    else if (points != nullptr)
    {
        selectMode = CTqUserIO::kSelectSinglePoint;
        readAll = selSetsReadPoint(points, pointList);
    }
    else
        removeFlags = kSelSetsInteractiveRemoveFlags;
    // Points that stop short leave the selection to the user from what was read, one pick.
    if (!readAll)
        single = true;

    if (const CTqUnitsFormatter* formatter = io->GetUnitsFormatter())
        for (OdGePoint3d& point : pointList)
            formatter->UcsToWorld(point);

    // "X" is the whole drawing: off, frozen and locked layers too.
    impl->SetEveryLayer(chosen != nullptr && std::strcmp(chosen->token, "X") == 0);
    const int result = io->DoSSGet(selectMode, set.get(), modifiers, selectPrompt, removePrompt,
                                   usedFilter, &pointList, single, removeFlags, nullptr);
    impl->SetEveryLayer(false);
    if (result == tqres::kKeyword || result == tqres::kCancel)
        return result;
    if (result == tqres::kOk && impl->GetTotal() == 0)
        return tqres::kFailed;
    if (result != tqres::kOk)
        return result;
    CTqSelectionSet* kept = set.detach();
    m_selectionSets.AddSS(kept);
    if (name != nullptr)
        CKSXSelectionSets::GetSSName(kept, name);
    impl->SetHighlightEnabled(false);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_ssfree(const unsigned long* name)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    return m_selectionSets.RemoveSS(name);
}

int CTqAPIImpl::ksxi_ssinc(const unsigned long* name)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    m_selectionSets.ssinc(name);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_sslength(const unsigned long* name, int* count)
{
    ResetZVERRNO();
    if (count != nullptr)
        *count = 0;
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    const CTqSelectionSetImplPrivate* set = selSetsNamed(*this, m_selectionSets, name);
    if (set == nullptr)
        return tqres::kFailed;
    if (count != nullptr)
        *count = set->GetLength();
    return tqres::kOk;
}

int CTqAPIImpl::ksx_ssname(const unsigned long* name, int index, unsigned long* entity)
{
    ResetZVERRNO();
    if (entity != nullptr)
        entity[0] = entity[1] = 0;
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    const CTqSelectionSetImplPrivate* set = selSetsNamed(*this, m_selectionSets, name);
    if (set == nullptr)
        return tqres::kFailed;
    if (index < 0 || index > set->GetLength() - 1)
    {
        setERRNO(kSelSetsErrnoBadIndex);
        return tqres::kFailed;
    }
    const OdDbObjectId id = set->GetId(index);
    if (id.isNull() || entity == nullptr)
        return tqres::kFailed;
    CTqAPI::GetADSName(id, entity);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_ssmemb(const unsigned long* entity, const unsigned long* name)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    OdDbObjectId id;
    if (CTqAPI::GetObjectId(id, entity) != tqres::kOk)
        return tqres::kFailed;
    const CTqSelectionSetImplPrivate* set = ss_impl(m_selectionSets.GetSS(name));
    if (set == nullptr || !set->IsMember(id))
    {
        setERRNO(kSelSetsErrnoBadName);
        return tqres::kFailed;
    }
    return tqres::kOk;
}

int CTqAPIImpl::ksx_ssdel(const unsigned long* entity, const unsigned long* name)
{
    // Only a member is removed: the membership test fails, and tells why, for the rest.
    if (const int member = ksx_ssmemb(entity, name); member != tqres::kOk)
        return member;
    OdDbObjectId id;
    CTqAPI::GetObjectId(id, entity);
    ss_impl(m_selectionSets.GetSS(name))->Remove(id);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_ssdel_all(const unsigned long* entity)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    int code = 0;
    const int result = m_selectionSets.RemoveFromAll(entity, &code);
    if (code != 0)
        setERRNO(code);
    return result;
}

int CTqAPIImpl::ksx_ssadd(const unsigned long* entity, const unsigned long* name, unsigned long* out)
{
    ResetZVERRNO();
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr || m_document == nullptr)
        return tqres::kFailed;
    if (out != nullptr && out != name)
        out[0] = out[1] = 0;
    if (name != nullptr && name[0] == 0 && name[1] == 0)
        return tqres::kFailed;
    OdDbObjectId id;
    if (entity != nullptr && CTqAPI::GetObjectId(id, entity) != tqres::kOk)
        id = OdDbObjectId();

    CTqSelectionSet* set = nullptr;
    if (name != nullptr)
    {
        set = m_selectionSets.GetSS(name);
        if (set == nullptr)
            return tqres::kFailed;
    }
    else
    {
        set = m_document->CreateSelectionSet(false, false);
        if (set == nullptr)
            return tqres::kFailed;
        m_selectionSets.AddSS(set);
    }
    if (out != nullptr && out != name)
        CKSXSelectionSets::GetSSName(set, out);
    if (id.isNull())
        return tqres::kOk;

    const OdDbObjectId activeBlock = database->getActiveLayoutBTRId();
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    if (object.isNull())
        return tqres::kFailed;
    bool accepted = object->ownerId() == activeBlock;
    if (!accepted && (object->isKindOf(OdDbAttribute::desc()) || object->isKindOf(OdDb2dVertex::desc()) ||
                      object->isKindOf(OdDb3dPolylineVertex::desc())))
        accepted = selSetsOwnerOf(object->ownerId()) == activeBlock;
    if (!accepted)
        return tqres::kFailed;
    ss_impl(set)->Append(id, false);
    if (m_selectReactor.CallHook(id) != tqres::kOk)
    {
        setERRNO(kSelSetsErrnoHookRefused);
        return tqres::kFailed;
    }
    return tqres::kOk;
}

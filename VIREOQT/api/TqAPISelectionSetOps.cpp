// The rest of the named selection sets for add-ons and the LISP engine: the narrow
// selection, member lists, the drawing a set belongs to, transforming and erasing the
// members, the pick-first set, and the single-entity check and picks.

#include "api/KSXSelectionSets.h"
#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqMainSelectionSet.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqResultCodes.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint3d.h>

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace
{
constexpr int kSelOpsErrnoBadName = 2;
constexpr int kSelOpsErrnoBadIndex = 88;
constexpr int kSelOpsNotifyPreselect = 12;
constexpr int kSelOpsEntselKeywordFlags = 2;
constexpr int kSelOpsEntselRemoveFlags = 0x20;

CTqString selOpsTranslated(const char* text)
{
    return CTqString(QCoreApplication::translate("CKSXWrapper", text).toStdWString().c_str());
}

// PICKAUTO off while an entity is picked, back to what it was on every way out.
class SelOpsPickAutoOff
{
public:
    SelOpsPickAutoOff()
    {
        CTqSystemServices* services = GetTqSystemServices();
        m_host = services != nullptr ? services->GetHostAppServices() : nullptr;
        if (m_host != nullptr)
        {
            m_saved = m_host->getPICKAUTO();
            m_host->setPICKAUTO(0);
        }
    }
    ~SelOpsPickAutoOff()
    {
        if (m_host != nullptr)
            m_host->setPICKAUTO(m_saved);
    }
    SelOpsPickAutoOff(const SelOpsPickAutoOff&) = delete;
    SelOpsPickAutoOff& operator=(const SelOpsPickAutoOff&) = delete;

private:
    CTqHostAppServices* m_host = nullptr;
    int m_saved = 0;
};

void selOpsIdentity(double (*matrix)[4])
{
    if (matrix == nullptr)
        return;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            matrix[row][column] = row == column ? 1.0 : 0.0;
}

// The members of a set as open entities, or false (with nothing opened for write
// beyond the list) when one is not an entity or does not open.
bool selOpsOpenMembers(const CTqSelectionSetImplPrivate* set, OdDb::OpenMode mode,
                       std::vector<OdSmartPtr<OdDbEntity>>& entities)
{
    for (int index = 0; index < set->GetLength(); ++index)
    {
        const OdDbObjectId id = set->GetId(index);
        if (id.isNull())
            return false;
        OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(id.openObject(mode).get());
        if (entity.isNull())
            return false;
        entities.push_back(entity);
    }
    return true;
}
} // namespace

int CTqAPIImpl::ksx_ssgetA(const char* mode, const void* pt1, const void* pt2, const ksx_resbufA* filter,
                           unsigned long* name)
{
    const CTqString wideMode = Conv(mode);
    const QString given = wideMode.toQString();
    auto holds = [&](const char* token)
    {
        return given.contains(QLatin1String(token)) ||
               given.contains(QCoreApplication::translate("CKSXWrapper", token));
    };
    KsxNarrowList wideFilter(this, filter);
    // Own prompts arrive as two narrow texts; point lists of the list modes as a
    // narrow chain; single points are doubles in both forms.
    CTqString prompts[2];
    const wchar_t* promptPair[2] = {nullptr, nullptr};
    const void* widePt1 = pt1;
    ksx_resbufW* widePoints = nullptr;
    if (holds(":$") && pt1 != nullptr)
    {
        const auto* narrow = static_cast<const char* const*>(pt1);
        for (int index = 0; index < 2; ++index)
        {
            prompts[index] = Conv(narrow[index]);
            promptPair[index] = prompts[index].wide_str();
        }
        widePt1 = promptPair;
    }
    else if ((holds("CP") || holds("WP") || holds("F")) && pt1 != nullptr)
    {
        widePoints = ConvertToW(static_cast<const ksx_resbufA*>(pt1));
        widePt1 = widePoints;
    }
    const int result = ksx_ssgetW(wideMode.wide_str(), widePt1, pt2, wideFilter.get(), name);
    ksx_relrbW(widePoints);
    return result;
}

int CTqAPIImpl::ksx_ssnamexW(ksx_resbufW** list, const unsigned long* name, int index)
{
    ResetZVERRNO();
    if (list != nullptr)
        *list = nullptr;
    if (GetTqDatabase() == nullptr || list == nullptr)
        return tqres::kFailed;
    const CTqSelectionSetImplPrivate* set = ss_impl(m_selectionSets.GetSS(name));
    if (set == nullptr)
    {
        setERRNO(kSelOpsErrnoBadName);
        return tqres::kFailed;
    }
    // One index, or every member for -1: (selection kind, entity name, pick depth)
    // each; the kind is 0, as the sets keep no record of how a member was chosen.
    if (index < -1 || index >= set->GetLength())
    {
        setERRNO(kSelOpsErrnoBadIndex);
        return tqres::kFailed;
    }
    const int first = index < 0 ? 0 : index;
    const int last = index < 0 ? set->GetLength() - 1 : index;
    ksx_resbufW* head = nullptr;
    ksx_resbufW* tail = nullptr;
    auto add = [&](int type) -> ksx_resbufW*
    {
        ksx_resbufW* node = ksx_newrbW(type);
        if (node == nullptr)
            return nullptr;
        (tail != nullptr ? tail->rbnext : head) = node;
        tail = node;
        return node;
    };
    for (int member = first; member <= last; ++member)
    {
        ksx_resbufW* kind = add(tqres::kRtListBegin) != nullptr ? add(tqres::kRtLong) : nullptr;
        ksx_resbufW* entity = kind != nullptr ? add(tqres::kRtEntityName) : nullptr;
        ksx_resbufW* depth = entity != nullptr ? add(tqres::kRtLong) : nullptr;
        if (depth == nullptr || add(tqres::kRtListEnd) == nullptr)
        {
            ksx_relrbW(head);
            return tqres::kFailed;
        }
        kind->resval.rlong = 0;
        CTqAPI::GetADSName(set->GetId(member), entity->resval.rlname);
        const std::vector<CTqSelectionSetImpl::SelectionData>* data = set->GetEntityData(set->GetId(member));
        depth->resval.rlong = data != nullptr && !data->empty() ? int(data->front().path.size()) - 1 : 0;
    }
    *list = head;
    return tqres::kOk;
}

int CTqAPIImpl::ksx_ssnamexA(ksx_resbufA** list, const unsigned long* name, int index)
{
    if (list != nullptr)
        *list = nullptr;
    ksx_resbufW* wide = nullptr;
    const int result = ksx_ssnamexW(list != nullptr ? &wide : nullptr, name, index);
    if (wide != nullptr)
    {
        *list = ConvertToA(wide);
        ksx_relrbW(wide);
    }
    return result;
}

int CTqAPIImpl::ksx_ssdbnr(const unsigned long* name, int* number)
{
    ResetZVERRNO();
    if (number != nullptr)
        *number = -1;
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    if (name == nullptr || (name[0] == 0 && name[1] == 0))
    {
        setERRNO(kSelOpsErrnoBadName);
        return tqres::kFailed;
    }
    const CTqSelectionSetImplPrivate* set = ss_impl(m_selectionSets.GetSS(name));
    CTqDocument* document = set != nullptr ? set->GetDocument() : nullptr;
    if (document == nullptr)
        return tqres::kFailed;
    if (number != nullptr)
        *number = static_cast<unsigned short>(document->GetTqNumber());
    return tqres::kOk;
}

int CTqAPIImpl::ksx_selcheck(const unsigned long* name)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    if (name == nullptr || (name[0] == 0 && name[1] == 0))
    {
        setERRNO(kSelOpsErrnoBadName);
        return tqres::kFailed;
    }
    OdDbObjectId id;
    if (CTqAPI::GetObjectId(id, name) != tqres::kOk || id.isNull())
        return tqres::kFailed;
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    if (OdDbEntity::cast(object.get()).isNull())
    {
        setERRNO(kSelOpsErrnoBadName);
        return tqres::kFailed;
    }
    return tqres::kOk;
}

int CTqAPIImpl::ksx_xformss(const unsigned long* name, double (*matrix)[4])
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    const CTqSelectionSetImplPrivate* set = ss_impl(m_selectionSets.GetSS(name));
    if (set == nullptr || matrix == nullptr)
    {
        setERRNO(kSelOpsErrnoBadName);
        return tqres::kFailed;
    }
    OdGeMatrix3d transform;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            transform.entry[row][column] = matrix[row][column];
    StartUndo();
    // Every member is checked before the first moves; one that refuses the transform
    // takes the members moved before it back, so the set moves whole or not at all.
    std::vector<OdSmartPtr<OdDbEntity>> entities;
    if (!selOpsOpenMembers(set, OdDb::kForWrite, entities))
        return tqres::kFailed;
    OdGeMatrix3d back;
    const bool invertible = transform.inverse(back, 1e-12);
    for (std::size_t index = 0; index < entities.size(); ++index)
    {
        if (entities[index]->transformBy(transform) == eOk)
            continue;
        if (invertible)
            for (std::size_t moved = 0; moved < index; ++moved)
                entities[moved]->transformBy(back);
        return tqres::kFailed;
    }
    return tqres::kOk;
}

int CTqAPIImpl::ksx_remove(const unsigned long* name)
{
    ResetZVERRNO();
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr)
        return tqres::kFailed;
    CTqSelectionSetImplPrivate* set = ss_impl(m_selectionSets.GetSS(name));
    if (set == nullptr)
    {
        setERRNO(kSelOpsErrnoBadName);
        return tqres::kFailed;
    }
    std::vector<OdDbObjectPtr> erased;
    for (int index = 0; index < set->GetLength(); ++index)
    {
        OdDbObjectPtr object = set->GetId(index).openObject(OdDb::kForWrite);
        if (object.isNull())
            continue;
        if (object->erase(true) != eOk)
        {
            // The members erased before it come back: all of the set goes or none.
            for (const OdDbObjectPtr& done : erased)
                done->erase(false);
            return tqres::kFailed;
        }
        erased.push_back(object);
    }
    erased.clear();
    set->Clear();
    database->clearUndo();
    return tqres::kOk;
}

int CTqAPIImpl::ksx_setpreselect(const unsigned long* name)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr || m_document == nullptr)
        return tqres::kFailed;
    CTqMainSelectionSet* main = m_document->GetTqMainSelectionSet();
    if (main == nullptr)
        return tqres::kFailed;
    const CTqSelectionSetImplPrivate* set =
        name != nullptr ? ss_impl(m_selectionSets.GetSS(name)) : nullptr;
    if (set != nullptr)
        main->SetIdArray(set, false, true);
    else
        main->Clear();
    ksxi_notify_short(kSelOpsNotifyPreselect, 1);
    return tqres::kOk;
}

int CTqAPIImpl::ksxi_clear_sset(int mode)
{
    ResetZVERRNO();
    if (m_document == nullptr)
        return tqres::kFailed;
    return ClearSS(mode);
}

int CTqAPIImpl::ksx_entselW(const wchar_t* prompt, unsigned long* name, double* point)
{
    ResetZVERRNO();
    CTqUserIO* io = GetUserIO();
    if (GetTqDatabase() == nullptr || io == nullptr || m_document == nullptr || name == nullptr)
        return tqres::kFailed;
    const CTqString text =
        prompt != nullptr && *prompt != 0 ? CTqString(prompt) : selOpsTranslated("Specify entity");
    const CTqString decorated = PreprocessPromptAndDecorate(text.wide_str());
    OdSmartPtr<CTqSelectionSet> set(m_document->CreateSelectionSet(false, false), kOdRxObjAttach);
    CTqSelectionSetImplPrivate* impl = ss_impl(set.get());
    if (impl == nullptr)
        return tqres::kFailed;

    OdGePoint3d picked;
    bool pointGiven = false;
    int result = tqres::kFailed;
    {
        SelOpsPickAutoOff pickAuto;
        result = io->DoEntsel(decorated, set.get(), nullptr, picked, pointGiven, kSelOpsEntselKeywordFlags,
                              kSelOpsEntselRemoveFlags, nullptr);
    }
    if (result != tqres::kOk)
        return result;
    if (const CTqUnitsFormatter* formatter = io->GetUnitsFormatter())
    {
        const int converted = formatter->WorldToUcs(picked);
        if (converted != tqres::kOk)
            return converted;
    }
    if (impl->IsEmpty())
        return tqres::kFailed;
    const OdDbObjectId id = impl->GetId(0);
    impl->Clear();
    CTqAPI::GetADSName(id, name);
    if (point != nullptr)
        CTqAPI::GetPointKSX(picked, point);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_entselA(const char* prompt, unsigned long* name, double* point)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_entselW, prompt, name, point);
}

int CTqAPIImpl::ksx_nentselpW(const wchar_t* prompt, unsigned long* name, double* point, int pick,
                              double (*matrix)[4], ksx_resbufW** containers)
{
    if (containers != nullptr)
        *containers = nullptr;
    selOpsIdentity(matrix);
    if (name != nullptr)
        name[0] = name[1] = 0;
    ResetZVERRNO();
    SelOpsPickAutoOff pickAuto;
    CTqUserIO* io = GetUserIO();
    if (GetTqDatabase() == nullptr || io == nullptr || m_document == nullptr || name == nullptr)
        return tqres::kFailed;
    const CTqString text =
        prompt != nullptr && *prompt != 0 ? CTqString(prompt) : selOpsTranslated("Specify entity: ");
    OdGePoint3d given;
    if (pick != 0)
    {
        if (CTqAPI::GetPoint3D(given, point) != tqres::kOk)
            return tqres::kFailed;
        if (const CTqUnitsFormatter* formatter = io->GetUnitsFormatter())
            if (formatter->UcsToWorld(given) != tqres::kOk)
                return tqres::kFailed;
    }
    const CTqString decorated = PreprocessPromptAndDecorate(text.wide_str());
    OdSmartPtr<CTqSelectionSet> set(m_document->CreateSelectionSet(false, false), kOdRxObjAttach);
    CTqSelectionSetImplPrivate* impl = ss_impl(set.get());
    if (impl == nullptr)
        return tqres::kFailed;

    OdGeMatrix3d transform;
    OdArray<OdDbObjectId> inside;
    const int result =
        io->DoNentsel(decorated, set.get(), nullptr, given, pick, transform, inside, 0, 0, nullptr);
    struct ClearSet
    {
        CTqSelectionSetImplPrivate* set;
        ~ClearSet() { set->Clear(); }
    } clearSet{impl};
    if (result != tqres::kOk)
        return result;
    if (impl->IsEmpty())
        return tqres::kFailed;

    if (const CTqUnitsFormatter* formatter = io->GetUnitsFormatter())
        formatter->WorldToUcs(given);
    if (point != nullptr)
        CTqAPI::GetPointKSX(given, point);

    const OdDbObjectId first = impl->GetId(0);
    OdDbObjectId chosen = first;
    if (const std::vector<CTqSelectionSetImpl::SelectionData>* data = impl->GetEntityData(first))
        if (!data->empty() && !data->front().path.isEmpty())
            chosen = data->front().path.last();
    OdDbObjectPtr object = first.openObject(OdDb::kForRead);
    if (OdSmartPtr<OdDb2dPolyline> polyline = OdDb2dPolyline::cast(object.get()); !polyline.isNull())
    {
        OdDbObjectIteratorPtr vertices = polyline->vertexIterator();
        if (!vertices.isNull() && !vertices->done())
            chosen = vertices->objectId();
    }
    CTqAPI::GetADSName(chosen, name);

    if (matrix != nullptr)
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                matrix[row][column] = transform.entry[row][column];

    // Innermost container first; an attribute's own block reference is left out.
    const bool attribute = !OdDbAttribute::cast(object.get()).isNull();
    const unsigned count = inside.size() - (attribute && !inside.isEmpty() ? 1U : 0U);
    if (containers == nullptr)
        return tqres::kOk;
    ksx_resbufW* tail = nullptr;
    for (unsigned step = 0; step < count; ++step)
    {
        ksx_resbufW* node = ksx_newrbW(tqres::kRtEntityName);
        if (node == nullptr)
        {
            ksx_relrbW(*containers);
            *containers = nullptr;
            return tqres::kFailed;
        }
        CTqAPI::GetADSName(inside[inside.size() - 1 - step], node->resval.rlname);
        (tail != nullptr ? tail->rbnext : *containers) = node;
        tail = node;
    }
    return tqres::kOk;
}

int CTqAPIImpl::ksx_nentselpA(const char* prompt, unsigned long* name, double* point, int pick,
                              double (*matrix)[4], ksx_resbufA** containers)
{
    ksx_resbufW* wide = nullptr;
    const int result = KsxForwardNarrow(this, &CTqAPIImpl::ksx_nentselpW, prompt, name, point, pick, matrix,
                                        containers != nullptr ? &wide : nullptr);
    if (containers != nullptr)
        *containers = wide != nullptr ? ConvertToA(wide) : nullptr;
    ksx_relrbW(wide);
    return result;
}

// The active viewport of a drawing, zooming to the extents, stored views, a view set
// from vectors, and the pick-first set, for add-ons and LISP programs. Documents are
// named by their document number; naming one makes it the active document.

#include "api/KSXSelectionSets.h"
#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"
#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqMainSelectionSet.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqSelectionSet.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdError.h>

namespace
{
constexpr int kViewsNoDocument = tqres::kRejected;
constexpr int kViewsFlagsCode = 70;

// The open document of a number, made active when it is not; null when there is none
// or it has no drawing.
CTqDocumentImpl* viewsActivated(int number)
{
    CTqDocumentManager* manager = TqDocumentManager();
    if (manager == nullptr || number < 0 || number > 0xffff)
        return nullptr;
    auto* document = dynamic_cast<CTqDocumentImpl*>(manager->GetDocumentByTqNumber(static_cast<unsigned short>(number)));
    if (document == nullptr || document->GetDatabase() == nullptr)
        return nullptr;
    if (manager->GetActiveDocument() != document)
        manager->SetActiveDocument(document);
    return document;
}

bool viewsModelSpaceCurrent(OdDbDatabase* database)
{
    return database->getActiveLayoutBTRId() == database->getModelSpaceId();
}
} // namespace

int CTqAPIImpl::ksx_getactvport(int* document, short* viewport)
{
    ResetZVERRNO();
    if (document != nullptr)
        *document = -1;
    if (viewport != nullptr)
        *viewport = -1;
    if (m_document == nullptr)
        return tqres::kFailed;
    if (document != nullptr)
        *document = m_document->GetTqNumber();
    auto* database = dynamic_cast<CTqDatabase*>(GetTqDatabase());
    if (database == nullptr)
        return tqres::kFailed;
    try
    {
        if (viewport != nullptr)
            *viewport = database->getCVPORT();
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_setactvport(int document, short viewport)
{
    ResetZVERRNO();
    CTqDocumentImpl* target = viewsActivated(document);
    if (target == nullptr)
        return tqres::kFailed;
    try
    {
        auto* database = dynamic_cast<CTqDatabase*>(target->GetDatabase());
        if (database == nullptr)
            return tqres::kFailed;
        // Model-space viewports are counted from 0 by the caller and from 2 by CVPORT.
        const short number = static_cast<short>(viewsModelSpaceCurrent(database) ? viewport + 2 : viewport);
        return database->setCVPORT(number) ? tqres::kOk : tqres::kFailed;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_zoomext(int document, short)
{
    ResetZVERRNO();
    CTqDocumentImpl* target = viewsActivated(document);
    if (target == nullptr)
        return tqres::kFailed;
    CTqView* view = target->GetActiveTqView();
    if (view == nullptr)
        return tqres::kFailed;
    try
    {
        // A drawing with nothing to show keeps its view.
        view->ZoomExtents();
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_set3dview(int document, int viewport, const double* direction, const double* up,
                              const double* target, double height)
{
    ResetZVERRNO();
    OdGePoint3d d;
    OdGePoint3d u;
    OdGePoint3d t;
    if (GetPoint3D(d, direction) != tqres::kOk || GetPoint3D(u, up) != tqres::kOk || GetPoint3D(t, target) != tqres::kOk)
        return tqres::kFailed;
    OdGeVector3d towards = d.asVector();
    if (towards.length() <= 1e-10)
        return tqres::kFailed;
    towards.normalize();
    CTqDocumentImpl* owner = viewsActivated(document);
    CTqDisplayDeviceImpl* device = owner != nullptr ? owner->GetTqDisplayDevice() : nullptr;
    if (device == nullptr || viewport < 0 || viewport >= device->NumViews())
        return tqres::kFailed;
    CTqView* view = device->ViewAt(viewport);
    const OdGeVector3d upVector = u.asVector().crossProduct(towards);
    if (view == nullptr || upVector.length() <= 1e-10 || height <= 0.0)
        return tqres::kFailed;
    try
    {
        const double ratio = view->GetFieldHeight() > 0.0 ? view->GetFieldWidth() / view->GetFieldHeight() : 1.0;
        const OdGePoint3d position = OdGePoint3d::kOrigin - (towards + t.asVector());
        view->SetView(position, OdGePoint3d::kOrigin, upVector, height * ratio, height, view->IsPerspective());
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_setviewW(const ksx_resbufW* list, int viewport)
{
    ResetZVERRNO();
    OdDbDatabase* database = GetTqDatabase();
    if (database == nullptr)
        return tqres::kFailed;
    const ksx_resbufW* flags = list;
    while (flags != nullptr && flags->restype != kViewsFlagsCode)
        flags = flags->rbnext;
    if (flags == nullptr)
        return tqres::kFailed;
    const bool paperView = flags->resval.rint == 1;
    const bool tileMode = database->getTILEMODE();
    if (paperView == tileMode)
        return tqres::kFailed;
    if ((viewport != 0 && !tileMode) || viewport < -1 || viewport > 3)
        return tqres::kFailed;
    int number = 0;
    short current = 0;
    const int read = ksx_getactvport(&number, &current);
    if (read != tqres::kOk)
        return read;
    if (ksx_tblmodW(list) != tqres::kOk)
        return tqres::kFailed;
    if (viewport >= 0)
        return ksx_setactvport(number, static_cast<short>(viewport)) == tqres::kOk ? tqres::kOk : tqres::kFailed;
    return tqres::kOk;
}

int CTqAPIImpl::ksx_setviewA(const ksx_resbufA* list, int viewport)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_setviewW, list, viewport);
}

int CTqAPIImpl::ksx_ssgetfirstW(ksx_resbufW** grips, ksx_resbufW** pickFirst)
{
    ResetZVERRNO();
    if (grips != nullptr)
        *grips = nullptr;
    if (pickFirst != nullptr)
        *pickFirst = nullptr;
    CTqDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
    if (active == nullptr)
        return kViewsNoDocument;
    const CTqSelectionSetImplPrivate* main = active->GetTqMainSelectionSet();
    if (main == nullptr || main->GetTotal() == 0 || pickFirst == nullptr)
        return tqres::kOk;
    CTqSelectionSet* copy = active->CreateSelectionSet(false, false);
    ksx_resbufW* node = copy != nullptr ? ksx_newrbW(tqres::kRtPickSet) : nullptr;
    if (node == nullptr)
    {
        if (copy != nullptr)
            copy->release();
        return tqres::kFailed;
    }
    ss_impl(copy)->SetIdArray(main, false, true);
    m_selectionSets.AddSS(copy);
    CKSXSelectionSets::GetSSName(copy, node->resval.rlname);
    *pickFirst = node;
    return tqres::kOk;
}

int CTqAPIImpl::ksx_ssgetfirstA(ksx_resbufA** grips, ksx_resbufA** pickFirst)
{
    ksx_resbufW* wideGrips = nullptr;
    ksx_resbufW* widePick = nullptr;
    const int result = ksx_ssgetfirstW(&wideGrips, &widePick);
    if (grips != nullptr)
        *grips = wideGrips != nullptr ? ConvertToA(wideGrips) : nullptr;
    if (pickFirst != nullptr)
        *pickFirst = widePick != nullptr ? ConvertToA(widePick) : nullptr;
    ksx_relrbW(wideGrips);
    ksx_relrbW(widePick);
    return result;
}

int CTqAPIImpl::ksx_sssetfirst(const unsigned long* name, const unsigned long*)
{
    return ksx_setpreselect(name);
}

int CTqAPIImpl::ksx_setcursor(int document, const ksx_resbufW*)
{
    ResetZVERRNO();
    viewsActivated(document);
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_getcursor(int, ksx_resbufW**)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_tabletinfoA(ksx_resbufA**)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_tabletinfoW(ksx_resbufW**)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_GetLastViewportEntId()
{
    ResetZVERRNO();
    return tqres::kFailed;
}

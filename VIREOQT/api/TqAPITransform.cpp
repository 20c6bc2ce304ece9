// Points between the coordinate systems of a drawing for add-ons and the LISP engine:
// world (0), the current user system (1), display coordinates of the active view (2),
// paper-space display coordinates (3) and the object system of an entity or of an
// extrusion direction.

#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqResultCodes.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdAbstractViewPE.h>
#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDimension.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbFace.h>
#include <OdDb/OdDbHatch.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbVertex.h>
#include <OdDb/OdDbViewport.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePlane.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeTol.h>
#include <OdGe/OdGeVector3d.h>

namespace
{
// Left in the ERRNO variable of the drawing when a name leads to no entity, or to a vertex whose
// owner is no entity.
constexpr int kTransformErrnoBadEntity = 2;
// Extrusion directions shorter than this have no direction.
constexpr double kTransformNormalFuzz = 1e-10;

// These values arrive directly from the caller's result buffers and are also combined as from * 4
// + to in Transform, so they have to stay within 0 to 3.
enum TransformSystem
{
    kTransformWorld = 0,
    kTransformUser = 1,
    kTransformDisplay = 2,
    kTransformPaper = 3
};

// Transform relies on this range to keep its switch keys distinct. Without it, a change from 0 to
// 4 would give key 4, which is the key of user to world.
bool transformIsCode(int code)
{
    return code >= kTransformWorld && code <= kTransformPaper;
}

// The result is null without a user IO object or when that object has no formatter. Both
// user-system conversions then report failure.
CTqUnitsFormatter* transformFormatter(const CTqAPIImpl& api)
{
    const CTqUserIO* io = api.GetUserIO();
    return io != nullptr ? io->GetUnitsFormatter() : nullptr;
}

// World to user system; a displacement is carried as UCSORG - p there and negated
// back, so that the origin's offset cancels.
int transformIntoUser(const CTqAPIImpl& api, bool displacement, OdGePoint3d& point)
{
    CTqUnitsFormatter* formatter = transformFormatter(api);
    if (formatter == nullptr)
        return tqres::kFailed;
    // The database pointer is used without a test, so callers must have ruled out null first, as
    // each Transform overload does.
    const OdGePoint3d origin = api.GetTqDatabase()->getUCSORG();
    // With the origin at (10,0,0) and parallel axes, the displacement (1,0,0) becomes the point
    // (9,0,0), which reads (-1,0,0) in the user system. The negation below turns it back into
    // (1,0,0).
    if (displacement)
        point = OdGePoint3d(origin.x - point.x, origin.y - point.y, origin.z - point.z);
    const int status = formatter->WorldToUcs(point);
    if (status != tqres::kOk)
        return status;
    if (displacement)
        point = OdGePoint3d(-point.x, -point.y, -point.z);
    return tqres::kOk;
}

int transformOutOfUser(const CTqAPIImpl& api, bool displacement, OdGePoint3d& point)
{
    CTqUnitsFormatter* formatter = transformFormatter(api);
    if (formatter == nullptr)
        return tqres::kFailed;
    const int status = formatter->UcsToWorld(point);
    if (status != tqres::kOk)
        return status;
    // UcsToWorld has added the origin, which a displacement must not carry. With the origin at
    // (10,0,0) and parallel axes, (1,0,0) came back as (11,0,0), and the subtraction restores
    // (1,0,0).
    if (displacement)
        point -= api.GetTqDatabase()->getUCSORG().asVector();
    return tqres::kOk;
}

// The active view's world-to-eye matrix; false without a view.
bool transformViewing(const CTqAPIImpl& api, OdGeMatrix3d& viewing)
{
    const CTqView* view = api.GetActiveTqView();
    if (view == nullptr)
        return false;
    viewing = view->GetViewingMatrix();
    return true;
}

// The display matrix: the viewing matrix's axes about the drawing's TARGET, so that a
// world point p maps to R·(p - TARGET).
bool transformDisplay(const CTqAPIImpl& api, OdGeMatrix3d& display)
{
    OdGeMatrix3d viewing;
    if (!transformViewing(api, viewing))
        return false;
    OdGePoint3d unusedOrigin;
    OdGeVector3d x;
    OdGeVector3d y;
    OdGeVector3d z;
    // The axes alone are kept. The origin of the viewing matrix is dropped, because the
    // translation is rebuilt from TARGET below.
    viewing.getCoordSystem(unusedOrigin, x, y, z);
    OdGeMatrix3d rotation;
    rotation.setCoordSystem(OdGePoint3d::kOrigin, x, y, z);
    const auto* drawing = dynamic_cast<const CTqDatabase*>(api.GetTqDatabase());
    // A database that is not a CTqDatabase counts as having its target at the world origin, which
    // leaves a display matrix without translation.
    const OdGePoint3d target = drawing != nullptr ? drawing->getTARGET() : OdGePoint3d::kOrigin;
    // The target is turned first, because the translation of the matrix applies after its
    // rotation: R·p - R·TARGET equals R·(p - TARGET). With unturned axes and TARGET (5,0,0), the
    // world point (7,0,0) becomes (2,0,0).
    const OdGePoint3d turned = rotation * target;
    display.setCoordSystem(OdGePoint3d(-turned.x, -turned.y, -turned.z), x, y, z);
    return true;
}

// The normalised extrusion of a result buffer of an object system.
int transformExtrusionOf(CTqAPIImpl& api, const ksx_resbufW* system, OdGeVector3d& extrusion)
{
    // The preset matters: GetExtrusion by entity name succeeds without writing a direction for
    // lines, faces, points and entities without a usable plane. Those keep the Z axis, so their
    // object system equals the world system.
    extrusion = OdGeVector3d::kZAxis;
    // A buffer that is not a point is read as an entity name, so the type must have been screened
    // beforehand. ksx_transW does this and sends short codes to the overloads that take an int.
    if (system->restype == tqres::kRtPoint3d)
        return api.GetExtrusion(system->resval.rpoint, extrusion);
    return api.GetExtrusion(system->resval.rlname, extrusion);
}

void transformErrnoOf(const OdDbObjectId& id)
{
    // The cast yields null for an id without a database or with a database of another class, and
    // ERRNO is then left alone.
    if (auto* drawing = dynamic_cast<CTqDatabase*>(id.database()))
        drawing->setERRNO(kTransformErrnoBadEntity);
}

// Entities whose own plane gives their object system.
bool transformHasPlane(const OdDbEntity* entity)
{
    return !OdDbPolyline::cast(entity).isNull() || !OdDb2dPolyline::cast(entity).isNull() ||
           !OdDbCircle::cast(entity).isNull() || !OdDbEllipse::cast(entity).isNull() ||
           !OdDbArc::cast(entity).isNull() || !OdDbDimension::cast(entity).isNull() ||
           !OdDbText::cast(entity).isNull() || !OdDbHatch::cast(entity).isNull() ||
           !OdDbBlockReference::cast(entity).isNull();
}
} // namespace

// Turns three coordinates into a unit direction, so (0,0,2) gives (0,0,1). A vector too short to
// have a direction fails and leaves the caller's extrusion unchanged.
int CTqAPIImpl::GetExtrusion(const double values[3], OdGeVector3d& extrusion)
{
    OdGePoint3d read;
    if (CTqAPI::GetPoint3D(read, values) != tqres::kOk)
        return tqres::kFailed;
    const OdGeVector3d direction = read.asVector();
    if (direction.length() <= kTransformNormalFuzz)
        return tqres::kFailed;
    extrusion = direction.normal(OdGeTol(kTransformNormalFuzz));
    return tqres::kOk;
}

// Writes the extrusion solely for entities with a plane of their own. Otherwise a successful call
// leaves the value passed in, so the caller has to preset it, as transformExtrusionOf does with
// the Z axis.
int CTqAPIImpl::GetExtrusion(const unsigned long name[2], OdGeVector3d& extrusion)
{
    OdDbObjectId id;
    const int status = CTqAPI::GetObjectId(id, name);
    if (status != tqres::kOk)
        return status;
    // A null id is turned into a null object instead of being opened, so it reaches the same
    // failure branch as an object that is not an entity.
    const OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject();
    const OdDbEntity* entity = object.isNull() ? nullptr : OdDbEntity::cast(object.get()).get();
    // A block definition is no entity and has no object system of its own.
    if (entity == nullptr)
    {
        transformErrnoOf(id);
        return tqres::kFailed;
    }
    // These kinds succeed before their plane is looked at, so the preset direction stands even if
    // the entity reports itself as planar.
    if (!OdDbLine::cast(entity).isNull() || !OdDbFace::cast(entity).isNull() ||
        !OdDbPoint::cast(entity).isNull())
        return tqres::kOk;
    // Being planar is not enough: an entity of a kind outside transformHasPlane keeps the preset
    // direction.
    if (entity->isPlanar() && transformHasPlane(entity))
    {
        OdGePlane plane;
        OdDb::Planarity planarity = OdDb::kNonPlanar;
        // A failing getPlane is no error for the caller. The preset direction stays and the method
        // carries on.
        if (entity->getPlane(plane, planarity) == eOk)
            extrusion = plane.normal();
    }
    // A vertex is accepted when its owner opens as an entity. The owner is merely tested, and no
    // direction is taken from it.
    if (!OdDbVertex::cast(entity).isNull())
    {
        const OdDbObjectPtr owner = entity->ownerId().isNull() ? OdDbObjectPtr() : entity->ownerId().openObject();
        if (owner.isNull() || OdDbEntity::cast(owner.get()).isNull())
        {
            transformErrnoOf(id);
            return tqres::kFailed;
        }
    }
    return tqres::kOk;
}

// Goes from the block of the active layout to the layout, then to a floating viewport, and takes
// that viewport's world-to-eye matrix. Each missing link returns false with the matrix untouched.
bool CTqAPIImpl::GetConversionMatrixModelToPaper(OdGeMatrix3d& matrix) const
{
    OdDbDatabase* drawing = GetTqDatabase();
    if (drawing == nullptr)
        return false;
    const OdDbObjectId spaceId = drawing->getActiveLayoutBTRId();
    const OdDbBlockTableRecordPtr space =
        spaceId.isNull() ? OdDbBlockTableRecordPtr() : OdDbBlockTableRecord::cast(spaceId.openObject());
    if (space.isNull() || space->getLayoutId().isNull())
        return false;
    const OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(space->getLayoutId().openObject());
    if (layout.isNull())
        return false;
    const OdDbObjectId active = layout->activeViewportId();
    // An active viewport equal to the overall one means that the paper itself is being worked in.
    // The id then stays null, which starts the search below.
    OdDbObjectId chosen = active != layout->overallVportId() ? active : OdDbObjectId();
    // Working in the paper itself: the most recently active floating viewport serves.
    if (chosen.isNull())
    {
        for (OdDbObjectIteratorPtr it = oddbNewViewportsActivityIterator(layout.get()); !it->done(); it->step())
        {
            const OdDbObjectId candidate = it->objectId();
            // The overall viewport shows the sheet itself and is no floating viewport, so it must
            // not be chosen. The active id has already been ruled out at this point.
            if (candidate == active || candidate == layout->overallVportId())
                continue;
            if (!OdDbViewport::cast(candidate.openObject()).isNull())
            {
                // The iterator runs in order of activity, so the first viewport that passes the
                // tests is the one wanted and the loop can stop.
                chosen = candidate;
                break;
            }
        }
    }
    if (chosen.isNull())
        return false;
    const OdDbObjectPtr viewport = chosen.openObject();
    // queryX returns an object whose reference is already counted. Attaching takes that reference
    // over, while a plain assignment would add a second one and leak the object.
    OdRxObjectPtr found(viewport->queryX(OdAbstractViewPE::desc()), kOdRxObjAttach);
    const OdAbstractViewPEPtr view = OdAbstractViewPE::cast(found.get());
    if (view.isNull())
        return false;
    // Eye coordinates of a viewport are paper coordinates in this library.
    matrix = view->worldToEye(viewport.get());
    return true;
}

// Converts between two numbered systems, with world as the station between user and display. The
// point is changed in place and can hold an intermediate value after a failure, so callers must
// use it only on success.
int CTqAPIImpl::Transform(int from, int to, int displacement, OdGePoint3d& point)
{
    if (GetTqDatabase() == nullptr || !transformIsCode(from) || !transformIsCode(to))
        return tqres::kFailed;
    // Equal codes succeed before a view is looked for, so they work without an active view as
    // well.
    if (from == to)
        return tqres::kOk;
    const bool asDisplacement = displacement != 0;
    OdGeMatrix3d display;
    // The display matrix is built for the pairs 0 to 2, 1 to 2, 2 to 0 and 2 to 1. The other pairs
    // must not fail for lack of an active view, as they do not use this matrix.
    const bool needsDisplay = from == kTransformDisplay ? to != kTransformPaper : to == kTransformDisplay && from != kTransformPaper;
    if (needsDisplay && !transformDisplay(*this, display))
        return tqres::kFailed;
    int status = tqres::kOk;
    // Codes below 4 give each pair a key of its own: display to user is 2 * 4 + 1 = 9, and paper
    // to world is 3 * 4 + 0 = 12.
    switch (from * 4 + to)
    {
    case kTransformWorld * 4 + kTransformUser:
        return transformIntoUser(*this, asDisplacement, point);
    case kTransformWorld * 4 + kTransformDisplay:
        point = display * point;
        return tqres::kOk;
    case kTransformUser * 4 + kTransformWorld:
        return transformOutOfUser(*this, asDisplacement, point);
    case kTransformUser * 4 + kTransformDisplay:
        // The point goes to world first, because the display matrix expects world coordinates. It
        // is applied only if that step succeeded.
        status = transformOutOfUser(*this, asDisplacement, point);
        if (status == tqres::kOk)
            point = display * point;
        return status;
    case kTransformDisplay * 4 + kTransformWorld:
        point = display.inverse() * point;
        return tqres::kOk;
    case kTransformDisplay * 4 + kTransformUser:
        point = display.inverse() * point;
        return transformIntoUser(*this, asDisplacement, point);
    case kTransformDisplay * 4 + kTransformPaper:
    case kTransformPaper * 4 + kTransformDisplay:
    {
        OdGeMatrix3d modelToPaper;
        // Paper display coordinates need a paper layout with a floating viewport. With TILEMODE
        // on, the drawing is in model space and the pair fails in both directions.
        if (GetTqDatabase()->getTILEMODE() || !GetConversionMatrixModelToPaper(modelToPaper))
            return tqres::kFailed;
        // One matrix serves both directions: it leads from display to paper, and its inverse leads
        // back.
        point = (from == kTransformDisplay ? modelToPaper : modelToPaper.inverse()) * point;
        return tqres::kOk;
    }
    case kTransformPaper * 4 + kTransformWorld:
    // Paper coordinates can be converted to display coordinates alone. A caller who wants world or
    // user coordinates has to go through system 2 in a separate call.
    case kTransformPaper * 4 + kTransformUser:
        return tqres::kFailed;
    default:
        // World or user to paper display: the point stays as it is.
        return tqres::kOk;
    }
}

int CTqAPIImpl::Transform(int from, const ksx_resbufW* to, int displacement, OdGePoint3d& point)
{
    if (GetTqDatabase() == nullptr || to == nullptr)
        return tqres::kFailed;
    // Each branch brings the point to world coordinates, from which the object system is reached
    // below. Here the view's own matrix is inverted, not the one transformDisplay builds around
    // TARGET.
    if (from == kTransformDisplay)
    {
        OdGeMatrix3d viewing;
        if (!transformViewing(*this, viewing))
            return tqres::kFailed;
        point = viewing.inverse() * point;
    }
    else if (from == kTransformUser)
    {
        const int status = transformOutOfUser(*this, displacement != 0, point);
        if (status != tqres::kOk)
            return status;
    }
    else if (!transformIsCode(from))
        return tqres::kFailed;
    OdGeVector3d extrusion;
    const int status = transformExtrusionOf(*this, to, extrusion);
    if (status != tqres::kOk)
        return status;
    // The matrix is built from the direction alone, so the object system shares the world origin.
    // For the Z axis it changes nothing.
    point = OdGeMatrix3d().setToWorldToPlane(extrusion) * point;
    return tqres::kOk;
}

int CTqAPIImpl::Transform(const ksx_resbufW* from, int to, int displacement, OdGePoint3d& point)
{
    // The target code is tested at the start, as the steps below single out user and display, and
    // an unknown code would otherwise pass as world.
    if (GetTqDatabase() == nullptr || from == nullptr || !transformIsCode(to))
        return tqres::kFailed;
    OdGeVector3d extrusion;
    const int status = transformExtrusionOf(*this, from, extrusion);
    if (status != tqres::kOk)
        return status;
    // The point is in world coordinates from here on. Targets 0 and 3 take it as it is, while user
    // and display need one more step.
    point = OdGeMatrix3d().setToPlaneToWorld(extrusion) * point;
    if (to == kTransformUser)
        return transformIntoUser(*this, displacement != 0, point);
    if (to == kTransformDisplay)
    {
        OdGeMatrix3d viewing;
        if (!transformViewing(*this, viewing))
            return tqres::kFailed;
        point = viewing * point;
    }
    return tqres::kOk;
}

// Goes from one object system to the other through world. The displacement flag has no name
// because it has no effect: both systems turn about the world origin, so a displacement converts
// just as a point does.
int CTqAPIImpl::Transform(const ksx_resbufW* from, const ksx_resbufW* to, int, OdGePoint3d& point)
{
    if (GetTqDatabase() == nullptr || from == nullptr || to == nullptr)
        return tqres::kFailed;
    OdGeVector3d fromExtrusion;
    OdGeVector3d toExtrusion;
    int status = transformExtrusionOf(*this, from, fromExtrusion);
    // Both directions have to be known before the point is touched, and the first failure is the
    // status returned.
    if (status == tqres::kOk)
        status = transformExtrusionOf(*this, to, toExtrusion);
    if (status != tqres::kOk)
        return status;
    // The inner product brings the point to world and must come first, as the outer matrix expects
    // world coordinates.
    point = OdGeMatrix3d().setToWorldToPlane(toExtrusion) * (OdGeMatrix3d().setToPlaneToWorld(fromExtrusion) * point);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_transW(const double* point, const ksx_resbufW* from, const ksx_resbufW* to,
                           int displacement, double* out)
{
    ResetZVERRNO();
    OdGePoint3d moved;
    // The input is copied before the output is zeroed below, so a caller may pass the same array
    // for both.
    const int read = CTqAPI::GetPoint3D(moved, point);
    if (read != tqres::kOk)
        return read;
    if (out == nullptr)
        return tqres::kFailed;
    CTqAPI::GetPointKSX(OdGePoint3d::kOrigin, out);
    // A system is given as a short code, an entity name or an extrusion point. Other types and
    // null buffers fail here, with the output already at zero.
    const auto isSystem = [](const ksx_resbufW* system) {
        return system != nullptr && (system->restype == tqres::kRtShort || system->restype == tqres::kRtEntityName ||
                                     system->restype == tqres::kRtPoint3d);
    };
    if (!isSystem(from) || !isSystem(to))
        return tqres::kFailed;
    // The two flags pick one of four Transform overloads, depending on whether each side is a
    // numbered system or an object system.
    const bool fromCode = from->restype == tqres::kRtShort;
    const bool toCode = to->restype == tqres::kRtShort;
    int status = tqres::kFailed;
    if (fromCode && toCode)
        status = Transform(from->resval.rint, to->resval.rint, displacement, moved);
    else if (fromCode)
        status = Transform(from->resval.rint, to, displacement, moved);
    else if (toCode)
        status = Transform(from, to->resval.rint, displacement, moved);
    else
        status = Transform(from, to, displacement, moved);
    // Only a written point is a converted one: any failure keeps the output zero.
    if (status != tqres::kOk)
        return status;
    CTqAPI::GetPointKSX(moved, out);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_transA(const double* point, const ksx_resbufA* from, const ksx_resbufA* to,
                           int displacement, double* out)
{
    // The narrow form hands its arguments to ksx_transW through the shared forwarding helper, so
    // the conversion rules exist once.
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_transW, point, from, to, displacement, out);
}

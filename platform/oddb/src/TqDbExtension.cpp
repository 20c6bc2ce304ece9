/*
 * Holds a process-wide pointer to one extension object, together with the base behaviour of its
 * hooks. SetTqDbExtension stores the object and GetTqDbExtension returns it, so callers must
 * expect null until one is set. Many base methods decline by returning false, zero, an empty value
 * or eNotImplementedYet, and the notifications do nothing, which leaves the work to a derived
 * class. A few keep state or work out an answer, such as SetExtArcOn and IsUndoingBlock.
 */
#include <OdDb/OdDbDatabase.h>
#include <OdDb/TqDbExtension.h>

#include <StandIn/Reset.h>

namespace
{
// Not owned here: replacing or clearing the pointer does not delete the object, so whoever sets it
// must keep it alive while it is registered.
CTqDbExtension* s_dbExtensionExtension = nullptr;

// The constant is there for its initializer, which registers the reset during static
// initialization; the reset puts the pointer back to null.
const bool s_dbExtensionResetRegistered = standin::registerReset([] { s_dbExtensionExtension = nullptr; });
} // namespace

CTqDbExtension::CTqDbExtension() = default;
CTqDbExtension::~CTqDbExtension() = default;

bool CTqDbExtension::getFilename(const OdDbDatabase*, OdString&) const
{
    // The string is left as passed, so callers must test the result before using it.
    return false;
}

OdResult CTqDbExtension::purge(const OdDbDatabase*, OdDbObjectIdArray&) const
{
    // The id array is not touched, so its contents say nothing about what could be purged.
    return eNotImplementedYet;
}

OdResult CTqDbExtension::countHardReferences(const OdDbDatabase*, const OdDbObjectIdArray&,
                                             unsigned int*) const
{
    // The counts are not written and still hold whatever the caller put there.
    return eNotImplementedYet;
}

void CTqDbExtension::fire_layoutToBeActivated(OdDbLayoutManagerReactor*, const OdString&,
                                              const OdDbObjectId&) const
{
}

void CTqDbExtension::fire_layoutToBeDeactivated(OdDbLayoutManagerReactor*, const OdString&,
                                                const OdDbObjectId&) const
{
}

OdResult CTqDbExtension::setPlotViewId(OdDbPlotSettingsValidator*, OdDbPlotSettings*,
                                       const OdDbObjectId&) const
{
    // Neither the validator nor the settings are touched, and the same goes for the three setters
    // that follow.
    return eNotImplementedYet;
}

OdResult CTqDbExtension::setPlotPaperSize(OdDbPlotSettingsValidator*, OdDbPlotSettings*, double,
                                          double) const
{
    return eNotImplementedYet;
}

OdResult CTqDbExtension::setMargins(OdDbPlotSettingsValidator*, OdDbPlotSettings*, double, double,
                                    double, double) const
{
    return eNotImplementedYet;
}

OdResult CTqDbExtension::setStyleSheet(OdDbPlotSettingsValidator*, OdDbPlotSettings*,
                                       const OdString&) const
{
    return eNotImplementedYet;
}

void CTqDbExtension::applyLayoutSettings(OdDbPlotSettings*, const OdDbPlotSettings*) const {}

void CTqDbExtension::OnObjectAboutToDestroy(OdDbDatabase*, const OdDbObject*) {}
void CTqDbExtension::OnObjectModified(OdDbDatabase*, const OdDbObject*) {}
void CTqDbExtension::OnObjectAppended(OdDbDatabase*, const OdDbObject*) {}
void CTqDbExtension::OnObjectUnappended(OdDbDatabase*, const OdDbObject*) {}
void CTqDbExtension::OnObjectReappended(OdDbDatabase*, const OdDbObject*) {}
void CTqDbExtension::OnObjectErased(OdDbDatabase*, const OdDbObject*) {}

// Defines one getGeomExtents overload per entity class. The variadic part lists the types of extra
// flags: OdDbLine has none, so __VA_OPT__ drops the comma, while OdDbArc with two bools gives
// (const OdDbArc*, OdGeExtents3d&, bool, bool). The extents are not written.
#define TQ_GEOM_EXTENTS_BASE(EntityClass, ...)                                                     \
    OdResult CTqDbExtension::getGeomExtents(const EntityClass*, OdGeExtents3d& __VA_OPT__(, )       \
                                                __VA_ARGS__) const                                 \
    {                                                                                              \
        return eNotImplementedYet;                                                                 \
    }
TQ_GEOM_EXTENTS_BASE(OdDbLine)
TQ_GEOM_EXTENTS_BASE(OdDbXline, bool)
TQ_GEOM_EXTENTS_BASE(OdDbRay, bool)
TQ_GEOM_EXTENTS_BASE(OdDbArc, bool, bool)
TQ_GEOM_EXTENTS_BASE(OdDbCircle, bool)
TQ_GEOM_EXTENTS_BASE(OdDbEllipse, bool, bool)
TQ_GEOM_EXTENTS_BASE(OdDbPolyline, bool)
TQ_GEOM_EXTENTS_BASE(OdDb2dPolyline, bool)
TQ_GEOM_EXTENTS_BASE(OdDb3dPolyline, bool)
TQ_GEOM_EXTENTS_BASE(OdDbSpline, bool, bool)
TQ_GEOM_EXTENTS_BASE(OdDbBlockReference, bool, bool)
TQ_GEOM_EXTENTS_BASE(OdDbEntity, bool, bool)
#undef TQ_GEOM_EXTENTS_BASE

OdResult CTqDbExtension::GetSimplifiedExtents(const OdDbEntity*, OdGeExtents3d&)
{
    return eNotImplementedYet;
}

void CTqDbExtension::SetUseWorldCoordinatesForZoom(bool) {}

bool CTqDbExtension::GetUseWorldCoordinatesForZoom()
{
    // The base setter keeps nothing, so the answer is false whatever was passed to it.
    return false;
}

bool CTqDbExtension::XrefHasCircularReference(OdDbDatabase*, OdDbBlockTableRecord*)
{
    return false;
}

bool CTqDbExtension::BlockHasSelfReferences(OdDbObjectId, const OdString&)
{
    return false;
}

bool& CTqDbExtension::SuppressWriteFileEvents()
{
    // Returning the member by reference lets callers both read and set the flag through this one
    // method; a value set stays until it is changed again.
    return m_suppressWriteFileEvents;
}

OdString& CTqDbExtension::ActualWriteFileName()
{
    // The reference is good only as long as the extension object lives.
    return m_actualWriteFileName;
}

void CTqDbExtension::SetIsInsideXrefReload(bool) {}

bool CTqDbExtension::IsInsideXrefReload()
{
    return false;
}

void CTqDbExtension::OnOle2FrameCreate() {}
void CTqDbExtension::InitOle2FrameCount() {}

int CTqDbExtension::Ole2FrameCount()
{
    return 0;
}

OdString CTqDbExtension::GetPDFFontsPath()
{
    return OdString();
}

bool CTqDbExtension::IsPDFUnderlayEnabled()
{
    return false;
}

OdRxObjectPtr CTqDbExtension::GetThumbnailImage(OdDbDatabase*, int, int)
{
    // A null pointer tells the caller that there is no image.
    return OdRxObjectPtr();
}

OdRxObjectPtr CTqDbExtension::GetThumbnailImage2(OdDbDatabase*, int, int)
{
    return OdRxObjectPtr();
}

void CTqDbExtension::OnUndoGroupBegin(OdDbDatabase*) {}
void CTqDbExtension::OnUndoGroupEnd(OdDbDatabase*) {}

OdRxObjectPtr CTqDbExtension::GetGsView(OdDbDatabase*, bool)
{
    return OdRxObjectPtr();
}

void CTqDbExtension::SetupShadeType(OdGsDevice*, OdDbPlotSettings*) {}

void CTqDbExtension::SetExtArcOn(bool on)
{
    m_extArcOn = on;
}

void CTqDbExtension::HighlightEntity(const OdDbObject*, bool, const OdDbFullSubentPath*) {}

void CTqDbExtension::DrawDimensionalConstraintIcon(OdGiViewportDraw*, const OdDbBlockTableRecord*,
                                                   const OdDbDimension*, bool)
{
}

bool CTqDbExtension::IsConstrainedDimension(const OdDbDimension*)
{
    return false;
}

bool CTqDbExtension::DrawDynamicConstraint(OdGiViewportDraw*, const OdDbDimension*)
{
    return false;
}

void CTqDbExtension::ConstraintAuditDatabase(OdDbDatabase*, OdDbAuditInfo*) {}

bool CTqDbExtension::IsDynamicDimensionVisibleOnLoading(const OdDbDimension*)
{
    return false;
}

void CTqDbExtension::EnableDrawAttDefs(bool) {}

bool CTqDbExtension::IsDrawAttDefsEnabled() const
{
    return false;
}

// Without the application's check every pattern given is drawn.
bool CTqDbExtension::CheckPattern(OdHatchPattern* pLines, double)
{
    return pLines != nullptr;
}

bool CTqDbExtension::IsUndoingBlock(const OdDbDatabase* pDb) const
{
    // A null database counts as not undoing; otherwise the database itself answers.
    return pDb && pDb->isUndoingBlock();
}

void SetTqDbExtension(CTqDbExtension* pExtension)
{
    // Passing null unregisters the current extension.
    s_dbExtensionExtension = pExtension;
}

CTqDbExtension* GetTqDbExtension()
{
    return s_dbExtensionExtension;
}

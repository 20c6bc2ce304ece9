#pragma once
// Hook of the program into the drawing database: the library asks it what it cannot
// answer itself (file names, purge protection, curve extents, thumbnails, circular
// references, highlighting, constraints) and tells it of object, undo and layout
// events. The program sets one instance with SetTqDbExtension while the library runs.

#include <OdDb/OdDbObjectId.h>
#include <OdDb/OdHatchPatternLine.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdRoot/OdResult.h>
#include <OdRoot/OdString.h>

class OdDbAuditInfo;
class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbDimension;
class OdDbEntity;
class OdDbFullSubentPath;
class OdDbLayoutManagerReactor;
class OdDbObject;
class OdDbPlotSettings;
class OdDbPlotSettingsValidator;
class OdGiViewportDraw;
class OdGsDevice;
class OdDbLine;
class OdDbXline;
class OdDbRay;
class OdDbArc;
class OdDbCircle;
class OdDbEllipse;
class OdDbPolyline;
class OdDb2dPolyline;
class OdDb3dPolyline;
class OdDbSpline;
class OdDbBlockReference;

class CTqDbExtension
{
public:
    CTqDbExtension();
    virtual ~CTqDbExtension();

    // Slots in this order. Base answers: eNotImplementedYet, false, null or nothing.
    virtual bool getFilename(const OdDbDatabase* pDb, OdString& fileName) const;
    virtual OdResult purge(const OdDbDatabase* pDb, OdDbObjectIdArray& ids) const;
    virtual OdResult countHardReferences(const OdDbDatabase* pDb, const OdDbObjectIdArray& ids,
                                         unsigned int* pCounts) const;
    virtual void fire_layoutToBeActivated(OdDbLayoutManagerReactor* pReactor,
                                          const OdString& layoutName,
                                          const OdDbObjectId& layoutId) const;
    virtual void fire_layoutToBeDeactivated(OdDbLayoutManagerReactor* pReactor,
                                            const OdString& layoutName,
                                            const OdDbObjectId& layoutId) const;
    virtual OdResult setPlotViewId(OdDbPlotSettingsValidator* pValidator,
                                   OdDbPlotSettings* pSettings, const OdDbObjectId& viewId) const;
    virtual OdResult setPlotPaperSize(OdDbPlotSettingsValidator* pValidator,
                                      OdDbPlotSettings* pSettings, double width,
                                      double height) const;
    virtual OdResult setMargins(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                                double left, double bottom, double right, double top) const;
    virtual OdResult setStyleSheet(OdDbPlotSettingsValidator* pValidator,
                                   OdDbPlotSettings* pSettings, const OdString& styleSheet) const;
    // Library operation (not overridden by the program): nothing to apply in this build.
    virtual void applyLayoutSettings(OdDbPlotSettings* pTarget,
                                     const OdDbPlotSettings* pSource) const;
    virtual void OnObjectAboutToDestroy(OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void OnObjectModified(OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void OnObjectAppended(OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void OnObjectUnappended(OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void OnObjectReappended(OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void OnObjectErased(OdDbDatabase* pDb, const OdDbObject* pObject);
    // Geometric extents of the curve itself. first: the extended answer (a finite box
    // for rays and infinite lines, the library's own box as the block-reference
    // fallback); second: cached answers may be used and filled.
    virtual OdResult getGeomExtents(const OdDbLine* pEntity, OdGeExtents3d& extents) const;
    virtual OdResult getGeomExtents(const OdDbXline* pEntity, OdGeExtents3d& extents,
                                    bool first) const;
    virtual OdResult getGeomExtents(const OdDbRay* pEntity, OdGeExtents3d& extents,
                                    bool first) const;
    virtual OdResult getGeomExtents(const OdDbArc* pEntity, OdGeExtents3d& extents, bool first,
                                    bool second) const;
    virtual OdResult getGeomExtents(const OdDbCircle* pEntity, OdGeExtents3d& extents,
                                    bool second) const;
    virtual OdResult getGeomExtents(const OdDbEllipse* pEntity, OdGeExtents3d& extents, bool first,
                                    bool second) const;
    virtual OdResult getGeomExtents(const OdDbPolyline* pEntity, OdGeExtents3d& extents,
                                    bool second) const;
    virtual OdResult getGeomExtents(const OdDb2dPolyline* pEntity, OdGeExtents3d& extents,
                                    bool second) const;
    virtual OdResult getGeomExtents(const OdDb3dPolyline* pEntity, OdGeExtents3d& extents,
                                    bool second) const;
    virtual OdResult getGeomExtents(const OdDbSpline* pEntity, OdGeExtents3d& extents, bool first,
                                    bool second) const;
    virtual OdResult getGeomExtents(const OdDbBlockReference* pEntity, OdGeExtents3d& extents,
                                    bool first, bool second) const;
    virtual OdResult getGeomExtents(const OdDbEntity* pEntity, OdGeExtents3d& extents, bool first,
                                    bool second) const;
    virtual OdResult GetSimplifiedExtents(const OdDbEntity* pEntity, OdGeExtents3d& extents);
    virtual void SetUseWorldCoordinatesForZoom(bool use);
    virtual bool GetUseWorldCoordinatesForZoom();
    virtual bool XrefHasCircularReference(OdDbDatabase* pDb, OdDbBlockTableRecord* pXref);
    virtual bool BlockHasSelfReferences(OdDbObjectId blockId, const OdString& blockName);
    // References to values the caller reads and writes.
    virtual bool& SuppressWriteFileEvents();
    virtual OdString& ActualWriteFileName();
    virtual void SetIsInsideXrefReload(bool inside);
    virtual bool IsInsideXrefReload();
    virtual void OnOle2FrameCreate();
    virtual void InitOle2FrameCount();
    virtual int Ole2FrameCount();
    virtual OdString GetPDFFontsPath();
    virtual bool IsPDFUnderlayEnabled();
    // The thumbnail as an OdGiRasterImage; null by default.
    virtual OdRxObjectPtr GetThumbnailImage(OdDbDatabase* pDb, int width, int height);
    virtual OdRxObjectPtr GetThumbnailImage2(OdDbDatabase* pDb, int width, int height);
    virtual void OnUndoGroupBegin(OdDbDatabase* pDb);
    virtual void OnUndoGroupEnd(OdDbDatabase* pDb);
    // The graphics view (an OdGsView) of the drawing's model space or current layout.
    virtual OdRxObjectPtr GetGsView(OdDbDatabase* pDb, bool modelSpace);
    virtual void SetupShadeType(OdGsDevice* pDevice, OdDbPlotSettings* pSettings);
    // Library operation (not overridden by the program): keeps the flag.
    virtual void SetExtArcOn(bool on);
    virtual void HighlightEntity(const OdDbObject* pObject, bool highlight,
                                 const OdDbFullSubentPath* pPath);
    virtual void DrawDimensionalConstraintIcon(OdGiViewportDraw* pDraw,
                                               const OdDbBlockTableRecord* pBlock,
                                               const OdDbDimension* pDimension, bool flag);
    virtual bool IsConstrainedDimension(const OdDbDimension* pDimension);
    virtual bool DrawDynamicConstraint(OdGiViewportDraw* pDraw, const OdDbDimension* pDimension);
    virtual void ConstraintAuditDatabase(OdDbDatabase* pDb, OdDbAuditInfo* pAuditInfo);
    virtual bool IsDynamicDimensionVisibleOnLoading(const OdDbDimension* pDimension);
    virtual void EnableDrawAttDefs(bool enable);
    virtual bool IsDrawAttDefsEnabled() const;
    // Whether the hatch pattern lines may be drawn (base: any pattern given).
    virtual bool CheckPattern(OdHatchPattern* pLines, double scale);

    // True while pDb undoes a block of groups (OdDbDatabase::undoBlock).
    bool IsUndoingBlock(const OdDbDatabase* pDb) const;

private:
    bool m_suppressWriteFileEvents = false;
    OdString m_actualWriteFileName;
    bool m_extArcOn = false;
};

void SetTqDbExtension(CTqDbExtension* pExtension);
// The hook set by the program, or null.
CTqDbExtension* GetTqDbExtension();

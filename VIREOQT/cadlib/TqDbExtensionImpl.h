#pragma once
// The program's hook into the drawing database: file names from the drawing's file
// record, purge protection, layout activation for the program's layout reactors,
// page-setup changes through the extended validator, object and undo-group events,
// highlighting through the graphics model, and the few values the library keeps here
// (drawing of attribute definitions, the write-file name, the OLE frame count),
// thumbnails and the graphics views of a drawing's document.
// Created and registered with the CAD library by CTqDDExtensionImpl at the library's
// start, unregistered and destroyed at its stop; reached through GetTqDbExtension().

#include <OdDb/TqDbExtension.h>

#include <vector>

class CTqDbExtensionImpl : public CTqDbExtension
{
public:
    // The program's layout-reactor class is known to the run-time classes while the
    // hook lives (registered here unless already registered).
    CTqDbExtensionImpl();
    ~CTqDbExtensionImpl() override;

    // The file name of the drawing's file record; false (name untouched) for a
    // database that is not the program's, false with an empty name for a drawing
    // without one.
    bool getFilename(const OdDbDatabase* pDb, OdString& fileName) const override;
    // Takes the drawing's blocked ids (first occurrence each) and every top-level
    // dictionary out of the candidates; 0, and 0 at once for a null database.
    OdResult purge(const OdDbDatabase* pDb, OdDbObjectIdArray& ids) const override;
    // One more reference for each blocked id among the candidates; always 0.
    OdResult countHardReferences(const OdDbDatabase* pDb, const OdDbObjectIdArray& ids,
                                 unsigned int* pCounts) const override;
    // Tell only the program's layout reactors (CTqLayoutManagerReactor).
    void fire_layoutToBeActivated(OdDbLayoutManagerReactor* pReactor, const OdString& layoutName,
                                  const OdDbObjectId& layoutId) const override;
    void fire_layoutToBeDeactivated(OdDbLayoutManagerReactor* pReactor,
                                    const OdString& layoutName,
                                    const OdDbObjectId& layoutId) const override;
    // Each goes to the extended validator's operation of the same name; 3 (not
    // implemented yet) for a null validator or one without the extension.
    OdResult setPlotViewId(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                           const OdDbObjectId& viewId) const override;
    OdResult setPlotPaperSize(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                              double width, double height) const override;
    OdResult setMargins(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                        double left, double bottom, double right, double top) const override;
    OdResult setStyleSheet(OdDbPlotSettingsValidator* pValidator, OdDbPlotSettings* pSettings,
                           const OdString& styleSheet) const override;
    // The object's graphics node forgets it, and so does the kernel's object cache.
    void OnObjectAboutToDestroy(OdDbDatabase* pDb, const OdDbObject* pObject) override;
    void OnObjectModified(OdDbDatabase* pDb, const OdDbObject* pObject) override;
    void OnObjectAppended(OdDbDatabase* pDb, const OdDbObject* pObject) override;
    void OnObjectUnappended(OdDbDatabase* pDb, const OdDbObject* pObject) override;
    void OnObjectReappended(OdDbDatabase* pDb, const OdDbObject* pObject) override;
    void OnObjectErased(OdDbDatabase* pDb, const OdDbObject* pObject) override;
    // Geometric extents: the box of the curve itself, from the kernel's per-entity
    // cache, the graphics node or the curve geometry, and stored for the next request.
    OdResult getGeomExtents(const OdDbLine* pEntity, OdGeExtents3d& extents) const override;
    OdResult getGeomExtents(const OdDbXline* pEntity, OdGeExtents3d& extents,
                            bool first) const override;
    OdResult getGeomExtents(const OdDbRay* pEntity, OdGeExtents3d& extents,
                            bool first) const override;
    OdResult getGeomExtents(const OdDbArc* pEntity, OdGeExtents3d& extents, bool first,
                            bool second) const override;
    OdResult getGeomExtents(const OdDbCircle* pEntity, OdGeExtents3d& extents,
                            bool second) const override;
    OdResult getGeomExtents(const OdDbEllipse* pEntity, OdGeExtents3d& extents, bool first,
                            bool second) const override;
    OdResult getGeomExtents(const OdDbPolyline* pEntity, OdGeExtents3d& extents,
                            bool second) const override;
    OdResult getGeomExtents(const OdDb2dPolyline* pEntity, OdGeExtents3d& extents,
                            bool second) const override;
    OdResult getGeomExtents(const OdDb3dPolyline* pEntity, OdGeExtents3d& extents,
                            bool second) const override;
    OdResult getGeomExtents(const OdDbSpline* pEntity, OdGeExtents3d& extents, bool first,
                            bool second) const override;
    OdResult getGeomExtents(const OdDbBlockReference* pEntity, OdGeExtents3d& extents, bool first,
                            bool second) const override;
    OdResult getGeomExtents(const OdDbEntity* pEntity, OdGeExtents3d& extents, bool first,
                            bool second) const override;
    // The extents the entity's graphics node holds: 4 without a node or extents, 211
    // for null extents, else 0 for a valid box and 35 for an invalid one.
    OdResult GetSimplifiedExtents(const OdDbEntity* pEntity, OdGeExtents3d& extents) override;
    // Whether the block, or a block it inserts at any depth, is named name or
    // inserts itself; a block met twice on one walk is a cycle and answers true.
    bool BlockHasSelfReferences(OdDbObjectId blockId, const OdString& name) override;
    // Whether the external reference's drawing is reached again through the drawings
    // it loads; writes the error line when it is.
    bool XrefHasCircularReference(OdDbDatabase* pDb, OdDbBlockTableRecord* pXref) override;
    void SetUseWorldCoordinatesForZoom(bool use) override;
    bool GetUseWorldCoordinatesForZoom() override;
    bool& SuppressWriteFileEvents() override;
    OdString& ActualWriteFileName() override;
    void SetIsInsideXrefReload(bool inside) override;
    bool IsInsideXrefReload() override;
    void OnOle2FrameCreate() override;
    void InitOle2FrameCount() override;
    int Ole2FrameCount() override;
    // "../Fonts" beside the program's folder, cleaned.
    OdString GetPDFFontsPath() override;
    bool IsPDFUnderlayEnabled() override;
    // The drawing's thumbnail: the raw picture on the model or layout background of
    // the current profile, 8-bit indexed; a picture of another size is thickened by
    // one pixel and scaled to the width rounded down to a multiple of 4 (at least 4).
    // Null for no drawing, a size not above zero or no raster image to fill.
    OdRxObjectPtr GetThumbnailImage(OdDbDatabase* pDb, int width, int height) override;
    // The raw picture: what the document's display device shows (at the device's
    // size), or, without a document, the active layout drawn into width x height
    // over transparent grey. Null as for the thumbnail.
    OdRxObjectPtr GetThumbnailImage2(OdDbDatabase* pDb, int width, int height) override;
    // The view of the drawing's display device over the active viewport of model
    // space or of the current layout; null for a foreign database or no such view.
    OdRxObjectPtr GetGsView(OdDbDatabase* pDb, bool modelSpace) override;
    // The export library sets the device up for the layout's shade-plot setting.
    void SetupShadeType(OdGsDevice* pDevice, OdDbPlotSettings* pSettings) override;
    void OnUndoGroupBegin(OdDbDatabase* pDb) override;
    // Echoes "GROUP" on the command line.
    void OnUndoGroupEnd(OdDbDatabase* pDb) override;
    // Sets or clears the highlight flag in the object's graphics model; nothing for
    // an object never displayed.
    void HighlightEntity(const OdDbObject* pObject, bool highlight,
                         const OdDbFullSubentPath* pPath) override;
    // The kernel's constraint utilities when there are any; else false or nothing.
    void DrawDimensionalConstraintIcon(OdGiViewportDraw* pDraw, const OdDbBlockTableRecord* pBlock,
                                       const OdDbDimension* pDimension, bool flag) override;
    bool IsConstrainedDimension(const OdDbDimension* pDimension) override;
    bool DrawDynamicConstraint(OdGiViewportDraw* pDraw, const OdDbDimension* pDimension) override;
    void ConstraintAuditDatabase(OdDbDatabase* pDb, OdDbAuditInfo* pAuditInfo) override;
    bool IsDynamicDimensionVisibleOnLoading(const OdDbDimension* pDimension) override;
    void EnableDrawAttDefs(bool enable) override;
    bool IsDrawAttDefsEnabled() const override;
    // The render-base library's verdict on the pattern.
    bool CheckPattern(OdHatchPattern* pLines, double scale) override;

private:
    // The cacheable curves: cached box, graphics node, then the computation.
    template <class Entity, class Compute>
    OdResult cachedExtents(const Entity* pEntity, OdGeExtents3d& extents, bool useBox2,
                           bool second, Compute compute) const;
    // The block walk with the blocks on the current path, and those walked through
    // already without a find (each is walked once, however often blocks insert it).
    bool blockSelfReferenced(const OdDbObjectId& blockId, const OdString& name,
                             std::vector<OdDbStub*>& path, std::vector<OdDbStub*>& walked);

    bool m_ownsLayoutReactorClass = false;
    bool m_drawAttDefs = false;
    bool m_useWorldCoordinatesForZoom = false;
    bool m_suppressWriteFileEvents = false;
    bool m_insideXrefReload = false;
    OdString m_actualWriteFileName;
    int m_ole2FrameCount = 0;
};

#pragma once
// A document's display device: the graphics device that draws the attached
// drawing's current layout with QPainter into the document window's view widget,
// the views over it, and the listeners of its redraws and updates. The document
// creates it when a drawing is attached (CTqDisplayDeviceImpl::Create) and drops it
// at detach; the view widget hands it its paint, size and input events.

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGi/OdColorRef.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdSmartPtr.h>

#include <QImage>
#include <QRect>

#include <memory>
#include <vector>

class CTqDeviceReactor;
class CTqDocument;
class CTqInputPointManagerImpl;
class CTqView;
class OdDbDatabase;
class QEvent;
class QPainter;
class QWidget;

class CTqDisplayDeviceImpl : public OdRxObject
{
public:
    // A device for document showing database (the drawing attached to it).
    static OdSmartPtr<CTqDisplayDeviceImpl> Create(CTqDocument* document,
                                                   OdDbDatabase* database);
    ~CTqDisplayDeviceImpl() override;

    CTqDocument* GetDocument() const;
    OdDbDatabase* GetDatabase() const;
    // The device of a document while one exists; null otherwise.
    static CTqDisplayDeviceImpl* FromDocument(const CTqDocument* document);

    // The widget painted into; a CTqDisplayContext learns its device. Null detaches
    // the widget.
    void SetDisplayContext(QWidget* widget);
    QWidget* GetDisplayContext() const;

    // Listeners, told in the order added; a listener is listed once. An
    // input-point manager added here also receives the view widget's input events.
    void AddReactor(CTqDeviceReactor* reactor);
    void RemoveReactor(CTqDeviceReactor* reactor);

    // The output rectangle in pixels, given by two corners (any order).
    void SetDeviceRect(const QPoint& corner1, const QPoint& corner2);
    int Width() const;
    int Height() const;

    // Shows a layout of the drawing (model space or a paper-space layout): one view
    // over the layout's block; an id that does not open as a layout shows the
    // drawing's current layout. Listeners hear the old view removed and the new one
    // added.
    void ShowLayout(const OdDbObjectId& layoutId);
    OdDbObjectId GetShownLayout() const;
    // After a layout was shown: with firstShowing, a layout shown for the first
    // time is zoomed to its extents (an empty one keeps its limits).
    void OnLayoutShown(bool firstShowing);
    // The views take the new widget size; with fitNew a view never fitted is zoomed
    // to its extents.
    void SizeViews(int width, int height, bool fitNew);
    // Before a layout goes or the drawing is detached: forget the views.
    void Detach();

    // Paints the current state into the widget (update), after the model changed
    // (rebuild), or fully again (redraw); each tells the listeners.
    void Update();
    void RebuildModel();
    void Redraw();
    void ShrinkMemory() {}
    void Regenerate(int mode);
    // Cached extents are recomputed when next asked.
    void InvalidateExtents();
    // World extents of what a block shows, kept until the drawing changes: fitting a
    // view twice in a row walks a large drawing once.
    OdGeExtents3d BlockWorldExtents(const OdDbObjectId& blockId);
    // A command ended: repaint what it changed.
    void OnPostCommand();

    // The view that zoom, pan and picks use; null while no layout is shown.
    CTqView* GetActiveView();
    const CTqView* GetActiveView() const;
    int NumViews() const;
    CTqView* ViewAt(int index) const;
    // The view whose rectangle holds a widget pixel; null when none. On a paper layout
    // a pixel over a floating viewport other than the one CVPORT names gives that
    // viewport's view (no paper-space view; its number is the viewport's).
    CTqView* ViewAtScreenPoint(const OdGePoint2d& screen) const;
    bool IsViewportMaximized() const { return false; }
    // The number of the topmost floating viewport (on, above 1) of the shown layout
    // under a widget pixel; 0 when none or not a paper layout.
    int FloatingViewportAt(const OdGePoint2d& screen) const;

    // Draws the drawing as the widget shows it into image (of any size: the
    // views keep their field of view).
    void RenderToImage(QImage& image);
    // The view widget's paint: the drawing (cached until the drawing or a view
    // changes), then the trackers of the input-point manager listed as a listener.
    // A picture that takes longer than a slice of time is drawn in parts between
    // events; until it is finished the last one shows, moved as the view moved.
    // Entities off the view are passed over, and those smaller than a pixel are one
    // pixel in their colour (unless line weights are shown), here and in
    // RenderToImage alike.
    void Paint(QPainter& painter);
    // The longest slice (milliseconds) a picture is drawn in before the events waiting
    // are let through; 0 draws a part of a few entities at a time.
    void SetDrawSlice(double milliseconds);
    // How many threads share the work of a large drawing's index and pictures: 0 one
    // per processor the program may run on (the default), 1 this thread alone.
    void SetDrawThreads(int threads);

    void SetBackgroundColor(ODCOLORREF color);
    ODCOLORREF GetBackgroundColor() const;
    // An index colour as drawn on this device's background (7 follows it).
    ODCOLORREF PaletteColor(int index) const;

    // The state flag the trackers read while a regeneration runs: true when only a
    // wheel turn may break it off.
    bool GetStateFlag() const;
    void SetStateFlag(bool state);

    // The entities of the shown layout under a widget pixel, within aperture pixels,
    // nearest first; those on layers that are off, frozen or locked are left out
    // when asked.
    std::vector<OdDbObjectId> PickAt(const OdGePoint2d& screen, double aperture,
                                     bool skipLocked = false) const;
    // The entities of a block that object snaps within reach (drawing units, in the XY
    // plane) of a point must look at, in drawing order, told by the index of the shown
    // entities without opening the others: the shown ones whose boxes come that close,
    // and those whose boxes may not hold their extents. False when the index cannot
    // tell (another block than the shown one, the index not complete since the drawing
    // last changed, or extents given by an extension); the block is walked then.
    bool SnapCandidates(const OdDbObjectId& blockId, const OdGePoint3d& at, double reach,
                        std::vector<OdDbObjectId>& ids) const;

    // The entities of the shown layout inside (window) or crossing (crossing) the
    // pixel rectangle spanned by two widget pixels.
    std::vector<OdDbObjectId> PickInRect(const OdGePoint2d& corner1, const OdGePoint2d& corner2,
                                         bool crossing, bool skipLocked = false) const;

    // Objects drawn highlighted (dashed, over the drawing), such as the members of
    // a document's main selection set.
    void SetHighlighted(const OdDbObjectId& id, bool highlighted);
    bool IsHighlighted(const OdDbObjectId& id) const;
    // Whether the views draw an object highlighted: set so here, or a member of a
    // highlighting selection set of the document while HIGHLIGHT is 1.
    bool IsShownHighlighted(const OdDbObjectId& id);
    // Where the grips of the document's main selection are drawn, in widget pixels:
    // each member's grip points while GRIPS is 1 and the set holds no more objects than
    // GRIPOBJLIMIT (0: any number). Drawn as filled squares GRIPSIZE pixels from their
    // centre in the GRIPCOLOR colour.
    struct Grip
    {
        OdDbObjectId id;
        OdGePoint3d point;
        OdGePoint2d screen;
    };
    std::vector<Grip> GetGrips() const;

    // Draws the outlines of entities moved by transform, dashed in the background's
    // contrast, with the active view (the preview of dragged objects; entities that
    // do not open are left out).
    void PaintOutlines(QPainter& painter, const std::vector<OdDbObjectId>& ids,
                       const OdGeMatrix3d& transform) const;

    // The view widget's input: the input-point manager listed as a listener
    // follows it. True when a tracker took the event's key for itself.
    bool HandInput(QEvent* event);

protected:
    CTqDisplayDeviceImpl(CTqDocument* document, OdDbDatabase* database);

private:
    void PaintHighlighted(QPainter& painter);
    void TakeSelectedMembers();
    void PaintGrips(QPainter& painter) const;
    void PaintGrVecs(QPainter& painter, const CTqInputPointManagerImpl& manager);

    struct Data;
    std::unique_ptr<Data> m_data;
};

using CTqDisplayDeviceImplPtr = OdSmartPtr<CTqDisplayDeviceImpl>;

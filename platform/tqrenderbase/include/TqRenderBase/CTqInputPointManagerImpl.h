#pragma once
// A document's input-point manager: the trackers on display, the hit-test
// information that follows the input events, the primary and base points, the
// running snap mode, the pick set and the input-context listeners. The program's
// user-input object derives from it (one per document) and answers the prompt-level
// queries.

#include <TqRenderBase/CTqDeviceReactor.h>
#include <TqRenderBase/CTqHitTestInfoImpl.h>
#include <TqRenderBase/CTqOsnapPointImpl.h>
#include <TqRenderBase/CTqRegenAbortController.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePlane.h>
#include <OdGe/OdGePoint3d.h>

#include <QBasicTimer>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class CTqDocument;
class CTqExpressionParser;
class CTqInputContext;
class CTqInputContextReactor;
class CTqTracker;
class CTqView;
class OdDbFullSubentPath;
class QEvent;

class CTqInputPointManagerImpl : public QObject,
                                  public CTqDeviceReactor,
                                  public CTqRegenAbortController
{
public:
    explicit CTqInputPointManagerImpl(CTqDocument* document);
    ~CTqInputPointManagerImpl() override;

    CTqDocument* GetTqDocument() const { return m_document; }

    // Trackers on display, in the order added; a tracker is listed once. The
    // default tracker serves while no other tracker is listed.
    void AddTracker(CTqTracker* tracker, bool front);
    void RemoveTracker(CTqTracker* tracker);
    const std::vector<CTqTracker*>& GetTrackers() const { return m_trackers; }
    void SetDefaultTracker(CTqTracker* tracker) { m_defaultTracker = tracker; }
    CTqTracker* GetDefaultTracker() const { return m_defaultTracker; }

    // The hit-test information follows the event: mouse events move the cursor
    // point (x, y of the widget position, z 0); 1265 marks input as awaited, 1266
    // as no longer awaited. The view is not read by this library.
    void InitializeHitTestInfo(void* view, QEvent* event);
    void UpdateTrackers(QEvent* event);
    CTqHitTestInfoImpl& GetHitTestInfoImpl() { return m_hitTestInfo; }
    // The cursor in world coordinates, as the last input event left it.
    const OdGePoint3d& GetCursorPoint() const { return m_hitTestInfo.GetCursor(); }
    const CTqHitTestInfoImpl& GetHitTestInfo() const { return m_hitTestInfo; }

    // The cursor point after snap and tracking: the entity-snap point while there is
    // one, else the object-tracking point while there is one, else the cursor, which
    // grid snap keeps to the snap grid and ortho puts on the horizontal or vertical through the base point (a prompt's base
    // point lasts as long as the prompt).
    OdGePoint3d GetRubberLinePoint() const;

    const OdGePoint3d& GetPrimaryPoint() const { return m_primaryPoint; }
    void SetPrimaryPoint(const OdGePoint3d& point, bool);
    // Null when no base point is set.
    const OdGePoint3d* GetBasePoint() const { return m_basePoint.get(); }
    void SetBasePoint(const OdGePoint3d* point);

    // The plane in which angles are measured; the world XY plane until set.
    void SetWorkingPlane(const OdGePlane& plane) { m_workingPlane = plane; }
    const OdGePlane& GetWorkingPlane() const { return m_workingPlane; }
    OdGeMatrix3d WorldToWorkingPlaneMatrix() const;

    // Value prompts switch snapping and object tracking off for their wait.
    void EnableOsnapCalculation(bool enable) { m_osnapCalculation = enable; }
    bool IsOsnapCalculationEnabled() const { return m_osnapCalculation; }
    void EnableOtrackCalculation(bool enable) { m_otrackCalculation = enable; }
    bool IsOtrackCalculationEnabled() const { return m_otrackCalculation; }
    // Ortho: points follow the axes of the working plane (ORTHOMODE, not with polar
    // tracking).
    void EnableOrthoCalculation(bool enable) { m_orthoCalculation = enable; }
    bool IsOrthoCalculationEnabled() const { return m_orthoCalculation; }
    // The point on the horizontal or vertical of the working plane through the base
    // point that lies nearest to point: the axis along which point is farther from
    // the base wins. Point itself without ortho or a base point.
    OdGePoint3d OrthoPoint(const OdGePoint3d& point) const;
    // With SNAPMODE on (grid snap, not polar snap) the grid point nearest to point:
    // SNAPBASE plus whole steps of SNAPUNIT in the user coordinate system of the space
    // drawn in, turned by SNAPANG (the isometric lattice in the isometric style); point
    // itself otherwise.
    OdGePoint3d GridSnapPoint(const OdGePoint3d& point) const;

    // A tracking curve of the object-tracking point: the snap point it tracks from.
    struct OtrackCurve
    {
        int mode = 0;
        OdGePoint3d basePoint;
    };
    // The object-tracking point under the cursor; null when there is none. The
    // tracking engine sets it with the curves it lies on (at most two).
    const OdGePoint3d* GetOtrackPoint() const { return m_otrackPoint.get(); }
    bool GetOtrackPointAndCurves(OdGePoint3d& point, std::vector<OtrackCurve>& curves) const;
    void SetOtrackPoint(const OdGePoint3d* point, const std::vector<OtrackCurve>& curves);
    // Runs the tracking engine at a point and keeps what it finds as the tracking
    // point (cleared when nothing tracks there). Paths: horizontal and vertical lines
    // through the tracking base points while object tracking is enabled; with the
    // extension or parallel bit of the current OSMODE, the extensions of lines and
    // arcs past their ends and the parallels of lines through the base point. While
    // the cursor moves only the curves acquired under it count (an end snapped to for
    // extensions, a line hovered over for parallels); for an answered point every
    // curve of the current space counts, and the point keeps to its nearest path.
    void ComputeOtrackPoint(const OdGePoint3d& at, bool answered);

    void SetCurrentOSMODE(short mode) { m_osmode = mode; }
    short GetCurrentOSMODE() const { return m_osmode; }

    // Entity snaps. While a prompt waits and snapping is enabled, every cursor move
    // looks for a snap point of the current OSMODE within the aperture; the point
    // found is the current entity-snap point (null when none). With compute the snap
    // is looked for at the primary point first.
    const CTqOsnapPointImpl* GetOsnapPoint(bool compute);
    // Null clears the current entity-snap point.
    void SetOsnapPoint(const CTqOsnapPointImpl* point);
    void SetOsnapPoint(int mode, const OdGePoint3d& point, const OdDbFullSubentPath& first,
                       const OdDbFullSubentPath& second);
    // The aperture in pixels (APERTURE); in drawing units through the active view
    // (a thousandth of its field height per pixel before it has a size), the pixel
    // count itself without a view.
    void SetOsnapAperture(int pixels) { m_osnapAperture = pixels; }
    int GetOsnapAperture() const { return m_osnapAperture; }
    double GetOsnapApertureInDrawing() const;

    // The document's parameter parser; null unless the program supplies one.
    virtual CTqExpressionParser* GetParameterParser() const { return nullptr; }

    // Listeners in the order added; copy the list before calling them.
    void AddInputContextReactor(CTqInputContextReactor* reactor);
    void RemoveInputContextReactor(CTqInputContextReactor* reactor);
    const std::vector<CTqInputContextReactor*>& GetInputContextReactors() const
    {
        return m_reactors;
    }

    // Mode 1 is the pick set (with an abort-allowed switch); other modes have none.
    CTqSelectionSetImplPrivate* GetSelectionSet(int mode);

    // Prompt-level queries; the program's user-input object answers them.
    virtual bool IsPending() const { return false; }
    virtual CTqInputContext* GetCurrentInputContext() { return nullptr; }
    virtual const CTqInputContext* GetCurrentInputContext() const { return nullptr; }
    virtual int GetInputContextCount() const { return 0; }

    // Lets go of the trackers when the drawing is detached.
    virtual void FinalRelease();

    // The program's idle turn for this document (the event loop is about to wait).
    void OnIdle();

    // Grips and the main selection: the grip the cursor holds (the object it belongs
    // to and its point), null when none; the document's main set tells when it changed.
    struct GripPoint
    {
        OdDbObjectId id;
        OdGePoint3d point;
    };
    const GripPoint* GetGripPoint() const { return m_gripPoint.get(); }
    void SetGripPoint(const GripPoint* grip);
    // While no prompt waits, the grip under the cursor (within GRIPSIZE pixels) is the
    // current grip, and none when the cursor is over no grip.
    void FollowGripUnderCursor();
    virtual void UpdateOnMainSelectionChanged();

    // A regeneration stops when a tracker on display, or the default tracker, asks for
    // it; eager trackers are asked first.
    bool IsRegenAborted() const override;

    // The continuous-event timer: a left or right press starts it; when the button is
    // still held kContinuousEventDelay ms later, one tick reaches the trackers as a
    // timer event (a held click). A release, or this call, stops it.
    static constexpr int kContinuousEventDelay = 250;
    void StopContinuousEventTimer() { m_continuousTimer.stop(); }
    bool IsContinuousEventTimerActive() const { return m_continuousTimer.isActive(); }

protected:
    void timerEvent(QTimerEvent* event) override;

public:
    // Object tracking: the points the tracking engine tracks from, in the order
    // added; a point at the position of a listed one replaces it. The flag is true
    // for a point the user has just placed, false for one offered again.
    struct OtrackBasePoint
    {
        CTqOsnapPointImpl point;
        bool placed;
    };
    void AddOtrackBasePoint(const CTqOsnapPointImpl& point, bool placed);
    const std::vector<OtrackBasePoint>& GetOtrackBasePoints() const { return m_otrackBasePoints; }
    void ClearOtrackBasePoints() { m_otrackBasePoints.clear(); }
    // Forgets the points the user placed (temporary tracking points); offered ones stay.
    void ClearPlacedOtrackBasePoints();

    // Curves acquired under the cursor since the current wait began.
    const std::vector<OdDbObjectId>& GetOtrackAcquiredCurves() const { return m_otrackAcquired; }

    // Points acquired by hovering: with object tracking on (DYNASNAP bit 16 and the
    // tracking switch), an entity-snap point that stays under the cursor for
    // kOtrackAcquireDelay ms becomes a tracking point; hovering over it again lets it go.
    // They serve until a point is answered (as placed points do) or Escape is pressed.
    static constexpr int kOtrackAcquireDelay = 500;
    const std::vector<CTqOsnapPointImpl>& GetOtrackHoveredPoints() const { return m_otrackHovered; }
    bool IsOtrackAcquisitionPending() const { return m_acquireTimer.isActive(); }
    // The acquisition the timer would make, at once (also what the timer calls).
    void AcquireOtrackPointUnderCursor();

private:
    // Whether the prompt waiting is the window the main selection began at a click.
    bool IsMainSelectionWindowPending() const;
    std::vector<OtrackBasePoint> m_otrackBasePoints;
    std::vector<OdDbObjectId> m_otrackAcquired;
    std::vector<CTqOsnapPointImpl> m_otrackHovered;
    std::optional<OdGePoint3d> m_acquireCandidate;
    QBasicTimer m_acquireTimer;
    // Whether hovering acquires tracking points now.
    bool IsOtrackAcquisitionOn() const;
    // Follows the entity-snap point under the cursor for the hover acquisition.
    void FollowOtrackAcquisition();
    // Acquires the curves under the cursor for the extension and parallel paths.
    void AcquireOtrackCurves(const OdGePoint3d& at);

public:
    // Temporary vectors of the C-level interface (grdraw, grvecs): each is drawn over
    // its view, in its colour index (highlighted ones dashed), until the view redraws.
    struct GrVecsVector
    {
        CTqView* view = nullptr;
        int colour = 7;
        OdGePoint3d from;
        OdGePoint3d to;
        int highlight = 0;
    };
    void AddGrVecsVector(CTqView* view, int colour, const OdGePoint3d& from, const OdGePoint3d& to,
                         int highlight);
    const std::vector<GrVecsVector>& GetGrVecsVectors() const { return m_grVecs; }
    void ClearGrVecsVectors() { m_grVecs.clear(); }

    // The interface's drag mode: a mode with up to two points (null: none) held until
    // mode -1 ends it; 5100.
    int SetDragMode(int mode, const OdGePoint3d* first, const OdGePoint3d* second);
    int GetDragMode() const { return m_dragMode; }
    const OdGePoint3d* GetDragModePoint(int index) const
    {
        return index >= 0 && index < 2 && m_dragModeHas[index] ? &m_dragModePoints[index] : nullptr;
    }

    // Whether the user broke off the operation under way (Escape in the last event).
    bool OperationAborted() const { return m_hitTestInfo.IsEscape(); }

private:
    std::vector<GrVecsVector> m_grVecs;
    int m_dragMode = -1;
    OdGePoint3d m_dragModePoints[2];
    bool m_dragModeHas[2] = {false, false};

public:

private:
    // Trackers follow the hit-test information over the view (null without one).
    void RunTrackers(CTqView* view);
    // The view moved under a still cursor: the cursor's drawing point, and at a prompt
    // its snap, follow.
    void FollowViewChange(const CTqView* view);
    // The active view of the document's display device, null without one.
    CTqView* ActiveView() const;
    std::optional<CTqOsnapPointImpl> FindOsnapPoint(const OdGePoint3d& at) const;

    CTqDocument* m_document;
    std::vector<CTqTracker*> m_trackers;
    CTqTracker* m_defaultTracker = nullptr;
    CTqHitTestInfoImpl m_hitTestInfo;
    OdGePoint3d m_primaryPoint;
    std::unique_ptr<OdGePoint3d> m_basePoint;
    OdGePlane m_workingPlane;
    bool m_osnapCalculation = true;
    bool m_otrackCalculation = true;
    std::unique_ptr<OdGePoint3d> m_otrackPoint;
    std::vector<OtrackCurve> m_otrackCurves;
    short m_osmode = 0;
    std::vector<CTqInputContextReactor*> m_reactors;
    CTqSelectionSetImplPrivate m_pickSet;
    std::unique_ptr<GripPoint> m_gripPoint;
    bool m_orthoCalculation = false;
    QBasicTimer m_continuousTimer;
    std::unique_ptr<CTqOsnapPointImpl> m_osnapPoint;
    int m_osnapAperture = 10;
};

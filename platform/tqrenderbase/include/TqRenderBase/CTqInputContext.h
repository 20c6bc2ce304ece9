#pragma once
// One prompt level of a document's input-point manager: whether the working plane
// is computed, the level's primary point, its selection-set object and how many
// waits of the level run. The program derives its prompt level from it.

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdGe/OdGePoint3d.h>

class CTqDocument;
class CTqInputPointManagerImpl;
class CTqView;

class CTqInputContext
{
public:
    // The point modifier a level runs: an entity snap, the point filters .X to .XYZ,
    // FROm, the middle of two points, tracking and one temporary tracking point.
    enum InputModifierType
    {
        kModifierOsnap = 1,
        kModifierFilterX = 2,
        kModifierFilterY = 3,
        kModifierFilterZ = 4,
        kModifierFilterXY = 5,
        kModifierFilterXZ = 6,
        kModifierFilterYZ = 7,
        kModifierFilterXYZ = 8,
        kModifierFrom = 9,
        kModifierMidBetween = 10,
        kModifierTracking = 11,
        kModifierTempTrackPoint = 12
    };

    explicit CTqInputContext(CTqDocument* document) : m_document(document) {}
    virtual ~CTqInputContext() = default;

    CTqInputContext(const CTqInputContext&) = delete;
    CTqInputContext& operator=(const CTqInputContext&) = delete;

    CTqDocument* GetDocument() const { return m_document; }

    bool IsWorkingPlaneComputed() const { return m_workingPlaneComputed; }
    void SetWorkingPlaneComputed(bool computed) { m_workingPlaneComputed = computed; }

    // Snap points collected while the level waits; a new level starts without any.
    int GetOsnapPointNodeCount() const { return m_osnapPointNodes; }
    void AddOsnapPointNode() { ++m_osnapPointNodes; }
    void ClearOsnapPointNodes() { m_osnapPointNodes = 0; }

    const OdGePoint3d& GetPrimaryPoint() const { return m_primaryPoint; }
    void SetPrimaryPoint(const OdGePoint3d& point) { m_primaryPoint = point; }

    CTqSelectionSetImplPrivate& GetSelectionSet() { return m_selectionSet; }

    int GetWaitCount() const { return m_waitCount; }
    void IncrementWaitCount() { ++m_waitCount; }
    void DecrementWaitCount()
    {
        if (m_waitCount > 0)
            --m_waitCount;
    }

    // Selects the entities under point (within the manager's snap aperture) into the
    // manager's pick set, which it empties first; true when something was found. The
    // last four arguments are not read by this library.
    bool SelectEntities(CTqInputPointManagerImpl* manager, CTqView* view, const OdGePoint3d& point,
                        int, bool, bool, bool);

    // Lets go of what the level holds of the drawing; the level stays usable.
    virtual void FinalRelease();

private:
    CTqDocument* m_document;
    bool m_workingPlaneComputed = false;
    int m_osnapPointNodes = 0;
    OdGePoint3d m_primaryPoint;
    CTqSelectionSetImplPrivate m_selectionSet;
    int m_waitCount = 0;
};

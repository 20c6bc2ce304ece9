#pragma once
// Keeps the inference points of each registered drawing as point entities on a
// locked layer of their own in the active space, so that they are drawn like any
// entity. Markers are the program's, never the user's: clearing a drawing erases the
// markers and whatever layer and application record this manager had to create, so a
// save that clears first (the editor reactor's begin-save) writes none of them.
// Owned by the services object; the editor reactor adds and removes drawings as the
// CAD library constructs and destroys them.

#include "documents/TqInferencePointManager.h"

#include <OdDb/OdDbObjectId.h>

#include <map>

class CTqInferencePointManagerImpl : public CTqInferencePointManager
{
public:
    // Registers a drawing with no markers; a registered drawing keeps its list.
    void AddDatabase(const OdDbDatabase* database);
    // Forgets the drawing and its list; the marker entities are not touched.
    void RemoveDatabase(const OdDbDatabase* database);
    // The drawing's markers in the order added; null and false when not registered.
    bool GetEntities(const OdDbDatabase* database, OdDbObjectIdArray*& list);

    // A marker at point in the drawing's active space; nothing for a drawing that
    // is not registered.
    void Add(const OdDbDatabase* database, const OdGePoint3d& point) override;
    // Erases every marker, empties the list and removes the helper dictionary, the
    // marker layer and the application record when this manager created them.
    void Clear(const OdDbDatabase* database) override;
    // Offers every visible marker to the input-point manager behind hitTestInfo as
    // an object-tracking base point, unless hitTestInfo excludes them; stops at the
    // first marker when the view has no coordinate system.
    void AddTempPoints(const OdDbDatabase* database, const CTqView* view,
                       CTqHitTestInfo* hitTestInfo) override;
    // Makes every marker visible again and offers it as AddTempPoints does, with the
    // hit-test information of the drawing's document; respectively invisible.
    void Show(const OdDbDatabase* database, const CTqView* view) override;
    void Hide(const OdDbDatabase* database) override;
    // Removes the named-objects entry of the markers' helper objects.
    void Erase(const OdDbDatabase* database);

private:
    struct Markers
    {
        OdDbObjectIdArray ids;
        // Records this manager added to the drawing; erased again by Clear.
        OdDbObjectId createdLayer;
        OdDbObjectId createdApplication;
    };
    // Makes the marker a tracking base point; false when the view has no
    // coordinate system (the walk stops there).
    static bool offer(const OdGePoint3d& position, const CTqView* view,
                      CTqHitTestInfo* hitTestInfo);

    std::map<const OdDbDatabase*, Markers> m_markers;
};

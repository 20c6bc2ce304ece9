#pragma once
// A listener of one selection set: a selection operation starts and ends, objects
// join and leave. Registered with CTqSelectionSetImpl::AddReactor and not owned by
// the set; the highlighting, the grips and the properties follow the sets this way.

class CTqSelectionSet;
class OdDbObjectId;

class CTqSelectionSetReactor
{
public:
    virtual ~CTqSelectionSetReactor() = default;

    virtual void SelectionStarted(CTqSelectionSet*) {}
    virtual void SelectionEnded(CTqSelectionSet*) {}
    virtual void ObjectAppended(CTqSelectionSet*, const OdDbObjectId&) {}
    virtual void ObjectRemoved(CTqSelectionSet*, const OdDbObjectId&) {}
};

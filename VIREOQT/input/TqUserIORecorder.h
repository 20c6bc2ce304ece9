#pragma once
// What the nested input loop tells a document's action recorder: whether a macro
// is recorded or played, the result of each wait, that a cancel ends playback and
// how each point request and each step of a selection prompt ended. The recorder implements
// it; the user-input object holds it, not owned.

#include <Tq/CTqString.h>
#include <Tq/CTqUserSelection.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdArray.h>

class CTqSelectionSet;
class CTqUserIOImpl;

class CTqUserIORecorder
{
public:
    virtual ~CTqUserIORecorder() = default;

    virtual bool IsRecording() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void SetPrimaryInteractionResult(int code) = 0;
    virtual void AbortPlaying() = 0;
    // A recorded step cannot be replayed (what says which and why): the playback stops
    // there and the rest of its input is dropped, so nothing runs out of step.
    virtual void FailPlaying(const CTqString&) {}
    virtual bool HasFailedPlaying() const { return false; }
    // The outcome of a point request of the internal point loop while a macro is recorded.
    virtual void OnGetPointInternal(int, CTqUserIOImpl*, const OdGePoint3d&) {}
    // One step of a selection prompt: the set it fills, its method (0 for a pick
    // without a selection keyword) and the points that define it.
    virtual void OnSelection(CTqSelectionSet*, CTqUserSelection::SelectionMethod,
                             const OdArray<OdGePoint3d>&, OdDbObjectId)
    {
    }
};

#pragma once
// A document's action recorder as the command modules see it: they start, pause,
// resume and stop recordings, and report property changes, selection steps, layer
// control operations and custom actions. The program's CTqActionRecorderImpl
// implements it; a document hands out its own through CTqDocument::GetActionRecorder.

#include <Tq/CTqActionRecord.h>
#include <Tq/CTqCustomActionData.h>
#include <Tq/CTqString.h>
#include <Tq/CTqUserSelection.h>
#include <Tq/CTqVariant.h>
#include <Tq/TqExport.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdArray.h>

#include <vector>

class CTqPropertyDescription;
class CTqSelectionSet;
class OdDbObject;

class VOVUVOZI_EXPORT CTqActionRecorder
{
public:
    // The kind of a recording, as its starter names it; the recorder only keeps it.
    enum _Type : int
    {
        kActionMacro = 0
    };

    // Slots in this order.
    virtual ~CTqActionRecorder() = default;
    // detailed: object additions and modifications and variable changes are recorded too.
    virtual void StartRecording(bool detailed, _Type type) = 0;
    // Hands the finished top-level records over (the array is emptied first).
    virtual void StopRecording(OdArray<OdSmartPtr<CTqActionRecord>>& records) = 0;
    virtual _Type GetType() const = 0;
    // True from StartRecording to StopRecording, paused or not.
    virtual bool IsRecording() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsDetailed() = 0;
    virtual void OnPropertyChanged(OdDbObject* object, const CTqPropertyDescription* description,
                                   const CTqVariant& value, const CTqVariant& tag) = 0;
    // One step of the open selection prompt: its method (0 without a selection
    // keyword), the points that define it and the object picked.
    virtual void OnSelection(CTqSelectionSet* set, CTqUserSelection::SelectionMethod method,
                             const OdArray<OdGePoint3d>& points, OdDbObjectId object) = 0;
    // The layer control: the layer chosen (string answer) and the keyword that acts on it.
    virtual void OnLayerControlWillStart(const CTqString& stringAnswer,
                                         const CTqString& keywordAnswer) = 0;
    virtual void OnLayerControlEnded(const CTqString& stringAnswer,
                                     const CTqString& keywordAnswer) = 0;
    virtual void OnCustomAction(int type, const std::vector<CTqCustomActionData>& data) = 0;
    virtual void CapturePolylineCreation(bool capture) = 0;
    virtual void CaptureSheetCreation(bool capture) = 0;
};

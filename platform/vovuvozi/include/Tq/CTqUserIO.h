#pragma once
// User-input interface of a document: prompts for points, values, keywords,
// selections and file names, the state of its prompt levels and its waits. It is
// also the CAD library's user input, so the library's own commands reach the same
// prompts. The program's document owns the one object behind it; command modules
// call it from the running command.

#include <Tq/CTqString.h>

#include <OdDb/OdDbObjectId.h>
#include <OdDb/OdDbUserIO.h>
#include <OdRoot/OdArray.h>
#include <OdRoot/OdCodePageId.h>
#include <OdRoot/OdResBuf.h>

#include <vector>

class CTqEdInputTracker;
class CTqKeywordArray;
class CTqKeywordsResolver;
class CTqNoteEditorTracker;
class CTqSelectionSet;
class CTqTracker;
class CTqUnitsFormatter;
class CTqUserIOContext;
class CTqView;
class OdDbEntity;
class OdGeMatrix3d;
class OdGePlane;
class OdGePoint2d;
class OdGePoint3d;
struct ksx_resbufW;

class CTqUserIO : public OdDbUserIO
{
public:
    ~CTqUserIO() override = default;

    // Outcome of a file request, filled by the dialog.
    enum _FileNameRetVal
    {
        kFileNameNone = 0,
        kFileNameGot = 1,
        kFileNameCancelled = 2,
        kFileNameKeyword = 3
    };

    // Kind of file request.
    enum _FileNameType
    {
        kFileUndefined = 0,
        kFileOpen = 2,
        kFileSave = 4
    };

    // Inclusive range of a number prompt: minimum <= value <= maximum.
    template <class T> struct CTqRange
    {
        T minimum;
        T maximum;
        bool Contains(T value) const { return minimum <= value && value <= maximum; }
    };

    // Selection modes of the selection prompt (the low byte of its mode argument).
    enum _SelectMode
    {
        kSelectNone = 0,
        kSelectInteractive = 1,
        kSelectImplied = 2,
        kSelectCrossing = 3,
        kSelectNothing = 4,
        kSelectCrossingPolygon = 5,
        kSelectFence = 6,
        kSelectLast = 7,
        kSelectPrevious = 8,
        kSelectWindow = 9,
        kSelectWindowPolygon = 10,
        kSelectAll = 11,
        kSelectBox = 12,
        kSelectSinglePoint = 14,
        // Bit of the mode argument that asks for nested entities.
        kSelectNested = 0x200
    };

    // Options of a file request, handed through to the dialog unchanged.
    enum _FileNameFlags
    {
        kFileFlagsNone = 0
    };

    // The operations below are in the order of the interface's table, after the
    // OdDbUserIO ones. Requests answer a result code (5100 done, 5000 none, -5001
    // error, -5002 cancel, -5005 keyword or text, which GetUserInput then holds).
    virtual void Write(const CTqString& text) = 0;
    // The selection prompt: fills set by mode (interactive, or directly from points);
    // 5100 done, 5000 nothing chosen, -5001 error, -5002 cancel, -5005 keyword.
    virtual int DoSSGet(_SelectMode mode, CTqSelectionSet* set, int keywordFlags,
                        const CTqString& prompt, const CTqString& removePrompt,
                        const ksx_resbufW* filter, OdArray<OdGePoint3d>* points, bool single,
                        int removeFlags, std::vector<CTqTracker*>* trackers) = 0;
    // One object under a pick.
    virtual int DoEntsel(const CTqString& prompt, CTqSelectionSet* set, const ksx_resbufW* filter,
                         OdGePoint3d& point, bool& pointGiven, int keywordFlags, int removeFlags,
                         std::vector<CTqTracker*>* trackers) = 0;
    // The innermost object under a pick, with its containers (outer first) and the
    // transform from its coordinates to the drawing.
    virtual int DoNentsel(const CTqString& prompt, CTqSelectionSet* set,
                          const ksx_resbufW* filter, OdGePoint3d& point, int usePoint,
                          OdGeMatrix3d& transform, OdArray<OdDbObjectId>& containers,
                          int keywordFlags, int removeFlags,
                          std::vector<CTqTracker*>* trackers) = 0;
    virtual int GetUserInput(CTqString* out) const = 0;
    virtual CTqString GetUserInput() const = 0;
    virtual int GetPoint(const CTqString& prompt, const OdGePoint3d* defaultPoint,
                         const OdGePoint3d* basePoint, OdGePoint3d* result,
                         CTqEdInputTracker* inputTracker = nullptr,
                         const CTqString& errorText = CTqString(), bool lineTrackerFlag = false,
                         std::vector<CTqTracker*>* trackers = nullptr,
                         const OdGePlane* workingPlane = nullptr) = 0;
    virtual int GetString(bool spaces, const CTqString& prompt, const CTqString& defaultText,
                          CTqString* out, CTqEdInputTracker* inputTracker = nullptr,
                          std::vector<CTqTracker*>* trackers = nullptr) = 0;
    virtual int GetKeyword(const CTqString& prompt, const CTqString& defaultKeyword, CTqString* out,
                           CTqEdInputTracker* inputTracker = nullptr,
                           std::vector<CTqTracker*>* trackers = nullptr) = 0;
    virtual int GetDouble(const CTqString& prompt, const double* defaultValue, double* out,
                          CTqRange<double>* range = nullptr,
                          CTqEdInputTracker* inputTracker = nullptr,
                          const CTqString& errorText = CTqString(),
                          std::vector<CTqTracker*>* trackers = nullptr) = 0;
    virtual int GetInt(const CTqString& prompt, const int* defaultValue, int* out,
                       CTqRange<int>* range = nullptr, CTqEdInputTracker* inputTracker = nullptr,
                       const CTqString& errorText = CTqString(),
                       std::vector<CTqTracker*>* trackers = nullptr) = 0;
    virtual int GetAngle(const CTqString& prompt, const double* defaultValue,
                         const OdGePoint3d* basePoint, double* out,
                         CTqRange<double>* range = nullptr,
                         CTqEdInputTracker* inputTracker = nullptr,
                         const CTqString& errorText = CTqString(), bool flag = false,
                         std::vector<CTqTracker*>* trackers = nullptr,
                         const OdGePlane* plane = nullptr) = 0;
    // An angle measured from the drawing's zero direction, whatever ANGBASE says.
    virtual int GetDirection(const CTqString& prompt, const double* defaultValue,
                             const OdGePoint3d* basePoint, double* out,
                             CTqRange<double>* range = nullptr,
                             CTqEdInputTracker* inputTracker = nullptr,
                             const CTqString& errorText = CTqString(), bool flag = false,
                             std::vector<CTqTracker*>* trackers = nullptr,
                             const OdGePlane* plane = nullptr) = 0;
    // An angle measured from ANGBASE.
    virtual int GetOrient(const CTqString& prompt, const double* defaultValue,
                          const OdGePoint3d* basePoint, double* out,
                          CTqRange<double>* range = nullptr,
                          CTqEdInputTracker* inputTracker = nullptr,
                          const CTqString& errorText = CTqString(), bool flag = false,
                          std::vector<CTqTracker*>* trackers = nullptr,
                          const OdGePlane* plane = nullptr) = 0;
    // The opposite corner of a rectangle from firstCorner (must be given).
    virtual int GetCorner(const CTqString& prompt, const OdGePoint3d* defaultPoint,
                          const OdGePoint3d* firstCorner, OdGePoint3d* result,
                          CTqEdInputTracker* inputTracker = nullptr,
                          const CTqString& errorText = CTqString(),
                          std::vector<CTqTracker*>* trackers = nullptr,
                          const OdGePlane* workingPlane = nullptr) = 0;
    // A distance, typed or shown by two points (the first may be basePoint).
    virtual int GetDist(const CTqString& prompt, const double* defaultDistance,
                        const OdGePoint3d* basePoint, double* result,
                        CTqRange<double>* range = nullptr,
                        CTqEdInputTracker* inputTracker = nullptr,
                        const CTqString& errorText = CTqString(), bool lineTrackerFlag = false,
                        std::vector<CTqTracker*>* trackers = nullptr,
                        const OdGePlane* workingPlane = nullptr) = 0;
    // One file name, typed (useDialog false; "~" switches to the dialog) or from the
    // services object's file dialog.
    virtual int GetFileName(bool& useDialog, const CTqString& prompt, const CTqString& defaultName,
                            _FileNameRetVal* retVal, CTqString* out, int option, _FileNameType type,
                            const CTqString& caption, const CTqString& extension,
                            const CTqString& filter, const CTqString& fourthText, int* filterIndex,
                            CTqString* extra, _FileNameFlags flags, OdCodePageId** codePage) = 0;
    // File names appended to out (once each), with a code-page keyword.
    virtual int GetFileNames(bool& useDialog, const CTqString& prompt, const CTqString& defaultName,
                             _FileNameRetVal* retVal, std::vector<CTqString>* out, int option,
                             _FileNameType type, const CTqString& caption,
                             const CTqString& extension, const CTqString& filter,
                             const CTqString& fourthText, int* filterIndex, CTqString* extra,
                             _FileNameFlags flags, OdCodePageId** codePage) = 0;
    // A message box as a dialog or as a keyword prompt; -5005 with "_YES" and the
    // like in the user input, -5002 on cancel.
    virtual int MessageBox(bool asDialog, const CTqString& text, const CTqString& caption,
                           unsigned int type) = 0;
    // Flags only: the keywords are dropped, the prompt is kept.
    virtual void Initget(int flags) = 0;
    virtual void Initget(int flags, const std::vector<CTqString>& globalKeywords,
                         const std::vector<CTqString>& localKeywords) = 0;
    virtual void Initget(int flags, const CTqKeywordArray& keywords) = 0;
    // Whether a finished selection prints what it found.
    virtual void SetIsPrintSelectResults(bool print) = 0;
    virtual CTqUnitsFormatter* GetUnitsFormatter() const = 0;
    virtual void SetPromptExplanation(const CTqString& explanation) = 0;
    // Prompt texts with the keywords set by Initget and the default shown.
    virtual CTqString GetPrompt(const CTqString& message) const = 0;
    virtual CTqString GetPrompt(const CTqString& message, const CTqString& extra) const = 0;
    virtual CTqString GetPromptPoint(const CTqString& message,
                                     const OdGePoint2d* defaultPoint) const = 0;
    virtual CTqString GetPromptPoint(const CTqString& message,
                                     const OdGePoint3d* defaultPoint) const = 0;
    virtual CTqString GetPromptString(const CTqString& message,
                                      const CTqString* defaultText) const = 0;
    virtual CTqString GetPromptString(const CTqString& message, const CTqString* defaultText,
                                      const CTqString& extra) const = 0;
    virtual CTqString GetPromptDist(const CTqString& message, const double* defaultValue) const = 0;
    virtual CTqString GetPromptReal(const CTqString& message, const double* defaultValue) const = 0;
    virtual CTqString GetPromptAngle(const CTqString& message, const double* defaultValue,
                                     bool fromBase) const = 0;
    virtual CTqString GetPromptInt(const CTqString& message, const int* defaultValue) const = 0;
    virtual CTqString GetPromptInt(const CTqString& message, const int* defaultValue,
                                   const CTqString& extra) const = 0;
    virtual CTqString GetPromptKeyword(const CTqString* defaultKeyword,
                                       const CTqString* message) const = 0;
    virtual CTqString GetPromptKeyword(const CTqString& message,
                                       const CTqString* defaultKeyword) const = 0;
    // A whole prompt level that waits until the answer is not "none".
    virtual void MessageLoop_Obsolete(bool acceptPress, bool ignoreWhiteSpace, CTqTracker* tracker,
                                      OdResBufPtr& result,
                                      std::vector<CTqTracker*>* extraTrackers) = 0;
    // The objects of the last selection prompt that selected something (empty until
    // then); object selection's "Previous" reads it.
    virtual const OdArray<OdDbObjectId>& GetPreviousSelectionSet() const = 0;
    // An empty array keeps the previous set.
    virtual void SetPreviousSelectionSet(const OdArray<OdDbObjectId>& ids) = 0;
    // A zoom factor from a typed scale: "2X" (relative to the view), "2" (relative
    // to the drawing's limits as the view shows them); 5100 or -5001.
    virtual int GetZoomScale(double* factor, const CTqString& text, const CTqView* view) const = 0;
    // The set the current selection prompt fills, else the document's main selection set.
    virtual CTqSelectionSet* GetTqCurrentSelectionSet() const = 0;
    // True while a request of the document waits.
    virtual bool IsPending() const = 0;
    virtual int InitgetFlags() const = 0;
    virtual CTqString GetActivePrompt() const = 0;
    virtual const std::vector<CTqString>& GetActiveGlobalKeywords() const = 0;
    virtual const std::vector<CTqString>& GetActiveLocalKeywords() const = 0;
    virtual CTqUnitsFormatter* formatter() const = 0;
    // Edits a note in place: 5100 when finished, 5000 for a click outside the
    // editor, -5002 when cancelled.
    virtual int GetNoteEditor(OdSmartPtr<OdDbEntity>& note, int option1, int option2,
                              const CTqString& prompt, std::vector<CTqTracker*>* trackers,
                              const OdGePlane* plane, bool flag) = 0;
    virtual CTqKeywordsResolver& GetKeywordsResolver() = 0;
    // The note editor's wait: every event is offered to the editor first.
    virtual void MessageLoopEx(bool acceptPress, bool releaseEnds, bool ignoreWhiteSpace,
                               CTqNoteEditorTracker* editor, OdResBufPtr& result,
                               std::vector<CTqTracker*>* extraTrackers) = 0;
    // The nested wait of a request; result holds the answer.
    virtual void MessageLoop(bool acceptPress, bool releaseEnds, bool ignoreWhiteSpace,
                             CTqTracker* tracker, OdResBufPtr& result,
                             std::vector<CTqTracker*>* extraTrackers, bool noQueuedToken) = 0;
    // Prompt levels on the stack: 1 while no request runs.
    virtual int GetInputContextCount() const = 0;
    // The current prompt level, null when there is none.
    virtual CTqUserIOContext* GetCurrentIOContext() = 0;
    virtual const CTqUserIOContext* GetCurrentIOContext() const = 0;
    // A point answered with a tangent snap at a prompt with no point to draw the tangent
    // from is a deferred tangent: it stands for its curve until the command knows the
    // other end of the line. settled: the tangent point from `from` on that curve nearest
    // the pick. False when point is no such answer or no tangent reaches from there.
    virtual bool SettleDeferredPoint(const OdGePoint3d& point, const OdGePoint3d& from,
                                     OdGePoint3d& settled)
    {
        return false;
    }
};

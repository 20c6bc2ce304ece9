#pragma once
// A document's user-input engine and input-point manager: the stack of prompt
// levels that lets prompts nest, the state the command road and the trackers query,
// output to the command line, the input-context events and the nested wait of a
// request. The document owns one for its whole life; everything runs on the GUI
// thread.

#include "input/TqUserIOContext.h"

#include <Tq/TqUserIOTimer.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqString.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUserIO.h>

#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqKeywordsResolver.h>

#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePlane.h>
#include <OdGe/OdGePoint2d.h>
#include <OdRoot/OdArray.h>
#include <OdRoot/OdResBuf.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct CTqAnswerWait;
class CTqUserIORecorder;
class CTqEdInputTracker;
class CTqDocumentImpl;
class CTqExecutionContext;
class CTqExpressionParser;
class CTqSelectionSet;
class CTqTracker;
// Object selection.
class CTqSelectionSetImpl;
class OdDbFullSubentPath;
class CTqUserIOAdapter;
class OdCmColor;
class OdGsModel;
class OdSelectionSet;
class OdGeMatrix3d;
struct ksx_resbufW;
class CTqNoteEditorTracker;
class CTqView;

class CTqUserIOImpl : public CTqUserIO, public CTqInputPointManagerImpl
{
public:
    explicit CTqUserIOImpl(CTqDocumentImpl* document);
    ~CTqUserIOImpl() override;

    CTqUserIOImpl(const CTqUserIOImpl&) = delete;
    CTqUserIOImpl& operator=(const CTqUserIOImpl&) = delete;

    // Prompt levels: every request opens one first and closes it when it returns.
    void BeginInput();
    void EndInput();

    CTqUserIOContext* GetCurrentIOContext();
    const CTqUserIOContext* GetCurrentIOContext() const;
    CTqInputContext* GetCurrentInputContext() override { return GetCurrentIOContext(); }
    const CTqInputContext* GetCurrentInputContext() const override { return GetCurrentIOContext(); }
    int GetInputContextCount() const override { return int(m_contexts.size()); }
    // True while a request of this document waits.
    bool IsPending() const override;

    bool IsInsideSelect() const;
    bool IsInsideEntsel() const;
    bool IsInsideNEntsel() const;
    bool IsInsideDragSequence() const;
    int InitgetFlags() const;
    int GetInitGetFlags() const { return InitgetFlags(); }
    // Sets the current level's flags and the prompt's keywords; the prompt and its
    // explanation start empty.
    void Initget(int flags, const std::vector<CTqString>& globalKeywords,
                 const std::vector<CTqString>& localKeywords);
    void Initget(int flags, const CTqKeywordArray& keywords);
    // Flags only: the keywords are dropped, the prompt is kept.
    void Initget(int flags);

    // Input flags of a prompt level.
    enum : int
    {
        kNoEmpty = 1,
        kNoZero = 2,
        kNoNegative = 4,
        kNoLimitsCheck = 8,
        kDashedLine = 32,
        kIgnoreZ = 64,
        kAnyText = 128,
        kKeywordMenu = 256
    };
    // Which request a refused value belongs to.
    enum eCalledFunction
    {
        kInteger,
        kReal,
        kDistance,
        kPoint
    };
    CTqString GetInitGetErrorPrompt(eCalledFunction kind) const;

    // Prompt texts (HTML for the command window): options line, default line and
    // the message in bold. An empty text when a default cannot be written.
    CTqString GetPrompt(const CTqString& message) const;
    CTqString GetPrompt(const CTqString& message, const CTqString& extra) const;
    CTqString GetPromptPoint(const CTqString& message, const OdGePoint2d* defaultPoint) const;
    CTqString GetPromptPoint(const CTqString& message, const OdGePoint3d* defaultPoint) const;
    CTqString GetPromptString(const CTqString& message, const CTqString* defaultText) const;
    CTqString GetPromptString(const CTqString& message, const CTqString* defaultText,
                              const CTqString& extra) const;
    CTqString GetPromptDist(const CTqString& message, const double* defaultValue) const;
    CTqString GetPromptReal(const CTqString& message, const double* defaultValue) const;
    CTqString GetPromptAngle(const CTqString& message, const double* defaultValue,
                             bool fromBase) const;
    CTqString GetPromptInt(const CTqString& message, const int* defaultValue) const;
    CTqString GetPromptInt(const CTqString& message, const int* defaultValue,
                           const CTqString& extra) const;
    CTqString GetPromptKeyword(const CTqString* defaultKeyword, const CTqString* message) const;
    CTqString GetPromptKeyword(const CTqString& message, const CTqString* defaultKeyword) const;

    // "local words _ global words", or words alone, as keyword pairs; word counts
    // that differ give none.
    static void SplitKeywords(const OdString& keywords, CTqKeywordArray& out);
    // Asks which of several matching keywords is meant; 5100 with the keyword in out.
    static int ProcessAmbiguousKeywords(CTqUserIOImpl* io, const CTqKeywordsResolver& resolver,
                                        const OdArray<int>& matches, CTqString& out);
    // True on 5100 or an unknown keyword; throws OdEdCancel or OdEdKeyword; false
    // for other codes.
    bool ProcessResult(int code, const CTqKeywordArray& keywords) const;
    // A message box as a dialog or as a keyword prompt; -5005 with "_YES" and the
    // like in the user input, -5002 on cancel.
    int MessageBox(bool asDialog, const CTqString& text, const CTqString& caption,
                   unsigned int type);

    // The units formatter of the document's drawing.
    CTqUnitsFormatter* GetUnitsFormatter() const;
    CTqUnitsFormatter* formatter() const { return GetUnitsFormatter(); }

    // Echoes an answer on the command line.
    void PrintParameter(const OdResBufPtr& result);

    // Point input.
    int GetPoint(const CTqString& prompt, const OdGePoint3d* defaultPoint,
                 const OdGePoint3d* basePoint, OdGePoint3d* result,
                 CTqEdInputTracker* inputTracker = nullptr,
                 const CTqString& errorText = CTqString(), bool lineTrackerFlag = false,
                 std::vector<CTqTracker*>* trackers = nullptr,
                 const OdGePlane* workingPlane = nullptr);
    int GetPointInternal(bool pickDrag, const CTqString& prompt, const OdGePoint3d* defaultPoint,
                         OdGePoint3d* result, CTqTracker* tracker, const CTqString& errorText,
                         std::vector<CTqTracker*>* trackers);
    OdResBufPtr ProcessKeywords(const CTqString& text, CTqTracker* tracker,
                                std::vector<CTqTracker*>* trackers, bool withModifiers);
    bool CheckLimits(const OdGePoint3d& point);
    // The answer point stands for the curve picked at pick with a tangent snap, until the
    // command settles it (SettleDeferredPoint).
    void DeferTangent(const OdGePoint3d& point, const OdGePoint3d& pick, const OdDbObjectId& curve);
    bool SettleDeferredPoint(const OdGePoint3d& point, const OdGePoint3d& from,
                             OdGePoint3d& settled) override;

    // Value input.
    int GetString(bool spaces, const CTqString& prompt, const CTqString& defaultText,
                  CTqString* out, CTqEdInputTracker* inputTracker = nullptr,
                  std::vector<CTqTracker*>* trackers = nullptr);
    int GetKeyword(const CTqString& prompt, const CTqString& defaultKeyword, CTqString* out,
                   CTqEdInputTracker* inputTracker = nullptr,
                   std::vector<CTqTracker*>* trackers = nullptr);
    int GetDouble(const CTqString& prompt, const double* defaultValue, double* out,
                  CTqUserIO::CTqRange<double>* range = nullptr,
                  CTqEdInputTracker* inputTracker = nullptr,
                  const CTqString& errorText = CTqString(),
                  std::vector<CTqTracker*>* trackers = nullptr);
    int GetInt(const CTqString& prompt, const int* defaultValue, int* out,
               CTqUserIO::CTqRange<int>* range = nullptr, CTqEdInputTracker* inputTracker = nullptr,
               const CTqString& errorText = CTqString(),
               std::vector<CTqTracker*>* trackers = nullptr);
    int GetAngle(const CTqString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                 double* out, CTqUserIO::CTqRange<double>* range = nullptr,
                 CTqEdInputTracker* inputTracker = nullptr,
                 const CTqString& errorText = CTqString(), bool flag = false,
                 std::vector<CTqTracker*>* trackers = nullptr, const OdGePlane* plane = nullptr);
    int GetOrient(const CTqString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                  double* out, CTqUserIO::CTqRange<double>* range = nullptr,
                  CTqEdInputTracker* inputTracker = nullptr,
                  const CTqString& errorText = CTqString(), bool flag = false,
                  std::vector<CTqTracker*>* trackers = nullptr, const OdGePlane* plane = nullptr);
    int GetDirection(const CTqString& prompt, const double* defaultValue,
                     const OdGePoint3d* basePoint, double* out,
                     CTqUserIO::CTqRange<double>* range = nullptr,
                     CTqEdInputTracker* inputTracker = nullptr,
                     const CTqString& errorText = CTqString(), bool flag = false,
                     std::vector<CTqTracker*>* trackers = nullptr,
                     const OdGePlane* plane = nullptr);
    CTqExecutionContext* GetLastExecutionContext() const;

    // Distance, corner and zoom-scale input (TqUserIODistance.cpp).
    int GetCorner(const CTqString& prompt, const OdGePoint3d* defaultPoint,
                  const OdGePoint3d* firstCorner, OdGePoint3d* result,
                  CTqEdInputTracker* inputTracker = nullptr,
                  const CTqString& errorText = CTqString(),
                  std::vector<CTqTracker*>* trackers = nullptr,
                  const OdGePlane* workingPlane = nullptr) override;
    int GetDist(const CTqString& prompt, const double* defaultDistance,
                const OdGePoint3d* basePoint, double* result,
                CTqUserIO::CTqRange<double>* range = nullptr,
                CTqEdInputTracker* inputTracker = nullptr,
                const CTqString& errorText = CTqString(), bool lineTrackerFlag = false,
                std::vector<CTqTracker*>* trackers = nullptr,
                const OdGePlane* workingPlane = nullptr) override;
    // A zoom factor from "2X": 5100; "2XP" inside a layout's floating viewport sets
    // the viewport's view height to half its height and answers 1 (elsewhere it reads
    // as "2X"); a plain number fits the view's contents and the drawing's limits into
    // its field (-5001 without a view); -5001 for any other text.
    int GetZoomScale(double* factor, const CTqString& text, const CTqView* view) const override;

    // File-name input (TqUserIOFiles.cpp).
    int GetFileName(bool& useDialog, const CTqString& prompt, const CTqString& defaultName,
                    CTqUserIO::_FileNameRetVal* retVal, CTqString* out, int option,
                    CTqUserIO::_FileNameType type, const CTqString& caption,
                    const CTqString& extension, const CTqString& filter,
                    const CTqString& fourthText, int* filterIndex, CTqString* extra,
                    CTqUserIO::_FileNameFlags flags, OdCodePageId** codePage) override;
    int GetFileNames(bool& useDialog, const CTqString& prompt, const CTqString& defaultName,
                     CTqUserIO::_FileNameRetVal* retVal, std::vector<CTqString>* out, int option,
                     CTqUserIO::_FileNameType type, const CTqString& caption,
                     const CTqString& extension, const CTqString& filter,
                     const CTqString& fourthText, int* filterIndex, CTqString* extra,
                     CTqUserIO::_FileNameFlags flags, OdCodePageId** codePage) override;
    // Edits the note in place until the editor finishes (5100), a click outside it
    // (5000) or a cancel (-5002); -5001 at once without a drawing. The prompt and the
    // plane are not used.
    int GetNoteEditor(OdSmartPtr<OdDbEntity>& note, int option1, int option2,
                      const CTqString& prompt, std::vector<CTqTracker*>* trackers,
                      const OdGePlane* plane, bool flag) override;
    // Input for the C-level interface (TqUserIOKSX.cpp). A raw read: a key (*type 2,
    // its first character code, or the typed text), a picked point (3) or, with
    // track, a pointer movement (5) into result, points in the interface's
    // coordinates; 5100, -5002 on cancel, -5001 on error and, with ERRNO 52, without a
    // result record or type.
    int GetGrReadKSX(int flags, int* type, ksx_resbufW* result, bool track);
    // A general input: a new chain whose first short tells the kind (0 error, 1
    // cancel, 2 number, 4 point, 8 text, 512 keyword); null, with ERRNO 52, when the
    // document's interface object cannot build it.
    ksx_resbufW* GetInputKSX(const wchar_t* prompt, int flags);
    // The code-page question of GetFileNames: a described code page becomes the
    // chosen one (and *codePage points at it); any other answer changes nothing.
    void AskCodePage(OdCodePageId** codePage);

    CTqString GetCurrentPrompt() const { return m_prompt; }
    CTqString GetActivePrompt() const { return m_prompt; }
    void SetCurrentPrompt(const CTqString& prompt) { m_prompt = prompt; }
    void SetPromptExplanation(const CTqString& explanation) { m_promptExplanation = explanation; }
    CTqString GetUserInput() const { return m_userInput; }
    int GetUserInput(CTqString* out) const;
    // The last input text as if typed: the entity maker leaves a completed block's name.
    void SetUserInput(const CTqString& text) { m_userInput = text; }
    CTqKeywordsResolver& GetKeywordsResolver() { return m_keywords; }
    const CTqKeywordsResolver& GetKeywordsResolver() const { return m_keywords; }
    const std::vector<CTqString>& GetActiveGlobalKeywords() const
    {
        return m_keywords.GetKeywords();
    }
    const std::vector<CTqString>& GetActiveLocalKeywords() const
    {
        return m_keywords.GetKeywordsLocal();
    }
    const OdArray<OdDbObjectId>& GetPreviousSelectionSet() const { return m_previousSelection; }
    // An empty array keeps the previous set.
    void SetPreviousSelectionSet(const OdArray<OdDbObjectId>& ids) override
    {
        if (!ids.isEmpty())
            m_previousSelection = ids;
    }
    void SetIsPrintSelectResults(bool print) { m_printSelectResults = print; }
    bool IsPrintSelectResults() const { return m_printSelectResults; }
    // The selection set of the current selection prompt; outside one, the document's
    // main selection set (null without one).
    CTqSelectionSet* GetTqCurrentSelectionSet() const override;
    CTqDocumentImpl* GetTqDocumentImpl() const { return m_document; }
    void InvalidateWorkingPlane();

    // The parser of the running execution context, else the process's static one.
    CTqExpressionParser* GetParameterParser() const override;

    // The CAD library's user input. The document owns this object: counting
    // references changes nothing.
    void addRef() override {}
    void release() override {}
    long numRefs() const override { return 1; }
    // The prompts of the CAD library's commands, answered through the adapter
    // (TqUserIOAdapter.cpp): a value, OdEdCancel, OdEdKeyword or OdError.
    int getKeyword(const OdString& prompt, const OdString& keywords, int defaultIndex = -1,
                   int options = 0, OdEdInputTracker* tracker = nullptr) override;
    int getInt(const OdString& prompt, int options = 0, int defaultValue = 0,
               const OdString& keywords = OdString::kEmpty,
               OdEdInputTracker* tracker = nullptr) override;
    double getReal(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                   const OdString& keywords = OdString::kEmpty,
                   OdEdInputTracker* tracker = nullptr) override;
    OdString getString(const OdString& prompt, int options = 0,
                       const OdString& defaultValue = OdString::kEmpty,
                       const OdString& keywords = OdString::kEmpty,
                       OdEdInputTracker* tracker = nullptr) override;
    OdSharedPtr<OdCmColor> getCmColor(const OdString& prompt, int options = 0,
                                      const OdCmColor* defaultValue = nullptr,
                                      const OdString& keywords = OdString::kEmpty,
                                      OdEdInputTracker* tracker = nullptr) override;
    OdString getFilePath(const OdString& prompt, int options, const OdString& dialogCaption,
                         const OdString& defaultExtension, const OdString& fileName,
                         const OdString& filter, const OdString& keywords = OdString::kEmpty,
                         OdEdInputTracker* tracker = nullptr) override;
    OdGePoint3d getPoint(const OdString& prompt, int options = 0,
                         const OdGePoint3d* defaultValue = nullptr,
                         const OdString& keywords = OdString::kEmpty,
                         OdEdPointTracker* tracker = nullptr) override;
    double getAngle(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                    const OdString& keywords = OdString::kEmpty,
                    OdEdInputTracker* tracker = nullptr) override;
    double getDist(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                   const OdString& keywords = OdString::kEmpty,
                   OdEdInputTracker* tracker = nullptr) override;
    OdCmColor getColor(const OdString& prompt, int options = 0,
                       const OdCmColor* defaultValue = nullptr,
                       const OdString& keywords = OdString::kEmpty,
                       OdEdInputTracker* tracker = nullptr) override;
    OdSmartPtr<OdSelectionSet> select(const OdString& prompt, int options = 0,
                                      const OdSelectionSet* defaultValue = nullptr,
                                      const OdString& keywords = OdString::kEmpty,
                                      OdEdInputTracker* tracker = nullptr) override;
    // The drawing keeps its own last point and pick-first set; this interface answers
    // the origin and no set, and takes neither.
    OdGePoint3d getLASTPOINT() const override { return OdGePoint3d(); }
    void setLASTPOINT(const OdGePoint3d&) override {}
    void setPickfirst(OdSelectionSet*) override {}
    OdSmartPtr<OdSelectionSet> pickfirst() override;
    // No rubber band or frame of the CAD library's own: null.
    OdEdInputTrackerPtr createRubberBand(const OdGePoint3d& base,
                                         OdGsModel* model = nullptr) const override;
    OdEdInputTrackerPtr createRectFrame(const OdGePoint3d& base,
                                        OdGsModel* model = nullptr) const override;

    // A line to the document's command window; text without a line end, written also
    // while output is suppressed.
    void Write(const CTqString& text) override;
    void putString(const OdString& text) override;

    void FinalRelease() override;

    // Listeners are called on a copy of the list: one that adds or removes
    // listeners changes the next event, not this one.
    void Fire_BeginQuiescentState();
    void Fire_EndQuiescentState();
    void Fire_BeginGetPoint();
    void Fire_EndGetPoint(int code, const OdGePoint3d& point);
    void Fire_BeginGetAngle();
    void Fire_EndGetAngle(int code, double value);
    void Fire_BeginGetDistance();
    void Fire_EndGetDistance(int code, double value);
    void Fire_BeginGetOrientation();
    void Fire_EndGetOrientation(int code, double value);
    void Fire_BeginGetCorner();
    void Fire_EndGetCorner(int code, const OdGePoint3d& point);
    void Fire_BeginGetScaleFactor();
    void Fire_EndGetScaleFactor(int code, double value);
    void Fire_BeginGetString();
    void Fire_EndGetString(int code, const CTqString& value);
    void Fire_BeginGetKeyword();
    void Fire_EndGetKeyword(int code, const CTqString& value);
    void Fire_BeginGetInteger(const int* defaultValue);
    void Fire_EndGetInteger(int code, int value);
    void Fire_BeginGetFileName();
    void Fire_EndGetFileName(int code, const CTqString& value);
    void Fire_BeginGetFileNames();
    void Fire_EndGetFileNames(int code, const std::vector<CTqString>& value);
    void Fire_BeginGetColor(const int* defaultValue);
    void Fire_EndGetColor(int code, int value);
    void Fire_BeginGetReal(const double* defaultValue);
    void Fire_EndGetReal(int code, double value);
    void Fire_BeginEntsel();
    void Fire_EndEntsel(int code, const OdDbObjectId& id);
    void Fire_BeginSSGet();
    void Fire_EndSSGet(int code, const OdArray<OdDbObjectId>& ids);

    // The nested wait of a request; result holds the answer (never null when the
    // wait ran). An exception thrown while the wait runs leaves after the trackers,
    // the parser's switches, the command window's document and the pick set's
    // abort switch have been put back.
    void MessageLoop(bool acceptPress, bool releaseEnds, bool ignoreWhiteSpace, CTqTracker* tracker,
                     OdResBufPtr& result, std::vector<CTqTracker*>* extraTrackers,
                     bool noQueuedToken);
    // A script runs and has no input left for the request now made: nobody is behind
    // it to answer.
    bool IsScriptUsedUp() const;
    // A whole prompt level that waits until the answer is not "none".
    void MessageLoop_Obsolete(bool acceptPress, bool ignoreWhiteSpace, CTqTracker* tracker,
                              OdResBufPtr& result, std::vector<CTqTracker*>* extraTrackers);

    // The note editor's wait (TqInputWaitLoop.cpp): every event is offered to the
    // editor first; result holds what it answered. No queued token is taken and the
    // document need not be the active one. The third flag is not used.
    void MessageLoopEx(bool acceptPress, bool releaseEnds, bool, CTqNoteEditorTracker* editor,
                       OdResBufPtr& result, std::vector<CTqTracker*>* extraTrackers);

    // The one loop that waits for one answer (TqInputWait.cpp): passes of taking a
    // queued token or waiting, as how says, while the level counts a wait, until the
    // answer is not "none".
    OdResBufPtr WaitForOneAnswer(const CTqAnswerWait& how);
    // Only the innermost wait's trackers are on display.
    void PushTrackers(CTqTracker* tracker, std::vector<CTqTracker*>* extraTrackers);
    void PopTrackers(CTqTracker* tracker, std::vector<CTqTracker*>* extraTrackers);

    // The document's action recorder; none until the document supplies one.
    void SetActionRecorder(CTqUserIORecorder* recorder) { m_recorder = recorder; }

    // Entity picks (TqUserIOEntsel.cpp): one object under a pick, or the innermost
    // object inside block references with its containers (outer first) and the
    // transform from its coordinates to the drawing.
    virtual int DoEntsel(const CTqString& prompt, CTqSelectionSet* set, const ksx_resbufW* filter,
                         OdGePoint3d& point, bool& pointGiven, int keywordFlags, int removeFlags,
                         std::vector<CTqTracker*>* trackers);
    virtual int DoNentsel(const CTqString& prompt, CTqSelectionSet* set,
                          const ksx_resbufW* filter, OdGePoint3d& point, int usePoint,
                          OdGeMatrix3d& transform, OdArray<OdDbObjectId>& containers,
                          int keywordFlags, int removeFlags, std::vector<CTqTracker*>* trackers);
    // The selection mode of an entity pick: the window, crossing, box, fence and
    // polygon keyword flags choose it; none of them is a single-point pick.
    static CTqUserIO::_SelectMode EntselMode(int keywordFlags);
    void Fire_BeginNentsel();
    void Fire_EndNentsel(int code, const OdDbFullSubentPath& path, const OdGePoint3d& point);

    // Object selection (TqUserIOSelect*.cpp).
    int DoSSGet(CTqUserIO::_SelectMode mode, CTqSelectionSet* set, int keywordFlags,
                const CTqString& prompt, const CTqString& removePrompt, const ksx_resbufW* filter,
                OdArray<OdGePoint3d>* points, bool single, int removeFlags,
                std::vector<CTqTracker*>* trackers) override;
    // The mode dispatch: direct selections from points, else the interactive loop.
    int DoSSGetInternal(CTqUserIO::_SelectMode mode, const CTqString& prompt,
                        const CTqString& removePrompt, CTqSelectionSetImpl* set,
                        const ksx_resbufW* filter, OdArray<OdGePoint3d>* points, int keywordFlags,
                        bool single, int removeFlags, std::vector<CTqTracker*>* trackers,
                        bool pickFirstAllowed);
    int DoInteractiveSelect(const CTqString& prompt, const CTqString& removePrompt,
                            CTqUserIO::_SelectMode mode, CTqSelectionSetImpl* set,
                            const ksx_resbufW* filter, OdArray<OdGePoint3d>& points,
                            int keywordFlags, bool single, int removeFlags,
                            std::vector<CTqTracker*>* trackers, bool pickFirstAllowed,
                            const OdGePoint3d* firstPoint);
    void PrepareKeywords(int keywordFlags, CTqKeywordsResolver& selectionResolver,
                         CTqKeywordArray& offered);
    // True: prompt again; false: the loop ends with result.
    bool ProcessSelectionKeyword(CTqKeywordsResolver& selectionResolver, CTqSelectionSetImpl* set,
                                 CTqUserIO::_SelectMode& mode, const CTqString& invalidText,
                                 bool& single, const ksx_resbufW* filter,
                                 std::vector<OdArray<OdDbObjectId>>& snapshots, int& result);
    // One selection step started at point.
    int SelectEntities(const OdGePoint3d& point, CTqSelectionSetImpl* set,
                       CTqUserIO::_SelectMode mode, const ksx_resbufW* filter,
                       OdArray<OdGePoint3d>& points, std::vector<CTqTracker*>* trackers);
    // Polygon or fence vertices after the first one in points.
    int GetSelectionContour(OdArray<OdGePoint3d>& points, std::vector<CTqTracker*>* trackers,
                            CTqUserIO::_SelectMode mode);
    void SelectGroup(CTqSelectionSetImpl* set, const ksx_resbufW* filter);
    // With PICKADD 0 a selection replaces the set, unless it removes or Shift is held:
    // empties the set then; every way of selecting calls it before it adds.
    void ClearUnlessAdding(CTqSelectionSetImpl* set) const;
    // -5005 when the pick-first objects were taken into set.
    int ProcessPickFirst(CTqSelectionSetImpl* set, bool allowed);
    // Selection hooks: a selection set, entity name or point handed in as an answer.
    static bool ProcessSSGet(const OdResBufPtr& answer, int& result, CTqUserIOImpl* io);
    static bool ProcessEntSel(const OdResBufPtr& answer, int& result, CTqUserIOImpl* io);
    // PICKBOX in drawing units of the active view (PICKBOX itself without a view).
    double GetPickAperture() const;

private:
    // The document's main selection set, or null without one.
    CTqSelectionSetImpl* MainSelectionSet() const;
    CTqView* ActiveView() const;
    // Writes the set's report unless output is suppressed or reports are off.
    void ReportSelection(const CTqSelectionSetImpl* set) const;

private:
    template <class Call> void Fire(Call call);

    // Writes exactly (no line end) to the document's command line.
    void ExactWrite(const CTqString& text);
    bool IsOutputSuppressed() const;
    // One answer of a prompt: writes the prompt, takes a queued token or waits
    // until the answer is not "none", and adds it to the current command's history.
    OdResBufPtr WaitForAnswer(const CTqString& prompt, bool acceptPress, bool releaseEnds,
                              bool ignoreWhiteSpace, CTqTracker* tracker,
                              std::vector<CTqTracker*>* trackers);
    // Runs the point modifier named by its global keyword: a 3D point answer, or an
    // answer of the code it ended with (none, keyword, cancel, error).
    OdResBufPtr RunPointModifier(const CTqString& modifier, CTqTracker* tracker,
                                 std::vector<CTqTracker*>* trackers);
    // One answer of a value prompt, with keywords resolved from a typed text; with
    // points, a press answers and point modifiers are resolved too. A text that isValue
    // takes as a value of the prompt's kind stays that value, also when a keyword reads
    // the same.
    OdResBufPtr WaitForValue(const CTqString& prompt, bool points, bool spaces,
                             bool trimBlanks, CTqTracker* tracker,
                             std::vector<CTqTracker*>* trackers,
                             const std::function<bool(const CTqString&)>& isValue = {});
    // True, with the code set and the answer printed, for a keyword, cancel or error.
    bool EndsValueInput(const OdResBufPtr& answer, int& code);
    // The wait of a text prompt: a keyword answers keywordCode with the keyword as the
    // value; take handles the other answers and tells whether the input is done.
    template <class Take>
    int TextInput(const CTqString& prompt, bool spaces, int keywordCode, CTqString& value,
                  CTqEdInputTracker* inputTracker, std::vector<CTqTracker*>* trackers, Take take);
    // The wait of a number prompt: parse reads a typed text into the answer, convert
    // turns another answer into a number (0, or the code that ends the input), read
    // takes the number from the answer and inRange checks it; both write why not.
    template <class T, class Parse, class Convert, class Read, class InRange>
    int NumberInput(const CTqString& prompt, int flags, eCalledFunction request,
                    const T* defaultValue, T& value, CTqEdInputTracker* inputTracker,
                    std::vector<CTqTracker*>* trackers, Parse parse, Convert convert, Read read,
                    InRange inRange);
    // An angle or orientation measured from basePoint, when given; the last point is
    // back as it was unless the input succeeds.
    int AngleInput(bool orient, const CTqString& prompt, const double* defaultValue,
                   const OdGePoint3d* basePoint, double* out, CTqEdInputTracker* inputTracker,
                   const CTqString& errorText, std::vector<CTqTracker*>* trackers);
    int GetAngleInternal(bool orient, const CTqString& prompt, const double* defaultValue,
                         const OdGePoint3d* basePoint, double* out, CTqEdInputTracker* inputTracker,
                         const CTqString& errorText, std::vector<CTqTracker*>* trackers,
                         CTqString& keyword);
    CTqString WithDefault(const CTqString& shown, const CTqString& message) const;
    CTqString OptionsLine(const CTqString& label) const;
    OdGePoint3d GetLastPoint() const;
    void SetLastPoint(const OdGePoint3d& point);

    CTqKeywordsResolver m_keywords;
    CTqString m_userInput;
    CTqString m_prompt;
    CTqDocumentImpl* m_document;
    OdArray<OdDbObjectId> m_previousSelection;
    std::vector<CTqUserIOContext*> m_contexts;
    std::vector<std::pair<std::vector<CTqTracker*>*, CTqTracker*>> m_trackerStack;
    CTqString m_promptExplanation;
    bool m_printSelectResults = true;
    CTqUserIORecorder* m_recorder = nullptr;
    mutable CTqUnitsFormatter m_formatter;
    // While a keyword request with a default waits: a batch run's script that leaves
    // it unanswered answers Enter, which takes the default.
    bool m_enterTakesDefault = false;
    // Set for the next point request only: a typed number is no direct distance there
    // but a wrong answer (a pick at "Select objects").
    bool m_nextPointRefusesNumbers = false;
    // The last deferred tangent, kept while the prompts that follow start from it.
    struct DeferredTangent
    {
        OdGePoint3d point;
        OdGePoint3d pick;
        OdDbObjectId curve;
    };
    std::optional<DeferredTangent> m_deferredTangent;

    // The CAD library's user input and the display device's update end
    // (TqUserIOAdapter.cpp).
public:
    // This object as the CAD library's user input, the command context's userIO.
    OdDbUserIO* GetDbUserIO() { return this; }
    // The end of a display-device update changes nothing here.
    void UpdateFinished() override {}

private:
    // Made on first use; it lives as long as this object.
    CTqUserIOAdapter& Adapter();
    std::unique_ptr<CTqUserIOAdapter> m_adapter;
};



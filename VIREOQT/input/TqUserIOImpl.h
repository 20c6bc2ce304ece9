#pragma once
// A document's user-input engine and input-point manager: the stack of prompt
// levels that lets prompts nest, the state the command road and the trackers query,
// output to the command line, the input-context events and the nested wait of a
// request. The document owns one for its whole life; everything runs on the GUI
// thread.

#include "input/TqUserIOContext.h"

#include <Tq/CTqString.h>
#include <Tq/CTqUserIO.h>

#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqKeywordsResolver.h>

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdArray.h>
#include <OdRoot/OdResBuf.h>

#include <utility>
#include <vector>

class CTqActionRecorder;
class CTqDocumentImpl;
class CTqExecutionContext;
class CTqExpressionParser;
class CTqSelectionSet;
class CTqTracker;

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
    // Sets the current level's flags and the prompt's keywords.
    void Initget(int flags, const std::vector<CTqString>& globalKeywords,
                 const std::vector<CTqString>& localKeywords);
    CTqExecutionContext* GetLastExecutionContext() const;

    CTqString GetCurrentPrompt() const { return m_prompt; }
    CTqString GetActivePrompt() const { return m_prompt; }
    void SetCurrentPrompt(const CTqString& prompt) { m_prompt = prompt; }
    void SetPromptExplanation(const CTqString& explanation) { m_promptExplanation = explanation; }
    CTqString GetUserInput() const { return m_userInput; }
    int GetUserInput(CTqString* out) const;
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
    void SetPreviousSelectionSet(const OdArray<OdDbObjectId>& ids) { m_previousSelection = ids; }
    void SetIsPrintSelectResults(bool print) { m_printSelectResults = print; }
    bool IsPrintSelectResults() const { return m_printSelectResults; }
    // The selection set of the current selection prompt; null outside one, where the
    // document's main selection set applies.
    CTqSelectionSet* GetTqCurrentSelectionSet() const;
    CTqDocumentImpl* GetTqDocumentImpl() const { return m_document; }
    void InvalidateWorkingPlane();

    // The parser of the running execution context, else the process's static one.
    CTqExpressionParser* GetParameterParser() const override;

    // The drawing keeps its own last point; this interface answers the origin.
    OdGePoint3d getLASTPOINT() const { return OdGePoint3d(); }
    void setLASTPOINT(const OdGePoint3d&) {}

    // A line to the document's command window / text without a line end.
    void Write(const CTqString& text);
    void putString(const OdString& text);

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
    // A whole prompt level that waits until the answer is not "none".
    void MessageLoop_Obsolete(bool acceptPress, bool ignoreWhiteSpace, CTqTracker* tracker,
                              OdResBufPtr& result, std::vector<CTqTracker*>* extraTrackers);

    // Only the innermost wait's trackers are on display.
    void PushTrackers(CTqTracker* tracker, std::vector<CTqTracker*>* extraTrackers);
    void PopTrackers(CTqTracker* tracker, std::vector<CTqTracker*>* extraTrackers);

    // The document's action recorder; none until the document supplies one.
    void SetActionRecorder(CTqActionRecorder* recorder) { m_recorder = recorder; }

private:
    template <class Call> void Fire(Call call);

    CTqKeywordsResolver m_keywords;
    CTqString m_userInput;
    CTqString m_prompt;
    CTqDocumentImpl* m_document;
    OdArray<OdDbObjectId> m_previousSelection;
    std::vector<CTqUserIOContext*> m_contexts;
    std::vector<std::pair<std::vector<CTqTracker*>*, CTqTracker*>> m_trackerStack;
    CTqString m_promptExplanation;
    bool m_printSelectResults = true;
    CTqActionRecorder* m_recorder = nullptr;
};

// Timing helpers for the command modules.
void SetTimer(bool on);
void ResetTimer();
// False while at most ms milliseconds have passed since the last reset; otherwise
// resets and answers true.
bool IsTimerSet(unsigned int ms);
extern bool gl_bTimer;
extern unsigned int gl_Counter;

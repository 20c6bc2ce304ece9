/*
 * Stands in for a document's user input with no user behind it, so a command under test runs
 * without blocking. Value prompts such as those for a keyword, number, string, point or selection
 * throw, so a command that reaches a prompt its test did not script stops there instead of going
 * on with an invented value. The calls that return a status answer 5000, the "none" result, and
 * the message loops hand back a result buffer of that type. Little state is kept: the previous
 * selection set, which commands may store and read back, a units formatter, and an empty keyword
 * list that the accessors return by reference.
 */
#pragma once
// The part of a document's user input that the command tests do not script: every
// operation answers "none" or nothing, and the CAD library's prompts are refused.
// The scripted user input of the tests derives from it and overrides the prompts
// the commands use.

#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdCmColor.h>
#include <OdDb/OdSelectionSet.h>
#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdError.h>

#include <vector>

namespace commandtest
{

class UserIOStub : public CTqUserIO
{
public:
    UserIOStub() = default;
    // A test starts a case with a fresh scripted input by assignment.
    UserIOStub& operator=(const UserIOStub& other)
    {
        // The previous selection is the state a test can change through this class, so it is what
        // gets copied. The direct assignment also lets an empty set replace a filled one, which
        // SetPreviousSelectionSet would ignore; assigning a fresh object therefore really forgets
        // the earlier selection.
        m_previous = other.m_previous;
        return *this;
    }

    // Reference counting does nothing, so a smart pointer that lets go of this object does not
    // delete it. Its lifetime belongs to whoever declared it, for example a document holding it as
    // a plain member.
    void addRef() override {}
    void release() override {}

    int getKeyword(const OdString&, const OdString&, int, int, OdEdInputTracker*) override
    {
        // Throwing is the refusal: the default value and the options passed in are ignored, and a
        // derived class must override the prompt before a command can get an answer from it.
        throw OdError(eNotApplicable);
    }
    int getInt(const OdString&, int, int, const OdString&, OdEdInputTracker*) override
    {
        throw OdError(eNotApplicable);
    }
    double getReal(const OdString&, int, double, const OdString&, OdEdInputTracker*) override
    {
        throw OdError(eNotApplicable);
    }
    OdString getString(const OdString&, int, const OdString&, const OdString&,
                       OdEdInputTracker*) override
    {
        throw OdError(eNotApplicable);
    }
    void putString(const OdString&) override {}
    OdSharedPtr<OdCmColor> getCmColor(const OdString&, int, const OdCmColor*, const OdString&,
                                      OdEdInputTracker*) override
    {
        throw OdError(eNotApplicable);
    }
    OdString getFilePath(const OdString&, int, const OdString&, const OdString&, const OdString&,
                         const OdString&, const OdString&, OdEdInputTracker*) override
    {
        throw OdError(eNotApplicable);
    }
    OdGePoint3d getLASTPOINT() const override { return OdGePoint3d(); }
    void setLASTPOINT(const OdGePoint3d&) override {}
    void setPickfirst(OdSelectionSet*) override {}
    // A null pointer, not an empty set, stands for "nothing picked first", so a caller has to test
    // it before use.
    OdSmartPtr<OdSelectionSet> pickfirst() override { return OdSmartPtr<OdSelectionSet>(); }
    OdEdInputTrackerPtr createRubberBand(const OdGePoint3d&, OdGsModel*) const override
    {
        return OdEdInputTrackerPtr();
    }
    OdEdInputTrackerPtr createRectFrame(const OdGePoint3d&, OdGsModel*) const override
    {
        return OdEdInputTrackerPtr();
    }
    OdGePoint3d getPoint(const OdString&, int, const OdGePoint3d*, const OdString&,
                         OdEdPointTracker*) override
    {
        throw OdError(eNotApplicable);
    }
    double getAngle(const OdString&, int, double, const OdString&, OdEdInputTracker*) override
    {
        throw OdError(eNotApplicable);
    }
    double getDist(const OdString&, int, double, const OdString&, OdEdInputTracker*) override
    {
        throw OdError(eNotApplicable);
    }
    OdCmColor getColor(const OdString&, int, const OdCmColor*, const OdString&,
                       OdEdInputTracker*) override
    {
        // Unlike getCmColor, this one does not throw: the caller gets a default-constructed
        // colour, and the default it passed in is not consulted.
        return OdCmColor();
    }
    OdSmartPtr<OdSelectionSet> select(const OdString&, int, const OdSelectionSet*,
                                      const OdString&, OdEdInputTracker*) override
    {
        throw OdError(eNotApplicable);
    }

    int DoEntsel(const CTqString&, CTqSelectionSet*, const ksx_resbufW*, OdGePoint3d&, bool&, int,
                 int, std::vector<CTqTracker*>*) override
    {
        // The output arguments stay as the caller left them, so the point and the flag mean
        // nothing after this result. The caller must look at the returned status first.
        return 5000;
    }
    int DoNentsel(const CTqString&, CTqSelectionSet*, const ksx_resbufW*, OdGePoint3d&, int,
                  OdGeMatrix3d&, OdArray<OdDbObjectId>&, int, int,
                  std::vector<CTqTracker*>*) override
    {
        return 5000;
    }
    int GetDirection(const CTqString&, const double*, const OdGePoint3d*, double*,
                     CTqRange<double>*, CTqEdInputTracker*, const CTqString&, bool,
                     std::vector<CTqTracker*>*, const OdGePlane*) override
    {
        return 5000;
    }
    int GetOrient(const CTqString&, const double*, const OdGePoint3d*, double*, CTqRange<double>*,
                  CTqEdInputTracker*, const CTqString&, bool, std::vector<CTqTracker*>*,
                  const OdGePlane*) override
    {
        return 5000;
    }
    int MessageBox(bool, const CTqString&, const CTqString&, unsigned int) override
    {
        return 5000;
    }
    void Initget(int) override {}
    void Initget(int, const std::vector<CTqString>&, const std::vector<CTqString>&) override {}
    void SetIsPrintSelectResults(bool) override {}
    // The same formatter is returned here and by formatter(), so a setting changed through one
    // pointer is seen through the other. The pointer is valid as long as this object lives.
    CTqUnitsFormatter* GetUnitsFormatter() const override { return &m_formatter; }
    void SetPromptExplanation(const CTqString&) override {}
    CTqString GetPrompt(const CTqString& message, const CTqString&) const override
    {
        // The message comes back bare, with no keywords or default value added, so the text does
        // not depend on the other arguments.
        return message;
    }
    CTqString GetPromptPoint(const CTqString& message, const OdGePoint2d*) const override
    {
        return message;
    }
    CTqString GetPromptString(const CTqString& message, const CTqString*,
                              const CTqString&) const override
    {
        return message;
    }
    CTqString GetPromptReal(const CTqString& message, const double*) const override
    {
        return message;
    }
    CTqString GetPromptInt(const CTqString& message, const int*, const CTqString&) const override
    {
        return message;
    }
    CTqString GetPromptKeyword(const CTqString*, const CTqString* message) const override
    {
        // Here the message is a pointer and may be null, which gives an empty string. The first
        // argument, the keywords, is ignored.
        return message != nullptr ? *message : CTqString(L"");
    }
    void MessageLoop_Obsolete(bool, bool, CTqTracker*, OdResBufPtr& result,
                              std::vector<CTqTracker*>*) override
    {
        // The caller receives a real buffer whose type is 5000, so it can read the type without
        // meeting a null pointer.
        result = OdResBuf::newRb(5000);
    }
    const OdArray<OdDbObjectId>& GetPreviousSelectionSet() const override { return m_previous; }
    void SetPreviousSelectionSet(const OdArray<OdDbObjectId>& ids) override
    {
        // An empty set does not erase the remembered one: after storing two ids and then an empty
        // array, GetPreviousSelectionSet still returns the two ids.
        if (!ids.isEmpty())
            m_previous = ids;
    }
    CTqSelectionSet* GetTqCurrentSelectionSet() const override { return nullptr; }
    bool IsPending() const override { return false; }
    int InitgetFlags() const override { return 0; }
    CTqString GetActivePrompt() const override { return CTqString(L""); }
    // A reference has to outlive the call, so a member is returned and not a temporary.
    const std::vector<CTqString>& GetActiveGlobalKeywords() const override { return m_none; }
    const std::vector<CTqString>& GetActiveLocalKeywords() const override { return m_none; }
    CTqUnitsFormatter* formatter() const override { return &m_formatter; }
    int GetNoteEditor(OdSmartPtr<OdDbEntity>&, int, int, const CTqString&,
                      std::vector<CTqTracker*>*, const OdGePlane*, bool) override
    {
        return 5000;
    }
    // The return type is a reference, so there is no null to answer with; throwing is the way to
    // say there is no resolver.
    CTqKeywordsResolver& GetKeywordsResolver() override { throw OdError(eNotApplicable); }
    void MessageLoopEx(bool, bool, bool, CTqNoteEditorTracker*, OdResBufPtr& result,
                       std::vector<CTqTracker*>*) override
    {
        result = OdResBuf::newRb(5000);
    }
    void MessageLoop(bool, bool, bool, CTqTracker*, OdResBufPtr& result,
                     std::vector<CTqTracker*>*, bool) override
    {
        result = OdResBuf::newRb(5000);
    }
    int GetInputContextCount() const override { return 1; }
    // Null although the context count is 1, so a caller cannot infer from the count that there is
    // an object to use.
    CTqUserIOContext* GetCurrentIOContext() override { return nullptr; }
    const CTqUserIOContext* GetCurrentIOContext() const override { return nullptr; }

private:
    // Mutable because the const accessors hand out a non-const pointer to it.
    mutable CTqUnitsFormatter m_formatter;
    OdArray<OdDbObjectId> m_previous;
    // Nothing fills this list; it backs both active keyword accessors.
    std::vector<CTqString> m_none;
};

} // namespace commandtest

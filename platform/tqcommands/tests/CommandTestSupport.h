#pragma once
// Doubles for the command tests: a document with a command context over a real
// drawing, and a user input whose answers the test queues; each request takes the
// next answer and records its prompt, flags and keywords.

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqCommandToken.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include "UserIOStub.h"

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QString>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace commandtest
{

// One queued answer: the result code and what it carries.
struct Answer
{
    int code = 5100;
    OdGePoint3d point;
    double number = 0;
    CTqString text{L""}; // a text answer, or the keyword / user input of -5005
};

inline Answer At(double x, double y, double z = 0)
{
    Answer a;
    a.point = OdGePoint3d(x, y, z);
    return a;
}
inline Answer Number(double value)
{
    Answer a;
    a.number = value;
    return a;
}
inline Answer Text(const wchar_t* text)
{
    Answer a;
    a.text = CTqString(text);
    return a;
}
inline Answer Keyword(const wchar_t* global)
{
    Answer a;
    a.code = -5005;
    a.text = CTqString(global);
    return a;
}
inline Answer Enter()
{
    return Keyword(L"");
}
inline Answer Cancel()
{
    Answer a;
    a.code = -5002;
    return a;
}

class ScriptedIO : public UserIOStub
{
public:
    std::deque<Answer> answers;
    std::vector<CTqString> prompts;
    std::vector<CTqString> written;
    std::vector<int> flags;
    std::vector<CTqKeywordArray> keywords;
    std::vector<const OdGePoint3d*> bases;

    void Write(const CTqString& text) override { written.push_back(text); }
    CTqString GetUserInput() const override { return m_input; }
    int GetUserInput(CTqString* out) const override
    {
        *out = m_input;
        return 5100;
    }
    void Initget(int flagsSet, const CTqKeywordArray& words) override
    {
        flags.push_back(flagsSet);
        keywords.push_back(words);
    }
    CTqString GetPrompt(const CTqString& message) const override { return message; }
    CTqString GetPromptPoint(const CTqString& message, const OdGePoint3d*) const override
    {
        return message;
    }
    CTqString GetPromptString(const CTqString& message, const CTqString*) const override
    {
        return message;
    }
    CTqString GetPromptDist(const CTqString& message, const double*) const override
    {
        return message;
    }
    CTqString GetPromptAngle(const CTqString& message, const double*, bool) const override
    {
        return message;
    }
    CTqString GetPromptInt(const CTqString& message, const int*) const override { return message; }
    CTqString GetPromptKeyword(const CTqString& message, const CTqString*) const override
    {
        return message;
    }
    int GetPoint(const CTqString& prompt, const OdGePoint3d*, const OdGePoint3d* base,
                 OdGePoint3d* result, CTqEdInputTracker*, const CTqString&, bool,
                 std::vector<CTqTracker*>*, const OdGePlane*) override
    {
        bases.push_back(base);
        return Next(prompt, [&](const Answer& a) { *result = a.point; });
    }
    // Runs while a string request waits, with the trackers it lists.
    std::function<void(std::vector<CTqTracker*>*)> whileString;
    int GetString(bool, const CTqString& prompt, const CTqString&, CTqString* out,
                  CTqEdInputTracker*, std::vector<CTqTracker*>* trackers) override
    {
        if (whileString)
            whileString(trackers);
        return Next(prompt, [&](const Answer& a) { *out = a.text; });
    }
    int GetKeyword(const CTqString& prompt, const CTqString&, CTqString* out, CTqEdInputTracker*,
                   std::vector<CTqTracker*>*) override
    {
        return Next(prompt, [&](const Answer& a) { *out = a.text; });
    }
    int GetDouble(const CTqString& prompt, const double*, double* out, CTqRange<double>*,
                  CTqEdInputTracker*, const CTqString&, std::vector<CTqTracker*>*) override
    {
        return Next(prompt, [&](const Answer& a) { *out = a.number; });
    }
    int GetInt(const CTqString& prompt, const int*, int* out, CTqRange<int>*, CTqEdInputTracker*,
               const CTqString&, std::vector<CTqTracker*>*) override
    {
        return Next(prompt, [&](const Answer& a) { *out = int(a.number); });
    }
    int GetAngle(const CTqString& prompt, const double*, const OdGePoint3d*, double* out,
                 CTqRange<double>*, CTqEdInputTracker*, const CTqString&, bool,
                 std::vector<CTqTracker*>*, const OdGePlane*) override
    {
        return Next(prompt, [&](const Answer& a) { *out = a.number; });
    }
    int GetOrient(const CTqString& prompt, const double*, const OdGePoint3d*, double* out,
                  CTqRange<double>*, CTqEdInputTracker*, const CTqString&, bool,
                  std::vector<CTqTracker*>*, const OdGePlane*) override
    {
        return Next(prompt, [&](const Answer& a) { *out = a.number; });
    }
    int GetCorner(const CTqString& prompt, const OdGePoint3d*, const OdGePoint3d*,
                  OdGePoint3d* result, CTqEdInputTracker*, const CTqString&,
                  std::vector<CTqTracker*>*, const OdGePlane*) override
    {
        return Next(prompt, [&](const Answer& a) { *result = a.point; });
    }
    int GetDist(const CTqString& prompt, const double*, const OdGePoint3d* base, double* result,
                CTqRange<double>*, CTqEdInputTracker*, const CTqString&, bool,
                std::vector<CTqTracker*>*, const OdGePlane*) override
    {
        bases.push_back(base);
        return Next(prompt, [&](const Answer& a) { *result = a.number; });
    }
    int GetZoomScale(double*, const CTqString&, const CTqView*) const override { return -5001; }
    // The objects the selection prompt answers: selectCode, with selected in the set.
    int selectCode = 5100;
    OdArray<OdDbObjectId> selected;
    std::vector<int> selectModes;
    int DoSSGet(_SelectMode mode, CTqSelectionSet* set, int, const CTqString& prompt,
                const CTqString&, const ksx_resbufW*, OdArray<OdGePoint3d>*, bool, int,
                std::vector<CTqTracker*>*) override
    {
        prompts.push_back(prompt);
        selectModes.push_back(mode);
        if (selectCode == 5100)
            ss_impl(set)->SetIdArray_obsolete(selected, false, false);
        // What shows highlighted while the prompt waits.
        highlightedAtSelect = CTqSelectionSetImpl::HighlightedMembers(ss_impl(set)->GetDocument());
        return selectCode;
    }
    std::vector<OdDbObjectId> highlightedAtSelect;
    // The entity picks answer selectCode with the next of picked in the set; the note
    // editor gives its note to edit and answers its code.
    std::deque<OdDbObjectId> picked;
    // Where the entity picks took their objects; none: they came selected beforehand.
    std::optional<OdGePoint3d> pickedAt;
    std::function<int(OdSmartPtr<OdDbEntity>&)> edit;
    int DoEntsel(const CTqString& prompt, CTqSelectionSet* set, const ksx_resbufW*,
                 OdGePoint3d& point, bool& pointGiven, int, int,
                 std::vector<CTqTracker*>*) override
    {
        prompts.push_back(prompt);
        if (picked.empty())
            return 5000;
        pointGiven = pickedAt.has_value();
        if (pickedAt)
            point = *pickedAt;
        OdArray<OdDbObjectId> one;
        one.append(picked.front());
        picked.pop_front();
        ss_impl(set)->SetIdArray_obsolete(one, false, false);
        return selectCode;
    }
    int GetNoteEditor(OdSmartPtr<OdDbEntity>& note, int, int, const CTqString&,
                      std::vector<CTqTracker*>*, const OdGePlane*, bool) override
    {
        return edit ? edit(note) : -5001;
    }
    int GetFileName(bool&, const CTqString& prompt, const CTqString&, _FileNameRetVal*,
                    CTqString* out, int, _FileNameType, const CTqString&, const CTqString&,
                    const CTqString&, const CTqString&, int*, CTqString*, _FileNameFlags,
                    OdCodePageId**) override
    {
        return Next(prompt, [&](const Answer& a) { *out = a.text; });
    }
    int GetFileNames(bool&, const CTqString& prompt, const CTqString&, _FileNameRetVal*,
                     std::vector<CTqString>* out, int, _FileNameType, const CTqString&,
                     const CTqString&, const CTqString&, const CTqString&, int*, CTqString*,
                     _FileNameFlags, OdCodePageId**) override
    {
        return Next(prompt, [&](const Answer& a) { out->push_back(a.text); });
    }

private:
    template <class Take> int Next(const CTqString& prompt, Take take)
    {
        prompts.push_back(prompt);
        if (answers.empty())
        {
            ADD_FAILURE() << "no answer queued for " << prompt.toQString().toStdString();
            return -5002;
        }
        const Answer answer = answers.front();
        answers.pop_front();
        m_input = answer.code == -5005 ? answer.text : CTqString(L"");
        if (answer.code == 5100)
            take(answer);
        return answer.code;
    }

    CTqString m_input{L""};
};

// The document and its command context in one object, as the program's document is.
class TestDocument : public CTqDocument, public CTqCommandContext
{
public:
    OdDbDatabasePtr drawing;
    ScriptedIO io;
    const CTqCommandToken* token = nullptr;
    // The drag the window would know: its token and source drawing.
    CTqString dragToken{L""};
    OdDbDatabase* dragSource = nullptr;
    // The main selection set, when the test gives the document one.
    CTqSelectionSet* mainSelection = nullptr;

    short GetTqNumber() const override { return 1; }
    CTqCommandContext* GetTqCommandContext() override { return this; }
    CTqScriptEngine* GetTqScriptEngine() override { return nullptr; }
    CTqUserIO* GetTqUserIO() override { return &io; }
    CTqSelectionSet* GetMainSelection() const override { return mainSelection; }
    OdDbDatabase* GetDragSourceDatabase(const CTqString& asked) const override
    {
        return !dragToken.empty() && asked == dragToken ? dragSource : nullptr;
    }

    OdEdUserIO* userIO() override { return nullptr; }
    OdRxObject* baseDatabase() override { return drawing.get(); }
    CTqDocument* GetTqDocument() override { return this; }
    const CTqDocument* GetTqDocument() const override { return this; }
    CTqString GetActiveCommandName() const override { return CTqString(L""); }
    CTqString GetTopGroupName() const override { return CTqString(L""); }
    void SetTopGroupName(const CTqString&) override {}
    bool IsQuiescent() const override { return false; }
    bool IsSetVarActive() const override { return false; }
    bool IsCommandActive() const override { return true; }
    bool IsLISPActive() const override { return false; }
    bool IsTransparentCommandActive() const override { return false; }
    bool IsScriptActive() const override { return false; }
    bool IsMultipleActive() const override { return false; }
    unsigned GetCommandStackDepth() const override { return 1; }
    const CTqCommandToken* GetActiveCommandToken() const override { return token; }
    const CTqCommandToken* GetCommandToken(unsigned) const override { return token; }
    int GetInitdia() const override { return 0; }
    void SetExpressionToExecute(const OdResBufPtr&) override {}
    void PushToken(const CTqCommandToken&) override {}
    void PopToken() override {}
};

// Adds the entity to the drawing's model space; its id.
template <class Database> OdDbObjectId AddToModelSpace(const Database& drawing, OdDbEntity* entity)
{
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(
        drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    return space->appendOdDbEntity(entity);
}

// A new drawing for each test in a document of the given kind.
template <class Document> class DocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        document.drawing = OdDbDatabase::createObject();
        document.drawing->initialize();
    }
    void TearDown() override
    {
        document.drawing.release();
        odUninitialize();
    }

    OdStaticRxObject<Document> document;
};

class CommandTest : public DocumentTest<TestDocument>
{
protected:
    // A new empty drawing and a user input without history, for the next case.
    void Fresh()
    {
        document.drawing = OdDbDatabase::createObject();
        document.drawing->initialize();
        document.io = ScriptedIO();
    }
    ScriptedIO& io() { return document.io; }
    void Queue(std::initializer_list<Answer> list)
    {
        for (const Answer& a : list)
            io().answers.push_back(a);
    }
    // Whether a line the command wrote holds the text.
    bool Wrote(const char* text) const
    {
        for (const CTqString& line : document.io.written)
            if (line.toQString().contains(QString::fromUtf8(text)))
                return true;
        return false;
    }
    // The model-space entities, in drawing order.
    std::vector<OdDbEntityPtr> Entities()
    {
        std::vector<OdDbEntityPtr> found;
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(document.drawing->getModelSpaceId().safeOpenObject().get());
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            found.push_back(it->entity());
        return found;
    }
};

// A command test whose document has a main selection set, as the program's has.
class MainSelectionTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        main = OdSmartPtr<CTqSelectionSetImplPrivate>(
            new CTqSelectionSetImplPrivate(&document, false, false), kOdRxObjAttach);
        document.mainSelection = main.get();
    }
    void TearDown() override
    {
        document.mainSelection = nullptr;
        main.release();
        CommandTest::TearDown();
    }

    OdSmartPtr<CTqSelectionSetImplPrivate> main;
};

} // namespace commandtest

// File-name input: names typed at the command line, "~" switching to the file
// dialog, names queued for the dialog form, the code-page keyword of the file-names
// prompt, and the prompt level closed on every way out.

#include "PromptTestSupport.h"

#include <OdRoot/OdCharMapper.h>

#include <vector>

using namespace inputtest;

namespace
{

// Services whose file dialogs answer what the test sets and count their calls.
class FilenameInputDialogServices : public Services
{
public:
    // 5100 makes both overloads hand out the chosen name; with another code the output stays as it
    // was.
    int answer = 5100;
    CTqString chosen{L"/chosen/by/dialog.dxf"};
    int calls = 0;
    OdCodePageId** lastCodePage = nullptr;

    int FileDialog(CTqUserIO::_FileNameRetVal*, CTqString* name, int, CTqUserIO::_FileNameType,
                   const CTqString&, const CTqString&, const CTqString&, const CTqString&, int*,
                   CTqString*, CTqUserIO::_FileNameFlags, OdCodePageId** codePage) override
    {
        ++calls;
        lastCodePage = codePage;
        // A missing output fails whatever the answer is set to, but the call has been counted by
        // then.
        if (name == nullptr)
            return -5001;
        if (answer == 5100)
            *name = chosen;
        return answer;
    }
    int FileDialog(CTqUserIO::_FileNameRetVal*, std::vector<CTqString>* names, int,
                   CTqUserIO::_FileNameType, const CTqString&, const CTqString&, const CTqString&,
                   const CTqString&, int*, CTqString*, CTqUserIO::_FileNameFlags,
                   OdCodePageId** codePage) override
    {
        ++calls;
        lastCodePage = codePage;
        if (names == nullptr)
            return -5001;
        if (answer == 5100)
            names->push_back(chosen);
        return answer;
    }
};

class FileNameTest : public PromptTest
{
protected:
    void SetUp() override
    {
        PromptTest::SetUp();
        // The base set-up has just filled these, and the dialog services need the same documents
        // and active document before they become the global ones.
        dialogs.manager.documents = services.manager.documents;
        dialogs.manager.active = services.manager.active;
        SetTqSystemServices(&dialogs);
    }
    void TearDown() override
    {
        // The base tear-down runs with the services it started with, and the global pointer no
        // longer refers to a member that dies with the fixture.
        SetTqSystemServices(&services);
        PromptTest::TearDown();
    }

    // The flag works both ways: false asks at the command line, true asks for the dialog form, and
    // a typed "~" turns it to true for the caller.
    int Ask(bool& useDialog, const CTqString& defaultName, CTqString* out)
    {
        return IO()->GetFileName(useDialog, CTqString(L"File"), defaultName, nullptr, out, 0,
                                 CTqUserIO::kFileSave, CTqString(L"Caption"), CTqString(L"dxf"),
                                 CTqString(L"DXF&*.dxf"), CTqString(L""), nullptr, nullptr,
                                 CTqUserIO::kFileFlagsNone, nullptr);
    }
    // The output list is added to, not replaced, so a test can pass the same vector twice to see
    // how names gather.
    int AskMany(bool& useDialog, const CTqString& defaultName, std::vector<CTqString>* out,
                OdCodePageId** codePage = nullptr)
    {
        return IO()->GetFileNames(useDialog, CTqString(L"Files"), defaultName, nullptr, out, 0,
                                  CTqUserIO::kFileOpen, CTqString(L"Caption"), CTqString(L"dxf"),
                                  CTqString(L"DXF&*.dxf"), CTqString(L""), nullptr, nullptr,
                                  CTqUserIO::kFileFlagsNone, codePage);
    }

    FilenameInputDialogServices dialogs;
};

TEST_F(FileNameTest, TypedNamesKeepTheirBlanks)
{
    struct Case
    {
        const char* name;
        const wchar_t* typed;
        const wchar_t* defaultName;
        int code;
        const wchar_t* result;
    };
    const Case cases[] = {
        {"a name with blanks", L"/tmp/my drawing.dxf", L"", 5100, L"/tmp/my drawing.dxf"},
        {"empty takes the default", L"", L"/tmp/old.dxf", 5100, L"/tmp/old.dxf"},
        {"empty without default", L"", L"", -5005, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool useDialog = false;
        CTqString out(L"");
        Answer({Text(c.typed)});
        EXPECT_EQ(Ask(useDialog, CTqString(c.defaultName), &out), c.code);
        // The output is compared on success alone, so a failing row makes no promise about what it
        // holds.
        if (c.code == 5100)
        {
            EXPECT_EQ(out, c.result);
        }
        EXPECT_FALSE(useDialog);
        EXPECT_EQ(dialogs.calls, 0);
        // One level is the idle one. A count of 1 therefore says the request closed its own level,
        // on the failing row as well.
        EXPECT_EQ(IO()->GetInputContextCount(), 1);
    }
}

TEST_F(FileNameTest, TildeOpensTheDialogAndSwitchesTheCaller)
{
    bool useDialog = false;
    CTqString out(L"");
    Answer({Text(L"~")});
    EXPECT_EQ(Ask(useDialog, CTqString(L""), &out), 5100);
    EXPECT_TRUE(useDialog);
    EXPECT_EQ(dialogs.calls, 1);
    EXPECT_EQ(out, L"/chosen/by/dialog.dxf");

    dialogs.answer = -5002;
    // The first call switched the flag on. Without this reset the second one would start in the
    // dialog form instead of at the command line.
    useDialog = false;
    Answer({Text(L"~")});
    EXPECT_EQ(Ask(useDialog, CTqString(L""), &out), -5002);
    EXPECT_EQ(IO()->GetInputContextCount(), 1);
}

TEST_F(FileNameTest, DialogFormTakesAQueuedNameFirst)
{
    struct Case
    {
        const char* name;
        OdResBufPtr queued;
        const wchar_t* defaultName;
        int code;
        const wchar_t* result;
    };
    // A queued name loses its trailing blanks and line end, so "/tmp/queued.dxf  \n" comes out as
    // "/tmp/queued.dxf". A number is no name, and the default answers for it as it does for empty
    // text.
    const Case cases[] = {
        {"a queued name", Text(L"/tmp/queued.dxf  \n"), L"", 5100, L"/tmp/queued.dxf"},
        {"empty takes the default", Text(L""), L"/tmp/d.dxf", 5100, L"/tmp/d.dxf"},
        {"empty without default", Text(L""), L"", -5005, L""},
        {"a token of another kind", Real(2), L"/tmp/d.dxf", 5100, L"/tmp/d.dxf"},
        // A queued cancel is an error here.
        {"cancel", Code(-5002), L"", -5001, L""},
        {"error", Code(-5001), L"", -5001, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool useDialog = true;
        CTqString out(L"");
        Answer({c.queued});
        EXPECT_EQ(Ask(useDialog, CTqString(c.defaultName), &out), c.code);
        if (c.code == 5100)
        {
            EXPECT_EQ(out, c.result);
        }
        // A queued token settles the request even when it fails: the dialog is not opened as a
        // second chance.
        EXPECT_EQ(dialogs.calls, 0);
        EXPECT_EQ(IO()->GetInputContextCount(), 1);
    }
    // Nothing queued: the dialog answers.
    bool useDialog = true;
    CTqString out(L"");
    EXPECT_EQ(Ask(useDialog, CTqString(L""), &out), 5100);
    // The counter runs through the whole test. It was still 0 after the table, so 1 is this
    // request alone.
    EXPECT_EQ(dialogs.calls, 1);
    EXPECT_EQ(out, L"/chosen/by/dialog.dxf");
}

TEST_F(FileNameTest, WithoutOutputFailsAndClosesItsLevel)
{
    bool useDialog = false;
    EXPECT_EQ(Ask(useDialog, CTqString(L""), nullptr), -5001);
    // The level is checked between the two calls, so that one left open by the first cannot be
    // blamed on the second.
    EXPECT_EQ(IO()->GetInputContextCount(), 1);
    EXPECT_EQ(AskMany(useDialog, CTqString(L""), nullptr), -5001);
    EXPECT_EQ(IO()->GetInputContextCount(), 1);
    EXPECT_TRUE(parser->steps.empty());
}

TEST_F(FileNameTest, FileNamesKeepOneCopyAndStripQuotesOfQueuedNames)
{
    std::vector<CTqString> out;
    bool useDialog = false;
    Answer({Text(L"/tmp/a.dxf")});
    EXPECT_EQ(AskMany(useDialog, CTqString(L""), &out), 5100);
    Answer({Text(L"/tmp/a.dxf")});
    EXPECT_EQ(AskMany(useDialog, CTqString(L""), &out), 5100);
    // The second call found "/tmp/a.dxf" in the vector already. It still reports 5100 but adds
    // nothing.
    EXPECT_EQ(out.size(), 1u);

    struct Case
    {
        const wchar_t* queued;
        const wchar_t* appended;
    };
    const Case cases[] = {
        {L"\"/tmp/quoted name.dxf\"", L"/tmp/quoted name.dxf"},
        // Two quotes alone are too short to be a quoted name.
        {L"\"\"", L"\"\""},
    };
    for (const Case& c : cases)
    {
        // A new vector for each row, since names from the row before would stay in it and break
        // the size check.
        std::vector<CTqString> names;
        // The request may change the flag, so the dialog form, which reads queued names, is asked
        // for again in each row.
        useDialog = true;
        Answer({Text(c.queued)});
        EXPECT_EQ(AskMany(useDialog, CTqString(L""), &names), 5100);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names.front(), c.appended);
    }
}

TEST_F(FileNameTest, CodePageKeywordSetsTheCodePageAndAsksAgain)
{
    // The page is chosen by its description, so the test takes the text from the mapper. The three
    // answers are then used up in order: the keyword, the description, and the file name for the
    // repeated prompt.
    OdString description;
    ASSERT_EQ(OdCharMapper::codepageIdToDesc(CP_ANSI_1252, description), eOk);
    std::vector<CTqString> out;
    bool useDialog = false;
    OdCodePageId* codePage = nullptr;
    Answer({Text(L"CODEPAGE"), Text(description.c_str()), Text(L"/tmp/b.dxf")});
    EXPECT_EQ(AskMany(useDialog, CTqString(L""), &out, &codePage), 5100);
    // The choice comes back as a pointer to the id, and null stands for no choice made, as the
    // second half shows.
    ASSERT_NE(codePage, nullptr);
    EXPECT_EQ(*codePage, CP_ANSI_1252);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.front(), L"/tmp/b.dxf");

    // An answer that names no code page leaves the choice as it was.
    OdCodePageId* unchanged = nullptr;
    Answer({Text(L"CODEPAGE"), Text(L"no such page"), Text(L"/tmp/c.dxf")});
    EXPECT_EQ(AskMany(useDialog, CTqString(L""), &out, &unchanged), 5100);
    EXPECT_EQ(unchanged, nullptr);
    // The unknown page was no error: the prompt went on, and "/tmp/c.dxf" joined "/tmp/b.dxf" from
    // the first call.
    EXPECT_EQ(out.size(), 2u);
}

} // namespace

// Prompts, messages, file search and the file dialog of the C-level interface, answered
// through the document's user input with a scripted parser.

#include "PromptTestSupport.h"

#include "api/TqAPIImpl.h"

#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/ksx_resbuf.h>
#include <TqRenderBase/CTqKeywordsResolver.h>

#include <OdDb/OdDbDatabase.h>

#include <cstring>
#include <numbers>
#include <string>
#include <vector>

using namespace inputtest;

namespace
{

// The services of the input tests with a file dialog that answers from the test and
// remembers what it was asked, and a user break the test sets.
class ApiUserInputServices : public Services
{
public:
    // One record for each FileDialog call. The texts are held as QString so that tests compare
    // them after the call has returned. FileDialog fills the struct with positional braces, so the
    // order of the members is part of that line.
    struct Request
    {
        // The dialog's name type as a plain number. The tests meet 258, 4 and 2, depending on the
        // flags given to ksx_getfiled.
        int kind;
        QString title;
        QString extension;
        QString filter;
        QString start;
    };
    // FileDialog returns this unchanged. With 5100 it also hands out chosen; another value, such
    // as -5002 for a cancelled dialog, leaves the caller's file name as it was.
    int dialogAnswer = 5100;
    QString chosen;
    // Grows with each dialog until a test clears it, so a test that reads index 0 after several
    // calls has to clear it first.
    std::vector<Request> requests;
    QString initialDir = QStringLiteral("/start/here");
    // One entry for each SetInitialDirPath call, the folder kind and the path joined by a space,
    // as in "5 /work/drawing".
    QStringList remembered;
    bool broken = false;

    // Records the request, then plays the user's part from dialogAnswer and chosen. The unnamed
    // parameters have no influence on the answer.
    int FileDialog(CTqUserIO::_FileNameRetVal*, CTqString* fileName, int, CTqUserIO::_FileNameType type,
                   const CTqString& caption, const CTqString& extension, const CTqString& filter,
                   const CTqString& start, int*, CTqString*, CTqUserIO::_FileNameFlags,
                   OdCodePageId**) override
    {
        // Recorded before the answer is looked at, so a cancelled dialog leaves a request too.
        requests.push_back({int(type), caption.toQString(), extension.toQString(), filter.toQString(),
                            start.toQString()});
        if (dialogAnswer == 5100)
            *fileName = CTqString(chosen);
        return dialogAnswer;
    }
    void GetInitialDirPath(InitialDir kind, CTqString& folder, const CTqFileData*) const override
    {
        // Other kinds leave the folder as the caller passed it. A lookup under the wrong kind
        // therefore shows up as a start folder other than initialDir.
        if (kind == kLoadLISP)
            folder = CTqString(initialDir);
    }
    void SetInitialDirPath(InitialDir kind, const CTqString& path) override
    {
        remembered << QString::number(int(kind)) + QLatin1Char(' ') + path.toQString();
    }
    bool userBreak() override { return broken; }
};

class ApiUserInput : public PromptTest
{
protected:
    CTqAPIImpl* Api() { return document->GetTqAPIImpl(); }
    // Read back from the drawing. The tests see 57 after a failed file search, 0 after a
    // successful one and 52 when ksx_getfiled gets no result node.
    int Errno() const { return database->getERRNO(); }
    // The decoration the user input gives one line.
    CTqString Decorated(const wchar_t* line) { return IO()->GetPrompt(CTqString(line)); }
};

// The file dialog tests put their own services in place for the test's length.
class ApiUserInputFiles : public ApiUserInput
{
protected:
    // The base fixture is set up first and its services are replaced last; TearDown undoes the two
    // steps in the opposite order.
    void SetUp() override
    {
        ApiUserInput::SetUp();
        // files is a separate object from the base fixture's services and has a manager of its
        // own, so the active document has to be entered here as well.
        files.manager.active = document.get();
        SetTqSystemServices(&files);
    }
    void TearDown() override
    {
        // Must come before the fixture is destroyed, because the global services pointer would
        // otherwise still refer to the member files. The base teardown then runs under its own
        // services again.
        SetTqSystemServices(&services);
        ApiUserInput::TearDown();
    }
    // A getfiled call whose result node is released here; the path, or the code when
    // no path came back.
    std::wstring Filed(const wchar_t* defaultName, const wchar_t* extensions, int flags, int& code)
    {
        // The zeroed node has a null string pointer, which makes the call supply the string
        // itself. It also lets the check below tell a returned path from none.
        ksx_resbufW result{};
        code = Api()->ksx_getfiledW(L"Pick", defaultName, extensions, flags, &result);
        std::wstring path;
        if (result.resval.rstring != nullptr)
        {
            // 5005 marks the node as holding a string, so rstring is the union member to read.
            EXPECT_EQ(result.restype, 5005);
            path = result.resval.rstring;
            // The text is copied to path before this point. The string came from the API and goes
            // back through the API's own release call.
            Api()->ksx_strfreeW(result.resval.rstring);
        }
        return path;
    }

    // A fixture member, and the test framework builds a new fixture for each test, so requests,
    // remembered folders and the answer start afresh.
    ApiUserInputServices files;
};

// Words before the first underscore are the local ones, those from it onwards the global ones, and
// the two are paired by position. With "Ja Nein _Yes No", typing "nein" matches the second local
// word, so the second global word, "No", comes back. Without an underscore the word itself comes
// back, and commas or repeated blanks separate as a single blank does.
TEST_F(ApiUserInput, KeywordStringSplitsIntoLocalAndGlobalWords)
{
    struct
    {
        const wchar_t* keywords;
        const wchar_t* typed;
        const wchar_t* expected;
    } const cases[] = {
        {L"Ja Nein _Yes No", L"nein", L"No"},
        {L"Ja Nein _Yes No", L"_Yes", L"Yes"},
        {L"Yes,No", L"n", L"No"},
        {L"Left  Right", L"R", L"Right"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Api()->ksx_initgetW(0, c.keywords), 5100);
        Answer({Text(c.typed)});
        // Starts with a text that no case expects, so a call that reports success without writing
        // the buffer fails the comparison below.
        wchar_t keyword[32] = L"old";
        EXPECT_EQ(Api()->ksx_getkwordW(L"Which", keyword, 32), 5100) << c.keywords << " " << c.typed;
        EXPECT_EQ(std::wstring(keyword), c.expected) << c.keywords << " " << c.typed;
    }
    // The resolver is read with no prompt in between, so the string must be split by this call
    // itself. The underscore is only a marker: "_Yes" is stored as "Yes".
    Api()->ksx_initgetW(0, L"Ja Nein _Yes No");
    const CTqKeywordsResolver& resolver = IO()->GetKeywordsResolver();
    EXPECT_EQ(resolver.GetKeywordsLocal(), (std::vector<CTqString>{CTqString(L"Ja"), CTqString(L"Nein")}));
    EXPECT_EQ(resolver.GetKeywords(), (std::vector<CTqString>{CTqString(L"Yes"), CTqString(L"No")}));

    // No keyword string: flags alone, no keywords.
    EXPECT_EQ(Api()->ksx_initgetW(1, nullptr), 5100);
    // The four words of the previous call must be gone, so a null string replaces the old list
    // rather than keeping it.
    EXPECT_TRUE(IO()->GetKeywordsResolver().GetKeywordsLocal().empty());
    // The narrow form fills the same resolver. With no underscore present both words count as
    // local.
    EXPECT_EQ(Api()->ksx_initgetA(0, "Eins Zwei"), 5100);
    EXPECT_EQ(IO()->GetKeywordsResolver().GetKeywordsLocal().size(), 2u);
}

// Line feeds at either end are dropped, and what remains is divided at the last line feed.
// "One\nTwo\nCount\n" gives the head "One\nTwo" and the last line "Count".
TEST_F(ApiUserInput, PromptsAreEncodedAndOnlyTheirLastLineDecorated)
{
    struct
    {
        const wchar_t* prompt;
        const wchar_t* head;
        const wchar_t* last;
    } const cases[] = {
        {L"Count", L"", L"Count"},
        {L"First line\nCount", L"First line", L"Count"},
        {L"\n\nCount\n\n", L"", L"Count"},
        {L"One\nTwo\nCount\n", L"One\nTwo", L"Count"},
        {L"a<b & c", L"", L"a&lt;b &amp; c"},
        {L"", L"", nullptr},
        {L"\n", L"", nullptr},
        {nullptr, L"", nullptr},
    };
    for (const auto& c : cases)
    {
        // The head is joined to the decorated line without a line feed, so whatever separates the
        // two has to be part of the decoration. A null last means that there is nothing to
        // decorate.
        const CTqString expected =
            c.last == nullptr ? CTqString(c.head) : CTqString(c.head) + Decorated(c.last);
        EXPECT_EQ(Api()->PreprocessPromptAndDecorate(c.prompt), expected)
            << (c.prompt != nullptr ? QString::fromWCharArray(c.prompt).toStdString() : "null");
    }
    // Encoding alone, without decoration. It is a static call and needs no document.
    EXPECT_EQ(CTqAPIImpl::PreprocessPrompt(L"<b>"), L"&lt;b&gt;");

    // The decorated prompt is what the user sees; the plain prompt writes as it is.
    int value = 0;
    // The parser is scripted, so the answer has to be queued before the call that prompts for it.
    Answer({Text(L"3")});
    ASSERT_EQ(Api()->ksx_getintW(L"Rows <1-9>", &value), 5100);
    EXPECT_TRUE(Written().contains(Decorated(L"Rows &lt;1-9&gt;").toQString())) << Written().toStdString();
    // Unlike the prompt of ksx_getintW, this text reaches the user without encoding, so the
    // less-than sign stays as typed.
    EXPECT_EQ(Api()->ksx_promptW(L"a<b"), 5100);
    EXPECT_TRUE(Written().endsWith(QStringLiteral("a<b")));
}

// The getters return 5100 with a value, 5000 for Enter, -5005 for a keyword and -5002 for cancel.
// A caller has to look at the code before using the number.
TEST_F(ApiUserInput, NumberPromptsTurnEnterKeywordsAndCancelIntoCodes)
{
    int number = 42;
    Answer({Text(L"7")});
    EXPECT_EQ(Api()->ksx_getintW(L"N", &number), 5100);
    EXPECT_EQ(number, 7);

    Answer({Text(L"")});
    EXPECT_EQ(Api()->ksx_getintW(L"N", &number), 5000);

    // The prompt reports merely that a keyword was typed. The word itself is fetched afterwards
    // with ksx_getinput.
    Api()->ksx_initgetW(0, L"Left Right");
    Answer({Text(L"Left")});
    EXPECT_EQ(Api()->ksx_getintW(L"N", &number), -5005);
    wchar_t typed[16] = {};
    EXPECT_EQ(Api()->ksx_getinputW(typed, 16), 5100);
    EXPECT_EQ(std::wstring(typed), L"Left");
    char narrow[16] = {};
    // The second read still finds "Left", so reading the typed text does not use it up.
    EXPECT_EQ(Api()->ksx_getinputA(narrow, 16), 5100);
    EXPECT_STREQ(narrow, "Left");

    // The parser reports 5019, while the caller of the C-level function sees -5002.
    Answer({Code(5019)});
    EXPECT_EQ(Api()->ksx_getintW(L"N", &number), -5002);

    // Enter must leave the caller's variable alone, so 1.5 has to survive the first call and is
    // replaced by the second.
    double real = 1.5;
    Answer({Text(L"")});
    EXPECT_EQ(Api()->ksx_getrealW(L"R", &real), 5000);
    EXPECT_EQ(real, 1.5);
    Answer({Text(L"2.25")});
    EXPECT_EQ(Api()->ksx_getrealA("R", &real), 5100);
    EXPECT_EQ(real, 2.25);
}

// Angles are typed in degrees and returned in radians. Negative ones are brought into the positive
// turn: -90 degrees is -pi/2, and adding 2 pi gives 3 pi/2.
TEST_F(ApiUserInput, AnglesComeBackWithinOneTurnAndDistancesFromTheBase)
{
    const double pi = std::numbers::pi;
    double angle = 0;
    Answer({Text(L"-90")});
    ASSERT_EQ(Api()->ksx_getangleW(nullptr, L"A", &angle), 5100);
    EXPECT_NEAR(angle, 3 * pi / 2, 1e-12);
    Answer({Text(L"45")});
    ASSERT_EQ(Api()->ksx_getorientW(nullptr, L"A", &angle), 5100);
    EXPECT_NEAR(angle, pi / 4, 1e-12);
    Answer({Text(L"")});
    EXPECT_EQ(Api()->ksx_getangleW(nullptr, L"A", &angle), 5000);

    const double base[3] = {1, 1, 0};
    double distance = 0;
    // The base (1,1) and the picked point (4,5) are 3 and 4 apart along the axes, which makes the
    // distance 5.
    Answer({Point(4, 5)});
    ASSERT_EQ(Api()->ksx_getdistW(base, L"D", &distance), 5100);
    EXPECT_NEAR(distance, 5.0, 1e-12);
    // A typed number is the distance itself, with no base point needed, so it can be compared
    // exactly.
    Answer({Text(L"2.5")});
    ASSERT_EQ(Api()->ksx_getdistA(nullptr, "D", &distance), 5100);
    EXPECT_EQ(distance, 2.5);
}

// The arrays start with nines because no expected point contains them; an array that still holds
// nines was not written.
TEST_F(ApiUserInput, PointsAreWrittenExceptForEnter)
{
    double point[3] = {9, 9, 9};
    Answer({Point(1, 2, 3)});
    ASSERT_EQ(Api()->ksx_getpointW(nullptr, L"P", point), 5100);
    EXPECT_EQ(std::vector<double>(point, point + 3), (std::vector<double>{1, 2, 3}));

    // A fresh array, since the point of the previous prompt would hide whether Enter wrote
    // anything.
    double untouched[3] = {9, 9, 9};
    Answer({Text(L"")});
    EXPECT_EQ(Api()->ksx_getpointW(nullptr, L"P", untouched), 5000);
    EXPECT_EQ(std::vector<double>(untouched, untouched + 3), (std::vector<double>{9, 9, 9}));

    // A relative point is taken from the base point.
    const double base[3] = {10, 20, 0};
    // The answer is added to the base passed in: (10,20) plus (1,1) gives (11,21).
    Answer({Text(L"@1,1")});
    ASSERT_EQ(Api()->ksx_getpointA(base, "P", point), 5100);
    EXPECT_EQ(std::vector<double>(point, point + 3), (std::vector<double>{11, 21, 0}));

    // A picked corner is absolute. The base (10,20) is not added to it.
    Answer({Point(5, 6)});
    ASSERT_EQ(Api()->ksx_getcornerW(base, L"C", point), 5100);
    EXPECT_EQ(point[0], 5);
    EXPECT_EQ(point[1], 6);
    // The corner prompt needs its first corner.
    EXPECT_EQ(Api()->ksx_getcornerW(nullptr, L"C", point), -5001);
}

TEST_F(ApiUserInput, PointsAndBasePointsAreInTheUsersCoordinates)
{
    // Moves the user origin 100 along the world X axis, so that a value left in world coordinates
    // stands out in the checks below.
    odDbSetUCSORG(database.get(), OdGePoint3d(100, 0, 0));
    double point[3] = {};
    Answer({Text(L"1,2")});
    // With world coordinates returned, x would read 101 instead of 1.
    ASSERT_EQ(Api()->ksx_getpointW(nullptr, L"P", point), 5100);
    EXPECT_EQ(std::vector<double>(point, point + 3), (std::vector<double>{1, 2, 0}));

    const double base[3] = {0, 0, 0};
    double distance = 0;
    // The base is a user point as well. Taken as the world origin it would lie 100 away from the
    // user origin, and the distance would be about 103 instead of 5.
    Answer({Text(L"3,4")});
    ASSERT_EQ(Api()->ksx_getdistW(base, L"D", &distance), 5100);
    EXPECT_NEAR(distance, 5.0, 1e-12);

    // If the base were read as a world point, x would come back as -99.
    Answer({Text(L"@1,1")});
    ASSERT_EQ(Api()->ksx_getpointW(base, L"P", point), 5100);
    EXPECT_EQ(std::vector<double>(point, point + 3), (std::vector<double>{1, 1, 0}));
}

// The size passed in counts the terminating null, so a buffer of four takes three characters and
// "abcdef" becomes "abc".
TEST_F(ApiUserInput, TextAnswersAreCutToTheBuffer)
{
    wchar_t text[4] = {};
    Answer({Text(L"abcdef")});
    EXPECT_EQ(Api()->ksx_getstringW(0, L"S", text, 4), 5100);
    EXPECT_EQ(std::wstring(text), L"abc");

    // Enter is a valid answer for ksx_getstring, which empties the buffer and returns 5100.
    // ksx_getkword reports the same answer as 5000.
    wchar_t whole[32] = L"old";
    Answer({Text(L"")});
    EXPECT_EQ(Api()->ksx_getstringW(0, L"S", whole, 32), 5100);
    EXPECT_EQ(std::wstring(whole), L"");

    Answer({Text(L"")});
    EXPECT_EQ(Api()->ksx_getkwordW(L"K", whole, 32), 5000);
    EXPECT_EQ(std::wstring(whole), L"");

    // Narrow text is cut before a character that would not fit whole.
    char narrow[4] = {};
    // Three characters of two UTF-8 bytes each. Four bytes leave three for text: the first
    // character takes two, the second would need one more than is left, so it is dropped whole and
    // the result is the two bytes of the first.
    Answer({Text(L"\u00e4\u00f6\u00fc")});
    EXPECT_EQ(Api()->ksx_getstringA(1, "S", narrow, 4), 5100);
    EXPECT_STREQ(narrow, "\xc3\xa4");

    // No room at all, or nowhere to write: refused before the user is asked.
    EXPECT_EQ(Api()->ksx_getstringW(0, L"S", text, 0), -5001);
    EXPECT_EQ(Api()->ksx_getkwordW(L"K", nullptr, 8), -5001);
    EXPECT_EQ(Api()->ksx_getstringA(0, "S", nullptr, 8), -5001);
    int number = 0;
    EXPECT_EQ(Api()->ksx_getintW(L"N", nullptr), -5001);
    EXPECT_EQ(number, 0);
}

// ksx_getinput hands out what was typed at the latest prompt, so each check first runs a prompt to
// put a known text there. The wide form refuses an empty text with -5001.
TEST_F(ApiUserInput, TypedInputIsRefusedWhenEmptyOrWithoutRoom)
{
    wchar_t typed[8] = L"x";
    int number = 0;
    Answer({Text(L"")});
    EXPECT_EQ(Api()->ksx_getintW(L"N", &number), 5000);
    EXPECT_EQ(Api()->ksx_getinputW(typed, 8), -5001);
    // The narrow form copies even an empty text.
    char narrow[8] = "x";
    EXPECT_EQ(Api()->ksx_getinputA(narrow, 8), 5100);
    EXPECT_STREQ(narrow, "");

    Api()->ksx_initgetW(0, L"Left");
    Answer({Text(L"Left")});
    EXPECT_EQ(Api()->ksx_getintW(L"N", &number), -5005);
    // A size of three leaves room for two characters and the null, hence "Le". Cutting still
    // counts as success.
    EXPECT_EQ(Api()->ksx_getinputW(typed, 3), 5100);
    EXPECT_EQ(std::wstring(typed), L"Le");
    EXPECT_EQ(Api()->ksx_getinputW(typed, 0), -5001);
}

TEST_F(ApiUserInput, WithoutDrawingPromptsFailAtOnce)
{
    // Built on its own, with no document handed to it. The prompts must return -5001 without
    // asking, which is why no answer is queued here.
    CTqAPIImpl loose;
    int number = 0;
    double value = 0;
    double point[3] = {};
    wchar_t text[8] = {};
    // Setting keywords needs no drawing and succeeds, as does ksx_setosnapinactive at the end; the
    // prompts between them are what fail.
    EXPECT_EQ(loose.ksx_initgetW(0, L"A B"), 5100);
    EXPECT_EQ(loose.ksx_getintW(L"N", &number), -5001);
    EXPECT_EQ(loose.ksx_getrealW(L"R", &value), -5001);
    EXPECT_EQ(loose.ksx_getdistW(nullptr, L"D", &value), -5001);
    EXPECT_EQ(loose.ksx_getpointW(nullptr, L"P", point), -5001);
    EXPECT_EQ(loose.ksx_getstringW(0, L"S", text, 8), -5001);
    EXPECT_EQ(loose.ksx_getkwordW(L"K", text, 8), -5001);
    EXPECT_EQ(loose.ksx_getinputW(text, 8), -5001);
    EXPECT_EQ(loose.ksx_setosnapinactive(), 5100);
}

// Written() keeps the output of the earlier calls, so each check looks at its end. A null text
// gives the line without a colon.
TEST_F(ApiUserInput, ErrorLinesAreEncodedBetweenStars)
{
    Api()->ksx_failW(nullptr);
    EXPECT_TRUE(Written().endsWith(QStringLiteral("***** ERROR *****\n"))) << Written().toStdString();
    // The message is encoded here, whereas ksx_promptW writes its text as given.
    Api()->ksx_failW(L"x<y");
    EXPECT_TRUE(Written().endsWith(QStringLiteral("***** ERROR: x&lt;y *****\n"))) << Written().toStdString();
    Api()->ksx_failA("narrow");
    EXPECT_TRUE(Written().endsWith(QStringLiteral("***** ERROR: narrow *****\n")));
    Api()->ksx_failA(nullptr);
    EXPECT_TRUE(Written().endsWith(QStringLiteral("***** ERROR *****\n")));
}

// Matching respects case, a comma separates alternatives, a number sign stands for a digit and a
// leading tilde negates the pattern. "b" matches "a,b" through the second alternative, and "x"
// fails "~x" because it matches what is negated.
TEST_F(ApiUserInput, WildcardsMatchAsTheCadLibraryMatches)
{
    struct
    {
        const char* string;
        const char* pattern;
        int expected;
    } const cases[] = {
        {"WALL-1", "WALL*", 5100}, {"abc", "ABC", -5001}, {"b", "a,b", 5100},
        {"a1", "a#", 5100},        {"ab", "a#", -5001},   {"x", "~x", -5001},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Api()->ksx_wcmatchA(c.string, c.pattern), c.expected) << c.string << " " << c.pattern;
        // Runs the same case through the wide form, which must agree with the narrow one. The two
        // temporaries last until the full expression ends, so they outlive the call that reads
        // them.
        EXPECT_EQ(Api()->ksx_wcmatchW(CTqString(c.string).wide_str(), CTqString(c.pattern).wide_str()),
                  c.expected);
    }
    // A null on either side is refused, even against a pattern that matches everything.
    EXPECT_EQ(Api()->ksx_wcmatchW(nullptr, L"*"), -5001);
    EXPECT_EQ(Api()->ksx_wcmatchA("a", nullptr), -5001);
}

TEST_F(ApiUserInput, FileSearchSetsErrnoAndStaysInsideTheBuffer)
{
    // The function is given no size, so its limit is fixed: 259 characters and the null. The ten
    // elements beyond that are there to show an overrun.
    wchar_t path[270];
    EXPECT_EQ(Api()->ksx_findfileW(L"nowhere.lsp", path), -5001);
    EXPECT_EQ(Errno(), 57);

    // 407 characters in all, well over the limit, so the copy has to be cut.
    const QString longPath = QStringLiteral("/") + QString(400, QLatin1Char('d')) + QStringLiteral("/a.lsp");
    services.found.insert(QStringLiteral("a.lsp"), longPath);
    std::fill(std::begin(path), std::end(path), L'#');
    EXPECT_EQ(Api()->ksx_findfileW(L"a.lsp", path), 5100);
    // The failed search above left 57, so a successful search has to reset the value.
    EXPECT_EQ(Errno(), 0);
    EXPECT_EQ(std::wstring(path), longPath.left(259).toStdWString());
    // The null sits at index 259, which makes 260 the first element that must keep its marker.
    EXPECT_EQ(path[260], L'#');

    char narrow[270];
    std::memset(narrow, '#', sizeof narrow);
    EXPECT_EQ(Api()->ksx_findfileA("a.lsp", narrow), 5100);
    // The path is plain ASCII, so the limit of 259 characters is 259 bytes here too.
    EXPECT_EQ(std::strlen(narrow), 259u);
    EXPECT_EQ(narrow[260], '#');
    EXPECT_EQ(Api()->ksx_findfileA("a.lsp", nullptr), -5001);
}

// Each piece is written as "*.piece&" twice, and one more ampersand closes the filter. "dwg"
// therefore ends in two ampersands, the second piece of "dwg;dxf" follows directly on the first,
// and a null or empty list counts as the single piece "*".
TEST_F(ApiUserInput, FilterOfTheFileDialogNamesEachExtensionTwice)
{
    struct
    {
        const wchar_t* extensions;
        const wchar_t* filter;
    } const cases[] = {
        {nullptr, L"*.*&*.*&&"},
        {L"", L"*.*&*.*&&"},
        {L"dwg", L"*.dwg&*.dwg&&"},
        {L"dwg;dxf", L"*.dwg&*.dwg&*.dxf&*.dxf&&"},
        {L"dwg,dxf", L"*.dwg&*.dwg&*.dxf&*.dxf&&"},
        // Each cut takes a line feed first, then a semicolon, then a comma.
        {L"a;b\nc,d", L"*.a;b&*.a;b&*.c&*.c&*.d&*.d&&"},
        {L"a,b;c", L"*.a,b&*.a,b&*.c&*.c&&"},
    };
    for (const auto& c : cases)
    {
        CTqString filter;
        CTqAPIImpl::ParseFilter(c.extensions, filter);
        EXPECT_EQ(filter.toQString(), QString::fromWCharArray(c.filter));
    }
    CTqString filter;
    // A piece is cut to 255 characters before it is written out, so both of its copies are equally
    // short.
    const std::wstring longPiece(300, L'x');
    CTqAPIImpl::ParseFilter(longPiece.c_str(), filter);
    const std::wstring cut(255, L'x');
    EXPECT_EQ(filter, CTqString(L"*." + cut + L"&*." + cut + L"&&"));
}

// The chosen name either has no suffix and receives the extension, has an allowed one and is kept,
// or has another one and is refused with a warning box.
TEST_F(ApiUserInputFiles, ChosenNameIsCheckedAgainstTheExtensions)
{
    int code = 0;
    files.chosen = QStringLiteral("/work/drawing");
    EXPECT_EQ(Filed(L"plan.dwg", L"dwg", 0, code), L"/work/drawing.dwg");
    EXPECT_EQ(code, 5100);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].kind, 258);
    EXPECT_EQ(files.requests[0].title, QStringLiteral("Pick"));
    EXPECT_EQ(files.requests[0].extension, QStringLiteral("dwg"));
    EXPECT_EQ(files.requests[0].filter, QStringLiteral("*.dwg&*.dwg&&"));
    EXPECT_EQ(files.requests[0].start, QStringLiteral("plan.dwg"));
    // The folder is remembered from the name as chosen, before ".dwg" is added, and under kind 5.
    EXPECT_EQ(files.remembered, QStringList{QStringLiteral("5 /work/drawing")});

    files.chosen = QStringLiteral("/work/notes.txt");
    EXPECT_EQ(Filed(L"plan.dwg", L"dwg", 0, code), L"");
    EXPECT_EQ(code, -5001);
    // The warning names the default file without its suffix, "plan", and not the chosen
    // "notes.txt".
    ASSERT_EQ(files.boxes.size(), 1);
    EXPECT_EQ(files.boxes[0].text, QStringLiteral("plan : Invalid file type."));
    EXPECT_EQ(files.boxes[0].caption, QStringLiteral("WARNING"));
    EXPECT_EQ(files.boxes[0].flags, 8192u);

    struct
    {
        const char* chosen;
        const wchar_t* extensions;
        int flags;
        const wchar_t* expected;
    } const accepted[] = {
        {"/work/a.dwg", L"dwg", 0, L"/work/a.dwg"},
        {"/work/a.DWG", L"dwg", 0, L"/work/a.DWG"},
        // Flag 4 takes any suffix; an empty list checks nothing.
        {"/work/a.txt", L"dwg", 4, L"/work/a.txt"},
        {"/work/a.txt", L"", 0, L"/work/a.txt"},
        // Every extension of the list is allowed, not the first alone.
        {"/work/b.dxf", L"dwg;dxf", 0, L"/work/b.dxf"},
    };
    // Suffixes are compared without regard to case, and the path keeps its own spelling: "a.DWG"
    // is accepted for "dwg" and returned as it was.
    for (const auto& c : accepted)
    {
        files.chosen = QString::fromUtf8(c.chosen);
        EXPECT_EQ(Filed(L"plan.dwg", c.extensions, c.flags, code), c.expected) << c.chosen;
        EXPECT_EQ(code, 5100) << c.chosen;
    }
    // Still the one box of the refused name above, so none of the accepted names caused a warning.
    EXPECT_EQ(files.boxes.size(), 1);
}

TEST_F(ApiUserInputFiles, DialogKindStartFolderAndRefusals)
{
    int code = 0;
    files.chosen = QStringLiteral("/work/x.dwg");
    // Flag 1 decides before flag 16: 17 carries both and gives kind 4, the same as 1 alone. Flag
    // 16 alone gives 2, and flag 2 leaves the kind at 258, as with no flags.
    for (const auto& [flags, kind] : std::vector<std::pair<int, int>>{{1, 4}, {17, 4}, {16, 2}, {2, 258}})
    {
        // Cleared in each round so that index 0 is the request of this round.
        files.requests.clear();
        Filed(L"", L"dwg", flags, code);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].kind, kind) << flags;
        // Without a default name the dialog opens where the last one was left.
        EXPECT_EQ(files.requests[0].start, QStringLiteral("/start/here"));
    }
    files.requests.clear();
    // A default that names a folder becomes the start folder, with its trailing slash removed.
    Filed(L"/plans/", L"dwg", 0, code);
    EXPECT_EQ(files.requests[0].start, QStringLiteral("/plans"));

    files.remembered.clear();
    // The dialog's own code is passed through, and a cancelled dialog must not change the
    // remembered folder.
    files.dialogAnswer = -5002;
    EXPECT_EQ(Filed(L"plan.dwg", L"dwg", 0, code), L"");
    EXPECT_EQ(code, -5002);
    EXPECT_TRUE(files.remembered.isEmpty());

    // Back to an accepting dialog, so that the refusal below is due to the missing result node and
    // not to a cancel.
    files.dialogAnswer = 5100;
    EXPECT_EQ(Api()->ksx_getfiledW(L"Pick", L"plan.dwg", L"dwg", 0, nullptr), -5001);
    EXPECT_EQ(Errno(), 52);
}

// Flag 8 looks the chosen name up and writes the result into the string storage that the node
// already carries. That storage must hold 516 characters, 515 of text and the null.
TEST_F(ApiUserInputFiles, SearchedPathGoesIntoTheNodesStorage)
{
    files.chosen = QStringLiteral("/work/plan.dwg");
    // The search result differs from the chosen path, so the text returned shows which of the two
    // was used.
    files.found.insert(files.chosen, QStringLiteral("/found/plan.dwg"));
    std::vector<wchar_t> room(600, L'#');
    ksx_resbufW result{};
    result.resval.rstring = room.data();
    ASSERT_EQ(Api()->ksx_getfiledW(L"Pick", L"plan.dwg", L"dwg", 8, &result), 5100);
    // The pointer must be the one passed in; a newly allocated string here would be one the caller
    // does not expect to release.
    EXPECT_EQ(result.resval.rstring, room.data());
    EXPECT_EQ(std::wstring(room.data()), L"/found/plan.dwg");

    // Not found: the chosen path; a long one is cut to the storage's room.
    files.chosen = QStringLiteral("/") + QString(700, QLatin1Char('p')) + QStringLiteral(".dwg");
    // The markers are renewed because the first call has written into the storage. The new name
    // has 705 characters and is not in the found table.
    std::fill(room.begin(), room.end(), L'#');
    ASSERT_EQ(Api()->ksx_getfiledW(L"Pick", L"plan.dwg", L"dwg", 8, &result), 5100);
    EXPECT_EQ(std::wstring(room.data()), files.chosen.left(515).toStdWString());
    // Text fills indexes 0 to 514 and the null takes 515, so 516 is the first that must stay
    // untouched.
    EXPECT_EQ(room[516], L'#');

    // A node without storage gets its own.
    ksx_resbufW bare{};
    // With a null pointer the call allocates the string, cuts it to the same 515 characters and
    // leaves its release to the caller.
    ASSERT_EQ(Api()->ksx_getfiledW(L"Pick", L"plan.dwg", L"dwg", 8, &bare), 5100);
    ASSERT_NE(bare.resval.rstring, nullptr);
    EXPECT_EQ(std::wstring(bare.resval.rstring), files.chosen.left(515).toStdWString());
    Api()->ksx_strfreeW(bare.resval.rstring);

    // The narrow form: a new copy, or the caller's storage with flag 8.
    files.chosen = QStringLiteral("/work/plan.dwg");
    ksx_resbufA narrow{};
    // Without flag 8 no search result is used: the chosen path comes back although the found table
    // has an entry for it.
    ASSERT_EQ(Api()->ksx_getfiledA("Pick", "plan.dwg", "dwg", 0, &narrow), 5100);
    EXPECT_EQ(narrow.restype, 5005);
    ASSERT_NE(narrow.resval.rstring, nullptr);
    EXPECT_STREQ(narrow.resval.rstring, "/work/plan.dwg");
    // Released before the pointer is overwritten below, since it is the last reference to the
    // copy.
    Api()->ksx_strfreeA(narrow.resval.rstring);
    std::vector<char> bytes(600, '#');
    narrow.resval.rstring = bytes.data();
    ASSERT_EQ(Api()->ksx_getfiledA("Pick", "plan.dwg", "dwg", 8, &narrow), 5100);
    // The storage belongs to the vector, so this string is not given to ksx_strfreeA.
    EXPECT_STREQ(bytes.data(), "/found/plan.dwg");
}

TEST_F(ApiUserInputFiles, UserBreakComesFromTheServices)
{
    EXPECT_EQ(Api()->ksx_usrbrk(), 0);
    // Changed between two calls to show that the services are asked anew and the answer is not
    // kept.
    files.broken = true;
    EXPECT_EQ(Api()->ksx_usrbrk(), 1);
}

} // namespace

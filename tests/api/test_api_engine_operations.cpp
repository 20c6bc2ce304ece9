// The interface operations the LISP engine leans on: system variables by name,
// commands from a list, text on the command line and the search for support files.

#include "ApiTestSupport.h"

#include "sysvars/TqVariableImpl.h"

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectIterator.h>

#include <QStringList>

#include <cwchar>
#include <string>
#include <vector>

namespace
{
using apitest::DrawingApi;
using apitest::LooseApi;

// The value and rbnext start as zero, so a node made here ends its list until a test links another
// one to it. The nodes live in the test's own variables and must not be released through the API.
ksx_resbufW node(short type)
{
    ksx_resbufW rb{};
    rb.restype = type;
    return rb;
}

// Type 5003 carries a 16-bit integer in rint.
ksx_resbufW shortNode(short value)
{
    ksx_resbufW rb = node(5003);
    rb.resval.rint = value;
    return rb;
}

// Type 5001 carries a real in rreal.
ksx_resbufW realNode(double value)
{
    ksx_resbufW rb = node(5001);
    rb.resval.rreal = value;
    return rb;
}

// The program's variables registered as the services object registers them.
class EngineOperations : public DrawingApi
{
protected:
    void SetUp() override
    {
        // The drawing is set up first, then the variables are registered that ksx_getvarW and
        // ksx_setvarW look up by name.
        DrawingApi::SetUp();
        CTqVariableImpl::Initialize();
    }

    // The value of a variable as the interface reads it; the string is freed.
    ksx_resbufW read(const wchar_t* name, int expected = 5100)
    {
        // Reads through the API, checks the result code and returns the node. A string is copied
        // to text before it is freed, and its pointer is cleared so that the returned node does
        // not lead to freed memory. For other types text keeps what an earlier read left there.
        ksx_resbufW result{};
        EXPECT_EQ(api->ksx_getvarW(name, &result), expected)
            << QString::fromWCharArray(name).toStdString();
        if (result.restype == 5005)
        {
            text = result.resval.rstring != nullptr ? result.resval.rstring : L"";
            api->ksx_strfreeW(result.resval.rstring);
            result.resval.rstring = nullptr;
        }
        return result;
    }
    std::wstring text;
};

// An add-on reads the current colour as the colour number a 16-bit value holds, and
// sets it from one.
TEST_F(EngineOperations, CurrentColourReadsAsANumber)
{
    // Each row changes the colour through a lambda without captures, which converts to a plain
    // function pointer. The logical colours have numbers too: by layer reads as 256 and by block
    // as 0.
    const struct
    {
        const char* label;
        void (*set)(OdCmColor&);
        int value;
    } cases[] = {
        {"by layer", [](OdCmColor& c) { c.setColorIndex(256); }, 256},
        {"by block", [](OdCmColor& c) { c.setColorIndex(0); }, 0},
        {"red", [](OdCmColor& c) { c.setColorIndex(1); }, 1},
    };
    for (const auto& c : cases)
    {
        OdCmColor colour;
        c.set(colour);
        drawing->setCECOLOR(colour);
        const ksx_resbufW value = read(L"cecolor");
        EXPECT_EQ(value.restype, 5003) << c.label;
        EXPECT_EQ(value.resval.rint, c.value) << c.label;
    }
    // A true colour has no such number: it reads as its packed value.
    OdCmColor teal;
    teal.setRGB(10, 20, 30);
    drawing->setCECOLOR(teal);
    const ksx_resbufW trueColour = read(L"CECOLOR");
    EXPECT_EQ(trueColour.restype, 5010);
    // The packed value arrives in a signed field, so it is cast to unsigned before the comparison.
    EXPECT_EQ(static_cast<unsigned>(trueColour.resval.rlong), teal.color());

    // The other direction: a 5003 node with 3 sets colour index 3, and it reads back as the same
    // number.
    const ksx_resbufW three = shortNode(3);
    EXPECT_EQ(api->ksx_setvarW(L"CECOLOR", &three), 5100);
    EXPECT_EQ(drawing->getCECOLOR().colorIndex(), 3);
    EXPECT_EQ(read(L"CECOLOR").resval.rint, 3);
}

TEST_F(EngineOperations, VariablesReadInTheirInterfaceForm)
{
    drawing->setOLEFRAME(2);
    // The value is stored in 8 bits but handed out as a 5003 node, so callers meet one small
    // integer type; the flag below is widened in the same way, true becoming 1.
    ksx_resbufW value = read(L"oleframe");
    EXPECT_EQ(value.restype, 5003) << "an 8-bit integer";
    EXPECT_EQ(value.resval.rint, 2);
    EXPECT_EQ(value.rbnext, nullptr);

    drawing->setGRIDMODE(true);
    value = read(L"GRIDMODE");
    EXPECT_EQ(value.restype, 5003);
    EXPECT_EQ(value.resval.rint, 1);

    // A 2D point fills the first two coordinates of the node, and the third must come back as 0.
    drawing->setLIMMIN(OdGePoint2d(3, 4));
    value = read(L"LimMin");
    EXPECT_EQ(value.restype, 5002);
    EXPECT_DOUBLE_EQ(value.resval.rpoint[0], 3.0);
    EXPECT_DOUBLE_EQ(value.resval.rpoint[1], 4.0);
    EXPECT_EQ(value.resval.rpoint[2], 0.0);

    // The drawing holds the current layer as an object, but the interface gives its name: "0" in a
    // new drawing.
    value = read(L"clayer");
    EXPECT_EQ(value.restype, 5005);
    EXPECT_EQ(text, L"0");

    // The current layout comes back as its name.
    value = read(L"ctab");
    EXPECT_EQ(value.restype, 5005);
    EXPECT_EQ(text, L"Model");

    read(L"NOSUCHVARIABLE", -5001);
    ksx_resbufW unused{};
    EXPECT_EQ(api->ksx_getvarW(nullptr, &unused), -5001);
}

TEST_F(LooseApi, VariablesNeedADrawing)
{
    // An API object without a drawing has nowhere to look a variable up, so reading and writing
    // both fail even for a known name.
    ksx_resbufW result{};
    EXPECT_EQ(api.ksx_getvarW(L"OSMODE", &result), -5001);
    const ksx_resbufW value = shortNode(1);
    EXPECT_EQ(api.ksx_setvarW(L"OSMODE", &value), -5001);
}

TEST_F(EngineOperations, SettingAVariable)
{
    ksx_resbufW value = shortNode(33);
    EXPECT_EQ(api->ksx_setvarW(L"osmode", &value), 5100);
    EXPECT_EQ(read(L"OSMODE").resval.rint, 33);

    // Only the first node counts.
    ksx_resbufW second = shortNode(99);
    value = shortNode(7);
    // If the whole list were applied, the variable would end at 99; it must end at 7.
    value.rbnext = &second;
    EXPECT_EQ(api->ksx_setvarW(L"OSMODE", &value), 5100);
    EXPECT_EQ(read(L"OSMODE").resval.rint, 7);

    // The current value again changes nothing: no header-variable change reaches the
    // document, which would mark the drawing.
    drawing->setDBMOD(0);
    const double elevation = drawing->getELEVATION();
    // Exactly the value just read, so the comparison with the current one finds no difference and
    // DBMOD stays 0.
    value = realNode(elevation);
    EXPECT_EQ(api->ksx_setvarW(L"ELEVATION", &value), 5100);
    EXPECT_EQ(drawing->getDBMOD(), 0);
    value = realNode(elevation + 2.5);
    EXPECT_EQ(api->ksx_setvarW(L"ELEVATION", &value), 5100);
    EXPECT_DOUBLE_EQ(drawing->getELEVATION(), elevation + 2.5);
    // Bit 4 of DBMOD stands for a changed header variable. It is tested alone because other bits
    // may be set beside it.
    EXPECT_NE(drawing->getDBMOD() & 4, 0);

    const ksx_resbufW unknown = shortNode(1);
    EXPECT_EQ(api->ksx_setvarW(L"NOSUCHVARIABLE", &unknown), -5001);
    EXPECT_EQ(api->ksx_setvarW(L"OSMODE", nullptr), -5001);
    // A colour node has no value the CAD library can take.
    ksx_resbufW colour = node(5011);
    EXPECT_EQ(api->ksx_setvarW(L"OSMODE", &colour), -5001);
    // The refused calls above have left the variable at the 7 set earlier.
    EXPECT_EQ(read(L"OSMODE").resval.rint, 7);
}

TEST_F(EngineOperations, AReadOnlyVariableIsReportedByItsName)
{
    const ksx_resbufW value = shortNode(1);
    services.output.clear();
    // Read-only has a result of its own, 5019, so callers can tell it from the -5001 of an unknown
    // name. The message uses the registered name in capitals, not the spelling passed in.
    EXPECT_EQ(api->ksx_setvarW(L"dwgname", &value), 5019);
    EXPECT_EQ(services.output, QStringLiteral("\nDWGNAME is read only.\n"));
}

TEST_F(EngineOperations, ACommandListRunsInTheDocument)
{
    // The points below are 5002 nodes with two coordinates, and the command takes the missing
    // height from the elevation: (1, 1) becomes (1, 1, 2).
    drawing->setELEVATION(2.0);
    ksx_resbufW name = node(5005);
    name.resval.rstring = const_cast<wchar_t*>(L"_LINE");
    ksx_resbufW from = node(5002);
    from.resval.rpoint[0] = 1.0;
    from.resval.rpoint[1] = 1.0;
    ksx_resbufW to = node(5002);
    to.resval.rpoint[0] = 4.0;
    to.resval.rpoint[1] = 5.0;
    ksx_resbufW done = node(5005);
    // An empty string acts as Enter, which ends the command after its second point.
    done.resval.rstring = const_cast<wchar_t*>(L"");
    name.rbnext = &from;
    from.rbnext = &to;
    to.rbnext = &done;

    EXPECT_EQ(api->ksx_cmdW(&name), 5100);
    const std::vector<OdSmartPtr<OdDbLine>> made = lines();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->startPoint(), OdGePoint3d(1, 1, 2));
    EXPECT_EQ(made[0]->endPoint(), OdGePoint3d(4, 5, 2));
    // The caller's list stays as it was.
    EXPECT_EQ(from.restype, 5002);
}

TEST_F(EngineOperations, CmdechoZeroKeepsTheRunOffTheCommandLine)
{
    ksx_resbufW name = node(5005);
    name.resval.rstring = const_cast<wchar_t*>(L"_LINE");
    // A 5009 node holds a 3D point. This one is left at zero, so the line starts at the origin.
    ksx_resbufW from = node(5009);
    ksx_resbufW to = node(5009);
    to.resval.rpoint[0] = 1.0;
    ksx_resbufW done = node(5005);
    done.resval.rstring = const_cast<wchar_t*>(L"");
    name.rbnext = &from;
    from.rbnext = &to;
    to.rbnext = &done;

    QStringList shown;
    // The run with the echo on comes first and serves as the control: it shows that this command
    // does write its name and prompts, so the empty output of the second run means something.
    for (short echo : {1, 0})
    {
        drawing->setCMDECHO(echo);
        services.output.clear();
        EXPECT_EQ(api->ksx_cmdW(&name), 5100);
        shown << services.output;
    }
    EXPECT_TRUE(shown[0].contains(QStringLiteral("_LINE")));
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Specify next point")));
    EXPECT_EQ(shown[1], QString());
}

TEST_F(EngineOperations, AnEmptyOrUnconvertibleListCancels)
{
    // No list at all and a list whose node cannot be turned into command input both end as a
    // cancel, -5002, and no line is made.
    EXPECT_EQ(api->ksx_cmdW(nullptr), -5002);
    ksx_resbufW colour = node(5011);
    EXPECT_EQ(api->ksx_cmdW(&colour), -5002);
    EXPECT_TRUE(lines().empty());
}

TEST_F(LooseApi, CommandsNeedADocument)
{
    ksx_resbufW name{};
    name.restype = 5005;
    name.resval.rstring = const_cast<wchar_t*>(L"_LINE");
    // Without a document the result is -5001 and not the cancel above, although the list itself
    // would be valid.
    EXPECT_EQ(api.ksx_cmdW(&name), -5001);
}

TEST_F(EngineOperations, PromptWritesTheTextAsItIs)
{
    // A value left by some earlier failure; it must be gone after the next call, whatever that
    // call does.
    drawing->setERRNO(5);
    services.output.clear();
    EXPECT_EQ(api->ksx_promptW(L"<b>a</b> & b"), 5100);
    // The brackets and the ampersand come out as typed: the text is not read as markup.
    EXPECT_EQ(services.output, QStringLiteral("<b>a</b> & b"));
    EXPECT_EQ(drawing->getERRNO(), 0) << "every operation starts with ERRNO 0";
    EXPECT_EQ(api->ksx_promptW(nullptr), 5100);
}

TEST_F(EngineOperations, FindFileCopiesTheFoundPathOrSetsErrno57)
{
    // A slash and 300 letters make 301 characters, more than the buffer of 260 can take. The copy
    // is cut to 259 so that the terminator still fits, and the call counts as a success.
    const QString longPath = QStringLiteral("/") + QString(300, QLatin1Char('d'));
    services.found[QStringLiteral("support.lsp")] = QStringLiteral("/lib/support.lsp");
    services.found[QStringLiteral("deep.lsp")] = longPath;
    wchar_t buffer[260];

    EXPECT_EQ(api->ksx_findfileW(L"support.lsp", buffer), 5100);
    EXPECT_STREQ(buffer, L"/lib/support.lsp");
    EXPECT_EQ(api->ksx_findfileW(L"deep.lsp", buffer), 5100);
    EXPECT_EQ(std::wcslen(buffer), 259u);

    EXPECT_EQ(api->ksx_findfileW(L"nowhere.lsp", buffer), -5001);
    EXPECT_EQ(drawing->getERRNO(), 57);
    EXPECT_EQ(api->ksx_findfileW(L"", buffer), -5001);
    EXPECT_EQ(drawing->getERRNO(), 57);
    // The file would be found here, so it is the missing buffer that makes the call fail.
    EXPECT_EQ(api->ksx_findfileW(L"support.lsp", nullptr), -5001);
}

} // namespace

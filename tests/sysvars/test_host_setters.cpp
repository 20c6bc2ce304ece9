// The host services' setters of the application-wide variables, reached by name as a
// variable-setting command reaches them: each rule's boundaries, the accept-anything
// rows, the folder rule and the equal-value short cut.

#include "SysVarTestSupport.h"

#include <sysvars/TqValidator.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace sysvartest;

namespace
{
class HostSetters : public SysVarFixture
{
protected:
    void SetUp() override
    {
        SysVarFixture::SetUp();
        CTqVariableImpl::Initialize();
    }

    // Sets by name; true when accepted.
    bool Set(const wchar_t* name, const OdResBufPtr& value)
    {
        try
        {
            db->setSysVar(OdString(name), value.get());
            return true;
        }
        catch (const OdError_InvalidSysvarValue& e)
        {
            // RE_INIT is registered as "RE-INIT" but keeps its own name in errors.
            const std::string expected = narrow(OdString(name));
            if (expected == "RE-INIT")
                EXPECT_EQ(narrow(e.sysvarName()), "RE_INIT");
            else if (expected != "SELECTBOX")
                EXPECT_EQ(narrow(e.sysvarName()), expected);
            return false;
        }
    }
};

OdResBufPtr shortOf(int v)
{
    return OdResBuf::newRb(OdResBuf::kRtShort, v);
}
OdResBufPtr intOf(int v)
{
    return OdResBuf::newRb(OdResBuf::kRtLong, v);
}
OdResBufPtr realOf(double v)
{
    return OdResBuf::newRb(OdResBuf::kRtDouble, v);
}
OdResBufPtr hostSettersTextOf(const wchar_t* v)
{
    return OdResBuf::newRb(OdResBuf::kRtString, OdString(v));
}
} // namespace

TEST_F(HostSetters, BoundariesOfTheRules)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const wchar_t* name;
        OdResBufPtr value;
        bool accepted;
    };
    const Case cases[] = {
        {L"EXPERT", intOf(6), false},
        {L"EXPERT", intOf(5), true},
        {L"PICKBOX", shortOf(51), false},
        {L"PICKBOX", shortOf(50), true},
        {L"THUMBSIZE", shortOf(9), false},
        {L"THUMBSIZE", shortOf(8), true},
        {L"XFADECTL", shortOf(91), false},
        {L"XFADECTL", shortOf(90), true},
        {L"PICKSTYLE", shortOf(4), false},
        {L"PICKSTYLE", shortOf(3), true},
        {L"GRIPSIZE", shortOf(0), false},
        {L"GRIPSIZE", shortOf(256), false},
        {L"GRIPSIZE", shortOf(255), true},
        {L"OSMODE", shortOf(-1), false},
        {L"OSMODE", shortOf(32767), true},
        {L"GRIPOBJLIMIT", shortOf(0), true},
        {L"R12SaveAccuracy", shortOf(-5), true},
        {L"LWDEFAULT", shortOf(24), false},
        {L"LWDEFAULT", shortOf(-4), false},
        {L"LWDEFAULT", shortOf(212), false},
        {L"LWDEFAULT", shortOf(211), true},
        {L"LWDEFAULT", shortOf(25), true},
        {L"LWDEFAULT", shortOf(-3), true},
        {L"LWDISPSCALE", realOf(0.09), false},
        {L"LWDISPSCALE", realOf(1.01), false},
        {L"LWDISPSCALE", realOf(0.1), true},
        {L"LWDISPSCALE", realOf(1.0), true},
        {L"LWDISPSCALE", realOf(nan), false},
        {L"TSPACEFAC", realOf(0.25), true},
        {L"TSPACEFAC", realOf(4.0), true},
        {L"TSPACEFAC", realOf(std::nextafter(4.0, 5.0)), false},
        {L"TSPACEFAC", realOf(std::nextafter(0.25, 0.0)), false},
        {L"TSPACEFAC", realOf(-0.0), false},
        {L"TSPACEFAC", realOf(nan), false},
        {L"DYNMODE", shortOf(-3), true},
        {L"DYNMODE", shortOf(-4), false},
        {L"POLYSIDES", shortOf(2), false},
        {L"POLYSIDES", shortOf(1024), true},
        {L"RE-INIT", shortOf(17), false},
        {L"RE-INIT", shortOf(16), true},
        {L"DGNIMPORTMAX", realOf(-1.0), true},
        {L"PREVIEW_WIDTH", intOf(0), true},
        {L"FONTALT", hostSettersTextOf(L""), true},
        {L"DEVOPTIONS", intOf(-123456), true},
        {L"CMDINPUTHISTORYMAX", shortOf(-1), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Set(c.name, c.value), c.accepted)
            << narrow(OdString(c.name)) << " " << double(CTqResBufVariant(c.value, nullptr));
    EXPECT_EQ(host.getEXPERT(), 5);
    EXPECT_EQ(host.getLWDEFAULT(), OdDb::LineWeight(-3));
}

// An equal value ends the set at once: no event, no record; a change of letter case
// is a change.
TEST_F(HostSetters, TheHeldValueIsNoChangeButACaseChangeIs)
{
    host.setEXPERT(0);
    listen();
    const int before = static_cast<int>(log.size());
    host.setEXPERT(0);
    host.setFONTALT(host.getFONTALT());
    EXPECT_EQ(static_cast<int>(log.size()), before);
    host.setFONTALT(OdString(L"SIMPLEX.SHX"));
    EXPECT_EQ(log.back(), "editor-changed:none:FONTALT");
}

TEST(FolderValidator, ValidateDirPath)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct
    {
        QString path;
        bool valid;
    } cases[] = {
        {dir.path(), true},
        {dir.path() + "/", true},
        {"", true}, // the working directory
        {dir.filePath("file"), false},
        {dir.filePath("missing"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTqValidator<OdString>(OdString(CTqString(c.path))).ValidateDirPath(), c.valid)
            << c.path.toStdString();
}

TEST_F(HostSetters, FolderVariablesRefuseMissingFoldersUnlessHeld)
{
    QTemporaryDir dir;
    EXPECT_TRUE(Set(L"SAVEFILEPATH", hostSettersTextOf(CTqString(dir.path()).wide_str())));
    EXPECT_FALSE(Set(L"SAVEFILEPATH", hostSettersTextOf(L"/no/such/dir")));
    EXPECT_EQ(CTqString(host.getSAVEFILEPATH()).toQString(), dir.path());
    EXPECT_FALSE(Set(L"LOGFILEPATH", hostSettersTextOf(L"/no/such/dir")));
    // The empty text names no folder of the user's: saves and logs would land wherever
    // the program was started.
    EXPECT_FALSE(Set(L"SAVEFILEPATH", hostSettersTextOf(L"")));
    EXPECT_EQ(CTqString(host.getSAVEFILEPATH()).toQString(), dir.path());
    EXPECT_TRUE(Set(L"LOGFILEPATH", hostSettersTextOf(CTqString(dir.path()).wide_str())));
    EXPECT_FALSE(Set(L"LOGFILEPATH", hostSettersTextOf(L"")));
}

// Variables that stand for others: their events and records are the others'.
TEST_F(HostSetters, ComputedPairs)
{
    host.setDTEXTED(1);
    EXPECT_EQ(host.getTEXTED(), 1);
    host.setTEXTED(0);
    EXPECT_EQ(host.getDTEXTED(), 0);
    EXPECT_FALSE(Set(L"TEXTED", shortOf(3)));
    EXPECT_FALSE(Set(L"TEXTED", shortOf(-1)));
    EXPECT_EQ(host.getDTEXTED(), 0);

    host.setOSOPTIONS(3);
    EXPECT_EQ(host.getOSNAPHATCH(), 0);
    host.setOSNAPHATCH(1);
    EXPECT_EQ(host.getOSOPTIONS(), 2);
    EXPECT_EQ(host.getOSNAPHATCH(), 1);
    host.setOSNAPHATCH(0);
    EXPECT_EQ(host.getOSOPTIONS(), 3);
    EXPECT_FALSE(Set(L"OSNAPHATCH", intOf(2)));
    EXPECT_EQ(host.getOSOPTIONS(), 3);

    const struct
    {
        int value;
        bool accepted;
        short pickbox;
    } selectbox[] = {{5, true, 5}, {51, false, 5}, {65541, false, 5}, {-65531, false, 5}};
    for (const auto& c : selectbox)
    {
        EXPECT_EQ(Set(L"SELECTBOX", intOf(c.value)), c.accepted) << c.value;
        EXPECT_EQ(host.getPICKBOX(), c.pickbox) << c.value;
        EXPECT_EQ(host.getSELECTBOX(), c.pickbox) << c.value;
    }

    host.setPDFOSNAP(true);
    host.setDWFOSNAP(false);
    host.setDGNOSNAP(true);
    EXPECT_EQ(host.getUOSNAP(), 2);
    host.setUOSNAP(0);
    host.setUOSNAP(1);
    host.setDWFOSNAP(false);
    host.setUOSNAP(1); // equal to the stored 1: still sets all three
    EXPECT_EQ(host.getUOSNAP(), 1);
    EXPECT_TRUE(host.getDWFOSNAP());
    EXPECT_FALSE(Set(L"UOSNAP", shortOf(2)));
}

// A refused SELECTBOX inside PICKBOX's type carries PICKBOX's name.
TEST_F(HostSetters, SelectBoxRefusalByPickboxNamesPickbox)
{
    try
    {
        host.setSELECTBOX(51);
        FAIL() << "accepted";
    }
    catch (const OdError_InvalidSysvarValue& e)
    {
        EXPECT_EQ(narrow(e.sysvarName()), "PICKBOX");
    }
}

// The library's system-variable dictionary: header entries, taken-over entries,
// getSysVar/setSysVar rules, CTAB mapping, and no entry under a name the program
// owns read-only.
#include "CoreTestSupport.h"

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdSysVarInfo.h>

#include <limits>

using coretest::CoreTest;

namespace
{
OdRxDictionaryPtr sysVarDict()
{
    return OdRxDictionary::cast(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
}

// The program's own read-only variables (ids 4098-4473 marked read-only in its
// variable table): the library must leave these names to the program.
const wchar_t* const kProgramReadOnly[] = {L"UNDOCTL",
                                           L"AREA",
                                           L"CMDACTIVE",
                                           L"CMDNAMES",
                                           L"DIASTAT",
                                           L"DISTANCE",
                                           L"ERRNO",
                                           L"HANDLES",
                                           L"LASTANGLE",
                                           L"LOGFILENAME",
                                           L"OPENFORMATVERSION",
                                           L"PERIMETER",
                                           L"PREVCMD",
                                           L"VSMAX",
                                           L"VSMIN",
                                           L"WRITESTAT",
                                           L"DBMOD",
                                           L"ACADPREFIX",
                                           L"ACADVER",
                                           L"ACTDB",
                                           L"BLOCKEDITOR",
                                           L"CLEANSCREENSTATE",
                                           L"CPROFILE",
                                           L"CONSTRAINTRELAX",
                                           L"PARAMETERSSTATUS",
                                           L"ENTERPRISEMENU",
                                           L"ERSTATE",
                                           L"ZVVERSION",
                                           L"FULLOPEN",
                                           L"LASTPROMPT",
                                           L"LIGHTLISTSTATE",
                                           L"LOCALE",
                                           L"MEMORYSIZE",
                                           L"MYDOCUMENTSPREFIX",
                                           L"OPMSTATE",
                                           L"PFACEVMAX",
                                           L"PLATFORM",
                                           L"POPUPS",
                                           L"REFEDITNAME",
                                           L"BEDITNAME",
                                           L"ROAMABLEROOTPREFIX",
                                           L"SAVEFILE",
                                           L"SAVENAME",
                                           L"SCREENSIZE",
                                           L"SCREENBOXES",
                                           L"SCREENMODE",
                                           L"SSFOUND",
                                           L"TEMPPREFIX",
                                           L"VPMAXIMIZEDSTATE",
                                           L"ADCSTATE",
                                           L"APSTATE",
                                           L"ASSISTSTATE",
                                           L"CLISTATE",
                                           L"DASHBOARDSTATE",
                                           L"DRSTATE",
                                           L"MATSTATE",
                                           L"MSMSTATE",
                                           L"PRODUCT",
                                           L"PROGRAM",
                                           L"QCSTATE",
                                           L"RENDERPREFSSTATE",
                                           L"SSMSTATE",
                                           L"SUNPROPERTIESSTATE",
                                           L"TPSTATE",
                                           L"VSSTATE",
                                           L"ACTRECORDERSTATE",
                                           L"VSTAVISIBLE",
                                           L"VSTASTATE",
                                           L"BUILDVERSION",
                                           L"RIBBONSTATE",
                                           L"LASTATTACHFOLDER",
                                           L"LASTOPENFOLDER",
                                           L"LASTINSERTFOLDER",
                                           L"LASTSHAPEFOLDER",
                                           L"LASTSCRIPTFOLDER",
                                           L"LASTLISPFOLDER",
                                           L"LASTAPPLOADFOLDER",
                                           L"TABMENUNAME"};

struct TakenOver
{
    const wchar_t* name;
    bool settable;
};

const TakenOver kTakenOver[] = {
    {L"BACKZ", false},       {L"CTAB", true},       {L"CPLOTSTYLE", true},  {L"CVPORT", true},
    {L"DWGNAME", false},     {L"DWGPREFIX", false}, {L"DWGTITLED", false},  {L"FRONTZ", false},
    {L"GRIDMODE", true},     {L"GRIDUNIT", true},   {L"SNAPANG", true},     {L"SNAPBASE", true},
    {L"SNAPISOPAIR", true},  {L"SNAPMODE", true},   {L"SNAPSTYL", true},    {L"SNAPUNIT", true},
    {L"SYSCODEPAGE", false}, {L"TARGET", false},    {L"UCSFOLLOW", true},   {L"UCSICON", true},
    {L"UCSVP", true},        {L"VIEWCTR", false},   {L"VIEWDIR", false},    {L"VIEWMODE", false},
    {L"VIEWSIZE", false},    {L"VIEWTWIST", false}, {L"WORLDUCS", false},   {L"LOGINNAME", false},
    {L"DATE", false},        {L"CDATE", false},     {L"PERSPECTIVE", true}, {L"IMAGEFRAME", true},
    {L"OLEFRAME", true}};
} // namespace

using CoreSysVars = CoreTest;

TEST_F(CoreSysVars, NoEntryUnderTheProgramsReadOnlyNames)
{
    OdRxDictionaryPtr dict = sysVarDict();
    ASSERT_FALSE(dict.isNull());
    for (const wchar_t* name : kProgramReadOnly)
        EXPECT_FALSE(dict->has(OdString(name)))
            << "pre-registered: " << OdAnsiString(OdString(name)).c_str();
}

TEST_F(CoreSysVars, TakenOverNamesHaveGettersAndSettersWhereWritable)
{
    OdRxDictionaryPtr dict = sysVarDict();
    EXPECT_EQ(std::size(kTakenOver), 33u);
    for (const TakenOver& v : kTakenOver)
    {
        OdSysVarInfoPtr info = OdSysVarInfo::cast(dict->getAt(OdString(v.name)).get());
        ASSERT_FALSE(info.isNull()) << OdAnsiString(OdString(v.name)).c_str();
        EXPECT_NE(info->getFn, nullptr);
        EXPECT_EQ(info->setFn != nullptr, v.settable) << OdAnsiString(OdString(v.name)).c_str();
        EXPECT_FALSE(db->getSysVar(OdString(v.name)).isNull())
            << OdAnsiString(OdString(v.name)).c_str();
    }
}

TEST_F(CoreSysVars, LookUpIgnoresCaseAndUnknownNamesRaise)
{
    db->setORTHOMODE(true);
    EXPECT_EQ(db->getSysVar(OdString(L"orthoMode"))->getInt16(), 1);
    EXPECT_EQ(db->getSysVar(OdString(L"CLAYER"))->getString(), OdString(L"0"));
    struct Case
    {
        const wchar_t* name;
        bool set;
        OdResult code;
    };
    const Case cases[] = {{L"NOSUCHVAR", false, eKeyNotFound},
                          {L"NOSUCHVAR", true, eKeyNotFound},
                          {L"DWGNAME", true, eInvalidInput}};
    OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtString, OdString(L"x"));
    for (const Case& c : cases)
    {
        try
        {
            if (c.set)
                db->setSysVar(OdString(c.name), value.get());
            else
                db->getSysVar(OdString(c.name));
            FAIL() << "no error";
        }
        catch (const OdError& e)
        {
            EXPECT_EQ(e.code(), c.code);
        }
    }
    try
    {
        db->setSysVar(OdString(L"DWGTITLED"), value.get());
        FAIL() << "read-only variable set";
    }
    catch (const OdError_InvalidSysvarValue& e)
    {
        EXPECT_EQ(e.sysvarName(), OdString(L"DWGTITLED"));
    }
}

TEST_F(CoreSysVars, HeaderEntriesWriteThroughTheTypedSetters)
{
    db->setSysVar(OdString(L"TEXTSIZE"), OdResBuf::newRb(OdResBuf::kRtDouble, 3.5).get());
    EXPECT_DOUBLE_EQ(db->getTEXTSIZE(), 3.5);
    OdDbSymbolTablePtr layers =
        OdDbSymbolTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(L"Doors"));
    const OdDbObjectId doors = layers->add(layer.get());
    db->setSysVar(OdString(L"clayer"),
                  OdResBuf::newRb(OdResBuf::kRtString, OdString(L"doors")).get());
    EXPECT_EQ(db->getCLAYER(), doors);
    EXPECT_THROW(db->setSysVar(OdString(L"CLAYER"),
                               OdResBuf::newRb(OdResBuf::kRtString, OdString(L"missing")).get()),
                 OdError_InvalidSysvarValue);
    EXPECT_EQ(db->getCLAYER(), doors);
}

TEST_F(CoreSysVars, GridAndSnapLiveOnTheActiveViewport)
{
    db->setSysVar(OdString(L"GRIDMODE"), OdResBuf::newRb(OdResBuf::kRtShort, 1).get());
    db->setSysVar(OdString(L"SNAPMODE"), OdResBuf::newRb(OdResBuf::kRtShort, 1).get());
    OdResBufPtr unit = OdResBuf::newRb(OdResBuf::kRtPoint);
    unit->setCoords(2.0, 3.0, 0.0);
    db->setSysVar(OdString(L"SNAPUNIT"), unit.get());
    EXPECT_EQ(db->getSysVar(OdString(L"GRIDMODE"))->getInt16(), 1);
    EXPECT_EQ(db->getSysVar(OdString(L"SNAPMODE"))->getInt16(), 1);
    OdDbViewportTableRecordPtr vp =
        OdDbViewportTableRecord::cast(db->activeViewportId().openObject().get());
    EXPECT_TRUE(vp->gridEnabled());
    EXPECT_TRUE(vp->snapEnabled());
    EXPECT_DOUBLE_EQ(vp->snapIncrements().y, 3.0);
}

TEST_F(CoreSysVars, CtabAnswersTheLayoutNameAndSwitchesLayouts)
{
    EXPECT_EQ(db->getSysVar(OdString(L"CTAB"))->getString(), OdString(L"Model"));
    db->setSysVar(OdString(L"CTAB"),
                  OdResBuf::newRb(OdResBuf::kRtString, OdString(L"layout1")).get());
    EXPECT_FALSE(db->getTILEMODE());
    EXPECT_EQ(db->getSysVar(OdString(L"CTAB"))->getString(), OdString(L"Layout1"));

    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtString, OdString(L"Model"));
    map_type_DICT_ITEM_ID(db->getLayoutDictionaryId(false), rb.get(), 1);
    EXPECT_EQ(rb->restype(), OdResBuf::kRtEntName);
    EXPECT_EQ(OdDbObjectId(rb->stub()), db->findLayoutNamed(OdString(L"Model")));
    map_type_DICT_ITEM_ID(db.get(), db->getLayoutDictionaryId(false), rb.get(), 0);
    EXPECT_EQ(rb->getString(), OdString(L"Model"));
    OdResBufPtr unknown = OdResBuf::newRb(OdResBuf::kRtString, OdString(L"Nowhere"));
    map_type_DICT_ITEM_ID(db->getLayoutDictionaryId(false), unknown.get(), 1);
    EXPECT_EQ(unknown->getString(), OdString(L"Nowhere"));
}

TEST_F(CoreSysVars, ObjectIdsAndColoursMapToTheTextTheyAreTypedAs)
{
    auto mapped = [&](const wchar_t* variable, OdResBufPtr value)
    {
        OdSysVarInfoPtr entry = OdSysVarInfo::cast(sysVarDict()->getAt(OdString(variable)).get());
        EXPECT_NE(entry->mapTypeFn, nullptr) << variable;
        if (entry->mapTypeFn != nullptr)
            entry->mapTypeFn(db.get(), value.get(), 0);
        return value;
    };
    auto id = [](const OdDbObjectId& objectId)
    {
        OdResBufPtr value = OdResBuf::newRb(330);
        value->setObjectId(objectId);
        return value;
    };
    auto colour = [](OdUInt32 packed) { return OdResBuf::newRb(5011, OdInt64(packed)); };
    const struct
    {
        const wchar_t* variable;
        OdResBufPtr value;
        const wchar_t* text;
    } cases[] = {
        {L"CLAYER", id(db->getLayerZeroId()), L"0"},
        {L"CELTYPE", id(db->getLinetypeContinuousId()), L"Continuous"},
        {L"TEXTSTYLE",
         id(OdDbSymbolTablePtr(db->getTextStyleTableId().safeOpenObject())
                ->getAt(OdString(L"Standard"))),
         L"Standard"},
        // A dictionary entry: the name it is kept under.
        {L"CTABLESTYLE", id(db->findLayoutNamed(OdString(L"Layout1"))), L"Layout1"},
        {L"CECOLOR", colour(0xC0000000u), L"BYLAYER"},
        {L"CECOLOR", colour(0xC1000000u), L"BYBLOCK"},
        {L"CECOLOR", colour(0xC3000003u), L"3"},
        {L"CECOLOR", colour(0xC20A141Eu), L"10,20,30"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const OdResBufPtr value = mapped(c.variable, c.value);
        EXPECT_EQ(value->restype(), OdResBuf::kRtString);
        EXPECT_EQ(value->getString(), OdString(c.text));
    }
    // CECOLOR reads as text already; a value mapped the other way stays as it is.
    EXPECT_EQ(db->getSysVar(OdString(L"CECOLOR"))->getString(), OdString(L"BYLAYER"));
    EXPECT_EQ(mapped(L"CLAYER", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"0")))->getString(),
              OdString(L"0"));
    OdResBufPtr back = id(db->getLayerZeroId());
    OdSysVarInfoPtr clayer = OdSysVarInfo::cast(sysVarDict()->getAt(OdString(L"CLAYER")).get());
    clayer->mapTypeFn(db.get(), back.get(), 1);
    EXPECT_EQ(back->restype(), 330);
}

// The current colour is set from the text it reads as, a true colour among them, in
// any case and with blanks around it; a text it cannot hold is refused and the colour
// stays as it was.
TEST_F(CoreSysVars, CurrentColourTakesTheTextItReadsAs)
{
    const struct
    {
        const wchar_t* given;
        const wchar_t* read; // null: refused
    } cases[] = {
        {L"RGB:10,20,30", L"RGB:10,20,30"},
        {L"rgb:0,0,0", L"RGB:0,0,0"},
        {L" RGB:255,255,255 ", L"RGB:255,255,255"},
        {L"RGB:007,8,9", L"RGB:7,8,9"},
        {L"bylayer", L"BYLAYER"},
        {L"ByBlock", L"BYBLOCK"},
        {L"red", L"1"},
        {L"256", L"BYLAYER"},
        {L"RGB:256,0,0", nullptr},
        {L"RGB:1,2", nullptr},
        {L"RGB:1,2,", nullptr},
        {L"RGB:1,2,3,", nullptr},
        {L"RGB:1,2,3,4", nullptr},
        {L"RGB:1,,3", nullptr},
        {L"RGB:-1,2,3", nullptr},
        {L"RGB: 1,2,3", nullptr},
        {L"RGB:1a,2,3", nullptr},
        {L"RGB:", nullptr},
        {L"RGB", nullptr},
        {L"10,20,30", nullptr},
        {L"257", nullptr},
        {L"", nullptr},
    };
    const OdString name(L"CECOLOR");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(OdAnsiString(OdString(c.given)).c_str());
        db->setSysVar(name, OdResBuf::newRb(OdResBuf::kRtString, OdString(L"5")).get());
        const OdResBufPtr given = OdResBuf::newRb(OdResBuf::kRtString, OdString(c.given));
        if (c.read == nullptr)
            EXPECT_THROW(db->setSysVar(name, given.get()), OdError);
        else
            db->setSysVar(name, given.get());
        EXPECT_EQ(db->getSysVar(name)->getString(), OdString(c.read ? c.read : L"5"));
    }
}

// A true current colour is the colour new objects take; the header keeps it whole,
// undo puts back the colour before it.
TEST_F(CoreSysVars, ATrueCurrentColourIsKeptWholeAndGivenToNewObjects)
{
    OdCmColor teal;
    teal.setRGB(10, 20, 30);
    db->startUndoRecord();
    db->setCECOLOR(teal);
    EXPECT_EQ(db->getCECOLOR(), teal);

    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db.get());
    EXPECT_EQ(line->color(), teal);
    EXPECT_EQ(line->colorIndex(), OdCmEntityColor::lookUpACI(10, 20, 30));

    db->undo();
    EXPECT_TRUE(db->getCECOLOR().isByLayer());
    OdDbLinePtr plain = OdDbLine::createObject();
    plain->setDatabaseDefaults(db.get());
    EXPECT_TRUE(plain->color().isByLayer());
}

TEST_F(CoreSysVars, DrawingNameVariablesFollowTheFileName)
{
    EXPECT_EQ(db->getSysVar(OdString(L"DWGTITLED"))->getInt16(), 0);
    db->setFilename(OdString(L"/home/u/plans/house.dxf"));
    EXPECT_EQ(db->getSysVar(OdString(L"DWGNAME"))->getString(), OdString(L"house.dxf"));
    EXPECT_EQ(db->getSysVar(OdString(L"DWGPREFIX"))->getString(), OdString(L"/home/u/plans/"));
    EXPECT_EQ(db->getSysVar(OdString(L"DWGTITLED"))->getInt16(), 1);
}

// A real that is infinite or no number is refused by every variable, as is one past
// the integer range for a variable that holds a whole number: the variable keeps its
// value, and no drawing is saved with a number it cannot read again.
TEST_F(CoreSysVars, NumbersNoVariableCanHoldAreRefused)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto real = [](double v) { return OdResBuf::newRb(OdResBuf::kRtDouble, v); };
    auto point = [](double x, double y, double z)
    {
        OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtPoint);
        rb->setCoords(x, y, z);
        return rb;
    };
    const struct
    {
        const wchar_t* name;
        OdResBufPtr value;
    } cases[] = {
        {L"GRIDMODE", real(1e300)},     {L"GRIDMODE", real(-1e300)},
        {L"GRIDMODE", real(nan)},       {L"GRIDMODE", real(inf)},
        {L"GRIDMODE", real(9.3e18)},    {L"SNAPISOPAIR", real(-9.3e18)},
        {L"UCSICON", real(nan)},        {L"CVPORT", real(1e300)},
        {L"USERI1", real(1e300)},       {L"USERI1", real(nan)},
        {L"USERR1", real(inf)},         {L"USERR1", real(-inf)},
        {L"USERR1", real(nan)},         {L"TEXTSIZE", real(inf)},
        {L"SNAPANG", real(nan)},        {L"SNAPANG", real(inf)},
        {L"SNAPUNIT", point(nan, 1.0, 0.0)}, {L"SNAPBASE", point(0.0, inf, 0.0)},
        {L"INSBASE", point(0.0, 0.0, nan)},  {L"DIMSCALE", real(inf)},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << ", case " << index++);
        const OdResBufPtr before = db->getSysVar(OdString(c.name));
        EXPECT_THROW(db->setSysVar(OdString(c.name), c.value.get()), OdError_InvalidSysvarValue);
        const OdResBufPtr after = db->getSysVar(OdString(c.name));
        EXPECT_TRUE(*before == *after);
    }
    // Numbers in range are taken as before, a real for a whole number by its whole part.
    db->setSysVar(OdString(L"USERR1"), real(1e308).get());
    EXPECT_EQ(db->getSysVar(OdString(L"USERR1"))->getDouble(), 1e308);
    db->setSysVar(OdString(L"USERI1"), real(12.75).get());
    EXPECT_EQ(db->getSysVar(OdString(L"USERI1"))->getInt16(), 12);
    db->setSysVar(OdString(L"GRIDMODE"), real(1.0).get());
    EXPECT_EQ(db->getSysVar(OdString(L"GRIDMODE"))->getInt16(), 1);
}

// Each header, view and dimension variable set by name takes only the values it
// stands for: a number outside them is refused with the limits that say what it takes,
// and the variable keeps its value; a value within them is taken. Nothing is cut to
// the width the drawing keeps it in.
TEST_F(CoreSysVars, VariablesTakeOnlyTheValuesTheyStandFor)
{
    auto integer = [](int v) { return OdResBuf::newRb(OdResBuf::kRtLong, v); };
    auto real = [](double v) { return OdResBuf::newRb(OdResBuf::kRtDouble, v); };
    const struct
    {
        const wchar_t* name;
        OdResBufPtr refused;
        const wchar_t* requirement;
        OdResBufPtr taken;
    } cases[] = {
        {L"LUNITS", integer(99999), L"Requires an integer between 1 and 5.", integer(5)},
        {L"LUNITS", integer(0), L"Requires an integer between 1 and 5.", integer(1)},
        {L"LUPREC", integer(99), L"Requires an integer between 0 and 8.", integer(8)},
        {L"AUNITS", integer(5), L"Requires an integer between 0 and 4.", integer(4)},
        {L"INSUNITS", integer(99), L"Requires an integer between 0 and 24.", integer(24)},
        {L"ENDCAPS", integer(99999), L"Requires an integer between 0 and 3.", integer(3)},
        {L"SORTENTS", integer(128), L"Requires an integer between 0 and 127.", integer(127)},
        {L"PDMODE", integer(-5), L"Requires 0, 1, 2, 3, 4, 32, 33, 34, 35, 36, 64, 65, 66, 67, "
                                 L"68, 96, 97, 98, 99 or 100.", integer(35)},
        {L"SURFTYPE", integer(7), L"Requires 5, 6 or 8.", integer(8)},
        {L"USERI1", integer(40000), L"Requires an integer between -32768 and 32767.",
         integer(-32768)},
        {L"ORTHOMODE", integer(5), L"Requires 0 or 1 only.", integer(1)},
        {L"MEASUREMENT", integer(2), L"Requires 0 or 1 only.", integer(1)},
        {L"CELWEIGHT", integer(7), nullptr, integer(9)},
        {L"LTSCALE", real(-1), L"Requires a real greater than 0.", real(0.5)},
        {L"LTSCALE", real(0), L"Requires a real greater than 0.", real(1e-6)},
        {L"TEXTSIZE", real(-0.2), L"Requires a real greater than 0.", real(2.5)},
        {L"CELTSCALE", real(0), L"Requires a real greater than 0.", real(2)},
        {L"CHAMFERA", real(-1), L"Requires a real of at least 0.", real(0)},
        {L"PLINEWID", real(-0.1), L"Requires a real of at least 0.", real(0.1)},
        {L"CHAMFERD", real(7), L"Requires a real between 0 and 6.28319.", real(1)},
        {L"GRIDMODE", integer(2), L"Requires 0 or 1 only.", integer(1)},
        {L"SNAPISOPAIR", integer(3), L"Requires an integer between 0 and 2.", integer(2)},
        {L"CVPORT", integer(-7), L"Requires an integer between 1 and 32767.", integer(2)},
        {L"IMAGEFRAME", integer(3), L"Requires an integer between 0 and 2.", integer(2)},
        {L"OLEFRAME", integer(300), L"Requires an integer between 0 and 2.", integer(0)},
        {L"DIMDEC", integer(9), L"Requires an integer between 0 and 8.", integer(8)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << OdString(c.name).c_str());
        const OdResBufPtr before = db->getSysVar(OdString(c.name));
        try
        {
            db->setSysVar(OdString(c.name), c.refused.get());
            ADD_FAILURE() << "taken";
        }
        catch (const OdError_InvalidSysvarValue& e)
        {
            EXPECT_EQ(e.sysvarName(), OdString(c.name));
            if (c.requirement != nullptr)
            {
                EXPECT_EQ(e.limits().requirement(), OdString(c.requirement));
            }
            else
            {
                EXPECT_EQ(e.limits().kind, OdSysVarLimits::Kind::kOneOf);
            }
        }
        EXPECT_TRUE(*before == *db->getSysVar(OdString(c.name)));
        db->setSysVar(OdString(c.name), c.taken.get());
        const OdResBufPtr after = db->getSysVar(OdString(c.name));
        if (c.taken->storage() == OdResBuf::Storage::Double)
        {
            EXPECT_DOUBLE_EQ(after->getDouble(), c.taken->getDouble());
        }
        else
        {
            EXPECT_EQ(after->getInt64(), c.taken->getInt64());
        }
    }
    // A negative point size is a share of the view, a negative multiline scale turns
    // the lines over: both stay theirs.
    db->setSysVar(OdString(L"PDSIZE"), real(-5).get());
    EXPECT_DOUBLE_EQ(db->getPDSIZE(), -5);
    db->setSysVar(OdString(L"CMLSCALE"), real(-1).get());
    EXPECT_DOUBLE_EQ(db->getCMLSCALE(), -1);
}

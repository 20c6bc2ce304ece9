// The drawing database: defaults of its own variables, refusal rules, the program
// reactor list, purge blocking, undo-record naming and the drawing timers, CLAYER
// and TILEMODE.

#include "../support/NullDocumentManager.h"
#include "../sysvars/SysVarTestSupport.h"

#include <commands/TqCommandContextImpl.h>
#include <documents/TqDatabaseImpl.h>

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>

#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLayout.h>

#include <QTemporaryDir>

#include <numbers>
#include <thread>

using namespace sysvartest;

namespace
{

class FakeContext : public CTqCommandContextImpl
{
public:
    CTqString command = CTqString(L"");
    OdDbDatabase* database = nullptr;
    CTqString GetActiveCommandName() const override { return command; }
    CTqDocument* GetTqDocument() override { return nullptr; }
    const CTqDocument* GetTqDocument() const override { return nullptr; }
    OdEdUserIO* userIO() override { return nullptr; }
    OdRxObject* baseDatabase() override { return database; }
    bool IsScriptActive() const override { return false; }
};

class FakeDocument : public CTqDocument
{
public:
    OdStaticRxObject<FakeContext> context;
    short GetTqNumber() const override { return 1; }
    CTqCommandContext* GetTqCommandContext() override { return &context; }
    CTqScriptEngine* GetTqScriptEngine() override { return nullptr; }
};

// One document that shows one drawing; active or not.
class DatabaseOneDocumentManager : public NullDocumentManager
{
public:
    FakeDocument document;
    const OdDbDatabase* database = nullptr;
    bool active = true;

    CTqDocument* GetActiveDocument() const override
    {
        return active ? const_cast<FakeDocument*>(&document) : nullptr;
    }
    unsigned short GetDocumentCount() const override { return 1; }
    CTqDocument* GetTqDocument(const OdDbDatabase* db) const override
    {
        return db != nullptr && db == database ? const_cast<FakeDocument*>(&document) : nullptr;
    }
    OdSmartPtr<CTqDocumentIterator> CreateDocumentIterator() const override { std::abort(); }
    CTqDocument* SetActiveDocumentImpl(CTqDocument*) override { return nullptr; }
    CTqDocument* SetActiveDocumentImpl(QWidget*) override { return nullptr; }
    void OnIdle() override {}
};

class DatabaseDocumentServices : public Services
{
public:
    DatabaseOneDocumentManager manager;
    CTqDocumentManager* GetTqDocumentManager() override { return &manager; }
};

class Database : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test main stops the CAD library after every test.
        odInitialize(nullptr);
        SetTqSystemServices(&s_services);
        CTqVariableImpl::Initialize();
        s_services.host = &host;
        s_services.lines.clear();
        s_services.manager.active = true;
        s_services.manager.document.context.command = CTqString(L"");
        db = CTqDatabaseImpl::createObject();
        db->initialize();
        s_services.manager.database = db.get();
        s_services.manager.document.context.database = db.get();
    }
    void TearDown() override
    {
        s_services.manager.database = nullptr;
        s_services.host = nullptr;
        SetTqSystemServices(nullptr);
    }

    // Undoes one group and returns the lines it wrote.
    std::vector<std::string> undoOnce()
    {
        s_services.lines.clear();
        db->undo();
        return s_services.lines;
    }

    static inline DatabaseDocumentServices s_services;
    OdStaticRxObject<CTqHostAppVariables> host;
    CTqDatabaseImplPtr db;
};

TEST_F(Database, ANewDrawingStartsWithItsOwnDefaults)
{
    EXPECT_EQ(db->getCMDECHO(), 1);
    EXPECT_EQ(std::string(CTqString(db->getHPNAME()).ansi_str()), "ANSI31");
    EXPECT_EQ(db->getDONUTID(), 0.5);
    EXPECT_EQ(db->getDONUTOD(), 1.0);
    EXPECT_EQ(db->getHANDLES(), 1);
    EXPECT_EQ(db->getWRITESTAT(), 1);
    EXPECT_EQ(db->getHPDRAWORDER(), 3);
    // Worked out from the current profile's log folder; none here, so no history file.
    EXPECT_TRUE(db->getLOGFILENAME().isEmpty());
    EXPECT_EQ(db->getUNDOCTL(), 21) << "recording on, no group open";
    EXPECT_TRUE(db->getDWGTITLED());
    // Through the variable dictionary as well.
    EXPECT_EQ(db->getSysVar(OdString(L"CMDECHO"))->getInt16(), 1);
    EXPECT_EQ(db->getSysVar(OdString(L"DONUTID"))->getDouble(), 0.5);
}

TEST_F(Database, CurrentLayoutShowsAndAcceptsLayoutNames)
{
    OdResBufPtr shown = db->getSysVar(OdString(L"CTAB"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown->restype(), OdResBuf::kRtString);
    EXPECT_EQ(std::string(CTqString(shown->getString()).ansi_str()), "Model");
    db->setSysVar(OdString(L"CTAB"),
                  OdResBuf::newRb(OdResBuf::kRtString, OdString(L"Layout1")).get());
    EXPECT_EQ(std::string(CTqString(db->getSysVar(OdString(L"CTAB"))->getString()).ansi_str()),
              "Layout1");
}

TEST_F(Database, ValidityRanges)
{
    struct Case
    {
        const char* what;
        std::function<bool()> set;
        bool accepted;
    };
    const Case cases[] = {
        {"HPANG 0", [&] { return db->setHPANG(0.0); }, true},
        {"HPANG 2pi", [&] { return db->setHPANG(6.283185307179586); }, true},
        {"HPANG -0.001", [&] { return db->setHPANG(-0.001); }, false},
        {"HPANG 6.3", [&] { return db->setHPANG(6.3); }, false},
        {"CIRCLERAD 0", [&] { return db->setCIRCLERAD(0.0); }, true},
        {"CIRCLERAD -1", [&] { return db->setCIRCLERAD(-1.0); }, false},
        {"CMDACTIVE 128", [&] { return db->setCMDACTIVE(128); }, false},
        {"CMDACTIVE -1", [&] { return db->setCMDACTIVE(-1); }, false},
        {"HPDRAWORDER 4", [&] { return db->setHPDRAWORDER(4); }, true},
        {"HPDRAWORDER 5", [&] { return db->setHPDRAWORDER(5); }, false},
        {"CMDECHO 2", [&] { return db->setCMDECHO(2); }, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.set(), c.accepted) << c.what;
    EXPECT_EQ(db->getHPDRAWORDER(), 4);
    EXPECT_EQ(db->getCMDECHO(), 1);
}

// A value refused through the dictionary reaches its caller as the refusal, naming
// what the variable takes; the value stays.
TEST_F(Database, ARefusedValueThroughTheDictionaryIsReportedAndChangesNothing)
{
    db->setHPANG(1.0);
    try
    {
        db->setSysVar(OdString(L"HPANG"), OdResBuf::newRb(OdResBuf::kRtDouble, 6.3).get());
        ADD_FAILURE() << "HPANG took 6.3";
    }
    catch (const OdError_InvalidSysvarValue& e)
    {
        EXPECT_EQ(e.limits().kind, OdSysVarLimits::Kind::kReals);
        EXPECT_DOUBLE_EQ(e.limits().high, 6.283185307179586);
    }
    EXPECT_EQ(db->getHPANG(), 1.0);
}

TEST_F(Database, LastPointRecordsUndoOnlyThroughTheCommonSetter)
{
    db->clearUndo();
    db->startUndoRecord();
    db->setLASTPOINTImpl(OdGePoint3d(1, 2, 3));
    EXPECT_EQ(db->getLASTPOINT(), OdGePoint3d(1, 2, 3));
    EXPECT_FALSE(db->hasUndo()) << "the direct store writes no record";
    db->setLASTPOINT(OdGePoint3d(4, 5, 6));
    ASSERT_TRUE(db->hasUndo());
    db->undo();
    EXPECT_EQ(db->getLASTPOINT(), OdGePoint3d(1, 2, 3));
    db->redo();
    EXPECT_EQ(db->getLASTPOINT(), OdGePoint3d(4, 5, 6));
}

TEST_F(Database, AReactorAddedTwiceHearsTwiceAndOneRemovalTakesBoth)
{
    std::vector<std::string> log;
    OdStaticRxObject<LogReactor> reactor(log);
    // The drawing's own recently-erased list and history stacks are program reactors
    // of it from its construction on, so the list is counted from what it holds.
    const std::size_t own = db->programReactors().size();
    db->addReactor(&reactor);
    db->addReactor(&reactor);
    EXPECT_EQ(db->programReactors().size(), own + 2u);
    db->setCIRCLERAD(2.0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "changed-own:CIRCLERAD"), 2);
    db->removeReactor(&reactor);
    EXPECT_EQ(db->programReactors().size(), own);
    log.clear();
    db->setCIRCLERAD(3.0);
    EXPECT_TRUE(log.empty());
}

TEST_F(Database, APlainLibraryReactorStaysOutOfTheProgramList)
{
    OdStaticRxObject<OdDbDatabaseReactor> plain;
    // The drawing's own recently-erased list and history stacks are program reactors
    // of it already; the plain one must not join them.
    const std::size_t own = db->programReactors().size();
    db->addReactor(&plain);
    EXPECT_EQ(db->programReactors().size(), own);
    const auto all = db->databaseReactors();
    EXPECT_NE(std::find(all.begin(), all.end(), &plain), all.end());
    db->removeReactor(&plain);
}

TEST_F(Database, BlockPurgeIsIdempotentAndAlwaysReports5100)
{
    const OdDbObjectId layer = db->getLayerZeroId();
    EXPECT_EQ(db->BlockPurge(layer, true), 5100);
    EXPECT_EQ(db->BlockPurge(layer, true), 5100);
    EXPECT_EQ(db->GetBlockedPurge().size(), 1u);
    EXPECT_EQ(db->BlockPurge(layer, false), 5100);
    EXPECT_EQ(db->BlockPurge(layer, false), 5100);
    EXPECT_TRUE(db->GetBlockedPurge().empty());
}

TEST_F(Database, FileNameAndTitle)
{
    db->setFilename(OdString(L"/tmp/library-name.dxf"));
    EXPECT_EQ(std::string(CTqString(db->getFilename()).ansi_str()), "/tmp/library-name.dxf")
        << "an empty file record falls back to the library's name";
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.dxf");
    QFile(path).open(QIODevice::WriteOnly);
    db->GetFileData()->SetFileName(CTqString(path));
    EXPECT_EQ(CTqString(db->getFilename()).toQString(), path);
    EXPECT_EQ(CTqString(db->getDWGNAME()).toQString(), "plan.dxf");
    EXPECT_EQ(CTqString(db->getDWGPREFIX()).toQString(), QFileInfo(path).canonicalPath() + "/");
    db->SetTitled(false);
    EXPECT_FALSE(db->getDWGTITLED());
    EXPECT_FALSE(db->getSysVar(OdString(L"DWGTITLED"))->getBool());
}

class UndoNaming : public Database
{
protected:
    void SetUp() override
    {
        Database::SetUp();
        db->clearUndo();
    }
    int groups()
    {
        int count = 0;
        while (db->hasUndo())
        {
            db->undo();
            ++count;
        }
        return count;
    }
};

TEST_F(UndoNaming, ViewChangesShareARecordWhenUndoctlAsks)
{
    ASSERT_NE(db->getUNDOCTL() & 16, 0);
    db->StartUndoRecord(CTqString(L"PAN"));
    db->StartUndoRecord(CTqString(L"PAN"));
    EXPECT_EQ(undoOnce(), (std::vector<std::string>{"\nUndo PAN", "\nUndo PAN"}))
        << "a second marker in the same record";
    EXPECT_FALSE(db->hasUndo());

    db->StartUndoRecord(CTqString(L"INTELLIZOOM"));
    db->StartUndoRecord(CTqString(L"INTELLIZOOM"));
    EXPECT_EQ(std::string(db->GetLastUndoRecordName().ansi_str()), "INTELLIZOOM");
    db->StartUndoRecord(CTqString(L"PAN"));
    EXPECT_EQ(undoOnce(), (std::vector<std::string>{"\nUndo PAN", "\nUndo INTELLIZOOM"}))
        << "zoom after zoom writes nothing; pan after zoom joins the record";

    db->StartUndoRecord(CTqString(L"PAN"));
    db->StartUndoRecord(CTqString(L"_LINE"));
    EXPECT_EQ(groups(), 2) << "a command after a pan starts a new record";
}

TEST_F(UndoNaming, WithoutTheMergeBitEveryCallStartsARecord)
{
    ASSERT_TRUE(db->setUNDOCTL(5));
    db->clearUndo();
    db->StartUndoRecord(CTqString(L"PAN"));
    db->StartUndoRecord(CTqString(L"PAN"));
    db->StartUndoRecord(CTqString(L"INTELLI3DMOUSE"));
    EXPECT_EQ(groups(), 3);
}

TEST_F(UndoNaming, RedoNamesItselfAndVariableRecordsReplay)
{
    db->StartUndoRecord(CTqString(L"_CIRCLE"));
    db->setCIRCLERAD(2.5);
    EXPECT_EQ(undoOnce(), (std::vector<std::string>{"\nUndo _CIRCLE"}));
    EXPECT_EQ(db->getCIRCLERAD(), 0.0);
    s_services.lines.clear();
    db->redo();
    EXPECT_EQ(s_services.lines, (std::vector<std::string>{"\nRedo _CIRCLE"}));
    EXPECT_EQ(db->getCIRCLERAD(), 2.5);
}

TEST_F(UndoNaming, ViewNames)
{
    EXPECT_TRUE(IsPanCommand(CTqString(L"_PAN")));
    EXPECT_FALSE(IsZoomCommand(CTqString(L"_PAN")));
    EXPECT_TRUE(IsZoomCommand(CTqString(L"INTELLI3DMOUSE")));
    EXPECT_TRUE(IsPanCommand(CTqString(L"INTELLI3DMOUSE")));
    EXPECT_FALSE(IsViewCommand(CTqString(L"_LINE")));
}

TEST_F(Database, HeaderSettersRecordTheirOwnUndo)
{
    db->clearUndo();
    db->startUndoRecord();
    db->setUCSORG(OdGePoint3d(5, 5, 0));
    db->setPSTYLEMODE(false);
    EXPECT_EQ(db->getUCSORG(), OdGePoint3d(5, 5, 0));
    db->undo();
    EXPECT_EQ(db->getUCSORG(), OdGePoint3d(0, 0, 0));
    EXPECT_TRUE(db->getPSTYLEMODE());
    db->redo();
    EXPECT_EQ(db->getUCSORG(), OdGePoint3d(5, 5, 0));
    EXPECT_FALSE(db->getPSTYLEMODE());
}

double days(const OdTimeStamp& stamp)
{
    return stamp.julianDay() + stamp.msecsPastMidnight() / 86400000.0;
}

TEST_F(Database, TimersOfADrawingThatIsNotActiveReadZero)
{
    s_services.manager.active = false;
    EXPECT_EQ(days(db->getTDINDWG()), 0.0);
    EXPECT_EQ(days(db->getTDUSRTIMER()), 0.0);
    const OdTimeStamp stored = db->OdDbDatabase::getTDUSRTIMER();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    db->ResetTime();
    EXPECT_EQ(db->OdDbDatabase::getTDUSRTIMER(), stored) << "ResetTime does nothing";
    s_services.manager.active = true;
    db->ResetTime();
    EXPECT_NE(db->OdDbDatabase::getTDUSRTIMER(), stored);
}

TEST_F(Database, EditingTimeCountsFromTheLaterOfSaveAndTimerStart)
{
    odDbSetTDINDWG(db.get(), OdDbDate(OdTimeStamp(1, 0)));
    // A save one hour in the future: the time since it is negative, one hour less
    // than from the timer start.
    OdTimeStamp saved(OdTimeStamp::kInitUniversalTime);
    saved += OdTimeStamp(0, 3600 * 1000);
    odDbSetTDUUPDATE(db.get(), OdDbDate(saved));
    const double fromSave = days(db->getTDINDWG());
    odDbSetTDUUPDATE(db.get(), OdDbDate(OdTimeStamp(0, 0)));
    const double fromStart = days(db->getTDINDWG());
    EXPECT_NEAR(fromStart, 1.0, 1.0 / 86400);
    EXPECT_NEAR(fromStart - fromSave, 1.0 / 24, 1.0 / 86400);
}

TEST_F(Database, UserTimerPausedKeepsTheElapsedTime)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    db->setUSRTIMER(false);
    const double counted = days(db->getElapsedTime());
    EXPECT_GT(counted, 0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(days(db->getElapsedTime()), counted) << "frozen while off";
    db->setUSRTIMER(true);
    const double resumed = days(db->getElapsedTime());
    EXPECT_GE(resumed, counted);
    EXPECT_LT(resumed - counted, 40.0 / 86400000) << "the pause is not counted";
}

TEST_F(Database, SetUserTimerRestartsAtTheGivenDate)
{
    const OdDbDate given(OdTimeStamp(2460000, 0));
    db->setTDUSRTIMER(given);
    EXPECT_EQ(db->getTDUSRTIMER(), given);
}

class CurrentLayer : public Database
{
protected:
    OdDbObjectId addLayer(const wchar_t* name, bool frozen)
    {
        OdDbLayerTablePtr table =
            OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(name));
        layer->setIsFrozen(frozen);
        return table->add(layer);
    }
    bool frozen(const OdDbObjectId& id)
    {
        return OdDbLayerTableRecord::cast(id.openObject().get())->isFrozen();
    }
};

TEST_F(CurrentLayer, AFrozenLayerIsRefusedWhileAnotherIsCurrent)
{
    const OdDbObjectId ice = addLayer(L"ice", true);
    const OdDbObjectId before = db->getCLAYER();
    db->setCLAYER(ice);
    EXPECT_EQ(db->getCLAYER(), before);
    EXPECT_TRUE(frozen(ice));
    EXPECT_EQ(s_services.lines, (std::vector<std::string>{"Cannot set CLAYER to that value."}));
}

TEST_F(CurrentLayer, UnisolateThawsAndMakesCurrent)
{
    const OdDbObjectId ice = addLayer(L"ice", true);
    s_services.manager.document.context.command = CTqString(L"_UNISOLATELAYER");
    db->setCLAYER(ice);
    EXPECT_EQ(db->getCLAYER(), ice);
    EXPECT_FALSE(frozen(ice));
    EXPECT_TRUE(s_services.lines.empty());
}

TEST_F(CurrentLayer, AThawedLayerIsSimplyMadeCurrent)
{
    const OdDbObjectId open = addLayer(L"open", false);
    db->setCLAYER(open);
    EXPECT_EQ(db->getCLAYER(), open);
}

TEST_F(Database, TileModeSwitchesByActivatingTheLayout)
{
    ASSERT_TRUE(db->getTILEMODE());
    db->setTILEMODE(true);
    EXPECT_TRUE(db->getTILEMODE()) << "the current value changes nothing";
    db->setTILEMODE(false);
    EXPECT_FALSE(db->getTILEMODE());
    OdDbLayoutPtr layout = OdDbLayout::cast(db->currentLayoutId().openObject().get());
    ASSERT_FALSE(layout.isNull());
    EXPECT_EQ(std::string(CTqString(layout->getLayoutName()).ansi_str()), "Layout1");
    db->setTILEMODE(true);
    EXPECT_TRUE(db->getTILEMODE());
}

} // namespace

namespace
{
int errorOf(void (*call)())
{
    try
    {
        call();
    }
    catch (const OdError& error)
    {
        return error.code();
    }
    return 0;
}

TEST_F(Database, RunTimeClassRegistersOnce)
{
    EXPECT_EQ(std::string(CTqString(CTqDatabaseImpl::desc()->name()).ansi_str()),
              "CTqDatabaseImpl");
    EXPECT_EQ(db->isA(), CTqDatabaseImpl::desc());
    EXPECT_EQ(errorOf(&CTqDatabaseImpl::rxInit), 313);
    CTqDatabaseImpl::rxUninit();
    EXPECT_EQ(errorOf(&CTqDatabaseImpl::rxUninit), 254);
    CTqDatabaseImpl::rxInit();
    EXPECT_NE(CTqDatabaseImpl::desc(), nullptr);
}
} // namespace

TEST_F(UndoNaming, ViewChangeAfterAnUndoStartsARecordOfItsOwn)
{
    db->StartUndoRecord(CTqString(L"_LINE"));
    db->StartUndoRecord(CTqString(L"PAN"));
    db->undo();
    EXPECT_TRUE(db->GetLastUndoRecordName().empty()) << "a replay forgets the last name";
    db->StartUndoRecord(CTqString(L"PAN"));
    EXPECT_EQ(groups(), 2);
}

// The common setters: equality per type, refusal, the order of the change events,
// the undo record and the taken-over paths.

#include "SysVarTestSupport.h"

#include <OdDb/OdDbLayout.h>
#include <OdRoot/OdError.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace sysvartest;

namespace
{

class CommonSetter : public SysVarFixture
{
protected:
    void SetUp() override
    {
        SysVarFixture::SetUp();
        CTqVariableImpl::Initialize();
    }

    // Runs a change inside a fresh undo group and returns the records it wrote.
    std::vector<UndoRecord> recorded(const std::function<void()>& change)
    {
        db->clearUndo();
        db->startUndoRecord();
        listen();
        change();
        stopListening();
        db->replayed.clear();
        if (db->hasUndo())
            db->undo();
        return db->replayed;
    }

    const std::vector<std::string> fullCircleRad = {
        "will:CIRCLERAD",    "will-own:CIRCLERAD",    "editor-will:db:CIRCLERAD",
        "changed:CIRCLERAD", "changed-own:CIRCLERAD", "editor-changed:db:CIRCLERAD"};
};

TEST_F(CommonSetter, SetByNameAnnouncesRecordsAndStoresInOrder)
{
    ASSERT_TRUE(db->setCIRCLERAD(1.0));
    const auto records = recorded(
        [&] {
            db->setSysVar(OdString(L"CIRCLERAD"), OdResBuf::newRb(OdResBuf::kRtDouble, 5.0).get());
        });
    EXPECT_EQ(log, fullCircleRad);
    EXPECT_EQ(db->getCIRCLERAD(), 5.0) << "the probe's replay only reads the record";
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, 4098);
    EXPECT_EQ(records[0].value.GetResBuf()->restype(), OdResBuf::kRtDouble);
    EXPECT_EQ(static_cast<double>(records[0].value), 1.0);
}

// The value is stored after the will-change events and before the changed ones.
class ValueWatcher : public CTqDatabaseReactor
{
public:
    std::vector<double> seen;
    void headerSysVar_CIRCLERAD_WillChange(const OdDbDatabase* db) override
    {
        seen.push_back(static_cast<const CTqDatabase*>(db)->getCIRCLERAD());
    }
    void headerSysVar_CIRCLERAD_Changed(const OdDbDatabase* db) override
    {
        seen.push_back(static_cast<const CTqDatabase*>(db)->getCIRCLERAD());
    }
};

TEST_F(CommonSetter, ReactorsSeeTheOldValueBeforeAndTheNewOneAfter)
{
    OdStaticRxObject<ValueWatcher> watcher;
    db->setCIRCLERAD(1.0);
    db->addReactor(&watcher);
    db->setCIRCLERAD(2.5);
    db->removeReactor(&watcher);
    EXPECT_EQ(watcher.seen, (std::vector<double>{1.0, 2.5}));
}

struct Row
{
    const char* what;
    std::function<void(CTqDatabase&)> start;
    std::function<bool(CTqDatabase&)> request;
    bool result;
    bool events;
    bool record;
};

TEST_F(CommonSetter, EqualityAndRefusalPerType)
{
    const double twoPi = 2 * std::numbers::pi;
    const Row rows[] = {
        {"CIRCLERAD 1 -> 1", [](CTqDatabase& d) { d.setCIRCLERAD(1); },
         [](CTqDatabase& d) { return d.setCIRCLERAD(1); }, true, false, false},
        {"CIRCLERAD 1 -> -1", [](CTqDatabase& d) { d.setCIRCLERAD(1); },
         [](CTqDatabase& d) { return d.setCIRCLERAD(-1); }, false, false, false},
        {"CIRCLERAD 1 -> NaN", [](CTqDatabase& d) { d.setCIRCLERAD(1); },
         [](CTqDatabase& d) { return d.setCIRCLERAD(std::nan("")); }, false, false, false},
        {"HPANG 0 -> 2 pi", [](CTqDatabase& d) { d.setHPANG(0); },
         [=](CTqDatabase& d) { return d.setHPANG(twoPi); }, true, true, true},
        {"HPANG 0 -> 6.2832", [](CTqDatabase& d) { d.setHPANG(0); },
         [](CTqDatabase& d) { return d.setHPANG(6.2832); }, false, false, false},
        {"HPNAME ansi31 -> ANSI31", [](CTqDatabase& d) { d.setHPNAME(OdString(L"ansi31")); },
         [](CTqDatabase& d) { return d.setHPNAME(OdString(L"ANSI31")); }, true, true, true},
        {"LASTPOINT within tolerance", [](CTqDatabase& d) { d.setLASTPOINT(OdGePoint3d()); },
         [](CTqDatabase& d) { return d.setLASTPOINT(OdGePoint3d(1e-12, 0, 0)); }, true, false,
         false},
        {"LASTPOINT beyond tolerance", [](CTqDatabase& d) { d.setLASTPOINT(OdGePoint3d()); },
         [](CTqDatabase& d) { return d.setLASTPOINT(OdGePoint3d(1e-6, 0, 0)); }, true, true, true},
        {"CMDECHO 0 -> 2", [](CTqDatabase& d) { d.setCMDECHO(0); },
         [](CTqDatabase& d) { return d.setCMDECHO(2); }, false, false, false},
        {"ERRNO 0 -> 3", [](CTqDatabase& d) { d.setERRNO(0); },
         [](CTqDatabase& d) { return d.setERRNO(3); }, true, false, false},
        {"DBMOD 0 -> 1", [](CTqDatabase& d) { d.setDBMOD(0); },
         [](CTqDatabase& d) { return d.setDBMOD(1); }, true, false, false},
    };
    for (const Row& row : rows)
    {
        row.start(*db);
        log.clear();
        bool result = false;
        const auto records = recorded([&] { result = row.request(*db); });
        EXPECT_EQ(result, row.result) << row.what;
        EXPECT_EQ(!log.empty(), row.events) << row.what;
        EXPECT_EQ(!records.empty(), row.record) << row.what;
    }
    EXPECT_EQ(db->getERRNO(), 3);
    EXPECT_EQ(db->getDBMOD(), 1);
}

TEST_F(CommonSetter, OldTextIsRecordedCaseAndAll)
{
    db->setHPNAME(OdString(L"ansi31"));
    const auto records = recorded([&] { db->setHPNAME(OdString(L"ANSI31")); });
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, 4104);
    EXPECT_EQ(narrow(static_cast<OdString>(records[0].value)), "ansi31");
}

// A set by name that the setter refuses is reported to the caller, as the
// application-wide variables report theirs; nothing changes.
TEST_F(CommonSetter, RefusedByNameIsReportedAndChangesNothing)
{
    db->setCIRCLERAD(1.0);
    listen();
    EXPECT_THROW(
        db->setSysVar(OdString(L"CIRCLERAD"), OdResBuf::newRb(OdResBuf::kRtDouble, -1.0).get()),
        OdError_InvalidSysvarValue);
    EXPECT_EQ(db->getCIRCLERAD(), 1.0);
    EXPECT_TRUE(log.empty());
}

TEST_F(CommonSetter, NaNAdmittedByTheCallerIsAlwaysAChange)
{
    // The verdict is the caller's: a NaN never equals the stored value.
    const double nan = std::nan("");
    listen();
    OdStaticRxObject<CTqVariable<4098, double>> var;
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(
            CTqVariableImpl::set_impl(&var, nan, db.get(), CTqString(L"CIRCLERAD"), true,
                                      &CTqDatabaseReactor::headerSysVar_CIRCLERAD_WillChange,
                                      &CTqDatabaseReactor::headerSysVar_CIRCLERAD_Changed));
    EXPECT_TRUE(std::isnan(var.m_value));
    EXPECT_EQ(log.size(), 2 * fullCircleRad.size());
}

TEST_F(CommonSetter, WithoutUndoTheChangeIsAnnouncedButNotRecorded)
{
    db->setCIRCLERAD(1.0);
    db->disableUndoRecording(true);
    const auto records = recorded([&] { EXPECT_TRUE(db->setCIRCLERAD(5.0)); });
    EXPECT_EQ(log, fullCircleRad);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(db->getCIRCLERAD(), 5.0);

    OdSmartPtr<TestDatabase> fresh = OdRxObjectImpl<TestDatabase>::createObject();
    fresh->disableUndoRecording(true);
    ASSERT_FALSE(fresh->isModified());
    EXPECT_TRUE(fresh->setCIRCLERAD(2.0));
    EXPECT_TRUE(fresh->isModified()) << "the write-enable check ran";
}

TEST_F(CommonSetter, UndoControlBitZeroSwitchesRecording)
{
    EXPECT_TRUE(db->setUNDOCTL(20));
    EXPECT_TRUE(db->isUndoRecordingDisabled());
    EXPECT_EQ(db->undoFiler(), nullptr);
    EXPECT_TRUE(db->setUNDOCTL(21));
    EXPECT_FALSE(db->isUndoRecordingDisabled());
}

// Reactors are called in the order they were added; one that an earlier reactor
// detaches is not called any more.
class Detacher : public CTqDatabaseReactor
{
public:
    explicit Detacher(std::vector<std::string>& log) : m_log(log) {}
    CTqDatabaseReactor* victim = nullptr;
    void headerSysVarWillChange(const OdDbDatabase* db, const OdString&) override
    {
        m_log.push_back("detacher");
        if (victim != nullptr)
            const_cast<OdDbDatabase*>(db)->removeReactor(victim);
        victim = nullptr;
    }

private:
    std::vector<std::string>& m_log;
};

TEST_F(CommonSetter, ReactorOrderAndADetachedReactor)
{
    std::vector<std::string> order;
    OdStaticRxObject<LogReactor> first(order, "A:");
    OdStaticRxObject<Detacher> detacher(order);
    OdStaticRxObject<LogReactor> second(order, "B:");
    db->addReactor(&first);
    db->addReactor(&detacher);
    db->addReactor(&second);
    detacher.victim = &second;
    db->setCIRCLERAD(3.0);
    db->removeReactor(&first);
    db->removeReactor(&detacher);
    const std::vector<std::string> expected = {"A:will:CIRCLERAD", "A:will-own:CIRCLERAD",
                                               "detacher", "A:changed:CIRCLERAD",
                                               "A:changed-own:CIRCLERAD"};
    EXPECT_EQ(order, expected);
}

TEST_F(CommonSetter, ATakenOverVariableWithALibrarySetterBypassesTheProgram)
{
    ASSERT_NE((CTqQuasiVariable<4492, double>::s_oldSetFn), nullptr);
    listen();
    EXPECT_TRUE(db->setSNAPANG(0.5));
    // The library announces its own header change; the program adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"will:SNAPANG", "editor-will:db:SNAPANG",
                                             "changed:SNAPANG", "editor-changed:db:SNAPANG"}));
    EXPECT_DOUBLE_EQ(db->getSNAPANG(), 0.5) << "read back through the library";
    EXPECT_DOUBLE_EQ(db->getSysVar(OdString(L"SNAPANG"))->getDouble(), 0.5);
    const auto records = recorded([&] { EXPECT_TRUE(db->setSNAPANG(0.5)); });
    EXPECT_TRUE(records.empty()) << "no record of the program's";
}

TEST_F(CommonSetter, GridAndSnapModeReadTheLibrary)
{
    db->setSysVar(OdString(L"GRIDMODE"), OdResBuf::newRb(OdResBuf::kRtShort, 1).get());
    EXPECT_TRUE(db->getGRIDMODE());
    db->setSysVar(OdString(L"GRIDMODE"), OdResBuf::newRb(OdResBuf::kRtShort, 0).get());
    EXPECT_FALSE(db->getGRIDMODE());
}

TEST_F(SysVarFixture, GridModeWithoutALibraryEntryReadsTheStoredValue)
{
    dictionary()->remove(OdString(L"GRIDMODE"));
    CTqVariableImpl::Initialize();
    EXPECT_EQ((CTqQuasiVariable<4485, bool>::s_oldGetFn), nullptr);
    EXPECT_NO_THROW(db->getGRIDMODE());
    EXPECT_TRUE(db->setGRIDMODE(true));
    EXPECT_TRUE(db->getGRIDMODE());
}

// CTAB on the program's own path: an erased layout is accepted, a null id refused.
TEST_F(SysVarFixture, CurrentLayoutOnTheProgramsPath)
{
    dictionary()->remove(OdString(L"CTAB"));
    CTqVariableImpl::Initialize();
    ASSERT_EQ((CTqQuasiVariable<4475, OdDbObjectId>::s_oldSetFn), nullptr);
    const OdDbObjectId layout = db->findLayoutNamed(OdString(L"Layout1"));
    ASSERT_FALSE(layout.isNull());
    layout.openObject(OdDb::kForWrite)->erase();

    db->startUndoRecord();
    listen();
    EXPECT_TRUE(db->setCTAB(layout));
    EXPECT_FALSE(log.empty());
    log.clear();
    EXPECT_FALSE(db->setCTAB(OdDbObjectId()));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(db->getCTAB(), layout);
}

TEST_F(CommonSetter, ApplicationChangesAnnounceWithoutADrawingAndRecordInTheActiveOne)
{
    host.setPICKBOX(3);
    const auto records = recorded([&] { host.setPICKBOX(10); });
    const std::vector<std::string> expected = {"editor-will:none:PICKBOX",
                                               "editor-changed:none:PICKBOX"};
    EXPECT_EQ(log, expected);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, 4536);
    EXPECT_EQ(static_cast<short>(records[0].value), 3);

    log.clear();
    const auto none = recorded([&] { host.setPICKBOX(10); });
    EXPECT_TRUE(log.empty()) << "the current value: no event";
    EXPECT_TRUE(none.empty()) << "and no record";
    EXPECT_THROW(host.setPICKBOX(51), OdError_InvalidSysvarValue);
    EXPECT_EQ(host.getPICKBOX(), 10);
}

TEST_F(CommonSetter, ApplicationChangesWithoutAnActiveDrawing)
{
    CTqVariableImpl::SetActiveDatabaseFn(nullptr);
    listen();
    host.setAPERTURE(12);
    EXPECT_EQ(host.getAPERTURE(), 12);
    EXPECT_EQ(log.size(), 2u);
}

} // namespace

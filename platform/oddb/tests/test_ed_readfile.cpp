#include <OdDb/OdDbAuditInfo.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbHostAppServices.h>
#include <OdDb/OdDbUndoController.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/TqRootExtension.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// The program's database class stands in the same place: readFile must make it.
class TestDatabase : public OdDbDatabase
{
    ODRX_DECLARE_MEMBERS(TestDatabase);
};

OdRxObjectPtr TestDatabase::pseudoConstructor()
{
    return OdRxObjectPtr(static_cast<OdRxObject*>(new TestDatabase), kOdRxObjAttach);
}
ODRX_DEFINE_MEMBERS2(TestDatabase, OdDbDatabase, TestDatabase::pseudoConstructor, 0, 0, 0,
                     OdString(L"TestDatabase"), OdString::kEmpty, OdString::kEmpty, 0)

class TestServices : public OdDbHostAppServices
{
public:
    OdDbUndoControllerPtr controller;
    OdRxClass* databaseClass() const override { return TestDatabase::desc(); }
    OdDbUndoControllerPtr newUndoController() override { return controller; }
};

class RecordingRootHook : public CTqRootExtension
{
public:
    int errors = 0;
    OdResult lastCode = eOk;
    void ExceptionCallback(const OdError* pError, const OdString*, const OdString*) override
    {
        ++errors;
        lastCode = pError->code();
    }
};

OdMemoryStreamPtr streamOf(const std::string& bytes)
{
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    stream->rewind();
    return stream;
}

class ReadFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        TestDatabase::rxInit();
        services = OdRxObjectImpl<TestServices>::createObject();
        SetTqRootExtension(&hook);
    }
    void TearDown() override
    {
        SetTqRootExtension(nullptr);
        TestDatabase::rxUninit();
    }

    OdSmartPtr<TestServices> services;
    RecordingRootHook hook;
};

const char kMinimalDxf[] = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
                           "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
const std::string kDwgStart = std::string("AC1032\0\0\0\0\0\x01\x8c\x03", 14);

TEST_F(ReadFile, MakesTheHostsDatabaseClass)
{
    OdDbDatabasePtr db = services->readFile(streamOf(kMinimalDxf));
    ASSERT_FALSE(db.isNull());
    EXPECT_EQ(db->isA(), TestDatabase::desc());
    EXPECT_EQ(services->createDatabase(false)->isA(), TestDatabase::desc());
}

TEST_F(ReadFile, DatabasesGetTheHostsUndoController)
{
    services->controller = oddbCreateMemoryUndoController();
    EXPECT_EQ(services->createDatabase(true)->undoController(), services->controller.get());
    EXPECT_EQ(services->readFile(streamOf(kMinimalDxf))->undoController(),
              services->controller.get());
}

TEST_F(ReadFile, ErrorsRaiseAndRecoverAnswersNull)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        OdResult code;
        bool recoverable; // the tolerant read keeps what came before the damage
    };
    const Case cases[] = {
        {"dwg", kDwgStart, eNotImplementedYet, false},
        {"bad pair", "0\nSECTION\n2\nHEADER\nnot-a-code\n$ACADVER\n", eBadDxfFile, true},
    };
    for (const Case& c : cases)
    {
        try
        {
            services->readFile(streamOf(c.bytes));
            ADD_FAILURE() << c.name << ": no error";
        }
        catch (const OdError& e)
        {
            EXPECT_EQ(e.code(), c.code) << c.name;
        }
        hook.errors = 0;
        OdDbAuditInfo info;
        OdDbDatabasePtr recovered = services->recoverFile(streamOf(c.bytes), &info);
        EXPECT_EQ(recovered.isNull(), !c.recoverable) << c.name;
        if (c.recoverable)
            continue;
        EXPECT_EQ(hook.errors, 1) << c.name << ": the error reaches the root hook";
        EXPECT_EQ(hook.lastCode, c.code) << c.name;
    }
}

TEST_F(ReadFile, RecoverWithoutAuditInfoStillReads)
{
    OdDbDatabasePtr db = services->recoverFile(streamOf(kMinimalDxf));
    ASSERT_FALSE(db.isNull());
    EXPECT_EQ(hook.errors, 0);
}

TEST_F(ReadFile, FileFormKeepsThePath)
{
    const std::string path = std::string(TQ_ODDB_TEST_DATA) + "/r2000_xdata.dxf";
    const OdString odPath(std::wstring(path.begin(), path.end()).c_str());
    OdDbDatabasePtr db = services->readFile(odPath);
    ASSERT_FALSE(db.isNull());
    EXPECT_EQ(db->getFilename(), odPath);
}
} // namespace

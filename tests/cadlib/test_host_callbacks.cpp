// Small host callbacks: the one progress meter, undo controllers, the AEC notice,
// passwords, file search and the program's identity.

#include "CadLibTestSupport.h"

#include "documents/TqDatabaseImpl.h"
#include "documents/TqUndoControllerImpl.h"

#include <Tq/CTqResources.h>

#include <OdDb/OdDbUndoControllerRecord.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdMemoryStream.h>
#include <OdRoot/TxErrorContext.h>

#include <QFile>

using namespace cadlibtest;

namespace
{
QStringList g_warnings;

void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

class HostCallbacksTest : public CadLibFixture
{
protected:
    void SetUp() override
    {
        CadLibFixture::SetUp();
        g_warnings.clear();
        previous = qInstallMessageHandler(&captureWarnings);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous);
        CadLibFixture::TearDown();
    }
    QtMessageHandler previous = nullptr;
};
} // namespace

TEST_F(HostCallbacksTest, OneProgressMeterThatReleaseStops)
{
    OdDbHostAppProgressMeter* meter = host.newProgressMeter();
    EXPECT_EQ(host.newProgressMeter(), meter);
    auto* progressor = dynamic_cast<CTqProgressor*>(meter);
    ASSERT_NE(progressor, nullptr);
    EXPECT_EQ(progressor->GetLimit(), 100);
    meter->start();
    meter->meterProgress();
    EXPECT_TRUE(progressor->IsRunning());
    host.releaseProgressMeter(meter);
    EXPECT_FALSE(progressor->IsRunning());
    EXPECT_EQ(host.newProgressMeter(), meter);
}

TEST_F(HostCallbacksTest, EachUndoControllerIsNew)
{
    const OdSmartPtr<OdDbUndoController> first = host.newUndoController();
    const OdSmartPtr<OdDbUndoController> second = host.newUndoController();
    ASSERT_FALSE(first.isNull());
    EXPECT_NE(first.get(), second.get());
    EXPECT_FALSE(CTqUndoControllerImpl::cast(first.get()).isNull());
}

TEST_F(HostCallbacksTest, UndoControllerKeepsGroupsNewestFirst)
{
    const OdSmartPtr<OdDbUndoController> store = host.newUndoController();
    EXPECT_FALSE(store->hasData());
    for (const char* data : {"one", "two!"})
    {
        OdMemoryStreamPtr in = OdMemoryStream::createNew();
        in->putBytes(data, OdUInt32(std::strlen(data)));
        in->rewind();
        store->pushData(in.get(), OdUInt32(std::strlen(data)), data[0] == 'o' ? 1u : 0x102u);
    }
    std::vector<OdUInt32> options;
    for (OdRxIteratorPtr it = store->newRecordStackIterator(); !it->done(); it->next())
        options.push_back(OdSmartPtr<OdDbUndoControllerRecord>(it->object())->options());
    EXPECT_EQ(options, (std::vector<OdUInt32>{2u, 1u}));

    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    EXPECT_EQ(store->popData(out.get()), 2u);
    EXPECT_EQ(out->length(), 4u);
    store->clearData();
    EXPECT_FALSE(store->hasData());
    try
    {
        store->popData(out.get());
        FAIL() << "no error on an empty store";
    }
    catch (const OdError& error)
    {
        EXPECT_EQ(error.code(), eEndOfFile);
    }
}

TEST_F(HostCallbacksTest, AecNoticeOnlyForAecBaseOfKindOne)
{
    struct Case
    {
        int kind;
        const wchar_t* app;
        bool aecText;
        int warnings;
    };
    const Case cases[] = {
        {1, L"AECBASE", true, 1},
        {2, L"AecBase", false, 0},
        {1, L"AecArchBase", false, 1},
    };
    for (const Case& c : cases)
    {
        g_warnings.clear();
        host.warning(OdError(TxErrorContext::createObject(c.kind, OdString(c.app)).get()));
        ASSERT_EQ(g_warnings.size(), c.warnings)
            << CTqString(OdString(c.app)).toQString().toStdString();
        if (c.warnings)
        {
            EXPECT_EQ(g_warnings[0].startsWith(QStringLiteral("This drawing contains earlier")),
                      c.aecText)
                << g_warnings[0].toStdString();
        }
    }
}

TEST_F(HostCallbacksTest, PasswordsAndFileSearch)
{
    OdString password(L"secret");
    EXPECT_FALSE(host.getPassword(OdString(L"a.dwg"), false, password));
    EXPECT_EQ(CTqString(password).toQString(), QStringLiteral("secret"));

    services.found[QStringLiteral("fonts.shx")] = QStringLiteral("/x/fonts.shx");
    EXPECT_EQ(CTqString(host.findFile(OdString(L"fonts.shx"))).toQString(),
              QStringLiteral("/x/fonts.shx"));
    EXPECT_EQ(services.searches, QStringList{QStringLiteral("fonts.shx")});
}

TEST_F(HostCallbacksTest, IdentityAndFixedAnswers)
{
    if (const CTqResources* resources = GetTqResources())
    {
        EXPECT_EQ(CTqString(host.program()).toQString(), resources->program().toQString());
        EXPECT_EQ(CTqString(host.product()).toQString(), resources->GetProductName().toQString());
        EXPECT_EQ(CTqString(host.companyName()).toQString(),
                  resources->GetOrganizationName().toQString());
    }
    EXPECT_FALSE(host.doFullCRCCheck());
    EXPECT_FALSE(host.isSysVarAllowed(CTqString(L"CLAYER"), 0));
    EXPECT_EQ(host.patternManager().get(), host.patternManager().get());
    EXPECT_EQ(host.databaseClass(), CTqDatabaseImpl::desc());
}

TEST_F(HostCallbacksTest, CreatedDatabasesAreTheProgramsWithATableStyle)
{
    const OdDbDatabasePtr plain = host.createDatabase(false);
    EXPECT_FALSE(CTqDatabaseImpl::cast(plain.get()).isNull());
    const OdDbDatabasePtr full = host.createDatabase(true);
    EXPECT_FALSE(full->getCTABLESTYLE().isNull());
}

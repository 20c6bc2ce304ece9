#pragma once
// Fixture of the CAD-library integration tests: the CAD library started with the
// program's system services, a services object that records command-line output and
// message boxes (answered from a script), and the program's host services.

#include "../app/FakeSystemServices.h"

#include "cadlib/ODASystemServices.h"
#include "cadlib/TqHostAppServicesImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "sysvars/TqVariableImpl.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqStatusBar.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace cadlibtest
{

class StatusBar : public CTqStatusBar
{
public:
    QString text = QStringLiteral("Ready");
    QStringList shown;
    CTqString GetText(bool) const override { return CTqString(text); }
    void SetText(const CTqString& value, bool) override
    {
        text = value.toQString();
        shown << text;
    }
};

class MainFrame : public CTqMainFrame
{
public:
    StatusBar bar;
    CTqStatusBar* GetStatusBar() override { return &bar; }
    QWidget* GetStatusBarWidget() override { return nullptr; }
};

// Command-line output as one string ("\n" before each WriteLine text, as the real
// services write it) and every message box in order.
class Services : public FakeSystemServices
{
public:
    QString output;
    QStringList events; // "line:<text>", "box:<caption>|<text>|<style>", "audit:<text>"
    mutable std::deque<int> answers;
    CTqMainFrame* frame = nullptr;
    CTqHostAppServices* host = nullptr;
    CTqProfileManager* profiles = nullptr;
    CTqIO* io = nullptr;
    CTqNetworkAccessManager* network = nullptr;

    void Write(const CTqString& text, const CTqDocument*) override
    {
        output += text.toQString();
        if (!text.empty())
            events << QStringLiteral("write:") + text.toQString();
    }
    void WriteLine(const CTqString& text, const CTqDocument*) override
    {
        output += QLatin1Char('\n') + text.toQString();
        events << QStringLiteral("line:") + text.toQString();
    }
    int MessageBox(const CTqString& text, const CTqString& caption,
                   unsigned int flags) const override
    {
        const_cast<Services*>(this)->events
            << QStringLiteral("box:%1|%2|%3").arg(caption.toQString(), text.toQString()).arg(flags);
        if (answers.empty())
            return 1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void AuditPrintReport(OdDbAuditInfo*, const CTqString& text) override
    {
        events << QStringLiteral("audit:") + text.toQString();
        WriteLine(text, nullptr);
    }
    bool GetPassword(const CTqString&, bool, OdString&) override { return false; }
    CTqMainFrame* GetMainFrame() const override { return frame; }
    OdCodePageId GetSystemCodepage() const override { return CP_ANSI_1251; }
    CTqHostAppServices* GetHostAppServices() override { return host; }
    CTqProfileManager* GetTqProfileManager() override { return profiles; }
    CTqIO* GetTqIO() override { return io; }
    CTqNetworkAccessManager* GetTqNetworkAccessManager() override { return network; }
};

// The one system-services object of the test process, as the program keeps one.
inline CODASystemServices& systemServices()
{
    static OdStaticRxObject<CODASystemServices> s_services;
    return s_services;
}

// Starts the CAD library before the host services are made, as the program does.
struct LibraryStarted
{
    LibraryStarted() { odInitialize(&systemServices()); }
};

// Writes the drawing as a DXF file of the version through the program's file services;
// the file's path.
inline QString writeDxfFile(const OdDbDatabasePtr& db, const QString& file,
                            OdDb::DwgVersion version = OdDb::kDHL_1027)
{
    OdStreamBufPtr out = systemServices().createFile(OdString(CTqString(file)), Oda::kFileWrite,
                                                     Oda::kShareDenyNo, Oda::kCreateAlways);
    db->writeFile(out.get(), OdDb::kDxf, version);
    return file;
}

// Writes the bytes as the file; its path.
inline QString writeBytesFile(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    return out.fileName();
}

class CadLibFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(&systemServices());
        services.host = &host;
        SetTqSystemServices(&services);
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override { SetTqSystemServices(nullptr); }

    QString path(const QString& name) const { return folder.filePath(name); }

    LibraryStarted started;
    Services services;
    OdStaticRxObject<CTqHostAppServicesImpl> host;
    QTemporaryDir folder;
};

// The fixture with the program's variables set up and one new drawing of the program's
// own database class.
class DatabaseFixture : public CadLibFixture
{
protected:
    void SetUp() override
    {
        CadLibFixture::SetUp();
        CTqVariableImpl::Initialize();
        db = CTqDatabaseImpl::createObject();
        db->initialize();
    }
    void TearDown() override
    {
        db.release();
        CadLibFixture::TearDown();
    }

    CTqDatabaseImplPtr db;
};

} // namespace cadlibtest

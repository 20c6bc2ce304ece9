#pragma once
// Shared set-up of the document tests: the CAD library with the program's host
// services, a services object that hands out one document manager and records
// command-line output and message boxes, and a reactor that records every event.

#include "../cadlib/CadLibTestSupport.h"
#include "../support/MemoryProfiles.h"

#include "documents/TqDocumentImpl.h"
#include "documents/TqDocumentManagerImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"

#include <Tq/CTqDocumentManagerReactor.h>

#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QStringList>

namespace documentstest
{

class DocumentServices : public cadlibtest::Services
{
public:
    CTqDocumentManager* manager = nullptr;
    CTqDocumentManager* GetTqDocumentManager() override { return manager; }
    void SetUserBreak(bool) override {}
};

using ::MemoryProfiles;

// "Event:number" for every event, in order; DocumentDestroyed adds the file name and
// DocumentPreOpen the code page and flags.
class RecordingReactor : public CTqDocumentManagerReactor
{
public:
    QStringList events;
    std::function<void(CTqDocument*)> onCreated;

    static QString number(const CTqDocument* document)
    {
        return document != nullptr ? QString::number(document->GetTqNumber()) : QStringLiteral("-");
    }
    void note(const char* event, const CTqDocument* document)
    {
        events << QStringLiteral("%1:%2").arg(QLatin1String(event), number(document));
    }
    void DocumentCreateStarted(CTqDocument* d) override { note("CreateStarted", d); }
    void DocumentCreated(CTqDocument* d) override
    {
        note("Created", d);
        if (onCreated)
            onCreated(d);
    }
    void DocumentToBeDestroyed(CTqDocument* d) override { note("ToBeDestroyed", d); }
    void DocumentDestroyed(CTqDocument* d, const CTqString& fileName) override
    {
        note("Destroyed", d);
        events.last() += QLatin1Char('|') + QFileInfo(fileName.toQString()).fileName();
    }
    void DatabaseAttached(CTqDocument* d) override { note("Attached", d); }
    void DatabaseDetached(CTqDocument* d) override { note("Detached", d); }
    void DocumentToBeActivated(CTqDocument* d) override { note("ToBeActivated", d); }
    void DocumentToBeDeactivated(CTqDocument* d) override { note("ToBeDeactivated", d); }
    void DocumentActivated(CTqDocument* d) override { note("Activated", d); }
    void DocumentCreateCanceled(CTqDocument* d) override { note("CreateCanceled", d); }
    void DocumentBecameCurrent(CTqDocument* d) override { note("BecameCurrent", d); }
    void DocumentPreOpen(CTqDocument* d, const CTqString&, int codePage, int flags) override
    {
        note("PreOpen", d);
        events.last() += QStringLiteral("|%1|%2").arg(codePage).arg(flags);
    }
};

class DocumentsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(&cadlibtest::systemServices());
        services.host = &host;
        services.manager = &manager;
        SetTqSystemServices(&services);
        ASSERT_TRUE(folder.isValid());
        manager.AddReactor(&reactor);
    }
    void TearDown() override
    {
        manager.Destroy();
        manager.RemoveReactor(&reactor);
        SetTqSystemServices(nullptr);
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // A new empty drawing written as a DXF file; its path.
    QString writeDxf(const QString& name)
    {
        return cadlibtest::writeDxfFile(host.createDatabase(true), path(name));
    }
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        return cadlibtest::writeBytesFile(path(name), bytes);
    }

    cadlibtest::LibraryStarted started;
    DocumentServices services;
    OdStaticRxObject<CTqHostAppServicesImpl> host;
    CTqDocumentManagerImpl manager;
    OdStaticRxObject<RecordingReactor> reactor;
    QTemporaryDir folder;
};

// The fixture with one created document on a new drawing, destroyed after each test.
class CreatedDocumentFixture : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        document->OnCreate();
        document->AttachDatabase(host.createDatabase(true));
    }
    void TearDown() override
    {
        document->OnDestroy();
        document.release();
        DocumentsFixture::TearDown();
    }

    OdSmartPtr<CTqDocumentImpl> document;
};

// The fixture with the command module loaded, so "._DOCINIT" answers.
class DocInitFixture : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        module = odrxDynamicLinker()->loadApp(OdString(L"TQCommands"), false);
        ASSERT_FALSE(module.isNull());
    }
    void TearDown() override
    {
        DocumentsFixture::TearDown();
        module.release();
        odrxDynamicLinker()->unloadModule(OdString(L"TQCommands"));
    }

    OdRxModulePtr module;
};

} // namespace documentstest

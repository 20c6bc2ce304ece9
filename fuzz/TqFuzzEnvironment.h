#pragma once
// What the readers run among, made once per fuzzing process or replay: the CAD library
// started with the program's system services and host services, one in-memory profile,
// and a services object that swallows command-line output and answers every message box
// with OK. A scratch folder takes the inputs of readers that only read files. Each
// target owns one; the application object is made by the caller beforehand.

#include "app/FakeSystemServices.h"

#include "cadlib/TqHostAppServicesImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManager.h"

#include <OdRoot/OdStaticRxObject.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

class CTqUIGroupImpl;

class TqFuzzProfiles : public CTqProfileManager
{
public:
    CTqProfileImpl profile{CTqString(), false};

    void ProfileRegistryKey(CTqString&, const CTqString&) override {}
    unsigned int ProfileListNames(OdArray<CTqString>&) override { return 0; }
    int ProfileExport(const CTqString&, const CTqString&) override { return 0; }
    int ProfileImport(const CTqString&, const CTqString&, const CTqString&, bool) override
    {
        return 0;
    }
    int ProfileDelete(const CTqString&) override { return 0; }
    int ProfileReset(const CTqString&) override { return 0; }
    int ProfileSetCurrent(const CTqString&) override { return 0; }
    CTqProfile* ProfileGetCurrent() override { return &profile; }
    CTqProfile* ProfileGetFixed() override { return nullptr; }
    CTqProfile* ProfileGet(const CTqString&) override { return nullptr; }
    int ProfileCopy(const CTqString&, const CTqString&, const CTqString&) override { return 0; }
    int ProfileRename(const CTqString&, const CTqString&, const CTqString&) override { return 0; }
    int ProfileSave(const CTqString&) override { return 0; }
    void addReactor(CTqProfileManagerReactor*) override {}
    void removeReactor(CTqProfileManagerReactor*) override {}
};

class TqFuzzServices : public FakeSystemServices
{
public:
    CTqHostAppServices* host = nullptr;
    CTqDocumentManager* documents = nullptr;
    TqFuzzProfiles profiles;

    void Write(const CTqString&, const CTqDocument*) override {}
    void WriteLine(const CTqString&, const CTqDocument*) override {}
    int MessageBox(const CTqString&, const CTqString&, unsigned int) const override { return 1; }
    void AuditPrintReport(OdDbAuditInfo*, const CTqString&) override {}
    bool GetPassword(const CTqString&, bool, OdString&) override { return false; }
    OdCodePageId GetSystemCodepage() const override { return CP_ANSI_1252; }
    void SetUserBreak(bool) override {}
    CTqHostAppServices* GetHostAppServices() override { return host; }
    CTqDocumentManager* GetTqDocumentManager() override { return documents; }
    CTqProfileManager* GetTqProfileManager() override { return &profiles; }
};

class TqFuzzEnvironment
{
public:
    TqFuzzEnvironment();
    ~TqFuzzEnvironment();
    TqFuzzEnvironment(const TqFuzzEnvironment&) = delete;
    TqFuzzEnvironment& operator=(const TqFuzzEnvironment&) = delete;

    TqFuzzServices& Services() { return m_services; }
    CTqHostAppServicesImpl& Host() { return m_host; }
    // Writes the group into a new "ui" document, as saving a group file does.
    static void WriteGroup(const CTqUIGroupImpl& group);
    // Writes the input to the named file of the scratch folder; its path.
    QString WriteScratch(const QString& name, const std::uint8_t* data, std::size_t size);

    static QByteArray Bytes(const std::uint8_t* data, std::size_t size)
    {
        return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    }

private:
    struct LibraryStarted
    {
        LibraryStarted();
    };
    // Started before the host services are made, as the program does.
    LibraryStarted m_started;
    TqFuzzServices m_services;
    OdStaticRxObject<CTqHostAppServicesImpl> m_host;
    QTemporaryDir m_scratch;
};

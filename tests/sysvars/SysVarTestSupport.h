#pragma once
// Fixture of the variable tests: the CAD library started, a host-services object
// reached through the services object, one drawing whose undo records are read
// back, and reactors that log every variable event in the order it arrives.

#include "../app/FakeSystemServices.h"

#include <sysvars/TqDatabaseVariables.h>
#include <sysvars/TqHostAppVariables.h>
#include <sysvars/TqVariableImpl.h>

#include <Tq/CTqDatabaseReactor.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdEditorImpl.h>
#include <OdDb/OdEditorReactor.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdStaticRxObject.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sysvartest
{

inline std::string narrow(const OdString& text)
{
    std::string out;
    for (const OdChar* p = text.c_str(); *p; ++p)
        out += char(*p);
    return out;
}

// One undo record as the replay reads it: code and old value.
struct UndoRecord
{
    int code;
    CTqResBufVariant value;
};

// The drawing: the variable part as built, and a replay that only reads records.
class TestDatabase : public CTqDatabaseVariables
{
public:
    void applyPartialUndo(OdDbDwgFiler* filer, OdRxClass* cls) override
    {
        if (cls != OdDbDatabase::desc())
            return CTqDatabaseVariables::applyPartialUndo(filer, cls);
        UndoRecord record{filer->rdInt16(), CTqResBufVariant()};
        record.value.Read(filer);
        replayed.push_back(record);
    }
    std::vector<UndoRecord> replayed;
};

class LogReactor : public CTqDatabaseReactor
{
public:
    explicit LogReactor(std::vector<std::string>& log, std::string tag = "")
        : m_log(log), m_tag(std::move(tag))
    {
    }
    void headerSysVarWillChange(const OdDbDatabase*, const OdString& name) override
    {
        m_log.push_back(m_tag + "will:" + narrow(name));
    }
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override
    {
        m_log.push_back(m_tag + "changed:" + narrow(name));
    }
    void headerSysVar_CIRCLERAD_WillChange(const OdDbDatabase*) override
    {
        m_log.push_back(m_tag + "will-own:CIRCLERAD");
    }
    void headerSysVar_CIRCLERAD_Changed(const OdDbDatabase*) override
    {
        m_log.push_back(m_tag + "changed-own:CIRCLERAD");
    }

private:
    std::vector<std::string>& m_log;
    std::string m_tag;
};

class EditorLog : public OdEditorReactor
{
public:
    explicit EditorLog(std::vector<std::string>& log) : m_log(log) {}
    void sysVarWillChange(OdDbDatabase* db, const OdString& name) override
    {
        m_log.push_back(std::string("editor-will:") + (db ? "db:" : "none:") + narrow(name));
    }
    void sysVarChanged(OdDbDatabase* db, const OdString& name) override
    {
        m_log.push_back(std::string("editor-changed:") + (db ? "db:" : "none:") + narrow(name));
    }

private:
    std::vector<std::string>& m_log;
};

class Services : public FakeSystemServices
{
public:
    CTqHostAppServices* host = nullptr;
    CTqHostAppServices* GetHostAppServices() override { return host; }
    CTqString version{L""};
    CTqString GetVersion() const override { return version; }
    // Command-line output, one entry per line.
    std::vector<std::string> lines;
    void WriteLine(const CTqString& text, const CTqDocument*) override
    {
        lines.push_back(text.ansi_str());
    }
    // Text written with no line end of its own (undo-group names) counts as a line too.
    void Write(const CTqString& text, const CTqDocument*) override
    {
        lines.push_back(text.ansi_str());
    }
};

class SysVarFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        services.host = &host;
        SetTqSystemServices(&services);
        db = OdRxObjectImpl<TestDatabase>::createObject();
        db->initialize();
        s_active = db.get();
        CTqVariableImpl::SetActiveDatabaseFn([]() -> OdDbDatabase* { return s_active; });
    }
    void TearDown() override
    {
        stopListening();
        CTqVariableImpl::SetActiveDatabaseFn(nullptr);
        s_active = nullptr;
        SetTqSystemServices(nullptr);
    }

    OdSmartPtr<OdRxDictionary> dictionary() const
    {
        return OdSmartPtr<OdRxDictionary>(
            odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
    }
    OdSmartPtr<OdSysVarInfo> entry(const wchar_t* name) const
    {
        return OdSmartPtr<OdSysVarInfo>(dictionary()->getAt(OdString(name)).get());
    }
    // Reactors on the drawing and the editor that write into log.
    void listen()
    {
        db->addReactor(&dbReactor);
        odedEditor()->addReactor(&editorReactor);
    }
    void stopListening()
    {
        if (!db.isNull())
            db->removeReactor(&dbReactor);
        if (!odedEditor().isNull())
            odedEditor()->removeReactor(&editorReactor);
    }

    static inline OdDbDatabase* s_active = nullptr;
    Services services;
    OdStaticRxObject<CTqHostAppVariables> host;
    // Reactors before the drawing: they outlive it.
    std::vector<std::string> log;
    OdStaticRxObject<LogReactor> dbReactor{log};
    OdStaticRxObject<EditorLog> editorReactor{log};
    OdSmartPtr<TestDatabase> db;
};

} // namespace sysvartest

#pragma once
// A fresh drawing with the variables set up and an empty undo history, for the tests
// that write undo records through the drawing's undo filer and replay them.

#include "../sysvars/SysVarTestSupport.h"

#include <documents/TqDatabaseImpl.h>

#include <OdDb/OdDbDwgFiler.h>

class UndoRecordFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        SetTqSystemServices(&services);
        CTqVariableImpl::Initialize();
        services.host = &host;
        db = CTqDatabaseImpl::createObject();
        db->initialize();
        db->clearUndo();
    }
    void TearDown() override
    {
        services.host = nullptr;
        SetTqSystemServices(nullptr);
    }

    // Starts a record header in the open group; the payload follows.
    OdDbDwgFiler* recordHeader(OdInt16 code)
    {
        db->assertWriteEnabled(false, true);
        OdDbDwgFiler* filer = db->undoFiler();
        if (filer == nullptr)
            return nullptr;
        filer->wrAddress(OdDbDatabase::desc());
        filer->wrInt16(code);
        return filer;
    }

    sysvartest::Services services;
    OdStaticRxObject<CTqHostAppVariables> host;
    CTqDatabaseImplPtr db;
};

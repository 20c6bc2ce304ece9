/*
 * Takes an object's dwg output and lets through nothing but its references: plain values end in
 * empty writers, while the id writers stay open for a derived class to fill in. No state is held
 * here, so what a collector gathers, and any check for duplicates, belongs to the derived class.
 * Reads report no error and return defaults, so an object cannot be restored through this filer.
 */
#pragma once
// Filer that only looks at the ids an object writes: every value is dropped, reads
// give zero, and the four id writers are left to derived classes (collectors of an
// object's references). Used on the stack, wrapped in OdStaticRxObject.

#include <OdDb/OdDbDwgFiler.h>

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeScale3d.h>
#include <OdGe/OdGeVector2d.h>
#include <OdGe/OdGeVector3d.h>

class OdIdFiler : public OdDbDwgFiler
{
public:
    FilerType filerType() const override { return kIdFiler; }
    OdDbDatabase* database() const override { return nullptr; }

    // No position is kept: tell() stays 0 however much was written, so it cannot measure output.
    void seek(OdInt64, OdDb::FilerSeekType) override {}
    OdUInt64 tell() const override { return 0; }

    bool rdBool() override { return false; }
    OdInt8 rdInt8() override { return 0; }
    OdUInt8 rdUInt8() override { return 0; }
    OdInt16 rdInt16() override { return 0; }
    OdInt32 rdInt32() override { return 0; }
    OdInt64 rdInt64() override { return 0; }
    void* rdAddress() override { return nullptr; }
    double rdDouble() override { return 0.0; }
    OdString rdString() override { return OdString(); }
    // Unlike the reads that return a value, this leaves the caller's buffer as it was, not zeroed.
    void rdBytes(void*, OdUInt32) override {}
    OdDbHandle rdHandle() override { return OdDbHandle(); }
    OdDbObjectId rdSoftOwnershipId() override { return OdDbObjectId(); }
    OdDbObjectId rdHardOwnershipId() override { return OdDbObjectId(); }
    OdDbObjectId rdHardPointerId() override { return OdDbObjectId(); }
    OdDbObjectId rdSoftPointerId() override { return OdDbObjectId(); }
    OdGePoint2d rdPoint2d() override { return OdGePoint2d(); }
    OdGePoint3d rdPoint3d() override { return OdGePoint3d(); }
    OdGeVector2d rdVector2d() override { return OdGeVector2d(); }
    OdGeVector3d rdVector3d() override { return OdGeVector3d(); }
    OdGeScale3d rdScale3d() override { return OdGeScale3d(); }

    void wrBool(bool) override {}
    void wrInt8(OdInt8) override {}
    void wrUInt8(OdUInt8) override {}
    void wrInt16(OdInt16) override {}
    void wrInt32(OdInt32) override {}
    void wrInt64(OdInt64) override {}
    void wrAddress(const void*) override {}
    void wrDouble(double) override {}
    void wrString(const OdString&) override {}
    void wrBytes(const void*, OdUInt32) override {}
    // A handle counts as a plain value here, so a reference written as a handle goes unseen unless
    // this is overridden.
    void wrHandle(const OdDbHandle&) override {}
    void wrPoint2d(const OdGePoint2d&) override {}
    void wrPoint3d(const OdGePoint3d&) override {}
    void wrVector2d(const OdGeVector2d&) override {}
    void wrVector3d(const OdGeVector3d&) override {}
    void wrScale3d(const OdGeScale3d&) override {}
};

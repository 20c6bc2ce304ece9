#pragma once
// Binary filer of object fields: memory copies, undo records, id collection. The
// program's result-buffer variant and undo records write through it; OdIdFiler and
// the undo filer derive from it. Slot order: status/type from OdDbFiler, then
// seek/tell, the readers and the writers.

#include <OdDb/OdDbFiler.h>
#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdString.h>

class OdGePoint2d;
class OdGePoint3d;
class OdGeVector2d;
class OdGeVector3d;
class OdGeScale3d;

class OdDbDwgFiler : public OdDbFiler
{
    ODRX_DECLARE_MEMBERS(OdDbDwgFiler);

public:
    virtual void seek(OdInt64 offset, OdDb::FilerSeekType seekType) = 0;
    virtual OdUInt64 tell() const = 0;

    virtual bool rdBool() = 0;
    virtual OdInt8 rdInt8() = 0;
    virtual OdUInt8 rdUInt8() = 0;
    virtual OdInt16 rdInt16() = 0;
    virtual OdInt32 rdInt32() = 0;
    virtual OdInt64 rdInt64() = 0;
    virtual void* rdAddress() = 0;
    virtual double rdDouble() = 0;
    virtual OdString rdString() = 0;
    virtual void rdBytes(void* buffer, OdUInt32 numBytes) = 0;
    virtual OdDbHandle rdHandle() = 0;
    virtual OdDbObjectId rdSoftOwnershipId() = 0;
    virtual OdDbObjectId rdHardOwnershipId() = 0;
    virtual OdDbObjectId rdHardPointerId() = 0;
    virtual OdDbObjectId rdSoftPointerId() = 0;
    virtual OdGePoint2d rdPoint2d() = 0;
    virtual OdGePoint3d rdPoint3d() = 0;
    virtual OdGeVector2d rdVector2d() = 0;
    virtual OdGeVector3d rdVector3d() = 0;
    virtual OdGeScale3d rdScale3d() = 0;

    virtual void wrBool(bool value) = 0;
    virtual void wrInt8(OdInt8 value) = 0;
    virtual void wrUInt8(OdUInt8 value) = 0;
    virtual void wrInt16(OdInt16 value) = 0;
    virtual void wrInt32(OdInt32 value) = 0;
    virtual void wrInt64(OdInt64 value) = 0;
    virtual void wrAddress(const void* value) = 0;
    virtual void wrDouble(double value) = 0;
    virtual void wrString(const OdString& value) = 0;
    virtual void wrBytes(const void* buffer, OdUInt32 numBytes) = 0;
    virtual void wrHandle(const OdDbHandle& value) = 0;
    virtual void wrSoftOwnershipId(const OdDbObjectId& value) = 0;
    virtual void wrHardOwnershipId(const OdDbObjectId& value) = 0;
    virtual void wrHardPointerId(const OdDbObjectId& value) = 0;
    virtual void wrSoftPointerId(const OdDbObjectId& value) = 0;
    virtual void wrPoint2d(const OdGePoint2d& value) = 0;
    virtual void wrPoint3d(const OdGePoint3d& value) = 0;
    virtual void wrVector2d(const OdGeVector2d& value) = 0;
    virtual void wrVector3d(const OdGeVector3d& value) = 0;
    virtual void wrScale3d(const OdGeScale3d& value) = 0;
};

using OdDbDwgFilerPtr = OdSmartPtr<OdDbDwgFiler>;

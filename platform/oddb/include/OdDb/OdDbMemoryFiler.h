#pragma once
// Binary filer over a stream (an OdMemoryStream unless one is given): copies of
// object fields, undo records and the program's result-buffer variants. Object ids
// are written as their id-record address, so a stream is read back only while its
// database lives. Made by whoever needs one; owns a reference to its stream.

#include <OdDb/OdDbDwgFiler.h>
#include <OdRoot/OdStreamBuf.h>

class OdDbMemoryFiler : public OdDbDwgFiler
{
    ODRX_DECLARE_MEMBERS(OdDbMemoryFiler);

public:
    OdDbMemoryFiler();

    static OdSmartPtr<OdDbMemoryFiler>
    createObject(OdDbDatabase* pDb, OdStreamBuf* pStream = nullptr, FilerType type = kCopyFiler);

    void setStream(OdStreamBuf* pStream);
    OdStreamBuf* stream() const { return m_pStream.get(); }
    void setDatabase(OdDbDatabase* pDb) { m_pDb = pDb; }
    void setFilerType(FilerType type) { m_type = type; }

    FilerType filerType() const override { return m_type; }
    OdDbDatabase* database() const override { return m_pDb; }

    void seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
    OdUInt64 tell() const override;

    bool rdBool() override;
    OdInt8 rdInt8() override;
    OdUInt8 rdUInt8() override;
    OdInt16 rdInt16() override;
    OdInt32 rdInt32() override;
    OdInt64 rdInt64() override;
    void* rdAddress() override;
    double rdDouble() override;
    OdString rdString() override;
    void rdBytes(void* buffer, OdUInt32 numBytes) override;
    OdDbHandle rdHandle() override;
    OdDbObjectId rdSoftOwnershipId() override;
    OdDbObjectId rdHardOwnershipId() override;
    OdDbObjectId rdHardPointerId() override;
    OdDbObjectId rdSoftPointerId() override;
    OdGePoint2d rdPoint2d() override;
    OdGePoint3d rdPoint3d() override;
    OdGeVector2d rdVector2d() override;
    OdGeVector3d rdVector3d() override;
    OdGeScale3d rdScale3d() override;

    void wrBool(bool value) override;
    void wrInt8(OdInt8 value) override;
    void wrUInt8(OdUInt8 value) override;
    void wrInt16(OdInt16 value) override;
    void wrInt32(OdInt32 value) override;
    void wrInt64(OdInt64 value) override;
    void wrAddress(const void* value) override;
    void wrDouble(double value) override;
    void wrString(const OdString& value) override;
    void wrBytes(const void* buffer, OdUInt32 numBytes) override;
    void wrHandle(const OdDbHandle& value) override;
    void wrSoftOwnershipId(const OdDbObjectId& value) override;
    void wrHardOwnershipId(const OdDbObjectId& value) override;
    void wrHardPointerId(const OdDbObjectId& value) override;
    void wrSoftPointerId(const OdDbObjectId& value) override;
    void wrPoint2d(const OdGePoint2d& value) override;
    void wrPoint3d(const OdGePoint3d& value) override;
    void wrVector2d(const OdGeVector2d& value) override;
    void wrVector3d(const OdGeVector3d& value) override;
    void wrScale3d(const OdGeScale3d& value) override;

private:
    template <class T> T rd();
    template <class T> void wr(const T& value);

    OdStreamBufPtr m_pStream;
    OdDbDatabase* m_pDb = nullptr;
    FilerType m_type = kCopyFiler;
};

using OdDbMemoryFilerPtr = OdSmartPtr<OdDbMemoryFiler>;

#pragma once
// The program's result-buffer filer: objects' DXF output appends items to a chain of
// the C-level interface's result buffers, their DXF input walks one. Entity get,
// modify and make run through it; the services object hands new ones out
// (CreateBagFiler). A filer serves one pass and never frees the chain: whoever asked
// for the pass owns it. Its class is registered while the CAD library runs.

#include <Tq/CTqBagFiler.h>

class CTqAPIImpl;

class CTqBagFilerImpl : public CTqBagFiler
{
    // createObject() makes a new filer; OdError 254 while the class is not registered.
    ODRX_DECLARE_MEMBERS(CTqBagFilerImpl);

public:
    // Binds the filer to its drawing, version and chain (null to write a new one).
    void init(OdDbDatabase* database, OdDb::DwgVersion version, ksx_resbufW* list);
    void setIncludesDefaultValues(bool includes) { m_includesDefaults = includes; }

    ksx_resbufW* getResBuf() const override { return m_head; }
    ksx_resbufW* getCurrentResBuf() const { return m_cursor; }
    // The code of the item the next nextItem() returns (-9999 past the end).
    int currentGroupCode();
    // Moves to the next item without consuming it.
    void readNext();

    FilerType filerType() const override { return kBagFiler; }
    OdDbDatabase* database() const override { return m_database; }
    OdDb::DwgVersion dwgVersion(OdDb::MaintReleaseVer* pMaintReleaseVer = 0) const override;
    // The offset is not used: from the start, from the end, or where it is.
    void seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
    int precision() const override { return -1; }
    void writeXDataStart() override;
    bool includesDefaultValues() const override { return m_includesDefaults; }

    bool atEOF() override;
    bool atEndOfObject() override;
    bool atExtendedData() override;
    bool atSubclassData(const OdString& subClassName) override;
    int nextItem() override;
    void pushBackItem() override { m_pending = true; }

    OdString rdString() override;
    bool rdBool() override;
    OdInt8 rdInt8() override;
    OdInt16 rdInt16() override;
    OdInt32 rdInt32() override;
    OdInt64 rdInt64() override;
    OdUInt8 rdUInt8() override;
    OdUInt16 rdUInt16() override;
    OdUInt32 rdUInt32() override;
    OdUInt64 rdUInt64() override;
    OdDbHandle rdHandle() override;
    OdDbObjectId rdObjectId() override;
    double rdAngle() override;
    double rdDouble() override;
    void rdPoint2d(OdGePoint2d& value) override;
    void rdPoint3d(OdGePoint3d& value) override;
    void rdVector2d(OdGeVector2d& value) override;
    void rdVector3d(OdGeVector3d& value) override;
    void rdScale3d(OdGeScale3d& value) override;
    void rdBinaryChunk(OdDbBinaryChunk& value) override;

    void wrName(int groupCode, const OdString& value) override;
    void wrString(int groupCode, const OdString& value) override;
    void wrBool(int groupCode, bool value) override;
    void wrInt8(int groupCode, OdInt8 value) override;
    void wrUInt8(int groupCode, OdUInt8 value) override;
    void wrInt16(int groupCode, OdInt16 value) override;
    void wrUInt16(int groupCode, OdUInt16 value) override;
    void wrInt32(int groupCode, OdInt32 value) override;
    void wrUInt32(int groupCode, OdUInt32 value) override;
    void wrInt64(int groupCode, OdInt64 value) override;
    void wrUInt64(int groupCode, OdUInt64 value) override;
    void wrHandle(int groupCode, const OdDbHandle& value) override;
    void wrObjectId(int groupCode, const OdDbObjectId& value) override;
    void wrAngle(int groupCode, double value, int precision = kDfltPrec) override;
    void wrDouble(int groupCode, double value, int precision = kDfltPrec) override;
    void wrPoint2d(int groupCode, const OdGePoint2d& value, int precision = kDfltPrec) override;
    void wrPoint3d(int groupCode, const OdGePoint3d& value, int precision = kDfltPrec) override;
    void wrVector2d(int groupCode, const OdGeVector2d& value, int precision = kDfltPrec) override;
    void wrVector3d(int groupCode, const OdGeVector3d& value, int precision = kDfltPrec) override;
    void wrScale3d(int groupCode, const OdGeScale3d& value, int precision = kDfltPrec) override;
    void wrBinaryChunk(int groupCode, const OdUInt8* pData, OdUInt32 size) override;

private:
    // Makes the cursor's successor the pending item unless one is pending already.
    void peek();
    // The item readers take their value from (an empty one past the end).
    const ksx_resbufW& current() const;
    // A new item of code appended at the cursor; null when it cannot be made.
    ksx_resbufW* append(int groupCode);
    void wrPoint(int groupCode, double x, double y, double z);

    ksx_resbufW* m_head = nullptr;
    ksx_resbufW* m_cursor = nullptr;
    OdDbDatabase* m_database = nullptr;
    CTqAPIImpl* m_api = nullptr;
    OdDb::DwgVersion m_version = OdDb::kDHL_1027;
    bool m_includesDefaults = false;
    bool m_pending = false;
    short m_currentCode = kNoItem;

    static constexpr short kNoItem = -9999;
};

using CTqBagFilerImplPtr = OdSmartPtr<CTqBagFilerImpl>;

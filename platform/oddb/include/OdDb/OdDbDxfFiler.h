#pragma once
// Filer of DXF group items. The DXF file reader and writer, the bag filer of the
// program's C-level interface and OdDbObject::dxfIn/dxfOut all meet here. Slot
// order is kept as the program's bag filer overrides it. Reading: nextItem()
// returns the code and prepares the value for the rd* call that follows.

#include <OdDb/OdDbDxfItem.h>
#include <OdDb/OdDbFiler.h>
#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdResBuf.h>

class OdGePoint2d;
class OdGePoint3d;
class OdGeVector2d;
class OdGeVector3d;
class OdGeScale3d;

class OdDbDxfFiler : public OdDbFiler
{
    ODRX_DECLARE_MEMBERS(OdDbDxfFiler);

public:
    // Reals written with the filer's default precision.
    enum
    {
        kDfltPrec = -1
    };

    virtual void setController(void* pController);
    virtual void* controller() const;
    virtual void seek(OdInt64 offset, OdDb::FilerSeekType seekType);
    virtual OdUInt64 tell() const;
    virtual int precision() const;
    virtual void setPrecision(int precision);
    // Writes the -3 marker that opens extended data (file writers only).
    virtual void writeXDataStart();
    virtual bool includesDefaultValues() const;

    virtual bool atEOF();
    virtual bool atEndOfObject();
    virtual bool atExtendedData();
    virtual bool atSubclassData(const OdString& subClassName);
    virtual int nextItem() = 0;
    // Reads the next item as a result buffer (built from nextItem and rd*).
    virtual OdResBufPtr nextRb();
    // Writes a result buffer through the typed writers by its group code.
    virtual void writeRb(const OdResBuf* pRb);
    virtual void pushBackItem() = 0;

    virtual OdString rdString() = 0;
    virtual bool rdBool() = 0;
    virtual OdInt8 rdInt8() = 0;
    virtual OdInt16 rdInt16() = 0;
    virtual OdInt32 rdInt32() = 0;
    virtual OdInt64 rdInt64() = 0;
    virtual OdUInt8 rdUInt8() = 0;
    virtual OdUInt16 rdUInt16() = 0;
    virtual OdUInt32 rdUInt32() = 0;
    virtual OdUInt64 rdUInt64() = 0;
    virtual OdDbHandle rdHandle() = 0;
    virtual OdDbObjectId rdObjectId() = 0;
    virtual double rdAngle() = 0;
    virtual double rdDouble() = 0;
    virtual void rdPoint2d(OdGePoint2d& value) = 0;
    virtual void rdPoint3d(OdGePoint3d& value) = 0;
    virtual void rdVector2d(OdGeVector2d& value) = 0;
    virtual void rdVector3d(OdGeVector3d& value) = 0;
    virtual void rdScale3d(OdGeScale3d& value) = 0;
    virtual void rdBinaryChunk(OdDbBinaryChunk& value) = 0;
    // Copies the current item of pSource to this filer.
    virtual void copyItem(OdDbDxfFiler* pSource);

    virtual void wrName(int groupCode, const OdString& value);
    virtual void wrString(int groupCode, const OdString& value) = 0;
    virtual void wrBool(int groupCode, bool value) = 0;
    virtual void wrInt8(int groupCode, OdInt8 value) = 0;
    virtual void wrUInt8(int groupCode, OdUInt8 value) = 0;
    virtual void wrInt16(int groupCode, OdInt16 value) = 0;
    virtual void wrUInt16(int groupCode, OdUInt16 value) = 0;
    virtual void wrInt32(int groupCode, OdInt32 value) = 0;
    virtual void wrUInt32(int groupCode, OdUInt32 value) = 0;
    virtual void wrInt64(int groupCode, OdInt64 value) = 0;
    virtual void wrUInt64(int groupCode, OdUInt64 value) = 0;
    virtual void wrHandle(int groupCode, const OdDbHandle& value) = 0;
    virtual void wrObjectId(int groupCode, const OdDbObjectId& value) = 0;
    virtual void wrAngle(int groupCode, double value, int precision = kDfltPrec) = 0;
    virtual void wrDouble(int groupCode, double value, int precision = kDfltPrec) = 0;
    virtual void wrPoint2d(int groupCode, const OdGePoint2d& value, int precision = kDfltPrec) = 0;
    virtual void wrPoint3d(int groupCode, const OdGePoint3d& value, int precision = kDfltPrec) = 0;
    virtual void wrVector2d(int groupCode, const OdGeVector2d& value,
                            int precision = kDfltPrec) = 0;
    virtual void wrVector3d(int groupCode, const OdGeVector3d& value,
                            int precision = kDfltPrec) = 0;
    virtual void wrScale3d(int groupCode, const OdGeScale3d& value, int precision = kDfltPrec) = 0;
    virtual void wrBinaryChunk(int groupCode, const OdUInt8* pData, OdUInt32 size) = 0;

    // Non-virtual helpers built on the slots above.
    // Reads the value of the current item (after nextItem returned code) as an item.
    OdDbDxfItem rdItem(int code);
    // Writes an item through the typed writer of its kind.
    void wrItem(const OdDbDxfItem& item);
};

using OdDbDxfFilerPtr = OdSmartPtr<OdDbDxfFiler>;

#pragma once
// The typed value through which system-variable values travel: built from a value
// (get entries, undo records) or from a result buffer (set entries), read back with
// one conversion operator per value type, and written to or read from a DWG filer.
//
// Result-buffer type per value type (what LISP and the C-level interface see):
// short, bool, line weight, proxy image 5003; int, unsigned int 5010; signed char
// 280; double 5001; text 5005; 2D point 5002; 3D point and vector 5009; object id
// 5006; date 5001 (Julian date); code page 5005 (its description).
// Converting from no buffer, or from one whose value does not convert, raises
// OdError(eInvalidResBuf). Integers and reals convert into each other; a value
// outside the target's range (or a real that is not finite) also raises
// eInvalidResBuf; a real becomes an integer by truncation.

#include <Tq/TqExport.h>

#include <OdDb/OdDbDate.h>
#include <OdDb/OdDbEnums.h>
#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdCodePageId.h>
#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdString.h>

class CTqDatabase;
class OdDbDwgFiler;

class VOVUVOZI_EXPORT CTqResBufVariant
{
public:
    CTqResBufVariant(); // holds no buffer
    CTqResBufVariant(short value);
    CTqResBufVariant(int value);
    CTqResBufVariant(unsigned int value);
    CTqResBufVariant(signed char value);
    CTqResBufVariant(bool value);
    CTqResBufVariant(double value);
    CTqResBufVariant(const OdString& value);
    CTqResBufVariant(const OdGePoint2d& value);
    CTqResBufVariant(const OdGePoint3d& value);
    CTqResBufVariant(const OdGeVector3d& value);
    CTqResBufVariant(const OdTimeStamp& value);
    CTqResBufVariant(OdCodePageId value);
    CTqResBufVariant(const OdDbObjectId& value);
    CTqResBufVariant(OdDb::LineWeight value);
    CTqResBufVariant(OdDb::ProxyImage value);
    // Holds the caller's buffer (one reference) and the drawing it belongs to.
    CTqResBufVariant(OdSmartPtr<OdResBuf> value, const CTqDatabase* database);

    operator short() const;
    operator int() const;
    operator unsigned int() const;
    operator signed char() const;
    operator bool() const;
    operator double() const;
    operator OdString() const;
    operator OdGePoint2d() const;
    operator OdGePoint3d() const;
    operator OdGeVector3d() const;
    operator OdTimeStamp() const;
    operator OdDbDate() const;
    operator OdCodePageId() const;
    operator OdDbObjectId() const;
    operator OdDb::LineWeight() const;
    operator OdDb::ProxyImage() const;

    // The held buffer; null for a variant built without one.
    OdSmartPtr<OdResBuf> GetResBuf() const { return m_value; }
    const CTqDatabase* GetDatabase() const { return m_database; }

    // Type code and value, in a form Read takes back.
    void Write(OdDbDwgFiler* filer) const;
    void Read(OdDbDwgFiler* filer);

private:
    OdInt64 integer(OdInt64 low, OdInt64 high) const;
    const OdResBuf& buffer() const;

    OdSmartPtr<OdResBuf> m_value;
    const CTqDatabase* m_database = nullptr;
};

#pragma once
// Conversions between text and values in a drawing's units: distances by LUNITS
// and LUPREC, angles by AUNITS and AUPREC, typed points ("x,y[,z]", "@dx,dy[,dz]",
// "d<a", "@d<a") in the current UCS, and UCS/world points. Each drawing has one;
// the prompts read typed answers and write defaults through it. Every conversion
// answers 5100 on success and -5001 when the text or value cannot be converted.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdGe/OdGePoint3d.h>

class OdDbDatabase;

class VOVUVOZI_EXPORT CTqUnitsFormatter
{
public:
    // What StringToPoint read.
    enum _Flags
    {
        kNone = 0,
        kRelative = 1, // "@": from the base point, else from LASTPOINT
        kPolar = 2     // distance "<" angle
    };

    explicit CTqUnitsFormatter(const OdDbDatabase* database = nullptr) : m_database(database) {}

    // Without a database the units are decimal (LUNITS 2, LUPREC 4) and degrees
    // (AUNITS 0, AUPREC 0), the UCS is the world.
    void SetDatabase(const OdDbDatabase* database) { m_database = database; }
    const OdDbDatabase* GetDatabase() const { return m_database; }

    // A typed point, answered in world coordinates.
    int StringToPoint(OdGePoint3d& point, const CTqString& text, _Flags* flags,
                      const OdGePoint3d* base) const;
    // inDrawingUnits: read in the drawing's LUNITS only; otherwise any of the forms
    // (decimal, scientific, fractions, feet and inches) is read.
    int StringToDistance(double& value, const CTqString& text, bool inDrawingUnits) const;
    // A plain number; allowUnits also reads feet and inches, allowFractions "a/b"
    // and "w a/b".
    int StringToReal(double& value, const CTqString& text, bool allowUnits,
                     bool allowFractions) const;
    int StringToInt(int& value, const CTqString& text) const;
    // Radians, counter-clockwise from the X axis. aunits -1 reads any angle form.
    int StringToAngle(double& radians, const CTqString& text, int aunits) const;
    // The direction a typed angle names: measured from ANGBASE in the ANGDIR sense, given
    // counter-clockwise from the X axis.
    int StringToOrient(double& radians, const CTqString& text, int aunits) const;
    // The same direction for an angle already in radians, as a number a program passes
    // where a user would type it.
    double TypedToOrient(double typed) const;

    // lunits/luprec -1: the drawing's. relative writes a leading "@".
    int PointToString(CTqString& text, const OdGePoint3d& point, bool relative, int lunits,
                      int luprec, wchar_t separator) const;
    int DistanceToString(CTqString& text, double value, int lunits = -1, int luprec = -1) const;
    int IntToString(CTqString& text, int value) const;
    // fromBase: the angle is written as measured from ANGBASE in the ANGDIR sense.
    int AngleToString(CTqString& text, double radians, bool fromBase, int aunits = -1,
                      int auprec = -1) const;

    int UcsToWorld(OdGePoint3d& point) const;
    int WorldToUcs(OdGePoint3d& point) const;

    int GetLUNITS() const;
    int GetLUPREC() const;
    int GetAUNITS() const;
    int GetAUPREC() const;

private:
    const OdDbDatabase* m_database;
};

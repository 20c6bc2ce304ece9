#pragma once
// Field table row of a database class: the subclass marker (group 100) the field
// lives under, its group code and its default. Typed accessors of every class are
// views over the object's items through these rows (see OdDbObject.h).
//
// How a class uses it:
//   namespace { const OdDbFieldDef kThickness{L"AcDbLine", 39, 0.0};
//               const OdDbFieldDef kStart{L"AcDbLine", 10, 0.0, 0.0, 0.0}; }
//   double OdDbLine::thickness() const { return fieldReal(kThickness); }
//   void OdDbLine::setThickness(double v) { setFieldReal(kThickness, v); }
// and registers the rows of its marker once (used when merging marker-less items
// and by filers that include default values):
//   static const OdDbFieldTable s_lineFields(L"AcDbLine", {kThickness, kStart, ...});

#include <OdRoot/OdPlatform.h>

#include <initializer_list>
#include <vector>

struct OdDbFieldDef
{
    constexpr OdDbFieldDef(const OdChar* marker, int code, double x, double y = 0.0, double z = 0.0)
        : marker(marker), code(code), num{x, y, z}
    {
    }
    constexpr OdDbFieldDef(const OdChar* marker, int code, int value)
        : marker(marker), code(code), num{double(value), 0.0, 0.0}
    {
    }
    constexpr OdDbFieldDef(const OdChar* marker, int code, const OdChar* text)
        : marker(marker), code(code), text(text)
    {
    }

    // Subclass marker; nullptr = before the first marker. A constant that lasts as long
    // as the program (a literal or a class's marker): readers know it by its address.
    const OdChar* marker;
    int code;
    double num[3] = {0.0, 0.0, 0.0}; // default of numbers (num[0]) and points
    const OdChar* text = nullptr;    // default of texts
};

// Registers the fields under one subclass marker for the whole library.
class OdDbFieldTable
{
public:
    OdDbFieldTable(const OdChar* marker, std::initializer_list<OdDbFieldDef> fields);

    // The rows registered under the marker (empty when none).
    static const std::vector<OdDbFieldDef>& fieldsOf(const OdChar* marker);
    // The row of the code under the marker, or nullptr.
    static const OdDbFieldDef* find(const OdChar* marker, int code);
};

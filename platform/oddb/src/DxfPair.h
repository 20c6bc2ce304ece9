#pragma once
// One group of a DXF text file with its value typed by its group code: the unit the
// DXF text reader hands out and the text writer takes. Points are one pair whose
// x, y (and z) lines were joined; values that stay text (names, handles, binary
// chunks as hex) keep their text.

#include <OdRoot/OdDxfCode.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdString.h>

struct DxfPair
{
    int code = 0;
    // Point for joined points; Double for a lone coordinate (elevation 38, thickness
    // 39); String for codes without a type of their own (9 and unknown codes).
    OdDxfCode::Type type = OdDxfCode::Unknown;
    // Text values; for handles and pointers only when the value is not hexadecimal.
    OdString text;
    // Integers; the value of handles and pointers.
    OdInt64 integer = 0;
    // A handle or pointer whose value is in integer.
    bool hexOk = false;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Number of coordinates of a point: 2 when the file had no z line.
    int dims = 0;
    // A value that did not fit its code, kept as text (tolerant reading only).
    bool damaged = false;
    // Line of the group code in the file, for error messages.
    int line = 0;

    // Values kept as text: names, strings, handles, binary chunks.
    bool isText() const;
};

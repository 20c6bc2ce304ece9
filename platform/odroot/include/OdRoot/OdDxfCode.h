#pragma once
// Classification of DXF group codes and of the program's result-buffer codes by the
// kind of value they carry. The DXF reader and result buffers store values by it.

class OdDxfCode
{
public:
    enum Type
    {
        Unknown = 0,
        Name = 1,
        String = 2,
        Bool = 3,
        Integer8 = 4,
        Integer16 = 5,
        Integer32 = 6,
        Double = 7,
        Angle = 8,
        Point = 9,
        BinaryChunk = 10,
        LayerName = 11,
        Handle = 12,
        ObjectId = 13,
        SoftPointerId = 14,
        HardPointerId = 15,
        SoftOwnershipId = 16,
        HardOwnershipId = 17,
        Integer64 = 18
    };

    // Codes outside the table (including 9, negative codes and the type-only
    // program codes 5000, 5007, 5016 to 5019, 5100, -5001, -5002, -5005) are Unknown.
    // Program codes: 5001 Double, 5002 and 5009 Point, 5003 Integer16, 5004 and 5008
    // Angle, 5005 String, 5006 ObjectId, 5010 Integer32, 5011 (colour) Integer16.
    static Type _getType(int code);
};

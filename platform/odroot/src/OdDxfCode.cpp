#include <OdRoot/OdDxfCode.h>

namespace
{

struct CodeRange
{
    int first;
    int last;
    OdDxfCode::Type type;
};

// Group-code ranges in ascending order; codes in no range are Unknown.
constexpr CodeRange kRanges[] = {
    {0, 0, OdDxfCode::String},
    {1, 1, OdDxfCode::Name},
    {2, 2, OdDxfCode::String},
    {3, 3, OdDxfCode::Name},
    {4, 7, OdDxfCode::String},
    {8, 8, OdDxfCode::LayerName},
    {10, 39, OdDxfCode::Point},
    {40, 49, OdDxfCode::Double},
    {50, 58, OdDxfCode::Angle},
    {60, 79, OdDxfCode::Integer16},
    {90, 99, OdDxfCode::Integer32},
    {100, 102, OdDxfCode::String},
    {105, 105, OdDxfCode::Handle},
    {110, 139, OdDxfCode::Point},
    {140, 149, OdDxfCode::Double},
    {160, 169, OdDxfCode::Integer64},
    {170, 179, OdDxfCode::Integer16},
    {210, 239, OdDxfCode::Point},
    {270, 279, OdDxfCode::Integer16},
    {280, 289, OdDxfCode::Integer8},
    {290, 299, OdDxfCode::Bool},
    {300, 309, OdDxfCode::String},
    {310, 319, OdDxfCode::BinaryChunk},
    {320, 329, OdDxfCode::Handle},
    {330, 339, OdDxfCode::SoftPointerId},
    {340, 349, OdDxfCode::HardPointerId},
    {350, 359, OdDxfCode::SoftOwnershipId},
    {360, 369, OdDxfCode::HardOwnershipId},
    {370, 389, OdDxfCode::Integer16},
    {390, 399, OdDxfCode::Handle},
    {400, 409, OdDxfCode::Integer16},
    {410, 419, OdDxfCode::String},
    {420, 429, OdDxfCode::Integer32},
    {430, 439, OdDxfCode::String},
    {440, 459, OdDxfCode::Integer32},
    {460, 469, OdDxfCode::Double},
    {470, 479, OdDxfCode::String},
    {480, 481, OdDxfCode::Handle},
    {999, 999, OdDxfCode::String},
    {1000, 1009, OdDxfCode::String},
    {1010, 1039, OdDxfCode::Point},
    {1040, 1042, OdDxfCode::Double},
    {1060, 1070, OdDxfCode::Integer16},
    {1071, 1071, OdDxfCode::Integer32},
    {5001, 5001, OdDxfCode::Double},
    {5002, 5002, OdDxfCode::Point},
    {5003, 5003, OdDxfCode::Integer16},
    {5004, 5004, OdDxfCode::Angle},
    {5005, 5005, OdDxfCode::String},
    {5006, 5006, OdDxfCode::ObjectId},
    {5008, 5008, OdDxfCode::Angle},
    {5009, 5009, OdDxfCode::Point},
    {5010, 5010, OdDxfCode::Integer32},
    {5011, 5011, OdDxfCode::Integer16},
};

// The ranges spread out per code: every DXF pair of a file asks for its type, and a
// walk over the ranges is too slow for that. Codes from 0 to kDenseLast are looked up
// directly; the program's own codes above them go through the ranges.
constexpr int kDenseLast = 1071;

struct DenseCodeTypes
{
    unsigned char types[kDenseLast + 1] = {};

    constexpr DenseCodeTypes()
    {
        for (const CodeRange& range : kRanges)
            for (int code = range.first; code <= range.last && code <= kDenseLast; ++code)
                types[code] = static_cast<unsigned char>(range.type);
    }
};

constexpr DenseCodeTypes kDenseTypes;

} // namespace

OdDxfCode::Type OdDxfCode::_getType(int code)
{
    if (code >= 0 && code <= kDenseLast)
        return static_cast<Type>(kDenseTypes.types[code]);
    for (const CodeRange& range : kRanges)
        if (code >= range.first && code <= range.last)
            return range.type;
    return Unknown;
}

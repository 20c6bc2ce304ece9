/*
 * Decodes a block of little-endian words into tables and searches them. parse checks the marker,
 * reads a list of 32-bit offsets counted from the end of the marker, and cuts out one table per
 * offset. A table runs to the next offset, the last one to the end of the bytes, and has to fill
 * that span exactly. word and dword do not check bounds, so parse tests the lengths before it
 * reads.
 */
#include "CharMapBlock.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace
{

const std::string kMarker = "CHARMAP_BEGIN";
constexpr std::size_t kLowHalfWords = 128;

} // namespace

std::uint16_t CharMapBlock::word(const std::string& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

std::uint32_t CharMapBlock::dword(const std::string& bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(word(bytes, offset)) |
           static_cast<std::uint32_t>(word(bytes, offset + 2)) << 16;
}

std::string CharMapBlock::readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

std::optional<CharMapBlock> CharMapBlock::parse(const std::string& bytes)
{
    const std::size_t base = kMarker.size();
    if (bytes.compare(0, base, kMarker) != 0 || bytes.size() < base + 4)
        return std::nullopt;
    const std::uint32_t first = dword(bytes, base);
    // The first table follows the offset list, so its offset is also the list's length: 152 means
    // 152 / 4 = 38 tables.
    if (first == 0 || first % 4 != 0 || base + first > bytes.size())
        return std::nullopt;

    CharMapBlock block;
    for (std::uint32_t i = 0; i < first / 4; ++i)
        block.m_offsets.push_back(dword(bytes, base + 4 * i));

    for (std::size_t k = 0; k < block.m_offsets.size(); ++k)
    {
        const std::size_t start = base + block.m_offsets[k];
        const std::size_t end =
            k + 1 < block.m_offsets.size() ? base + block.m_offsets[k + 1] : bytes.size();
        if (start > end || end > bytes.size() || end - start < 2 * (kLowHalfWords + 1))
            return std::nullopt;
        Table table;
        for (std::size_t i = 0; i < kLowHalfWords; ++i)
            table.lowHalf.push_back(word(bytes, start + 2 * i));
        const std::size_t n = word(bytes, start + 2 * kLowHalfWords);
        // N codes and N values follow the count word: N = 128 needs 2 * (129 + 256) = 770 bytes.
        if (end - start != 2 * (kLowHalfWords + 1 + 2 * n))
            return std::nullopt;
        const std::size_t codesAt = start + 2 * (kLowHalfWords + 1);
        for (std::size_t i = 0; i < n; ++i)
        {
            table.codes.push_back(word(bytes, codesAt + 2 * i));
            table.values.push_back(word(bytes, codesAt + 2 * (n + i)));
        }
        block.m_tables.push_back(std::move(table));
    }
    return block;
}

std::optional<std::uint16_t> CharMapBlock::lookUp(const Table& table, std::uint16_t code)
{
    // The match, if there is one, lies in [low, high). Codes must not descend; among equal codes
    // any may be hit.
    std::size_t low = 0;
    std::size_t high = table.codes.size();
    while (low < high)
    {
        const std::size_t mid = (low + high) / 2;
        if (table.codes[mid] == code)
            return table.values[mid];
        if (table.codes[mid] < code)
            low = mid + 1;
        else
            high = mid;
    }
    return std::nullopt;
}

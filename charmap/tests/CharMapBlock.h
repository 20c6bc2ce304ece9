#pragma once
// Reads a code-page table block straight from its bytes, independently of the
// character mapper, so tests can check the block's layout and contents.
// Owned by the tests that load it; nothing else uses it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CharMapBlock
{
public:
    struct Table
    {
        std::vector<std::uint16_t> lowHalf; // values of the bytes 0x00 to 0x7F
        std::vector<std::uint16_t> codes;   // N codes, as stored
        std::vector<std::uint16_t> values;  // N Unicode values, as stored
    };

    // Parses bytes as a block (marker first); returns nothing when the layout is broken.
    static std::optional<CharMapBlock> parse(const std::string& bytes);

    // The whole contents of the file at path, or an empty string.
    static std::string readFile(const std::string& path);

    const std::vector<std::uint32_t>& offsets() const { return m_offsets; }
    const std::vector<Table>& tables() const { return m_tables; }

    // Forward look-up by bisection over the sorted codes, as the mapper reads them.
    static std::optional<std::uint16_t> lookUp(const Table& table, std::uint16_t code);

    static std::uint16_t word(const std::string& bytes, std::size_t offset);
    static std::uint32_t dword(const std::string& bytes, std::size_t offset);

private:
    std::vector<std::uint32_t> m_offsets;
    std::vector<Table> m_tables;
};

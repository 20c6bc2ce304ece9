#pragma once
// Damaged copies of a DXF text, made the same way on every run: cut short, bytes
// changed, lines dropped, numbers made huge, negative or not numbers, chunks and
// sections repeated or removed, group codes and type names changed. The reader
// tests of the library and of the program open each copy.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace dxfdamage
{

struct Copy
{
    std::string name;
    std::string bytes;
};

// A small generator with a fixed sequence for each seed.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    // 0 to bound - 1; 0 for an empty range.
    std::size_t below(std::size_t bound) { return bound == 0 ? 0 : std::size_t(next() % bound); }

private:
    std::uint64_t m_state;
};

inline std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

inline std::string trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

inline bool isNumber(const std::string& line)
{
    const std::string text = trimmed(line);
    if (text.empty())
        return false;
    bool digit = false;
    for (char c : text)
    {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '-' && c != '+' && c != '.' && c != 'e' && c != 'E')
            return false;
    }
    return digit;
}

// Line numbers (0-based) of the group-code lines, in order: every even line of a
// well-formed file.
inline std::vector<std::size_t> codeLines(const std::vector<std::string>& lines)
{
    std::vector<std::size_t> codes;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        codes.push_back(i);
    return codes;
}

// Value lines whose group code holds a number (points, reals, integers).
inline std::vector<std::size_t> numberValueLines(const std::vector<std::string>& lines)
{
    std::vector<std::size_t> values;
    for (std::size_t i : codeLines(lines))
    {
        const std::string code = trimmed(lines[i]);
        if (!isNumber(code) || !isNumber(lines[i + 1]))
            continue;
        const int value = std::atoi(code.c_str());
        if ((value >= 10 && value <= 99) || (value >= 110 && value <= 179) ||
            (value >= 210 && value <= 299) || (value >= 370 && value <= 389) ||
            (value >= 400 && value <= 409) || (value >= 1010 && value <= 1071))
            values.push_back(i + 1);
    }
    return values;
}

// Lines [begin, end) of the section of that name ("0 SECTION" to "0 ENDSEC"
// included); begin == end when the text has none.
inline std::pair<std::size_t, std::size_t> sectionRange(const std::vector<std::string>& lines,
                                                        const std::string& name)
{
    for (std::size_t i : codeLines(lines))
    {
        if (trimmed(lines[i]) != "0" || trimmed(lines[i + 1]) != "SECTION" ||
            i + 3 >= lines.size() || trimmed(lines[i + 3]) != name)
            continue;
        for (std::size_t j = i + 4; j + 1 < lines.size(); j += 2)
            if (trimmed(lines[j]) == "0" && trimmed(lines[j + 1]) == "ENDSEC")
                return {i, j + 2};
        return {i, lines.size()};
    }
    return {0, 0};
}

// The copies of one text; seed varies the places that are damaged.
inline std::vector<Copy> damagedCopies(const std::string& text, std::uint64_t seed)
{
    std::vector<Copy> copies;
    const std::vector<std::string> lines = splitLines(text);
    auto add = [&copies](std::string name, std::string bytes) {
        copies.push_back({std::move(name), std::move(bytes)});
    };

    // Cut short, at a share of the bytes (inside a line) and after a group code.
    for (int percent : {0, 1, 3, 10, 25, 50, 75, 90, 99})
        add("truncate " + std::to_string(percent) + "%",
            text.substr(0, text.size() * std::size_t(percent) / 100 + (percent == 0 ? 5 : 0)));
    {
        Random random(seed);
        const std::vector<std::size_t> codes = codeLines(lines);
        const std::size_t at = codes.empty() ? 0 : codes[random.below(codes.size())];
        add("truncate after a group code",
            joinLines(std::vector<std::string>(lines.begin(), lines.begin() + long(at) + 1)));
    }

    // Bytes changed.
    for (std::uint64_t round = 0; round < 3; ++round)
    {
        Random random(seed * 31 + round);
        std::string bytes = text;
        for (int i = 0; i < 8 && !bytes.empty(); ++i)
            bytes[random.below(bytes.size())] ^= char(1 + random.below(255));
        add("bytes changed #" + std::to_string(round), bytes);
    }

    // Lines removed: the pairs after the gap read code for value.
    for (std::uint64_t round = 0; round < 3; ++round)
    {
        Random random(seed * 37 + round);
        std::vector<std::string> cut = lines;
        const int count = round == 2 ? 12 : 1;
        for (int i = 0; i < count && !cut.empty(); ++i)
            cut.erase(cut.begin() + long(random.below(cut.size())));
        add("lines removed #" + std::to_string(round), joinLines(cut));
    }

    // Numbers replaced.
    const std::vector<std::size_t> numbers = numberValueLines(lines);
    const char* kNumbers[] = {
        "1e308", "-1e308", "-1", "nan", "inf", "1e400", "-nan", "0", "9223372036854775808"};
    for (std::size_t k = 0; k < sizeof(kNumbers) / sizeof(kNumbers[0]); ++k)
    {
        Random random(seed * 41 + k);
        std::vector<std::string> changed = lines;
        for (int i = 0; i < 25 && !numbers.empty(); ++i)
            changed[numbers[random.below(numbers.size())]] = kNumbers[k];
        add(std::string("numbers ") + kNumbers[k], joinLines(changed));
    }
    {
        // Every number at once.
        std::vector<std::string> changed = lines;
        for (std::size_t i : numbers)
            changed[i] = "1e308";
        add("every number 1e308", joinLines(changed));
        for (std::size_t i : numbers)
            changed[i] = "nan";
        add("every number nan", joinLines(changed));
        for (std::size_t i : numbers)
            changed[i] = "-1";
        add("every number -1", joinLines(changed));
    }

    // Chunks repeated: whole pairs and ragged line ranges.
    for (std::uint64_t round = 0; round < 3; ++round)
    {
        Random random(seed * 43 + round);
        std::vector<std::string> repeated = lines;
        const std::size_t begin = random.below(lines.size());
        const std::size_t length = 2 + random.below(std::min<std::size_t>(200, lines.size()));
        const std::size_t end = std::min(lines.size(), begin + length);
        repeated.insert(repeated.begin() + long(end), lines.begin() + long(begin),
                        lines.begin() + long(end));
        add("chunk repeated #" + std::to_string(round), joinLines(repeated));
    }

    // Sections removed and repeated.
    for (const char* name : {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"})
    {
        const auto [begin, end] = sectionRange(lines, name);
        if (begin == end)
            continue;
        std::vector<std::string> without = lines;
        without.erase(without.begin() + long(begin), without.begin() + long(end));
        add(std::string("section removed ") + name, joinLines(without));
        std::vector<std::string> twice = lines;
        twice.insert(twice.begin() + long(end), lines.begin() + long(begin),
                     lines.begin() + long(end));
        add(std::string("section repeated ") + name, joinLines(twice));
    }

    // Group codes changed.
    const char* kCodes[] = {"0",   "2",   "5",   "8",    "10", "70",
                            "100", "330", "360", "1001", "-5", "99999"};
    for (std::uint64_t round = 0; round < 4; ++round)
    {
        Random random(seed * 47 + round);
        std::vector<std::string> changed = lines;
        const std::vector<std::size_t> codes = codeLines(lines);
        for (int i = 0; i < 10 && !codes.empty(); ++i)
            changed[codes[random.below(codes.size())]] =
                kCodes[random.below(sizeof(kCodes) / sizeof(kCodes[0]))];
        add("group codes changed #" + std::to_string(round), joinLines(changed));
    }

    // Handles and references pointing nowhere or at the wrong object, and object
    // types swapped, so that tables, records and dictionaries are not what they say.
    {
        Random random(seed * 53);
        std::vector<std::string> changed = lines;
        for (std::size_t i : codeLines(lines))
        {
            const std::string code = trimmed(lines[i]);
            if ((code == "5" || code == "330" || code == "340" || code == "350" || code == "360") &&
                random.below(3) == 0)
                changed[i + 1] = random.below(2) == 0 ? "FFFFF" : "1";
        }
        add("handles changed", joinLines(changed));
    }
    {
        const char* kTypes[] = {"LAYER", "DICTIONARY", "LINE", "BLOCK_RECORD", "LAYOUT", "XRECORD"};
        Random random(seed * 59);
        std::vector<std::string> changed = lines;
        for (std::size_t i : codeLines(lines))
        {
            if (trimmed(lines[i]) != "0" || random.below(4) != 0)
                continue;
            const std::string type = trimmed(lines[i + 1]);
            if (type != "SECTION" && type != "ENDSEC" && type != "EOF")
                changed[i + 1] = kTypes[random.below(sizeof(kTypes) / sizeof(kTypes[0]))];
        }
        add("object types changed", joinLines(changed));
    }
    return copies;
}

} // namespace dxfdamage

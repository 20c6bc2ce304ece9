/*
 * Turns a string with inline formatting codes into paragraphs of runs. Parser walks the text once
 * with a shared read position: Run takes a character and hands codes to helpers, which consume
 * their own arguments and then change the current format or append output. A format change affects
 * only what is put afterwards, because each run gets a copy of the format. Braces save and restore
 * that format on a stack. A parser serves one Run, which moves the result out.
 */
#include "MTextFormat.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <numbers>

namespace oddbgeo
{

namespace
{
constexpr wchar_t kNonBreakingSpace = 0x00A0;

struct SpecialCharacter
{
    // Compared with a lower-cased input character, so letters must be stored in lower case.
    wchar_t code;
    wchar_t character;
};
// %% codes of the drawing format: degree, diameter, plus-minus, percent.
constexpr SpecialCharacter kPercentCodes[] = {
    {L'd', 0x00B0}, {L'c', 0x2300}, {L'p', 0x00B1}, {L'%', L'%'}};

// Refers to the caller's text without copying it, so the string must outlive the parser. While
// parsing, m_paragraphs holds at least one entry, which is what lets Put and Stack call back()
// unchecked.
class Parser
{
public:
    Parser(const std::wstring& text, double height) : m_text(text)
    {
        m_format.height = height;
        // Empty contents therefore give one empty paragraph, not an empty list.
        m_paragraphs.emplace_back();
    }

    std::vector<MTextParagraph> Run()
    {
        while (m_at < m_text.size())
        {
            const wchar_t c = m_text[m_at++];
            if (c == L'\\')
                Escape();
            else if (c == L'{')
                m_saved.push_back(m_format);
            else if (c == L'}')
            {
                // A closing brace without an open group is dropped and leaves the format alone.
                if (!m_saved.empty())
                {
                    m_format = m_saved.back();
                    m_saved.pop_back();
                }
            }
            else if (c == L'%' && Percent())
                continue;
            else if (c == L'\n')
                Break();
            else if (c == L'\t')
                Put(L' ');
            else if (c == L'^' && m_at < m_text.size() && m_text[m_at] == L'I')
            {
                ++m_at;
                Put(L' ');
            }
            else if (c == L'^' && m_at < m_text.size() && m_text[m_at] == L'J')
            {
                ++m_at;
                Break();
            }
            else
                Put(c);
        }
        // A member is not moved implicitly on return, so std::move is what avoids copying all the
        // runs.
        return std::move(m_paragraphs);
    }

private:
    // A run continues while the format stays the same.
    void Put(wchar_t c)
    {
        MTextParagraph& paragraph = m_paragraphs.back();
        // The format is compared only when a character arrives, so codes with no text between them
        // leave no empty run: "a{\L}b" gives the single run "ab", while "a{\Lb}c" gives three. A
        // stack is closed to further text even if the formats match.
        if (paragraph.empty() || paragraph.back().stacked || !SameFormat(paragraph.back().format))
        {
            paragraph.emplace_back();
            paragraph.back().format = m_format;
        }
        paragraph.back().text.push_back(c);
    }

    bool SameFormat(const MTextFormat& f) const { return f == m_format; }

    // The format and the open groups stay as they are, so formatting carries over into the next
    // paragraph.
    void Break() { m_paragraphs.emplace_back(); }

    // The argument of a code, up to its ';' (or the end of the text).
    std::wstring Argument()
    {
        std::wstring value;
        // The "\;" rule holds for every code that reads its argument here, not only for stacks.
        // The closing ';' is consumed but not returned.
        while (m_at < m_text.size() && m_text[m_at] != L';')
        {
            // Inside a stack, "\;" is a semicolon of the text.
            if (m_text[m_at] == L'\\' && m_at + 1 < m_text.size() && m_text[m_at + 1] == L';')
                ++m_at;
            value.push_back(m_text[m_at++]);
        }
        if (m_at < m_text.size())
            ++m_at;
        return value;
    }

    // A number argument; a trailing x makes it relative to base.
    static bool Number(const std::wstring& value, double base, double& out)
    {
        // The back() below needs at least one character.
        if (value.empty())
            return false;
        const bool relative = value.back() == L'x' || value.back() == L'X';
        const std::wstring digits = relative ? value.substr(0, value.size() - 1) : value;
        wchar_t* end = nullptr;
        // With base 2.0, ".5x" gives 1.0 and ".5" gives 0.5. Characters after a leading number are
        // ignored, but a lone "x" leaves no digits and is rejected. On failure out keeps its
        // value.
        const double v = std::wcstod(digits.c_str(), &end);
        if (end == digits.c_str() || !std::isfinite(v))
            return false;
        out = relative ? v * base : v;
        return true;
    }

    // The format flag of an under-, over- or strike-through line code (either case).
    static bool MTextFormat::*LineOf(wchar_t code)
    {
        // Returning a pointer to member lets one assignment in Escape serve all three flags.
        // Escape passes only L, O and K in either case, so the default stands for K.
        switch (std::towupper(code))
        {
        case L'L':
            return &MTextFormat::underline;
        case L'O':
            return &MTextFormat::overline;
        default:
            return &MTextFormat::strike;
        }
    }

    void Escape()
    {
        // A lone backslash at the end of the text is dropped.
        if (m_at >= m_text.size())
            return;
        const wchar_t code = m_text[m_at++];
        double value = 0.0;
        switch (code)
        {
        case L'P':
        case L'N':
        case L'X':
            Break();
            break;
        case L'~':
            Put(kNonBreakingSpace);
            break;
        case L'\\':
        case L'{':
        case L'}':
            // Put directly, so an escaped brace neither saves nor restores the format.
            Put(code);
            break;
        case L'L':
        case L'l':
        case L'O':
        case L'o':
        case L'K':
        case L'k':
            // The upper-case code turns its line on, the lower-case one off.
            m_format.*LineOf(code) = std::iswupper(code) != 0;
            break;
        case L'H':
            // Argument() runs before the checks, so the code's text is consumed even when its
            // value is rejected. A relative height builds on the current one: from 2.5, "\H0.5x;"
            // gives 1.25 and a second one 0.625.
            if (Number(Argument(), m_format.height, value) && value > 0.0)
                m_format.height = value;
            break;
        case L'W':
            if (Number(Argument(), m_format.widthFactor, value) && value > 0.0)
                m_format.widthFactor = value;
            break;
        case L'Q':
            // The argument is in degrees and is stored in radians, so 180 becomes pi.
            if (Number(Argument(), 0.0, value))
                m_format.oblique = value * std::numbers::pi / 180.0;
            break;
        case L'C':
            if (Number(Argument(), 0.0, value) && value >= 0.0 && value <= 256.0)
            {
                // The range check comes before the cast, which drops a fraction. Clearing hasRgb
                // lets this index replace an earlier RGB colour.
                m_format.colorIndex = int(value);
                m_format.hasRgb = false;
            }
            break;
        case L'c':
            if (Number(Argument(), 0.0, value) && value >= 0.0 && value <= 16777215.0)
            {
                // The upper limit 16777215 is 0xFFFFFF, so the value fits in 24 bits. colorIndex
                // is kept, and hasRgb marks the RGB value as the one set last.
                m_format.rgb = unsigned(value);
                m_format.hasRgb = true;
            }
            break;
        case L'S':
            Stack(Argument());
            break;
        case L'U':
            Unicode();
            break;
        case L'f':
            Typeface(Argument());
            break;
        case L'F':
            FontFile(Argument());
            break;
        case L'T':
        case L'A':
        case L'p':
            // Reading the argument moves past it; otherwise its characters would show as text.
            Argument();
            break;
        default:
            // An unknown escape shows as written.
            Put(L'\\');
            Put(code);
            break;
        }
    }

    // "Name|b1|i0|c0|p34": the typeface and its bold and italic flags; the code
    // page and pitch are left out. An empty name keeps the font.
    void Typeface(const std::wstring& value)
    {
        // Without a bar, find gives npos and substr takes the whole value as the name.
        const size_t bar = value.find(L'|');
        const std::wstring name = value.substr(0, bar);
        if (name.empty())
            return;
        m_format.typeface = name;
        // Typeface and FontFile clear each other's field, so at most one of the two names is set.
        m_format.fontFile.clear();
        m_format.bold = false;
        m_format.italic = false;
        size_t at = bar;
        // Here at is the bar before the next flag. For "Name|b1|i0" it is 4, giving "b1" and bold
        // on, then 7, giving "i0" and italic off, and then npos ends the loop.
        while (at != std::wstring::npos)
        {
            const size_t next = value.find(L'|', at + 1);
            const std::wstring flag = value.substr(at + 1, next == std::wstring::npos
                                                               ? std::wstring::npos
                                                               : next - at - 1);
            // Only the first two characters count, and anything but '0' in second place turns the
            // flag on.
            if (flag.size() >= 2 && (flag[0] == L'b' || flag[0] == L'i'))
                (flag[0] == L'b' ? m_format.bold : m_format.italic) = flag[1] != L'0';
            at = next;
        }
    }

    // "file.shx" or "file|c0": a font file, searched like a style's font.
    void FontFile(const std::wstring& value)
    {
        const std::wstring name = value.substr(0, value.find(L'|'));
        if (name.empty())
            return;
        m_format.fontFile = name;
        m_format.typeface.clear();
        m_format.bold = false;
        m_format.italic = false;
    }

    void Stack(const std::wstring& value)
    {
        MTextRun run;
        run.format = m_format;
        run.stacked = true;
        // Only the first separator splits: "1/2" gives top "1", bottom "2" and kind '/', while
        // "a^b/c" gives bottom "b/c". Without a separator the bottom stays empty and stackKind
        // stays 0.
        const size_t split = value.find_first_of(L"^/#");
        if (split == std::wstring::npos)
            run.top = value;
        else
        {
            run.top = value.substr(0, split);
            run.bottom = value.substr(split + 1);
            run.stackKind = value[split];
        }
        m_paragraphs.back().push_back(std::move(run));
    }

    // \U+XXXX: four hexadecimal digits.
    void Unicode()
    {
        // The position is just after the 'U', and '+' with four digits makes five characters. On
        // either failure only "\U" is put and the position stays, so the rest is read as normal
        // text.
        if (m_at + 5 > m_text.size() || m_text[m_at] != L'+')
        {
            Put(L'\\');
            Put(L'U');
            return;
        }
        const std::wstring digits = m_text.substr(m_at + 1, 4);
        wchar_t* end = nullptr;
        const long code = std::wcstol(digits.c_str(), &end, 16);
        // The conversion must end exactly after the fourth character. "00B0" passes and gives 176,
        // the degree sign.
        if (end != digits.c_str() + 4)
        {
            Put(L'\\');
            Put(L'U');
            return;
        }
        m_at += 5;
        Put(wchar_t(code));
    }

    // After a '%': "%%x" codes; false leaves the '%' to be shown.
    bool Percent()
    {
        // The position is on the second '%', and the code letter must follow it. Nothing is
        // consumed on false, so "%%x" comes out as written, while "%%%" gives one '%'.
        if (m_at + 1 >= m_text.size() || m_text[m_at] != L'%')
            return false;
        const wchar_t code = std::towlower(m_text[m_at + 1]);
        for (const SpecialCharacter& special : kPercentCodes)
            if (special.code == code)
            {
                m_at += 2;
                Put(special.character);
                return true;
            }
        return false;
    }

    const std::wstring& m_text;
    // Index of the next unread character; it does not pass the end of the text.
    size_t m_at = 0;
    MTextFormat m_format;
    // One saved format for each brace group still open.
    std::vector<MTextFormat> m_saved;
    std::vector<MTextParagraph> m_paragraphs;
};
} // namespace

std::vector<MTextParagraph> parseMText(const std::wstring& contents, double height)
{
    // The temporary parser uses contents only during this call, and the returned runs own their
    // strings.
    return Parser(contents, height).Run();
}

} // namespace oddbgeo

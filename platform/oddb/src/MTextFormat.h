#pragma once
// Multi-line text contents read into paragraphs of runs with their formatting:
// paragraph breaks (\P, and \N and \X taken as breaks), non-breaking spaces (\~),
// braces for local formatting, under-, over- and strike-lines (\L \l \O \o \K \k),
// height (\H..; absolute or \H..x; relative), width factor (\W), oblique (\Q),
// colour (\C index, \c 0xRRGGBB), stacked fractions (\S top^bottom; with ^, / or #),
// Unicode (\U+XXXX), the escapes \\ \{ \}, %%d %%c %%p %%%, and font changes
// (\f typeface with its |b1 bold and |i1 italic flags, \F font file). Tracking,
// alignment and paragraph codes (\T \A \p) are read and left out. Used by
// OdDbMText to lay its text out.

#include <string>
#include <vector>

namespace oddbgeo
{

struct MTextFormat
{
    double height = 1.0;
    double widthFactor = 1.0;
    double oblique = 0.0; // radians
    bool underline = false;
    bool overline = false;
    bool strike = false;
    int colorIndex = -1; // -1: the entity's colour
    bool hasRgb = false;
    unsigned int rgb = 0;
    // A font change: a TrueType typeface (\f) or a font file (\F); both empty keep
    // the entity's style.
    std::wstring typeface;
    bool bold = false;
    bool italic = false;
    std::wstring fontFile;

    bool operator==(const MTextFormat&) const = default;
};

struct MTextRun
{
    std::wstring text; // for a stack: empty
    MTextFormat format;
    bool stacked = false;
    std::wstring top;
    std::wstring bottom;
    wchar_t stackKind = 0; // '^', '/' or '#'
};

using MTextParagraph = std::vector<MTextRun>;

// Paragraphs of runs; height is the text height the contents start with.
std::vector<MTextParagraph> parseMText(const std::wstring& contents, double height);

} // namespace oddbgeo

#pragma once
// Lays the parsed paragraphs of a multi-line text out in its own plane: words wrap
// at the reference width, lines stack downwards 5/3 of their tallest height times
// the spacing factor apart, each line is aligned by the attachment's column and
// the block by its row. Coordinates: x along the text, y up, origin at the
// insertion point. Used by OdDbMText for drawing and extents.

#include "MTextFormat.h"

#include <vector>

namespace oddbgeo
{

struct MTextSpan
{
    double x = 0.0;        // left end of the span
    double baseline = 0.0; // y of its baseline
    double width = 0.0;
    const MTextRun* run = nullptr; // the run it comes from
    std::wstring text;             // its words (a stack: empty)
};

// Advance of one character of the synthetic font.
double mtextAdvance(const MTextFormat& format);
// Width of a stacked fraction and the height of its parts.
double mtextStackHeight(const MTextFormat& format);
double mtextStackWidth(const MTextRun& run);

// attachment 1-9; width <= 0 keeps every paragraph on one line.
std::vector<MTextSpan> layoutMText(const std::vector<MTextParagraph>& paragraphs,
                                    double height, double width, int attachment,
                                    double spacingFactor);

} // namespace oddbgeo

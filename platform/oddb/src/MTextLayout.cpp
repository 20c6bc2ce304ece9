/*
 * Places parsed runs as spans with coordinates. layoutMText first fills lines word by word, then
 * assigns baselines from the top down, and finally shifts each line by column and the whole block
 * by row. Widths come from character counts, not from font metrics. The spans point into the
 * paragraphs passed in, so those must outlive the result.
 */
#include "MTextLayout.h"

#include <algorithm>

namespace oddbgeo
{

namespace
{
constexpr double kCharAdvance = 0.8;
constexpr double kLineSpacing = 5.0 / 3.0;
constexpr double kStackShare = 0.45;

struct Line
{
    std::vector<MTextSpan> spans;
    double width = 0.0;  // without trailing spaces
    double height = 0.0; // tallest run
};

double widthOf(const std::wstring& text, const MTextFormat& format)
{
    return double(text.size()) * mtextAdvance(format);
}

// The run's text as words, each with the spaces after it.
std::vector<std::wstring> wordsOf(const std::wstring& text)
{
    std::vector<std::wstring> words;
    std::wstring word;
    for (size_t i = 0; i < text.size(); ++i)
    {
        word.push_back(text[i]);
        // A word closes at the last space of a group: "a  b c" gives "a  ", "b " and "c". Leading
        // spaces form a word of their own, and joining the words restores the text.
        const bool endsWord = text[i] == L' ' && (i + 1 == text.size() || text[i + 1] != L' ');
        if (endsWord)
        {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

std::wstring trimmed(const std::wstring& text)
{
    const size_t end = text.find_last_not_of(L' ');
    return end == std::wstring::npos ? std::wstring() : text.substr(0, end + 1);
}
} // namespace

double mtextAdvance(const MTextFormat& format)
{
    return kCharAdvance * format.height * format.widthFactor;
}

double mtextStackHeight(const MTextFormat& format)
{
    return kStackShare * format.height;
}

double mtextStackWidth(const MTextRun& run)
{
    MTextFormat small = run.format;
    small.height = mtextStackHeight(run.format);
    // The longer part sets the width. At height 2 and width factor 1, "12" over "5" has parts 0.9
    // high, an advance of 0.72 and a width of 1.44.
    return double(std::max(run.top.size(), run.bottom.size())) * mtextAdvance(small);
}

std::vector<MTextSpan> layoutMText(const std::vector<MTextParagraph>& paragraphs,
                                    double height, double width, int attachment,
                                    double spacingFactor)
{
    std::vector<Line> lines;
    for (const MTextParagraph& paragraph : paragraphs)
    {
        lines.emplace_back();
        double x = 0.0;
        // w includes trailing spaces and moves x on; visible leaves them out and decides wrapping
        // and line width. With width 10 and x at 8, "ab " at height 1 ends visibly at 9.6 and
        // fits, but x becomes 10.4, so the next visible word wraps.
        const auto place = [&](const MTextRun& run, const std::wstring& text, double w,
                               double visible)
        {
            Line* line = &lines.back();
            // A line without spans does not wrap, so a word wider than the limit gets a line to
            // itself rather than an empty line before it.
            if (width > 0.0 && !line->spans.empty() && x + visible > width)
            {
                lines.emplace_back();
                line = &lines.back();
                x = 0.0;
            }
            MTextSpan span;
            span.x = x;
            span.width = w;
            span.run = &run;
            span.text = text;
            line->spans.push_back(span);
            line->height = std::max(line->height, run.format.height);
            line->width = x + visible;
            x += w;
        };
        for (const MTextRun& run : paragraph)
        {
            if (run.stacked)
            {
                const double w = mtextStackWidth(run);
                place(run, std::wstring(), w, w);
                continue;
            }
            for (const std::wstring& word : wordsOf(run.text))
                place(run, word, widthOf(word, run.format),
                      widthOf(trimmed(word), run.format));
        }
    }
    // Baselines from the top down; an empty line keeps the text height.
    double baseline = 0.0;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        Line& line = lines[i];
        // Must come before the baseline step, which uses the height.
        if (line.height <= 0.0)
            line.height = height;
        // The first baseline lies one line height below the top. Two lines of height 3 at spacing
        // factor 1 get -3 and -8.
        baseline = i == 0 ? -line.height : baseline - kLineSpacing * spacingFactor * line.height;
        for (MTextSpan& span : line.spans)
            span.baseline = baseline;
    }
    const double total = -baseline;
    // Attachments run row by row, three columns each: 5 becomes index 4, row 1, column 1, which
    // centres both ways. Values outside 1 to 9 are clamped.
    const int index = std::clamp(attachment, 1, 9) - 1;
    const double rowShift = index / 3 == 0 ? 0.0 : index / 3 == 1 ? total / 2.0 : total;
    std::vector<MTextSpan> spans;
    for (const Line& line : lines)
    {
        // line.width leaves out trailing spaces, so they do not disturb centred or right-aligned
        // lines.
        const double columnShift =
            index % 3 == 0 ? 0.0 : index % 3 == 1 ? -line.width / 2.0 : -line.width;
        for (MTextSpan span : line.spans)
        {
            span.x += columnShift;
            span.baseline += rowShift;
            spans.push_back(std::move(span));
        }
    }
    return spans;
}

} // namespace oddbgeo

#pragma once
// Reads the group-code/value pairs of an ASCII DXF stream, with the file's version
// and code page applied to its text. The DXF file reader builds a database from
// these pairs; the tests read fixtures with it pair by pair. Malformed input
// raises OdError with a DxfErrorContext that names the line.

#include "DxfPair.h"

#include <OdRoot/OdCodePageId.h>
#include <OdRoot/OdResult.h>
#include <OdRoot/OdStreamBuf.h>

#include <string>
#include <string_view>
#include <vector>

// The text with its character escapes (\U+XXXX, the two of a UTF-16 pair, and the
// big-font \M+nXXXX) decoded as reading decodes them; carets are kept as they are.
// A text made or changed in the drawing takes its characters this way.
OdString dxfDecodeCharacterEscapes(const OdString& text);

// Two pieces of one text, each read alone (the chunks of a long MTEXT): an escape
// that a writer split between the end of before and the start of after is read as
// the character it stands for and moved to after.
void dxfJoinSplitEscape(OdString& before, OdString& after);

class DxfTextReader
{
public:
    // Takes the stream's bytes from its current position to its end, a piece at a
    // time, so that a large file is never held whole. A binary DXF raises
    // eUnknownDxfFileFormat, a DWG signature eNotImplementedYet.
    explicit DxfTextReader(OdStreamBuf* pStream);

    // The next pair; false at the end of the data. With tolerant set, a damaged
    // pair at the end of the data ends it instead of raising, and a line that is no
    // group code is skipped with the lines after it up to the next object (a group 0
    // followed by a name), where reading goes on.
    bool next(DxfPair& pair);
    // Lines skipped since last asked: how many (0: none), and in firstLine the
    // first of them. Asking forgets them.
    int takeSkipped(int& firstLine);
    // Line of the last group code read (1-based).
    int line() const { return m_line; }
    // True when the data ended inside a pair that tolerant reading dropped.
    bool truncated() const { return m_truncated; }
    void setTolerant(bool tolerant) { m_tolerant = tolerant; }
    // Group 5 read as text instead of a handle: a dimension style names its arrow
    // block there and has its handle in group 105.
    void setFiveIsText(bool text) { m_fiveIsText = text; }
    // Bytes taken so far and in all, for progress reports.
    size_t position() const { return m_base + m_pos; }
    size_t size() const { return m_size; }

    // $ACADVER and $DWGCODEPAGE of the header, applied to the text that follows
    // them as the reader passes those header variables.
    int version() const { return m_version; }
    OdCodePageId codepage() const { return m_codepage; }

    [[noreturn]] void fail(OdResult code, int line, const OdString& detail) const;

    // Version code of an $ACADVER text ("AC1015" → 23); files before AC1009 count
    // as 16, unknown newer ones as the newest known.
    static int versionFromAcadVer(const OdString& acadVer);

private:
    void setVersion(int version);
    void setCodepage(OdCodePageId codepage);
    bool readLine(std::string_view& out);
    // Drops the bytes before the current pair and appends the next piece of the
    // stream; false when the stream has nothing more.
    bool refill();
    bool atDataEnd();
    OdString decode(std::string_view bytes);
    // Texts decoded before the version or code page changed decode otherwise now.
    void forgetTexts();
    void growTexts();
    void parseValue(DxfPair& pair, std::string_view value);
    void badValue(DxfPair& pair, std::string_view value, int line, const OdChar* what);
    void checkSignature();
    // Skips from the damaged line badLine to the next object's 0 group, left as the
    // line to read next; false when the data ends first.
    bool skipToObject(int badLine);
    void watchHeader(const DxfPair& pair);

    OdStreamBufPtr m_pStream;
    // The part of the stream read and not yet dropped; m_base is the offset of its
    // first byte, m_size the whole length.
    std::string m_data;
    size_t m_base = 0;
    size_t m_size = 0;
    size_t m_unread = 0;
    size_t m_pos = 0;
    // Where the pair being read starts: a point's y and z lines are looked ahead
    // and may be given back, so nothing from here on is dropped.
    size_t m_pairStart = 0;
    int m_line = 0;
    int m_version = 16;
    OdCodePageId m_codepage = CP_ANSI_1252;
    bool m_tolerant = false;
    bool m_truncated = false;
    bool m_fiveIsText = false;
    // Lines skipped by tolerant reading and not yet asked for, and the first of them.
    int m_skipped = 0;
    int m_skippedFrom = 0;
    // Header variable whose value the next pair is (0 none, 1 $ACADVER, 2 $DWGCODEPAGE).
    int m_watch = 0;
    // Short texts decoded once: items that repeat a text (subclass markers, layer
    // names) share one string buffer. A text's slot follows from its bytes; a text
    // that lands on a taken slot takes it over unless the one there was found again.
    struct SharedText
    {
        std::string bytes;
        OdString text;
        bool used = false;
        // Found again since it was kept or last spared.
        bool hot = false;
    };
    std::vector<SharedText> m_texts;
    // Texts not found in the table since it last grew.
    size_t m_textMisses = 0;
    // Reused to widen ASCII texts.
    std::wstring m_wide;
};

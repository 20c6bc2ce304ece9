#pragma once
// Converts text between the code pages of drawing files and Unicode with the tables
// that the character-map module carries, and names the code pages. Process-wide;
// initialised by the character-map module, used by the DXF reader and writer.

#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdCodePageId.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdResult.h>
#include <OdRoot/OdString.h>

class OdCharMapper
{
public:
    // Reads the code-page block that follows the marker "CHARMAP_BEGIN" in the file
    // at path. A missing, unreadable or block-less file leaves the mapper empty:
    // eCantOpenFile or eInvalidInput, with a warning on the log.
    static OdResult initialize(const OdString& path);

    // Windows code-page number of an identifier (0 for ASCII and for identifiers
    // without one) and back (CP_UNDEFINED for unknown numbers).
    static int acadCpToAnsiCp(OdCodePageId id);
    static OdCodePageId ansiCpToAcadCp(int ansiCp);

    // Descriptions are the identifier names without "CP_" ("ANSI_1252"); case is
    // ignored when reading them. Unknown ones give eCodepageNotFound.
    static OdResult codepageIdToDesc(OdCodePageId id, OdString& desc);
    static OdResult codepageDescToId(const OdString& desc, OdCodePageId& id);

    // Text of the code page to Unicode and back. Characters without a mapping become
    // "?"; without tables only ASCII passes. CP_ANSI_1200 and CP_ANSI_1258 have no
    // table: their text passes through unchanged (UTF-8 on the 8-bit side).
    // With keepUnmapped, a byte that starts no code of the code page is kept as a
    // character of its own instead (0x80 to 0x9F as the C1 control of that value,
    // 0xA0 to 0xFF as U+F7A0 to U+F7FF), and such a character is written back as its
    // byte where the code page gives that byte no meaning of its own: text read in the
    // wrong code page is written back as it came.
    static OdString toUnicode(OdCodePageId codepage, const OdAnsiString& bytes,
                              bool keepUnmapped = false);
    static OdAnsiString fromUnicode(OdCodePageId codepage, const OdString& text,
                                    bool keepUnmapped = false);
};

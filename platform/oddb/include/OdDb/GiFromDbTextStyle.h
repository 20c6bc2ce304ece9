#pragma once
// Fills a graphics text style from a text style record: names, height, width
// factor, oblique angle, generation flags and fonts. A TrueType style (typeface in
// the record's "ACAD" extended data, or a .ttf/.ttc/.otf file) is looked up through
// CTqDbRootExtension::findTrueTypeFont; a shape font and its big font through the
// host services' findFile of the record's database, whose answers the record keeps
// until its font names change or the file search tells of a change.

class OdDbTextStyleTableRecord;
class OdGiTextStyle;

// A null record leaves the style as it was.
void giFromDbTextStyle(const OdDbTextStyleTableRecord* pRecord, OdGiTextStyle& style);

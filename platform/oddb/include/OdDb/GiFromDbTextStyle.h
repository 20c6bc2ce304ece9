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

// Drawing a text reads its style record, finds the style's fonts and loads its shape
// font; a large drawing has many texts in few styles. While one of these lives on a
// thread, the texts drawn on that thread do that once per style and keep the answer
// until the outermost one ends, so a style or font file changed between two walks
// shows from the next walk on. A walk of the drawing opens one around itself.
class OdDbTextStyleWalkScope
{
public:
    OdDbTextStyleWalkScope();
    ~OdDbTextStyleWalkScope();
    OdDbTextStyleWalkScope(const OdDbTextStyleWalkScope&) = delete;
    OdDbTextStyleWalkScope& operator=(const OdDbTextStyleWalkScope&) = delete;
};

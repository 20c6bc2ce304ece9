#pragma once
// A text style as the graphics system sees it: font files (shape font and big font,
// or a TrueType typeface), height, width factor, oblique angle and the generation
// flags. giFromDbTextStyle (database library) fills it from a text style record
// and resolves the font paths; text is measured synthetically (each character
// advances 0.8 x height x width factor, the box runs from the baseline up to the
// height), so no font file is ever read.

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdString.h>

class OdRxObject;

class OdGiTextStyle
{
public:
    OdGiTextStyle() = default;

    void setStyleName(const OdString& name) { m_styleName = name; }
    const OdString& styleName() const { return m_styleName; }
    // Font file names as stored in the style (shape font or TrueType file).
    void setFileName(const OdString& name) { m_fileName = name; }
    const OdString& getFileName() const { return m_fileName; }
    void setBigFontFileName(const OdString& name) { m_bigFontFileName = name; }
    const OdString& getBigFontFileName() const { return m_bigFontFileName; }
    // Full paths found for them; empty when not found.
    void setFontFilePath(const OdString& path) { m_fontFilePath = path; }
    const OdString& fontFilePath() const { return m_fontFilePath; }
    void setBigFontFilePath(const OdString& path) { m_bigFontFilePath = path; }
    const OdString& bigFontFilePath() const { return m_bigFontFilePath; }
    // TrueType face; an empty typeface means a shape font.
    void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
    void font(OdString& typeface, bool& bold, bool& italic, int& charset,
              int& pitchAndFamily) const;
    bool isTtfFont() const { return !m_typeface.isEmpty(); }
    bool isShxFont() const { return !isTtfFont(); }
    void setShapeLoaded(bool shape) { m_isShape = shape; }
    // A style of shapes (shape file), not of text.
    bool isShape() const { return m_isShape; }

    void setTextSize(double size) { m_textSize = size; }
    double textSize() const { return m_textSize; }
    void setXScale(double factor) { m_xScale = factor; }
    double xScale() const { return m_xScale; }
    // Radians.
    void setObliquingAngle(double angle) { m_obliquingAngle = angle; }
    double obliquingAngle() const { return m_obliquingAngle; }
    void setBackward(bool backward) { m_backward = backward; }
    bool isBackward() const { return m_backward; }
    void setUpsideDown(bool upsideDown) { m_upsideDown = upsideDown; }
    bool isUpsideDown() const { return m_upsideDown; }
    void setVertical(bool vertical) { m_vertical = vertical; }
    bool isVertical() const { return m_vertical; }

    // Loads the style's fonts for the database. Fonts are never read (text is
    // measured synthetically), so this only marks the style loaded.
    void loadStyleRec(OdRxObject* pDb) const;
    bool isLoaded() const { return m_loaded; }

private:
    OdString m_styleName;
    OdString m_fileName;
    OdString m_bigFontFileName;
    OdString m_fontFilePath;
    OdString m_bigFontFilePath;
    OdString m_typeface;
    bool m_bold = false;
    bool m_italic = false;
    int m_charset = 0;
    int m_pitchAndFamily = 0;
    bool m_isShape = false;
    double m_textSize = 0.0;
    double m_xScale = 1.0;
    double m_obliquingAngle = 0.0;
    bool m_backward = false;
    bool m_upsideDown = false;
    bool m_vertical = false;
    mutable bool m_loaded = false;
};

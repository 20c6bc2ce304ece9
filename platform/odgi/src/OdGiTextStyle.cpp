/*
 * Keeps the font description of a text style as five values that setFont stores and font hands
 * back unchanged, beside a loaded flag that the const loadStyleRec can set.
 */
#include <OdGi/OdGiTextStyle.h>

void OdGiTextStyle::setFont(const OdString& typeface, bool bold, bool italic, int charset,
                            int pitchAndFamily)
{
    m_typeface = typeface;
    m_bold = bold;
    m_italic = italic;
    m_charset = charset;
    m_pitchAndFamily = pitchAndFamily;
}

void OdGiTextStyle::font(OdString& typeface, bool& bold, bool& italic, int& charset,
                         int& pitchAndFamily) const
{
    typeface = m_typeface;
    bold = m_bold;
    italic = m_italic;
    charset = m_charset;
    pitchAndFamily = m_pitchAndFamily;
}

void OdGiTextStyle::loadStyleRec(OdRxObject*) const
{
    m_loaded = true;
}

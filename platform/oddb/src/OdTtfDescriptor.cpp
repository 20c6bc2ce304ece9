/*
 * Builds a font descriptor, copying the two names directly and passing style, character set and
 * pitch through their setters.
 */
#include <OdDb/OdTtfDescriptor.h>

OdTtfDescriptor::OdTtfDescriptor(const OdString& typeface, const OdString& fileName, bool bold,
                                 bool italic, int charSet, int pitchAndFamily)
    : m_typeface(typeface), m_fileName(fileName)
{
    setBold(bold);
    setItalic(italic);
    setCharSet(charSet);
    setPitchAndFamily(pitchAndFamily);
}

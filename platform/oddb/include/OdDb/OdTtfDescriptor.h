#pragma once
// Description of a TrueType font: typeface, font file name and a flags word (bit
// 0x02000000 bold, 0x01000000 italic, low byte pitch and family, bits 8-15 the
// character set). Value type passed to the TrueType look-up hooks.

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdString.h>

class OdTtfDescriptor
{
public:
    enum : OdUInt32
    {
        kBold = 0x02000000,
        kItalic = 0x01000000,
        kPitchAndFamilyMask = 0x000000FF,
        kCharSetMask = 0x0000FF00
    };

    OdTtfDescriptor() = default;
    OdTtfDescriptor(const OdString& typeface, const OdString& fileName, bool bold = false,
                    bool italic = false, int charSet = 0, int pitchAndFamily = 0);

    const OdString& typeface() const { return m_typeface; }
    const OdString& fileName() const { return m_fileName; }
    void setTypeFace(const OdString& typeface) { m_typeface = typeface; }
    void setFileName(const OdString& fileName) { m_fileName = fileName; }
    OdUInt32 getFlags() const { return m_flags; }
    void setFlags(OdUInt32 flags) { m_flags = flags; }

    bool isBold() const { return (m_flags & kBold) != 0; }
    bool isItalic() const { return (m_flags & kItalic) != 0; }
    OdUInt8 charSet() const { return OdUInt8((m_flags & kCharSetMask) >> 8); }
    OdUInt8 pitchAndFamily() const { return OdUInt8(m_flags & kPitchAndFamilyMask); }
    void setBold(bool bold) { setBit(kBold, bold); }
    void setItalic(bool italic) { setBit(kItalic, italic); }
    void setCharSet(int charSet)
    {
        m_flags = (m_flags & ~OdUInt32(kCharSetMask)) | ((OdUInt32(charSet) & 0xFF) << 8);
    }
    void setPitchAndFamily(int pitchAndFamily)
    {
        m_flags = (m_flags & ~OdUInt32(kPitchAndFamilyMask)) | (OdUInt32(pitchAndFamily) & 0xFF);
    }

private:
    void setBit(OdUInt32 bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

    OdString m_typeface;
    OdString m_fileName;
    OdUInt32 m_flags = 0;
};

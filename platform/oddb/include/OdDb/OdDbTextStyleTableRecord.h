#pragma once
// Text style record: font files, height, width factor, oblique angle, generation flags.

#include <OdDb/OdDbSymbolTableRecord.h>

class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbTextStyleTableRecord);

public:
    static constexpr const OdChar* kMarker = L"AcDbTextStyleTableRecord";
    OdDbTextStyleTableRecord();
    const OdChar* recordMarker() const override { return kMarker; }

    bool isShapeFile() const;
    void setIsShapeFile(bool shapeFile);
    bool isVertical() const;
    void setIsVertical(bool vertical);
    double textSize() const;
    void setTextSize(double size);
    double xScale() const;
    void setXScale(double scale);
    double obliquingAngle() const;
    void setObliquingAngle(double angle);
    bool isBackwards() const;
    void setIsBackwards(bool backwards);
    bool isUpsideDown() const;
    void setIsUpsideDown(bool upsideDown);
    double priorSize() const;
    void setPriorSize(double size);
    OdString fileName() const;
    void setFileName(const OdString& name);
    OdString bigFontFileName() const;
    void setBigFontFileName(const OdString& name);

    // The style's font files as the host's file search found them, kept by
    // giFromDbTextStyle together with what they were found for, so that drawing many
    // texts of one style searches once.
    struct ResolvedFonts
    {
        bool valid = false;
        const void* pServices = nullptr;
        OdUInt32 searchGeneration = 0;
        bool shapeFile = false;
        OdString fileName;
        OdString bigFontFileName;
        OdString fontPath;
        OdString bigFontPath;
    };
    ResolvedFonts& resolvedFonts() const { return m_resolvedFonts; }

private:
    mutable ResolvedFonts m_resolvedFonts;
};

using OdDbTextStyleTableRecordPtr = OdSmartPtr<OdDbTextStyleTableRecord>;

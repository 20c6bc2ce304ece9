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
};

using OdDbTextStyleTableRecordPtr = OdSmartPtr<OdDbTextStyleTableRecord>;

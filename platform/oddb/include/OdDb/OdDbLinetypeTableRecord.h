#pragma once
// Line type record: description, dash pattern.

#include <OdDb/OdDbSymbolTableRecord.h>

class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbLinetypeTableRecord);

public:
    static constexpr const OdChar* kMarker = L"AcDbLinetypeTableRecord";
    OdDbLinetypeTableRecord();
    const OdChar* recordMarker() const override { return kMarker; }

    OdString comments() const;
    void setComments(const OdString& text);
    int numDashes() const;
    double patternLength() const;
    void setPatternLength(double length);
    double dashLengthAt(int index) const;
    // Replaces the dashes (73 count and the 49 items).
    void setDashes(const std::vector<double>& lengths);
};

using OdDbLinetypeTableRecordPtr = OdSmartPtr<OdDbLinetypeTableRecord>;

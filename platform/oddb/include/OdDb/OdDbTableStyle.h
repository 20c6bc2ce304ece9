#pragma once
// Table style, kept in the table-style dictionary ("Standard" is a standard object):
// description, margins, flow and title/header flags, cell text style and height.

#include <OdDb/OdDbObject.h>

class OdDbTableStyle : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbTableStyle);

public:
    static constexpr const OdChar* kMarker = L"AcDbTableStyle";
    OdDbTableStyle();

    // The dictionary entry name once in a dictionary, else the name given.
    OdString getName() const;
    void setName(const OdString& name);
    OdString description() const;
    void setDescription(const OdString& text);
    double horzCellMargin() const;
    double vertCellMargin() const;
    OdDbObjectId textStyle() const;
    double textHeight() const;
    // Text style and height from the drawing's TEXTSTYLE and TEXTSIZE.
    void setDatabaseDefaults(OdDbDatabase* pDb);

private:
    OdString m_name;
};

using OdDbTableStylePtr = OdSmartPtr<OdDbTableStyle>;

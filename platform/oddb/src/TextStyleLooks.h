#pragma once
// The look of texts in one style: the graphics text style filled from the record and
// the shape font it draws with (null for TrueType styles, shape files and fonts that
// do not load). Kept per thread while an OdDbTextStyleWalkScope lives there.

#include <OdGi/OdGiTextStyle.h>
#include <OdRoot/OdString.h>

#include <memory>

class OdDbDatabase;
class OdShxFont;

namespace oddb::internal
{
struct TextStyleLook
{
    OdGiTextStyle style;
    std::shared_ptr<OdShxFont> font;
};

// The look of texts in the style named styleName of database (none: the default
// style). While a scope lives on this thread it is the one kept for that style, read
// once; else scratch, filled now.
TextStyleLook& textStyleLook(OdDbDatabase* database, const OdString& styleName,
                             TextStyleLook& scratch);
} // namespace oddb::internal

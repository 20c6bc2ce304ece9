#pragma once
// The look of texts in one style: the graphics text style filled from the record and
// the shape font it draws with (null for TrueType styles, shape files and fonts that
// do not load). Kept per thread while an OdDbTextStyleWalkScope lives there.

#include <OdGi/OdGiTextStyle.h>

#include <memory>

class OdDbText;
class OdShxFont;

namespace oddb::internal
{
struct TextStyleLook
{
    OdGiTextStyle style;
    std::shared_ptr<OdShxFont> font;
};

// The look of the text's style (none: the default style). While a scope lives on this
// thread it is the one kept for that style of that drawing, read once; else scratch,
// filled now.
TextStyleLook& textStyleLook(const OdDbText& text, TextStyleLook& scratch);
} // namespace oddb::internal

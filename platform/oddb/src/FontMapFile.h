#pragma once
// The font map file the host names (getFontMapFileName): lines "font;substitute"
// that make every text style naming the font draw with the substitute instead. Read
// once for each file and kept until the file changes on disk.

#include <OdRoot/OdString.h>

namespace oddb::internal
{
// The substitute the map file at mapPath gives for fontName (any letter case, with or
// without its folder and ".shx"), or empty when the map has none or cannot be read.
OdString fontMapSubstitute(const OdString& mapPath, const OdString& fontName);
} // namespace oddb::internal

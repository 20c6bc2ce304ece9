#pragma once
// The render-base check of a hatch pattern before it is drawn: every line family
// must be made of finite numbers and step across its lines, and the scale must be
// above 0. Called through the program's database hook (CheckPattern).

#include <OdDb/OdHatchPatternLine.h>

// True when the pattern lines can be drawn at the scale.
bool CheckPatternImpl(OdHatchPattern* pLines, double scale);

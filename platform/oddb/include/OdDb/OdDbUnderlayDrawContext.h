#pragma once
// How an underlay asks to be drawn: its contrast and fade (0-100) and its monochrome
// and adjust-colour-for-background flags. Handed by the PDF-underlay module to the
// host's snapshot conversion together with a rendered page.

#include <OdRoot/OdPlatform.h>

struct OdDbUnderlayDrawContext
{
    OdUInt8 contrast = 50;
    OdUInt8 fade = 0;
    bool monochrome = false;
    bool adjustColorForBackground = false;
};

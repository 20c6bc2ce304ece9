#pragma once
// The colour prompt of the commands: asks a document's user input for a colour typed
// as an index (1-255), "BYLAYER", "BYBLOCK" or "red,green,blue". The adapter of the
// CAD library's user input calls it for getCmColor.

#include <Tq/CTqString.h>

class CTqUserIO;
class OdCmColor;
class QString;

// The colour a typed text names (blanks around it ignored): "BYLAYER" and "BYBLOCK" when
// allowed, an index 1-255, "red,green,blue" when true colours are allowed, and with names
// one of the seven colour names ("red" 1 to "white" 7). False, color unchanged, when it
// names none that is allowed.
bool TqParseColor(const QString& text, bool byLayer, bool byBlock, bool trueColor, bool names,
                  OdCmColor& color);

// Fills color and answers 5100 on a colour; any other answer of the prompt (-5002
// cancel, -5005 keyword or empty text, -5001) is handed back with color unchanged. A
// text that names no allowed colour is refused with the line "Invalid color." and asked again.
int GetColor(CTqUserIO* io, OdCmColor& color, bool allowByLayer, bool allowByBlock,
             const CTqString& prompt, bool allowTrueColor);

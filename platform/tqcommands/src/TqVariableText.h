#pragma once
// System variables as text, for the commands that show and set them (SETVAR and the
// settings commands): a variable's value read and shown, and a typed text turned
// into a value of the variable's own type and set. Static helpers, no state.

#include <Tq/CTqString.h>

#include <OdRoot/OdResBuf.h>

class OdDbDatabase;

class CTqVariableText
{
public:
    // The variable's value through the drawing (program-wide variables included);
    // null for an unknown name.
    static OdResBufPtr Read(OdDbDatabase* database, const CTqString& name);
    // The value as the command line shows it.
    static CTqString Show(const OdResBufPtr& value);
    // The variable's value as it is typed: an angle in the drawing's angle units, any
    // other value as Show gives it.
    static CTqString Show(OdDbDatabase* database, const CTqString& name, const OdResBufPtr& value);
    // The typed text as a value of current's type; null when it is not one.
    static OdResBufPtr Parse(const OdResBufPtr& current, const CTqString& text);
    // Whether the variable holds an angle (kept in radians, typed in the drawing's
    // angle units, as an angle prompt reads it).
    static bool IsAngle(const CTqString& name);
    // Whether the variable is text (typed with spaces).
    static bool IsText(const OdResBufPtr& current);
    // True for an unknown variable or one without a setter.
    static bool IsReadOnly(const CTqString& name);
    // Sets the variable from the typed text (an angle read in the drawing's angle
    // units); answers the message that says why it was not set, with the values the
    // variable takes when it names them, empty on success.
    static CTqString Apply(OdDbDatabase* database, const CTqString& name, const CTqString& typed);
};

#pragma once
// Evaluates DIESEL strings ("$(name,arg,...)" calls inside text) against a drawing's
// variables: the status bar's MODEMACRO text, menu labels and "$M=" macros. Callers
// make one for an evaluation or a few and destroy it. Failures are written into the
// value as the error forms "$?", " $(NAME)?? ", " $(NAME,??) " and " $(++)".

#include <Tq/CTqString.h>

#include <OdRoot/OdResBuf.h>

class CTqDocument;

class CTqDIESELParser
{
public:
    // noTrace true: the evaluation is never echoed (MENUECHO bit 8 asks for it).
    CTqDIESELParser(CTqDocument* document, bool noTrace);
    virtual ~CTqDIESELParser() = default;

    // The value of text; token is not used.
    virtual CTqString ParseString(const CTqString& text, OdSmartPtr<OdResBuf>& token);

private:
    CTqDocument* m_document;
    bool m_noTrace;
};

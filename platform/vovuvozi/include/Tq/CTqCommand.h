#pragma once
// The program's command base over the CAD library's command: the group names and
// the hidden bit that command lookup and the command parser read.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdDb/OdEdCommand.h>

class CTqDocument;

class VOVUVOZI_EXPORT CTqCommand : public OdEdCommand
{
public:
    // Found by name only when the parser allows hidden commands.
    static constexpr OdInt32 kHidden = 0x200;

    // "TQ_BUILTIN"
    static CTqString GetBuiltInGroupName();
    // "TQ_LISP_<document number>"; "TQ_LISP_" without a document.
    static CTqString GetLISPGroupName(const CTqDocument* document);
    // Opens the local help index ("../share/vireoqt/help/index.html" beside the program)
    // in the desktop's viewer; logged. Headless runs only log.
    static void OpenHelp();
};

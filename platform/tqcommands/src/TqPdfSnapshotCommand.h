#pragma once
// PDFSNAPSHOT: plays the PDF-underlay module's part for a page rendered outside (an
// image file, such as pdftoppm writes): hands its pixels to the host's snapshot
// conversion with the display's background and the underlay settings asked for,
// and writes the converted picture beside the page as "<name>-snapshot.png".
// Registered by the command module.

#include "TqModuleCommand.h"

class CTqPdfSnapshotCommand : public CTqModuleCommand
{
public:
    CTqPdfSnapshotCommand();
    void execute(OdEdCommandContext* context) override;
};

#pragma once
// PREVIEW and PRINT: render the current layout through the export library's preview
// engine and show it in the program's print preview. This build has no plot devices,
// so PRINT says so and shows the preview. Registered by the command module.

#include "TqModuleCommand.h"

class CTqPreviewCommand : public CTqModuleCommand
{
public:
    // print: the command is PRINT, which first reports that nothing can be printed.
    CTqPreviewCommand(const wchar_t* name, bool print);
    void execute(OdEdCommandContext* context) override;

private:
    bool m_print;
};

#pragma once
// "._MAINSELECT": a left click at the command prompt, sent by the main tracker with
// the clicked point. The object under the point joins the document's main selection
// set (Shift, the set's toggle mode, takes a chosen one out); a click on nothing
// starts a window from the point whose opposite corner is asked next. The set keeps
// its objects after the command (grips show on them). Registered by the command
// module.

#include "TqModuleCommand.h"

class CTqMainSelectCommand : public CTqModuleCommand
{
public:
    CTqMainSelectCommand();
    void execute(OdEdCommandContext* context) override;
};

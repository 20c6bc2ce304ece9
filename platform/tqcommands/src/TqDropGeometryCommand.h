#pragma once
// "._DROPGEOMETRY": objects dragged from a drawing and dropped on a document window.
// The window sends the drag's drawing file, the drop point, the drop action (MOVE,
// COPY or LINK, may be absent) and the drag's token; only a drag this process
// prepared, whose source drawing is still open, is taken. The objects of the drag's
// drawing are copied into the running drawing's current space, moved from the drag's
// base point (INSBASE) to the drop point, on layers of the same names. Registered by
// the command module.

#include "TqModuleCommand.h"

class CTqCommandItems;

class CTqDropGeometryCommand : public CTqModuleCommand
{
public:
    CTqDropGeometryCommand();
    void execute(OdEdCommandContext* context) override;

    // The drop with the items that follow the command's name; answers the number of
    // objects added.
    int Drop(OdEdCommandContext* context, CTqCommandItems& items);
};

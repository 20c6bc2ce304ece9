#pragma once
// EDITIMAGE: attaches a picture file to the drawing as a raster image ("_Attach": file,
// insertion point, scale, rotation). A dropped picture sends "_EDITIMAGE" "_Attach"
// and its path. Registered by the command module.

#include "TqModuleCommand.h"

#include <OdDb/OdDbObjectId.h>

class OdDbDatabase;

class CTqEditImageCommand : public CTqModuleCommand
{
public:
    CTqEditImageCommand();
    void execute(OdEdCommandContext* context) override;

    // The drawing's definition of the picture file, made in the image dictionary
    // when the drawing has none for that file yet.
    static OdDbObjectId DefinitionFor(OdDbDatabase* database, const CTqString& path, double width,
                                      double height);

private:
    static void Attach(OdEdCommandContext* context);
};

#pragma once
// DGNDEFINITION object: the DGN file and model that DGN underlays show. The file's
// content is not read here.

#include <OdDb/OdDbUnderlayDefinition.h>

class OdDbDgnDefinition : public OdDbUnderlayDefinition
{
    ODRX_DECLARE_MEMBERS(OdDbDgnDefinition);

public:
    OdDbDgnDefinition();
};

using OdDbDgnDefinitionPtr = OdSmartPtr<OdDbDgnDefinition>;

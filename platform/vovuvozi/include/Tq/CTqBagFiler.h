#pragma once
// The kernel's result-buffer filer: a DXF filer whose medium is a chain of the
// C-level interface's result buffers. Objects' DXF output appends items to the chain;
// their DXF input walks it. The program's CTqBagFilerImpl implements it and the
// services object hands new ones out (CreateBagFiler).

#include <Tq/TqExport.h>

#include <OdDb/OdDbDxfFiler.h>

struct ksx_resbufW;

class VOVUVOZI_EXPORT CTqBagFiler : public OdDbDxfFiler
{
    ODRX_DECLARE_MEMBERS(CTqBagFiler);

public:
    // The first item of the chain (the caller frees the chain, never the filer).
    virtual ksx_resbufW* getResBuf() const = 0;
};

using CTqBagFilerPtr = OdSmartPtr<CTqBagFiler>;

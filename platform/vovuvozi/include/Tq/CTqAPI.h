#pragma once
// The kernel's side of the C-level interface: conversions between the CAD library's
// values and their interface forms. An entity name holds the object id's record
// pointer in its first word and 0 in its second, so a name made here converts back
// to the same id; the null id and the zero name stand for each other. Called by the
// program's API object, its bag filer and its hooks.

#include <Tq/TqExport.h>
#include <Tq/ksx_resbuf.h>

#include <OdDb/OdDbObjectId.h>

class VOVUVOZI_EXPORT CTqAPI
{
public:
    // The entity name of id into name; the null id gives the zero name.
    static void GetADSName(const OdDbObjectId& id, ksx_name name);
    // The object id named by name: 5100 when it converts (the zero name gives the null
    // id); -5001, with the null id, for a null pointer or a name not made by GetADSName.
    static int GetObjectId(OdDbObjectId& id, const ksx_name name);
};

#pragma once
// Layout helpers of the commands-base library: the paper-space viewport of an empty
// layout, and renaming a sheet. Called when a drawing opens (post-open repairs), by
// the layout commands and by the program's rename dialog.

#include <Tq/CTqString.h>

#include <OdDb/OdDbObjectId.h>

class OdDbDatabase;

class CTqLayoutControl
{
public:
    // When the paper-space layout named name holds no viewport, creates one that
    // covers its paper and returns its id; otherwise (model space, an unknown name, a
    // layout with a viewport) the null id. Either way the layout can be shown after it:
    // *result, when given, is left as it was. userIO is not used here.
    static OdDbObjectId FixEmptyLayout(const CTqString& name, OdDbDatabase* database, bool userIO,
                                       int* result);
    // Renames the sheet oldName; false (nothing changed) without a drawing, for an
    // unknown sheet, the model layout, an empty name or a name another layout has.
    static bool Rename(OdDbDatabase* database, const CTqString& oldName, const CTqString& newName);
};

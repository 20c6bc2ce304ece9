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
    // unknown sheet, the model layout or a name SheetNameRefusal refuses, whose reason
    // then goes to *reason when given.
    static bool Rename(OdDbDatabase* database, const CTqString& oldName, const CTqString& newName,
                       CTqString* reason = nullptr);
    // Why name cannot be given to a sheet of the drawing, empty when it can: it is held
    // to the rules of other symbol names (1 to 255 characters, none of <>/\":;?*|,=`,
    // no blank at either end) and to no other layout having it, letter case aside.
    // keeping: the layout being renamed, which may take its own name in another case.
    static CTqString SheetNameRefusal(OdDbDatabase* database, const CTqString& name,
                                      const OdDbObjectId& keeping = OdDbObjectId());
};

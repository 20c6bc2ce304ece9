#pragma once
// Removes the symbols an external reference left behind: when a drawing is attached
// to a document, dependent layers, linetypes, dimension styles and text styles
// whose external-reference block is gone (missing or erased) are erased. A member
// of the services object, registered with the document manager while the CAD
// library runs.

#include <Tq/CTqDocumentManagerReactor.h>

class OdDbDatabase;

class CTqXrefSymbolsReactor : public CTqDocumentManagerReactor
{
public:
    void DatabaseAttached(CTqDocument* document) override;

    // The clean-up itself; an unresolved reference whose block is still there keeps
    // its symbols, so that a later reload finds them.
    static void RemoveOrphanedSymbols(OdDbDatabase* database);
};

#pragma once
// Reads dialog-description text: "name : kind { attribute = value; children }"
// definitions, anonymous children ": kind { ... }", references "name;", and
// "@include" of files beside the including one; knows the predefined tiles
// (ok_only, ok_cancel, ok_cancel_help, spacer, spacer_0, spacer_1, errtile). Resolves
// a definition into a tree of base kinds. Used by the library's load and new-dialog
// functions; stateless.

#include "TqDclTile.h"

#include <map>
#include <set>

class CTqDclParser
{
public:
    using Definitions = std::map<QString, CTqDclTile>;

    // Reads path and its includes into definitions (the predefined tiles first):
    // false with "file:line: what" in error.
    static bool parseFile(const QString& path, Definitions& definitions, QString& error);
    // Reads text as if from file (for includes relative to it).
    static bool parseText(const QString& text, const QString& file, Definitions& definitions,
                          QString& error, std::set<QString>& including);
    // The definition name made of base kinds only, attributes of derived tiles over
    // those of their bases: false for an unknown kind or derivation without end.
    static bool resolve(const QString& name, const Definitions& definitions, CTqDclTile& out);
    static bool isBaseKind(const QString& kind);
};

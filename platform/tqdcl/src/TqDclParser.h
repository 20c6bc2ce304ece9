#pragma once
// Reads dialog-description text: "name : kind { attribute = value; children }"
// definitions, anonymous children ": kind { ... }", references "name;", and
// "@include" of files beside the including one; knows the standard tiles (ok_only,
// ok_cancel, ok_cancel_help, ok_cancel_help_info, ok_cancel_help_errtile, the exit
// buttons, errtile, spacers, image_block, icon_image, edit12_box, edit32_box, swatch).
// Resolves a definition into a tree of base kinds. Used by the library's load and
// new-dialog functions; stateless.

#include "TqDclTile.h"

#include <QByteArray>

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
    // those of their bases: false for an unknown kind or derivation without end, saying
    // why in error: the dialog that is not there, or the tile, its file and line, whose
    // kind is not defined.
    static bool resolve(const QString& name, const Definitions& definitions, CTqDclTile& out,
                        QString& error);
    // The text of a dialog file: UTF-8 (or as its byte-order mark says); a file that is
    // not UTF-8 is in a Windows code page: the system's (SYSCODEPAGE) or the active
    // drawing's (DWGCODEPAGE), the first in which every byte reads, the drawing's first
    // when it is an East Asian one other than the system's; else each byte is a character.
    static QString decode(const QByteArray& bytes);
    static bool isBaseKind(const QString& kind);
};

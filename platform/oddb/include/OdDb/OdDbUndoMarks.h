#pragma once
// Undo marks of a database, for the UNDO command's Mark and Back: a mark is a group of
// no records in the undo controller, flagged in its options, which undo() and
// undoBlock() pass over.

#include <OdRoot/OdPlatform.h>

class OdDbDatabase;

// The options bit of a mark in the undo controller's records.
constexpr OdUInt32 kOdDbUndoMarkOption = 1;

// Closes the open undo group and stores a mark after it.
void oddbSetUndoMark(OdDbDatabase* pDb);
bool oddbHasUndoMark(const OdDbDatabase* pDb);
// Undoes, as one block, every group after the newest mark and drops that mark (every
// group when there is none); returns how many groups it undid.
int oddbUndoToMark(OdDbDatabase* pDb);

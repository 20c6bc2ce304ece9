#pragma once
// The count of changes to the host's file search (its folders or caches). Text styles
// keep the font paths that findFile gave them for one count; the host tells of a
// change, and they search again.

#include <OdRoot/OdPlatform.h>

// The file search may now answer differently: bumps the count and forgets the folder
// contents the base search keeps.
void odDbFileSearchChanged();
OdUInt32 odDbFileSearchGeneration();

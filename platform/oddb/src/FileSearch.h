#pragma once
// File look-up of the host services' base findFile: the name as given, then the
// drawing's folder, then the current folder; exact names before names differing only
// in case; the hint's extension for names without one. Folder contents for the
// case-blind match are read once and kept while the folder's time stamp stays.

#include <OdRoot/OdString.h>

namespace oddb::internal
{
// Full path of the file, or empty. drawingFolder may be empty.
OdString findFile(const OdString& fileName, const OdString& drawingFolder, int hint);
// The folder part of a path; empty for a bare name or an empty path.
OdString folderOf(const OdString& path);
} // namespace oddb::internal

#pragma once
// The file-dialog library's requests for one or several file names, made by the
// services object on behalf of user input. Create/Destroy bracket the library's
// dialogs for the life of the CAD library. Each request takes the next scripted
// answer (StandInHooks.h) and writes a call-log line; without one it is cancelled.

#include <Tq/CTqString.h>
#include <Tq/CTqUserIO.h>

#include <OdRoot/OdCodePageId.h>

#include <vector>

class CTqFileDialog
{
public:
    static void Create();
    static void Destroy();

    // Result codes: 5100 a name was chosen, -5002 cancelled, others as scripted.
    // fileName receives the first chosen path; status how the request ended.
    static int GetFileName(CTqUserIO::_FileNameRetVal* status, CTqString* fileName, int option,
                           CTqUserIO::_FileNameType type, const CTqString& caption,
                           const CTqString& defaultExtension, const CTqString& filter,
                           const CTqString& text4, int* filterIndex, CTqString* extra,
                           CTqUserIO::_FileNameFlags flags, OdCodePageId** codePage);
    static int GetFileNames(CTqUserIO::_FileNameRetVal* status, std::vector<CTqString>* fileNames,
                            int option, CTqUserIO::_FileNameType type, const CTqString& caption,
                            const CTqString& defaultExtension, const CTqString& filter,
                            const CTqString& text4, int* filterIndex, CTqString* extra,
                            CTqUserIO::_FileNameFlags flags, OdCodePageId** codePage);
};

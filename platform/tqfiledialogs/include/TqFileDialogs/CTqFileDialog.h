#pragma once
// The file-dialog library's requests for one or several file names, made by the
// services object on behalf of user input. Create/Destroy bracket the library's
// dialogs for the life of the CAD library. Each request takes the next scripted
// answer (StandInHooks.h); without one, a person at the screen gets a dialog opened in
// the start folder, and a headless run is cancelled. Every request writes a call-log
// line.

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
    // fileName receives the first chosen path; status how the request ended. filter is
    // "description&patterns&...&&", startFolder the folder the dialog opens in.
    static int GetFileName(CTqUserIO::_FileNameRetVal* status, CTqString* fileName, int option,
                           CTqUserIO::_FileNameType type, const CTqString& caption,
                           const CTqString& defaultExtension, const CTqString& filter,
                           const CTqString& startFolder, int* filterIndex, CTqString* extra,
                           CTqUserIO::_FileNameFlags flags, OdCodePageId** codePage);
    static int GetFileNames(CTqUserIO::_FileNameRetVal* status, std::vector<CTqString>* fileNames,
                            int option, CTqUserIO::_FileNameType type, const CTqString& caption,
                            const CTqString& defaultExtension, const CTqString& filter,
                            const CTqString& startFolder, int* filterIndex, CTqString* extra,
                            CTqUserIO::_FileNameFlags flags, OdCodePageId** codePage);
};

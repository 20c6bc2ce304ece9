#pragma once
// Application services of the commands-base library: the usage recorder of
// command output and the template a new drawing was last made from.

#include <Tq/CTqString.h>

class CTqCIPRecorder;

// The recorder of command-line output usage, made at the first call; the library
// owns it.
CTqCIPRecorder* GetCIPOutputRecorder();

// The folder and file name of the template last used for a new drawing under the
// profile; both empty when none was used.
void GetLastNewFileTemplatePath(const CTqString& profile, CTqString& folder, CTqString& fileName);

#include <TqCommandsBase/TqCommandsBaseServices.h>

#include "CommandsBaseState.h"

void GetLastNewFileTemplatePath(const CTqString&, CTqString& folder, CTqString& fileName)
{
    const auto& last = tqcommandsbase::state().lastTemplate;
    folder = CTqString(last.folder);
    fileName = CTqString(last.fileName);
}

#include "app/TqAccess.h"

#include "app/TqApplication.h"
#include "settings/TqPreferences.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqMainFrame.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

CTqHostAppServices* TqHostServices()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr ? services->GetHostAppServices() : nullptr;
}

CTqDocumentManager* TqDocumentManager()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr ? services->GetTqDocumentManager() : nullptr;
}

CTqDocument* ACTIVE_DOCUMENT()
{
    CTqDocumentManager* manager = TqDocumentManager();
    return manager != nullptr ? manager->GetActiveDocument() : nullptr;
}

CTqMainWindowImpl* TqMainWindow()
{
    CTqApplication* application = GetApp();
    return application != nullptr ? application->GetMainFrameImpl() : nullptr;
}

CTqMainFrame* TqMainFrame()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr ? services->GetMainFrame() : nullptr;
}

CTqStatusBar* TqStatusBar()
{
    CTqMainFrame* frame = TqMainFrame();
    return frame != nullptr ? frame->GetStatusBar() : nullptr;
}

CTqProfile* TqCurrentProfile()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* manager = services != nullptr ? services->GetTqProfileManager() : nullptr;
    return manager != nullptr ? manager->ProfileGetCurrent() : nullptr;
}

CTqPreferences* TqCurrentPreferences()
{
    CTqProfile* profile = TqCurrentProfile();
    return profile != nullptr ? profile->GetPreferences() : nullptr;
}

CTqSystemFiles* TqCurrentSystemFiles()
{
    CTqProfile* profile = TqCurrentProfile();
    return profile != nullptr ? profile->GetSystemFiles() : nullptr;
}

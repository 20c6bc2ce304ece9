/*
 * Answers questions about the product, such as names, file names and enabled features, from one
 * shared set of values supplied by the kernel hooks. The getters look the values up on each call
 * and keep nothing themselves, so a change to the set shows in the next answer.
 */
#include <Tq/CTqResources.h>

#include <Tq/StandInHooks.h>

namespace
{

// Returns a reference, so asking for one value does not copy the whole set.
const standin::kernel::ResourceValues& values()
{
    return standin::kernel::resources();
}

} // namespace

CTqResourcesImpl::CTqResourcesImpl(const CTqString& folder) : m_folder(folder) {}

CTqString CTqResourcesImpl::GetProductName() const
{
    return values().productName;
}

CTqString CTqResourcesImpl::GetOrganizationName() const
{
    return values().organizationName;
}

CTqString CTqResourcesImpl::GetOrganizationDomain() const
{
    return values().organizationDomain;
}

CTqString CTqResourcesImpl::GetProductFolderName() const
{
    return values().productFolderName;
}

CTqString CTqResourcesImpl::GetMainCustomizationFileName() const
{
    return values().mainCustomizationFileName;
}

bool CTqResourcesImpl::IsConstraintsModuleEnabled() const
{
    return values().constraintsModuleEnabled;
}

bool CTqResourcesImpl::IsAutomationModuleEnabled() const
{
    return values().automationModuleEnabled;
}

CTqString CTqResourcesImpl::GetEditionModuleFileName() const
{
    return values().editionModuleFileName;
}

CTqString CTqResourcesImpl::GetHelpUrl() const
{
    return values().helpUrl;
}

CTqString CTqResourcesImpl::GetCrashReportIdentity(int index) const
{
    // There are three identity strings, at 0 to 2. Any other index, such as -1 or 3, gives an
    // empty string instead of reading outside the array.
    if (index < 0 || index > 2)
        return CTqString(L"");
    return values().crashReportIdentity[index];
}

CTqString CTqResourcesImpl::GetWebHostName() const
{
    return values().webHostName;
}

bool CTqResourcesImpl::IsOldFormatOffered() const
{
    return values().oldFormatOffered;
}

CTqString CTqResourcesImpl::GetOldFormatExtension() const
{
    return values().oldFormatExtension;
}

bool CTqResourcesImpl::IsVSTASupported() const
{
    return values().vstaSupported;
}

bool CTqResourcesImpl::IsTIFFSupported() const
{
    return values().tiffSupported;
}

CTqString CTqResourcesImpl::program() const
{
    // This is the display name, a separate value from the one GetProductName returns.
    return values().displayName;
}

bool CTqResourcesImpl::IsCUIXImportEnabled() const
{
    return values().cuixImportEnabled;
}

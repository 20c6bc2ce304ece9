#pragma once
// Identity of the product: names, folders, module switches and addresses.
// The program creates one CTqResourcesImpl for its resources folder at start,
// registers it with SetTqResources and reads it through GetTqResources().
// Values are stable between runs; tests replace them through
// standin::kernel::resources().

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

class VOVUVOZI_EXPORT CTqResources
{
public:
    virtual ~CTqResources() = default;

    virtual CTqString GetProductName() const = 0;
    virtual CTqString GetOrganizationName() const = 0;
    virtual CTqString GetOrganizationDomain() const = 0;
    virtual CTqString GetProductFolderName() const = 0;
    virtual CTqString GetMainCustomizationFileName() const = 0;
    virtual bool IsConstraintsModuleEnabled() const = 0;
    virtual bool IsAutomationModuleEnabled() const = 0;
    // File name of the edition module (ending ".tx"); empty when there is none.
    virtual CTqString GetEditionModuleFileName() const = 0;
    // Help address (URL); empty when there is none.
    virtual CTqString GetHelpUrl() const = 0;
    // The three identity texts handed to the crash reporter, index 0 to 2.
    virtual CTqString GetCrashReportIdentity(int index) const = 0;
    // Host of the maker's web site; empty means no network use.
    virtual CTqString GetWebHostName() const = 0;
    // The maker's older drawing format: whether it is offered, its extension
    // with the leading dot.
    virtual bool IsOldFormatOffered() const = 0;
    virtual CTqString GetOldFormatExtension() const = 0;
    virtual bool IsVSTASupported() const = 0;
    virtual bool IsTIFFSupported() const = 0;
    // Display name of the program.
    virtual CTqString program() const = 0;
    // Whether customisation packages of the foreign zipped form may be imported.
    virtual bool IsCUIXImportEnabled() const = 0;
};

// The resources of this library: the values of standin::kernel::resources(),
// read at each call. folder is the program's resources folder.
class VOVUVOZI_EXPORT CTqResourcesImpl : public CTqResources
{
public:
    explicit CTqResourcesImpl(const CTqString& folder);

    CTqString GetFolder() const { return m_folder; }

    CTqString GetProductName() const override;
    CTqString GetOrganizationName() const override;
    CTqString GetOrganizationDomain() const override;
    CTqString GetProductFolderName() const override;
    CTqString GetMainCustomizationFileName() const override;
    bool IsConstraintsModuleEnabled() const override;
    bool IsAutomationModuleEnabled() const override;
    CTqString GetEditionModuleFileName() const override;
    CTqString GetHelpUrl() const override;
    CTqString GetCrashReportIdentity(int index) const override;
    CTqString GetWebHostName() const override;
    bool IsOldFormatOffered() const override;
    CTqString GetOldFormatExtension() const override;
    bool IsVSTASupported() const override;
    bool IsTIFFSupported() const override;
    CTqString program() const override;
    bool IsCUIXImportEnabled() const override;

private:
    CTqString m_folder;
};

#pragma once
// Test hooks of the kernel stand-in (namespace standin::kernel). Program code never
// includes this header. standin::resetAll() returns everything here to its start.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <StandIn/Answers.h>

#include <QString>

class CTqJWAPIManager;
class CTqCIP;
class CTqConstraintUtils;

namespace standin::kernel
{

// Values that CTqResourcesImpl answers; replace any of them in a test.
struct ResourceValues
{
    CTqString productName{L"VIREOQT"};
    CTqString organizationName{L"Tq"};
    CTqString organizationDomain{L"tq.invalid"};
    CTqString productFolderName{L"VIREOQT"};
    CTqString mainCustomizationFileName{L"application.xml"};
    bool constraintsModuleEnabled = false;
    bool automationModuleEnabled = false;
    CTqString editionModuleFileName{L""};
    CTqString helpUrl{L""};
    CTqString crashReportIdentity[3]{CTqString(L""), CTqString(L""), CTqString(L"")};
    CTqString webHostName{L""};
    bool oldFormatOffered = false;
    CTqString oldFormatExtension{L".qvx"};
    bool vstaSupported = false;
    bool tiffSupported = false;
    CTqString displayName{L"VIREOQT"};
    bool cuixImportEnabled = true;
};
VOVUVOZI_EXPORT ResourceValues& resources();

// Scripted mode: message boxes and dialogs never block. On by default when
// QT_QPA_PLATFORM is "offscreen"; also on while the program runs unattended
// (CTqMessageBox::SetUnattended).
VOVUVOZI_EXPORT void setScriptedMode(bool on);
VOVUVOZI_EXPORT bool isScriptedMode();

// Answers of CTqMessageBox::exec in scripted mode: a StandardButton value of one of
// the box's buttons, or a value below 0x400 as the index into buttons().
VOVUVOZI_EXPORT standin::Answers<int>& messageBoxAnswers();

// Answers of CTqDialog::exec in scripted mode for dialogs of that object name
// (the result code exec returns: 1 accept, 0 reject, or any other).
VOVUVOZI_EXPORT standin::Answers<int>& dialogAnswers(const QString& objectName);

// Installs an automation-interface manager / usage service (not owned); null
// removes it.
VOVUVOZI_EXPORT void setJWAPIManager(CTqJWAPIManager* manager);
VOVUVOZI_EXPORT void setCIP(CTqCIP* service);
// Installs constraint utilities (not owned) that GetConstraintUtils answers; null
// removes them.
VOVUVOZI_EXPORT void setConstraintUtils(CTqConstraintUtils* utils);

// Makes CTqTTFDatabase::loadFontConfig fail, as on a system without fontconfig.
VOVUVOZI_EXPORT void setFontConfigFails(bool fails);

} // namespace standin::kernel

#pragma once
// The program's host services for the CAD library: the application-wide variables
// (CTqHostAppVariables), the program's identity, the progress meter, and how a drawing
// stream becomes a database (open, recovery with its audit report, the repairs made
// after opening). Created by the services object at the CAD-library start and
// destroyed at its stop.

#include "cadlib/TqProgressor.h"
#include "sysvars/TqHostAppVariables.h"

#include <Tq/CTqUtils.h>

#include <OdDb/OdDbDatabase.h>

#include <map>
#include <mutex>

class CTqDatabase;
class CTqDatabaseImpl;
class CTqFileData;

class CTqHostAppServicesImpl : public CTqHostAppVariables
{
public:
    CTqHostAppServicesImpl();
    ~CTqHostAppServicesImpl() override = default;

    // Identity: the resources object's names.
    const OdString program() override;
    const OdString product() override;
    const OdString companyName() override;

    // The one meter of the host; releasing stops it and keeps it.
    OdDbHostAppProgressMeter* newProgressMeter() override;
    void releaseProgressMeter(OdDbHostAppProgressMeter* pProgressMeter) override;
    bool doFullCRCCheck() override;
    OdHatchPatternManagerPtr patternManager() override;
    // No drawing password is ever supplied.
    bool getPassword(const OdString& drawingName, bool isXref, OdString& password) override;
    OdString findFile(const OdString& fileName, OdRxObject* pDb = nullptr,
                      FindFileHint hint = kDefault) override;
    using OdDbHostAppServices::warning;
    void warning(const OdError& error) override;
    // A new bitmap device of the services object as a graphics device; null if none.
    OdRxObjectPtr gsBitmapDevice(OdRxObject* pViewObj = nullptr, OdRxObject* pDb = nullptr,
                                 OdUInt32 flags = 0) override;
    // Every database the library makes for this host is a CTqDatabaseImpl.
    OdRxClass* databaseClass() const override;
    OdSmartPtr<OdDbUndoController> newUndoController() override;
    // No variable is refused by input mode.
    bool isSysVarAllowed(const CTqString& name, int inputMode) const;

    using OdDbHostAppServices::readFile;
    // Opens by the stream's extension, checks and repairs the result and, for a damaged
    // drawing, offers recovery with an audit report; null when no drawing resulted
    // (the user has been told why).
    OdDbDatabasePtr readFile(OdStreamBuf* pStreamBuf, bool allowCPConversion = false,
                             bool partialLoad = false,
                             const OdString& password = OdString::kEmpty) override;
    // The document manager's explicit recovery; null, silently, when it fails.
    OdDbDatabasePtr recoverFile(OdStreamBuf* pStreamBuf, OdDbAuditInfo* pAuditInfo = nullptr,
                                const OdString& password = OdString::kEmpty) override;
    OdDbDatabasePtr createDatabase(bool defaultsRequired = true,
                                   OdDb::MeasurementValue measurement = OdDb::kEnglish) override;
    using OdDbHostAppServices::auditPrintReport;
    // Writes the audit line on the command line.
    void auditPrintReport(OdDbAuditInfo* pAuditInfo, const OdString& line, int printDest) const;

    // Post-open repairs.
    // True when no two layouts carry the same layout name (letter case counts).
    bool CheckLayoutNames(OdSmartPtr<OdDbDatabase> pDb) const;
    // Makes sure a table style is current ("Standard", created when missing).
    void AdjustTableStyle(OdSmartPtr<OdDbDatabase> pDb) const;
    // Resets a single model-space "*ACTIVE" viewport that does not fill the screen, or
    // fixes an empty current paper-space layout.
    void CheckViewports(OdSmartPtr<OdDbDatabase> pDb) const;
    // Realigns every single-line text and attribute of the named blocks (DXF reads).
    void AdjustTexts(CTqDatabase* pDb);

    // Fonts. A missing font gets its recorded substitute, the alternate font of its
    // type, or the user's choice; every substitution holds for the rest of the process.
    OdString getPreferableFont(const OdString& fontName, OdFontType fontType) override;
    OdString getSubstituteFont(const OdString& fontName, OdFontType fontType) override;
    OdString getAlternateFontName() const override;
    OdString getFontMapFileName() const override;
    bool ttfFileNameByDescriptor(const OdTtfDescriptor& descriptor, OdString& fileName) override;
    bool getMappedFont(const CTqString& name, CTqString& mapped, bool probe) override;
    // Records the substitute under the name (any letter case) and announces it once.
    OdString mapFontFile(const CTqString& name, const CTqString& substitute);
    // The kernel's font-type check, remembered per type and exact path.
    CTqUtils::ErrorType::Type ValidateFontTypeCached(OdFontType type, const CTqString& path);

    struct FontTypeKey
    {
        int type = 0;
        CTqString path;
        bool operator<(const FontTypeKey& other) const;
    };

private:
    struct FontNameLess
    {
        bool operator()(const CTqString& a, const CTqString& b) const { return a.compare(b) < 0; }
    };
    // The search of a font file (no report, no database): full path or empty.
    static CTqString findFontFile(const CTqString& name);
    // Whether the font style dialog may be shown now; onGuiThread tells whether the
    // caller runs on the GUI thread.
    static bool fontDialogAllowed(bool& onGuiThread);

    // Path, writability, input release and lock of a database just read.
    void finishRead(CTqDatabaseImpl* pDb, CTqFileData* pRecord, OdStreamBuf* pStream,
                    bool partialLoad, bool recovered);
    // The recovery of a damaged drawing that readFile offers; null when it fails.
    OdDbDatabasePtr recoverDamaged(OdStreamBuf* pStream, CTqFileData* pRecord, bool partialLoad);

    CTqProgressor m_progressor{100};
    OdHatchPatternManagerPtr m_patternManager;
    // Fonts load on whatever thread the library reads a drawing on.
    mutable std::mutex m_fontLock;
    std::map<CTqString, CTqString, FontNameLess> m_fontSubstitutes;
    std::map<FontTypeKey, CTqUtils::ErrorType::Type> m_fontTypeChecks;
};

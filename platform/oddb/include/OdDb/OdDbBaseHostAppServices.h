#pragma once
// Services the CAD library asks of its host: finding files, progress meters,
// identity strings, fonts, making and reading databases, warnings, passwords. The
// program's host services derive from OdDbHostAppServices and override what they
// answer themselves; the base answers here are the library's own.

#include <OdDb/OdDbEnums.h>
#include <OdDb/OdFontType.h>
#include <OdDb/OdHatchPatternManager.h>
#include <OdRoot/OdFileModes.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdDbAuditInfo;
class OdDbDatabase;
class OdDbHostAppProgressMeter;
class OdDbUndoController;
class OdError;
class OdStreamBuf;
class OdTtfDescriptor;

class OdDbBaseHostAppServices : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbBaseHostAppServices);

public:
    enum FindFileHint
    {
        kDefault = 0,
        kFontFile = 1,          // adds ".shx"
        kCompiledShapeFile = 2, // adds ".shx"
        kTrueTypeFontFile = 3,  // adds ".ttf"
        kEmbeddedImageFile = 4,
        kXRefDrawing = 5,
        kPatternFile = 6, // adds ".pat"
        kARXApplication = 7,
        kFontMapFile = 8 // adds ".fmp"
    };

    OdDbBaseHostAppServices();
    ~OdDbBaseHostAppServices() override;

    // Slots in this order.
    // The full path of the file, or empty. Looks for the name as given (when it has a
    // folder part), then in the folder of the drawing pDb (when it has a file name),
    // then in the current folder; in each folder an exact name first, then a name
    // differing only in case. A name without extension also tries the hint's
    // extension. Calls no virtual function.
    virtual OdString findFile(const OdString& fileName, OdRxObject* pDb = nullptr,
                              FindFileHint hint = kDefault);
    // A meter that does nothing; releaseProgressMeter leaves it alone.
    virtual OdDbHostAppProgressMeter* newProgressMeter();
    virtual void releaseProgressMeter(OdDbHostAppProgressMeter* pProgressMeter);
    virtual const OdString program();
    virtual const OdString product();
    virtual const OdString companyName();
    virtual OdString releaseMajorMinorString();
    virtual int releaseMajorVersion();
    virtual int releaseMinorVersion();
    virtual const OdString versionString();
    // Null: the database then keeps its undo records in memory.
    virtual OdSmartPtr<OdDbUndoController> newUndoController();
    virtual bool ttfFileNameByDescriptor(const OdTtfDescriptor& description, OdString& fileName);
    virtual OdString getAlternateFontName() const;
    virtual OdString getFontMapFileName() const;
    // The font file found through findFile, else the alternate font name.
    virtual OdString getPreferableFont(const OdString& fontName, OdFontType fontType);
    // The alternate font name.
    virtual OdString getSubstituteFont(const OdString& fontName, OdFontType fontType);
    // The bitmap graphics device (an OdGsDevice); none by default.
    virtual OdRxObjectPtr gsBitmapDevice(OdRxObject* pViewObj = nullptr, OdRxObject* pDb = nullptr,
                                         OdUInt32 flags = 0);
    // The class of the databases that createDatabase and readFile make.
    virtual OdRxClass* databaseClass() const;
    // A database of databaseClass() with this host's undo controller, filled with the
    // standard objects when defaultsRequired.
    virtual OdSmartPtr<OdDbDatabase>
    createDatabase(bool defaultsRequired = true,
                   OdDb::MeasurementValue measurement = OdDb::kEnglish);
    // Reads an ASCII DXF stream; raises OdError on failure (DWG: eNotImplementedYet).
    virtual OdSmartPtr<OdDbDatabase> readFile(OdStreamBuf* pStreamBuf,
                                              bool allowCPConversion = false,
                                              bool partialLoad = false,
                                              const OdString& password = OdString::kEmpty);
    // The same read in recovery mode: repairs go to pAuditInfo; null when nothing
    // could be read (the error goes to the root hook).
    virtual OdSmartPtr<OdDbDatabase> recoverFile(OdStreamBuf* pStreamBuf,
                                                 OdDbAuditInfo* pAuditInfo = nullptr,
                                                 const OdString& password = OdString::kEmpty);
    // warning(error.description()).
    virtual void warning(const OdError& error);
    virtual bool doFullCRCCheck();
    // Made on first use.
    virtual OdHatchPatternManagerPtr patternManager();
    virtual bool getPassword(const OdString& drawingName, bool isXref, OdString& password);

    // Opens the file and reads it as the stream form does; the database keeps the path
    // as its file name. A missing file raises OdError_CantOpenFile.
    virtual OdSmartPtr<OdDbDatabase> readFile(const OdString& fileName,
                                              bool allowCPConversion = false,
                                              bool partialLoad = false,
                                              Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                                              const OdString& password = OdString::kEmpty);
    // To the system services' warning (logged when there are none).
    virtual void warning(const OdString& message);

private:
    OdHatchPatternManagerPtr m_patternManager;
};

using OdDbBaseHostAppServicesPtr = OdSmartPtr<OdDbBaseHostAppServices>;

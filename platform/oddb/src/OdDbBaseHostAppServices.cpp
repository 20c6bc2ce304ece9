#include <OdDb/OdDbAuditInfo.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbHostAppProgressMeter.h>
#include <OdDb/OdDbBaseHostAppServices.h>
#include <OdDb/OdDbUndoController.h>

#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRdFileBuf.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxSystemServices.h>
#include <OdRoot/TqRootExtension.h>

#include <StandIn/CallLog.h>

#include "FileSearch.h"

namespace
{
const wchar_t kIdentity[] = L"VIREOQT platform stand-in";

OdDbHostAppProgressMeter& silentMeter()
{
    static OdDbHostAppProgressMeter s_meter;
    return s_meter;
}

OdString drawingFolder(OdRxObject* pDb)
{
    OdDbDatabasePtr db = OdDbDatabase::cast(pDb);
    return db.isNull() ? OdString() : oddb::internal::folderOf(db->getFilename());
}
} // namespace

OdDbBaseHostAppServices::OdDbBaseHostAppServices() = default;
OdDbBaseHostAppServices::~OdDbBaseHostAppServices() = default;

OdString OdDbBaseHostAppServices::findFile(const OdString& fileName, OdRxObject* pDb,
                                           FindFileHint hint)
{
    return oddb::internal::findFile(fileName, drawingFolder(pDb), int(hint));
}

OdDbHostAppProgressMeter* OdDbBaseHostAppServices::newProgressMeter()
{
    return &silentMeter();
}

void OdDbBaseHostAppServices::releaseProgressMeter(OdDbHostAppProgressMeter*) {}

const OdString OdDbBaseHostAppServices::program()
{
    return OdString(kIdentity);
}

const OdString OdDbBaseHostAppServices::product()
{
    return OdString(kIdentity);
}

const OdString OdDbBaseHostAppServices::companyName()
{
    return OdString(kIdentity);
}

OdString OdDbBaseHostAppServices::releaseMajorMinorString()
{
    return OdString(L"1.0");
}

int OdDbBaseHostAppServices::releaseMajorVersion()
{
    return 1;
}

int OdDbBaseHostAppServices::releaseMinorVersion()
{
    return 0;
}

const OdString OdDbBaseHostAppServices::versionString()
{
    return OdString(L"1.0");
}

OdSmartPtr<OdDbUndoController> OdDbBaseHostAppServices::newUndoController()
{
    return OdSmartPtr<OdDbUndoController>();
}

bool OdDbBaseHostAppServices::ttfFileNameByDescriptor(const OdTtfDescriptor&, OdString&)
{
    return false;
}

OdString OdDbBaseHostAppServices::getAlternateFontName() const
{
    return OdString(L"simplex.shx");
}

OdString OdDbBaseHostAppServices::getFontMapFileName() const
{
    return OdString();
}

OdString OdDbBaseHostAppServices::getPreferableFont(const OdString& fontName, OdFontType fontType)
{
    const FindFileHint hint = fontType == kFontTypeTrueType ? kTrueTypeFontFile : kFontFile;
    // A font that is not there is the host's to substitute (getSubstituteFont), where
    // the substitution is recorded and told; answering the alternate here would hide it.
    return findFile(fontName, nullptr, hint);
}

OdString OdDbBaseHostAppServices::getSubstituteFont(const OdString&, OdFontType)
{
    return getAlternateFontName();
}

OdRxObjectPtr OdDbBaseHostAppServices::gsBitmapDevice(OdRxObject*, OdRxObject*, OdUInt32)
{
    return OdRxObjectPtr();
}

OdRxClass* OdDbBaseHostAppServices::databaseClass() const
{
    return OdDbDatabase::desc();
}

OdDbDatabasePtr OdDbBaseHostAppServices::createDatabase(bool defaultsRequired,
                                                        OdDb::MeasurementValue measurement)
{
    OdRxClass* cls = databaseClass();
    if (!cls)
        throw OdError(eNotInitializedYet);
    // The smart pointer raises OdError_NotThatKindOfClass for a class that makes no
    // database.
    OdDbDatabasePtr db = OdDbDatabasePtr(cls->create().get());
    if (db.isNull())
        throw OdError_NotThatKindOfClass(cls, OdDbDatabase::desc());
    db->setAppServices(this);
    OdSmartPtr<OdDbUndoController> controller = newUndoController();
    if (!controller.isNull())
        db->setUndoController(controller);
    if (defaultsRequired)
        db->initialize(measurement);
    return db;
}

OdDbDatabasePtr OdDbBaseHostAppServices::readFile(OdStreamBuf* pStreamBuf, bool, bool,
                                                  const OdString&)
{
    if (!pStreamBuf)
        throw OdError(eInvalidInput);
    OdDbDatabasePtr db = createDatabase(false);
    oddbReadDxf(db, pStreamBuf, nullptr, this);
    return db;
}

OdDbDatabasePtr OdDbBaseHostAppServices::recoverFile(OdStreamBuf* pStreamBuf,
                                                     OdDbAuditInfo* pAuditInfo, const OdString&)
{
    OdDbAuditInfo localInfo;
    try
    {
        if (!pStreamBuf)
            throw OdError(eInvalidInput);
        OdDbDatabasePtr db = createDatabase(false);
        oddbReadDxf(db, pStreamBuf, pAuditInfo ? pAuditInfo : &localInfo, this);
        return db;
    }
    catch (const OdError& error)
    {
        if (CTqRootExtension* hook = GetTqRootExtension())
        {
            const OdString file(__FILE__);
            const OdString line(std::to_wstring(__LINE__).c_str());
            hook->ExceptionCallback(&error, &file, &line);
        }
        return OdDbDatabasePtr();
    }
}

void OdDbBaseHostAppServices::warning(const OdError& error)
{
    warning(error.description());
}

bool OdDbBaseHostAppServices::doFullCRCCheck()
{
    return false;
}

OdHatchPatternManagerPtr OdDbBaseHostAppServices::patternManager()
{
    if (m_patternManager.isNull())
        m_patternManager = OdHatchPatternManager::createObject();
    return m_patternManager;
}

bool OdDbBaseHostAppServices::getPassword(const OdString&, bool, OdString&)
{
    return false;
}

OdDbDatabasePtr OdDbBaseHostAppServices::readFile(const OdString& fileName, bool allowCPConversion,
                                                  bool partialLoad, Oda::FileShareMode,
                                                  const OdString& password)
{
    OdSmartPtr<OdRdFileBuf> file = OdRdFileBuf::createObject(fileName);
    OdDbDatabasePtr db = readFile(file.get(), allowCPConversion, partialLoad, password);
    // A host that refuses the file answers no database, and there is nothing to name.
    if (!db.isNull())
        db->setFilename(fileName);
    return db;
}

void OdDbBaseHostAppServices::warning(const OdString& message)
{
    if (OdRxSystemServices* services = odSystemServices())
        services->warning(message);
    else
        standin::CallLog::add("oddb", std::string("warning: ") + OdAnsiString(message).c_str());
}

#include "cadlib/TqHostAppServicesImpl.h"
#include "cadlib/TqRootExtensionImpl.h"

#include "app/TqAccess.h"
#include "app/TqSideFile.h"
#include "cadlib/TqAuditInfoOnlyToFile.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqUndoControllerImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesOpenSave.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqFileBuf.h>
#include <Tq/CTqIO.h>
#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqMemoryReserve.h>
#include <Tq/TqRegistrations.h>

#include <TqCommandsBase/CTqLayoutControl.h>

#include <OdDb/OdAbstractViewPE.h>
#include <OdDb/OdDbAttribute.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbDictionaryIterator.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbRasterImageDef.h>
#include <OdDb/OdDbStub.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbSymbolTableIterator.h>
#include <OdDb/OdDbTableStyle.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbViewportTable.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdFileModes.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdRxSystemServices.h>
#include <OdRoot/TxErrorContext.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <new>
#include <map>
#include <memory>

namespace
{
CTqString hostAppServicesImplTr(const char* source)
{
    return CTqString(QCoreApplication::translate("CTqDatabase", source));
}

int messageBox(const CTqString& text, const CTqString& caption, unsigned int style)
{
    const CTqSystemServices* services = GetTqSystemServices();
    return services ? services->MessageBox(text, caption, style) : 0;
}

void hostAppServicesImplWriteLine(const CTqString& text)
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->WriteLine(text, nullptr);
}

// Says once, as a drawing opens, what it refers to outside itself that will not be
// seen: its external references, which this program does not load (what the file
// holds of them is kept and saved again), and the images whose files cannot be found
// or read, with the reason.
void tellOutsideReferences(OdDbDatabase* pDb)
{
    QStringList references;
    const OdDbSymbolTablePtr blocks =
        OdDbSymbolTable::cast(pDb->getBlockTableId().openObject().get());
    if (!blocks.isNull())
    {
        for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
        {
            const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecord().get());
            if (block.isNull() || !block->isFromExternalReference())
                continue;
            references << QStringLiteral("%1 (%2)").arg(CTqString(block->getName()).toQString(),
                                                        CTqString(block->pathName()).toQString());
        }
    }
    // The command window reads HTML; names and paths are shown as they are.
    if (!references.isEmpty())
        hostAppServicesImplWriteLine(
            CTqString(QCoreApplication::translate("CTqDatabase",
                                                  "External references are not loaded or drawn: %1.")
                          .arg(references.join(QStringLiteral(", "))))
                .EncodeHTML());

    const OdDbDictionaryPtr images = OdDbDictionary::cast(
        OdDbRasterImageDef::imageDictionary(pDb).openObject().get());
    if (images.isNull())
        return;
    CTqSystemServices* services = GetTqSystemServices();
    for (OdDbDictionaryIteratorPtr it = images->newIterator(); !it->done(); it->next())
    {
        const OdDbRasterImageDefPtr image = OdDbRasterImageDef::cast(it->getObject().get());
        if (image.isNull())
            continue;
        const OdString source = image->sourceFileName();
        // The search this check makes is the one the picture's drawing makes; asked here
        // without its own "not found" line, so the reason below is the only one said.
        if (services != nullptr && !source.isEmpty())
            services->FindFile(CTqString(OdDbRasterImageDef::searchedName(source)), false, pDb,
                               int(OdDbBaseHostAppServices::kEmbeddedImageFile));
        const OdString reason = image->unreadableReason();
        if (reason.isEmpty())
            continue;
        hostAppServicesImplWriteLine(
            CTqString(
                QCoreApplication::translate("CTqDatabase", "Image \"%1\" (%2) is not shown: %3.")
                    .arg(CTqString(it->name()).toQString(), CTqString(source).toQString(),
                         CTqString(reason).toQString()))
                .EncodeHTML());
    }
}

// Says that another session holds the drawing's file: the drawing opens, but its save
// under that name is refused until the holder lets go. The holder is named when its
// lock says who it is.
void tellHeldByOther(const CTqFileData* record)
{
    long holder = 0;
    if (!record->IsLockedByOther(&holder))
        return;
    QString who;
    if (holder > 0)
    {
        const QString owner = QFileInfo(QStringLiteral("/proc/%1").arg(holder)).owner();
        who = owner.isEmpty()
                  ? QCoreApplication::translate("CTqDatabase", " (process %1)").arg(holder)
                  : QCoreApplication::translate("CTqDatabase", " (process %1 of user %2)")
                        .arg(holder)
                        .arg(owner);
    }
    hostAppServicesImplWriteLine(CTqString(
        QCoreApplication::translate("CTqDatabase",
                                    "%1 is open for editing in another session or by another "
                                    "user%2; saving it under this name is refused while it is.")
            .arg(record->GetFileName().toQString(), who)));
}

CTqIO* io()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services ? services->GetTqIO() : nullptr;
}

// The maker's older format: offered by the resources object, with its extension.
bool sideFormatOffered(QString& extension)
{
    const CTqResources* resources = GetTqResources();
    if (!resources || !resources->IsOldFormatOffered())
        return false;
    extension = resources->GetOldFormatExtension().toQString();
    return true;
}

// Whether a damaged drawing may be offered for recovery: only the current profile's
// open-save preference TryRecovery, when there is one, can refuse it.
bool recoveryAllowed()
{
    CTqPreferences* preferences = TqCurrentPreferences();
    CTqPreferencesOpenSave* openSave = preferences ? preferences->OpenSave() : nullptr;
    return !openSave || openSave->GetTryRecovery();
}

// How a file of an extension is read, by readFile.
enum class Reader
{
    Library,
    Dxf,
    Dwf,
    Shp
};

struct ReadRoute
{
    const char* extension;
    int fileType;
    Reader reader;
};

constexpr ReadRoute kReadRoutes[] = {
    {".DWG", CTqFileData::kDWG, Reader::Library},
    {".DWT", CTqFileData::kDWG, Reader::Library},
    {".DWS", CTqFileData::kDWS, Reader::Library},
    {".DXF", CTqFileData::kDXF, Reader::Dxf},
    {".DWF", -1, Reader::Dwf},
    {".SHP", CTqFileData::kSHP, Reader::Shp},
};

// The database as the program's class; null for any other (the result is then refused).
CTqDatabaseImpl* asProgramDatabase(const OdDbDatabasePtr& db)
{
    return db.isNull() ? nullptr : CTqDatabaseImpl::cast(db.get()).get();
}

const wchar_t kAecText[] =
    L"This drawing contains earlier version objects of one of the following products:\n\n"
    L"Autodesk Architectural Desktop:\nAutodesk Building System:\nAutodesk Land Development:\n"
    L"Autodesk Civil 3D:\nAutodesk Map 3D:\n\nSaving this drawing will upgrade any AEC objects "
    L"to the current version which is incompatible with earlier versions. If you plan to edit "
    L"this drawing, please keep it in mind.";
} // namespace

CTqHostAppServicesImpl::CTqHostAppServicesImpl()
    : m_patternManager(OdHatchPatternManager::createObject())
{
}

const OdString CTqHostAppServicesImpl::program()
{
    const CTqResources* resources = GetTqResources();
    return resources ? OdString(resources->program()) : CTqHostAppVariables::program();
}

const OdString CTqHostAppServicesImpl::product()
{
    const CTqResources* resources = GetTqResources();
    return resources ? OdString(resources->GetProductName()) : CTqHostAppVariables::product();
}

const OdString CTqHostAppServicesImpl::companyName()
{
    const CTqResources* resources = GetTqResources();
    return resources ? OdString(resources->GetOrganizationName())
                     : CTqHostAppVariables::companyName();
}

OdDbHostAppProgressMeter* CTqHostAppServicesImpl::newProgressMeter()
{
    return &m_progressor;
}

void CTqHostAppServicesImpl::releaseProgressMeter(OdDbHostAppProgressMeter* pProgressMeter)
{
    if (pProgressMeter)
        pProgressMeter->stop();
}

bool CTqHostAppServicesImpl::doFullCRCCheck()
{
    return false;
}

OdHatchPatternManagerPtr CTqHostAppServicesImpl::patternManager()
{
    return m_patternManager;
}

bool CTqHostAppServicesImpl::getPassword(const OdString& drawingName, bool isXref,
                                         OdString& password)
{
    CTqSystemServices* services = GetTqSystemServices();
    return services && services->GetPassword(CTqString(drawingName), isXref, password);
}

OdString CTqHostAppServicesImpl::findFile(const OdString& fileName, OdRxObject* pDb,
                                          FindFileHint hint)
{
    CTqSystemServices* services = GetTqSystemServices();
    if (!services)
        return OdString();
    return OdString(services->FindFile(CTqString(fileName), true, pDb, int(hint)));
}

void CTqHostAppServicesImpl::warning(const OdError& error)
{
    if (error.code() == 447)
    {
        if (const auto* context = dynamic_cast<const TxErrorContext*>(error.context()))
        {
            if (CTqString(context->appName()).compareNoCase(CTqString(L"AecBase")) == 0)
            {
                if (context->kind() == 1)
                    OdDbBaseHostAppServices::warning(OdString(kAecText));
                return;
            }
        }
    }
    OdDbHostAppServices::warning(error);
}

OdRxClass* CTqHostAppServicesImpl::databaseClass() const
{
    return CTqDatabaseImpl::desc();
}

OdSmartPtr<OdDbUndoController> CTqHostAppServicesImpl::newUndoController()
{
    return OdSmartPtr<OdDbUndoController>(new OdRxObjectImpl<CTqUndoControllerImpl>,
                                          kOdRxObjAttach);
}

bool CTqHostAppServicesImpl::isSysVarAllowed(const CTqString&, int) const
{
    return false;
}

void CTqHostAppServicesImpl::auditPrintReport(OdDbAuditInfo* pAuditInfo, const OdString& line,
                                              int) const
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->AuditPrintReport(pAuditInfo, CTqString(line));
}

OdDbDatabasePtr CTqHostAppServicesImpl::readFile(OdStreamBuf* pStreamBuf, bool allowCPConversion,
                                                 bool, const OdString&)
{
    CTqIncrementalTimerHelper timer(CTqString(L"CTqHostAppServicesImpl::readFile"));
    if (!pStreamBuf)
        throw OdError(eInvalidInput);
    const OdStreamBufPtr stream(pStreamBuf);
    const CTqString path(pStreamBuf->fileName());
    const QString suffix = QFileInfo(path.toQString()).suffix();
    const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toUpper();
    const bool partialLoad = (getDEBUGMODE() & 4) != 0;
    QString sideExtension;
    const bool sideOffered = sideFormatOffered(sideExtension);
    sideExtension = sideExtension.toUpper();

    const CTqFileDataPtr record = CTqFileData::Create(CTqString(L""));
    record->SetFileName(path);

    const ReadRoute* route = nullptr;
    for (const ReadRoute& candidate : kReadRoutes)
    {
        if (extension.compare(QLatin1String(candidate.extension), Qt::CaseInsensitive) == 0)
            route = &candidate;
    }
    const bool sideFormat = !route && sideOffered && !extension.isEmpty() &&
                            (extension == sideExtension || extension == QLatin1String(".KZD"));
    if (!route && !sideFormat)
    {
        messageBox(CTqString(QCoreApplication::translate("CTqDatabase",
                                                         "Cannot open selected file type:\n\"%1\"")
                                 .arg(path.toQString())),
                   hostAppServicesImplTr("Unsupported file type"), 48);
        return OdDbDatabasePtr();
    }

    OdDbDatabasePtr db;
    bool recoveryCandidate = false;
    try
    {
        if (sideFormat)
        {
            record->SetFileType(CTqFileData::kQVX);
            CTqFileData::QvxVersion version = CTqFileData::kQvxVersion14;
            if (CTqIO* reader = io())
                db = reader->ReadQVXFile(path, version);
            record->SetQvxVersion(version);
        }
        else
        {
            record->SetFileType(CTqFileData::FileType(route->fileType));
            switch (route->reader)
            {
            case Reader::Library:
            case Reader::Dxf:
                db = OdDbHostAppServices::readFile(pStreamBuf, allowCPConversion, partialLoad,
                                                   OdString::kEmpty);
                if (route->reader == Reader::Dxf && !db.isNull())
                {
                    if (CTqDatabaseImpl* read = asProgramDatabase(db))
                        AdjustTexts(read);
                }
                break;
            case Reader::Dwf:
                if (CTqIO* reader = io())
                    db = reader->ReadDWFFile(path);
                break;
            case Reader::Shp:
                if (CTqIO* reader = io())
                    db = reader->ReadSHPFile(path);
                break;
            }
        }
        CTqDatabaseImpl* read = asProgramDatabase(db);
        if (!read)
            db.release();
        else
        {
            if (!CheckLayoutNames(db))
                throw OdError(OdResult(2)); // "Invalid Drawing"
            if (db->getCTABLESTYLE().isNull())
                AdjustTableStyle(db);
            CheckViewports(db);
            finishRead(read, record.get(), pStreamBuf, partialLoad, false);
        }
    }
    catch (const OdError& error)
    {
        db.release();
        const QString description = CTqString(error.description()).toQString();
        switch (error.code())
        {
        case 42:
            messageBox(hostAppServicesImplTr("This version of drawing file is not supported."), CTqString(program()),
                       16);
            break;
        case 306:
        case 308:
            messageBox(hostAppServicesImplTr("Drawing file is password protected."), CTqString(program()), 16);
            break;
        case 77:
            hostAppServicesImplWriteLine(CTqString(
                QCoreApplication::translate("CTqDatabase", "Drawing file is not valid. %1")
                    .arg(description)));
            break;
        case eNotImplementedYet:
            // A format this build cannot read: a recovery would read it no better.
            hostAppServicesImplWriteLine(CTqString(
                QCoreApplication::translate("CTqDatabase", "Unable to open file. Error %1")
                    .arg(description)));
            break;
        default:
            hostAppServicesImplWriteLine(CTqString(
                QCoreApplication::translate("CTqDatabase", "Unable to open file. Error %1")
                    .arg(description)));
            recoveryCandidate = true;
            break;
        }
    }
    catch (const std::bad_alloc&)
    {
        // The file may well be sound: what failed is the memory to hold it. Neither
        // a recovery nor "not valid" is offered; what was read so far is given back.
        TqMemoryReserve::Release();
        db.release();
        m_progressor.stop();
        const QString text =
            QCoreApplication::translate("CTqDatabase",
                                        "Out of memory: %1 cannot be opened; the file is unchanged.")
                .arg(path.toQString());
        hostAppServicesImplWriteLine(CTqString(text));
        messageBox(CTqString(text), hostAppServicesImplTr("Open Drawing"), 16);
        return OdDbDatabasePtr();
    }
    catch (...)
    {
        db.release();
        hostAppServicesImplWriteLine(hostAppServicesImplTr("Unable to open file. Please attempt File -> Recover..."));
        m_progressor.stop();
        throw;
    }
    m_progressor.stop();

    bool recoveryTried = false;
    if (recoveryCandidate && recoveryAllowed() &&
        messageBox(hostAppServicesImplTr("Drawing file requires recovery.\nDo you want to proceed?"),
                   hostAppServicesImplTr("Open Drawing"), 52) == 6)
    {
        recoveryTried = true;
        try
        {
            db = recoverDamaged(pStreamBuf, record.get(), partialLoad);
        }
        catch (const std::bad_alloc&)
        {
            TqMemoryReserve::Release();
            db.release();
            m_progressor.stop();
            const QString text = QCoreApplication::translate(
                                     "CTqDatabase",
                                     "Out of memory: %1 cannot be recovered; the file is unchanged.")
                                     .arg(path.toQString());
            hostAppServicesImplWriteLine(CTqString(text));
            messageBox(CTqString(text), hostAppServicesImplTr("Open Drawing"), 16);
            return OdDbDatabasePtr();
        }
    }
    if (db.isNull())
    {
        messageBox(recoveryTried ? hostAppServicesImplTr("Drawing file is not valid") : hostAppServicesImplTr("Unable to open file"),
                   hostAppServicesImplTr("Open Drawing"), 16);
    }
    m_progressor.stop();
    return db;
}

OdDbDatabasePtr CTqHostAppServicesImpl::recoverDamaged(OdStreamBuf* pStream, CTqFileData* pRecord,
                                                       bool partialLoad)
{
    pStream->rewind();
    CTqAuditInfoOnlyToFile audit;
    std::unique_ptr<QFile> report;
    if (getAUDITCTL() != 0)
    {
        const QFileInfo drawing(pRecord->GetFileName().toQString());
        report = std::make_unique<QFile>(
            QDir::toNativeSeparators(drawing.absolutePath() + QDir::separator() +
                                     drawing.completeBaseName() + QStringLiteral(".adt")));
        // A report that cannot be written loses its lines; the recovery goes on.
        if (CTqSideFile::OpenNew(*report, QIODevice::WriteOnly | QIODevice::Text))
            audit.SetAuditFile(report.get());
    }
    OdDbDatabasePtr db = OdDbHostAppServices::recoverFile(pStream, &audit, OdString::kEmpty);
    if (db.isNull())
        messageBox(hostAppServicesImplTr("Unable to recover drawing file"), hostAppServicesImplTr("Recover Drawing"), 0);
    if (CTqSystemServices* services = GetTqSystemServices())
    {
        services->AuditPrintReport(&audit, CTqString(L""));
        services->Write(CTqString(L""));
    }
    audit.SetAuditFile(nullptr);
    report.reset();
    CTqDatabaseImpl* recovered = asProgramDatabase(db);
    if (!recovered)
        return OdDbDatabasePtr();
    // What the recovery repaired is told where the user looks, not only in the report.
    hostAppServicesImplWriteLine(CTqString(QCoreApplication::translate(
                            "CTqDatabase", "Drawing %1 was recovered: %2 errors found, %3 fixed.")
                            .arg(pRecord->GetFileName().toQString())
                            .arg(audit.numErrors())
                            .arg(audit.numFixes())));
    finishRead(recovered, pRecord, pStream, partialLoad, true);
    return db;
}

void CTqHostAppServicesImpl::finishRead(CTqDatabaseImpl* pDb, CTqFileData* pRecord,
                                        OdStreamBuf* pStream, bool partialLoad, bool recovered)
{
    pRecord->SetDwgVersion(int(pDb->originalFileVersion()));
    OdRxSystemServices* system = odSystemServices();
    const bool writable =
        system && system->accessFile(OdString(pRecord->GetFileName()), int(Oda::kFileWrite));
    if (!writable)
        pRecord->SetReadOnly(true);
    if (!partialLoad)
        pDb->closeInput();
    pDb->GetFileData()->copyFrom(pRecord);
    pDb->GetFileData()->NoteFileOnDisk();
    tellOutsideReferences(pDb);
    if (!writable)
        return;
    bool lock = true;
    if (!recovered)
    {
        const CTqFileBufPtr file = CTqFileBuf::cast(pStream);
        if (!file.isNull() && file->GetShareMode() == Oda::kShareDenyNo && file->GetStatus() < 0)
            lock = false;
    }
    if (lock && !pDb->LockFile(true))
        tellHeldByOther(pDb->GetFileData());
}

OdDbDatabasePtr CTqHostAppServicesImpl::recoverFile(OdStreamBuf* pStreamBuf,
                                                    OdDbAuditInfo* pAuditInfo,
                                                    const OdString& password)
{
    try
    {
        if (!pStreamBuf)
            return OdDbDatabasePtr();
        const CTqString path(pStreamBuf->fileName());
        const CTqFileDataPtr record = CTqFileData::Create(CTqString(L""));
        record->SetFileName(path);
        const QString extension = QFileInfo(path.toQString()).suffix().toLower();
        QString sideExtension;
        const bool sideOffered = sideFormatOffered(sideExtension);

        struct LibraryRoute
        {
            const char* extension;
            CTqFileData::FileType fileType;
        };
        static constexpr LibraryRoute kRoutes[] = {{"dwg", CTqFileData::kDWG},
                                                   {"dwt", CTqFileData::kDWG},
                                                   {"dws", CTqFileData::kDWS},
                                                   {"dxf", CTqFileData::kDXF}};
        OdDbDatabasePtr db;
        const LibraryRoute* route = nullptr;
        for (const LibraryRoute& candidate : kRoutes)
        {
            if (extension == QLatin1String(candidate.extension))
                route = &candidate;
        }
        if (route)
        {
            record->SetFileType(route->fileType);
            CTqRootExtensionImpl::TakeLastError();
            db = OdDbHostAppServices::recoverFile(pStreamBuf, pAuditInfo, password);
            // The library gives up without a word: the cause is named where the user
            // looks, as a failed open names it.
            if (db.isNull())
                if (const QString cause = CTqRootExtensionImpl::TakeLastError(); !cause.isEmpty())
                    hostAppServicesImplWriteLine(CTqString(
                        QCoreApplication::translate("CTqDatabase", "Unable to recover file. Error %1")
                            .arg(cause)));
        }
        else if (sideOffered && !extension.isEmpty() &&
                 extension.compare(sideExtension.mid(1), Qt::CaseInsensitive) == 0)
        {
            record->SetFileType(CTqFileData::kQVX);
            CTqFileData::QvxVersion version = CTqFileData::kQvxVersion14;
            if (CTqIO* reader = io())
                db = reader->ReadQVXFile(path, version);
            record->SetQvxVersion(version);
        }
        else if (extension == QLatin1String("shp"))
        {
            if (CTqIO* reader = io())
                db = reader->ReadSHPFile(path);
        }
        CTqDatabaseImpl* recovered = asProgramDatabase(db);
        if (!recovered)
            return OdDbDatabasePtr();
        db->closeInput();
        recovered->GetFileData()->copyFrom(record.get());
        // Drawings of the AC1014 format and older have no stored plot-style mode.
        if (int(db->originalFileVersion()) <= 21)
            odDbSetPSTYLEMODE(db.get(), getPSTYLEPOLICY() != 0);
        CheckViewports(db);
        return db;
    }
    catch (const OdError& error)
    {
        // Named where the user looks, as a failed open names it: a binary or foreign
        // file is not recovered, and the user learns why.
        hostAppServicesImplWriteLine(CTqString(
            QCoreApplication::translate("CTqDatabase", "Unable to recover file. Error %1")
                .arg(CTqString(error.description()).toQString())));
        return OdDbDatabasePtr();
    }
}

OdDbDatabasePtr CTqHostAppServicesImpl::createDatabase(bool defaultsRequired,
                                                       OdDb::MeasurementValue measurement)
{
    OdDbDatabasePtr db = OdDbHostAppServices::createDatabase(defaultsRequired, measurement);
    if (defaultsRequired)
        AdjustTableStyle(db);
    return db;
}

bool CTqHostAppServicesImpl::CheckLayoutNames(OdSmartPtr<OdDbDatabase> pDb) const
{
    const OdDbDictionaryPtr layouts = pDb->getLayoutDictionaryId(true).safeOpenObject();
    std::map<OdString, OdDbObjectId> seen;
    std::map<OdString, OdDbObjectId> duplicates;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(OdRx::kDictSorted); !it->done();
         it->next())
    {
        const OdDbLayoutPtr layout = it->objectId().safeOpenObject();
        const OdString name = layout->getLayoutName();
        if (seen.count(name))
            duplicates[name] = it->objectId();
        seen[name] = it->objectId();
    }
    return duplicates.empty();
}

void CTqHostAppServicesImpl::AdjustTableStyle(OdSmartPtr<OdDbDatabase> pDb) const
{
    if (!pDb->getCTABLESTYLE().isNull())
        return;
    // Undo is put back as it was, also when an error leaves early.
    struct UndoOff
    {
        OdDbDatabase* db;
        explicit UndoOff(OdDbDatabase* database) : db(database) { db->disableUndoRecording(true); }
        ~UndoOff() { db->disableUndoRecording(false); }
    } undoOff(pDb.get());
    const OdDbDictionaryPtr styles = pDb->getTableStyleDictionaryId(true).safeOpenObject();
    OdDbObjectId styleId = styles->getAt(OdDbDatabase::standardStr());
    if (styleId.isNull())
    {
        const OdSmartPtr<OdDbTableStyle> style = OdDbTableStyle::createObject();
        style->setName(OdDbDatabase::standardStr());
        style->setDatabaseDefaults(pDb.get());
        const OdDbDictionaryPtr writable =
            pDb->getTableStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
        styleId = writable->setAt(OdDbDatabase::standardStr(), style.get());
    }
    pDb->setCTABLESTYLE(styleId);
}

void CTqHostAppServicesImpl::CheckViewports(OdSmartPtr<OdDbDatabase> pDb) const
{
    if (pDb->getActiveLayoutBTRId() != pDb->getModelSpaceId())
    {
        // A damaged drawing may leave paper space without its layout: nothing to fix.
        const OdDbLayoutPtr layout = OdDbLayout::cast(pDb->currentLayoutId().openObject().get());
        if (layout.isNull())
            return;
        const OdDbObjectId viewportId = CTqLayoutControl::FixEmptyLayout(
            CTqString(layout->getLayoutName()), pDb.get(), false, nullptr);
        if (viewportId.isNull())
            return;
        const OdSmartPtr<OdDbViewport> viewport =
            OdDbViewport::cast(viewportId.openObject(OdDb::kForWrite).get());
        const OdSmartPtr<OdAbstractViewPE> view = OdAbstractViewPE::cast(viewport.get());
        if (!view.isNull())
            view->zoomExtents(viewport.get(), nullptr, 1.02);
        return;
    }
    const OdDbViewportTablePtr table =
        OdDbViewportTable::cast(pDb->getViewportTableId().openObject().get());
    if (table.isNull())
        return;
    int count = 0;
    OdDbObjectId active;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step())
    {
        // A damaged table may list what is no record.
        const OdDbSymbolTableRecordPtr record = it->getRecord();
        if (record.isNull())
            continue;
        if (CTqString(record->getName()).compareNoCase(CTqString(L"*ACTIVE")) == 0)
        {
            ++count;
            active = it->getRecordId();
        }
    }
    if (count != 1)
        return;
    const OdDbViewportTableRecordPtr viewport =
        OdDbViewportTableRecord::cast(active.openObject().get());
    if (viewport.isNull())
        return;
    if (viewport->lowerLeftCorner().isEqualTo(OdGePoint2d(0.0, 0.0)) &&
        viewport->upperRightCorner().isEqualTo(OdGePoint2d(1.0, 1.0)))
        return;
    viewport->upgradeOpen();
    viewport->setLowerLeftCorner(OdGePoint2d(0.0, 0.0));
    viewport->setUpperRightCorner(OdGePoint2d(1.0, 1.0));
    viewport->setRenderMode(0);
}

void CTqHostAppServicesImpl::AdjustTexts(CTqDatabase* pDb)
{
    const OdDbBlockTablePtr blocks = pDb->getBlockTableId().safeOpenObject();
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(true, true); !it->done(); it->step())
    {
        const OdDbBlockTableRecordPtr block = it->getRecordId().safeOpenObject();
        if (block->isAnonymous())
            continue;
        for (OdDbObjectIteratorPtr entities = block->newIterator(true, true); !entities->done();
             entities->step())
        {
            // Only texts and references are opened, for read, and for write only when
            // there is something to move: most texts keep the default alignment.
            const OdDbStub* stub = entities->objectId();
            const OdDbObject* object = stub != nullptr ? stub->object() : nullptr;
            if (object == nullptr)
                continue;
            const OdRxClass* type = object->isA();
            const bool isText = type->isDerivedFrom(OdDbText::desc());
            if (!isText && !type->isDerivedFrom(OdDbBlockReference::desc()))
                continue;
            const OdDbEntityPtr entity = entities->entity(OdDb::kForRead);
            if (entity.isNull())
                continue;
            if (isText)
            {
                auto* text = static_cast<OdDbText*>(entity.get());
                if (!text->isDefaultAlignment())
                {
                    text->upgradeOpen();
                    text->adjustAlignment();
                }
                continue;
            }
            const auto* reference = static_cast<const OdDbBlockReference*>(entity.get());
            for (OdDbObjectIteratorPtr attributes = reference->attributeIterator();
                 !attributes->done(); attributes->step())
            {
                const OdSmartPtr<OdDbAttribute> attribute =
                    attributes->objectId().safeOpenObject(OdDb::kForRead);
                if (!attribute->isDefaultAlignment())
                {
                    attribute->upgradeOpen();
                    attribute->adjustAlignment();
                }
            }
        }
    }
}

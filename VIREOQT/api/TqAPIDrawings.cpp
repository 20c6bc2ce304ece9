// Drawings for add-ons and the LISP engine: new and opened documents, new and opened
// drawings in the active document, saving, closing and the list of open drawings.
// The work itself is the document manager's and the drawing database's.

#include "api/KsxNarrowForward.h"
#include "api/TqAPIImpl.h"
#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxSystemServices.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdint>

namespace
{
// The CAD library's read access of accessFile.
constexpr int kDrawingsReadAccess = static_cast<int>(0x80000000u);
// OpenDocument's read-only open.
constexpr unsigned long kDrawingsOpenReadOnly = 2;
// The format settings a save as gives the copy of the file data.
constexpr int kDrawingsSaveAsVersion = 31;
// A question box with Yes, No and Cancel, and its answers.
constexpr unsigned int kDrawingsYesNoCancel = 0x23;
constexpr int kDrawingsAnswerYes = 6;
constexpr int kDrawingsAnswerNo = 7;

struct DrawingsExtension
{
    const wchar_t* suffix;
    CTqFileData::FileType type;
};
const DrawingsExtension kDrawingsExtensions[] = {
    {L"dwg", CTqFileData::kDWG}, {L"dxf", CTqFileData::kDXF}, {L"qvx", CTqFileData::kQVX},
    {L"dwt", CTqFileData::kDWT}, {L"dws", CTqFileData::kDWS},
};

// The file search of the services; empty when the name is empty or not found.
CTqString drawingsFind(const CTqAPIImpl& api, const wchar_t* name)
{
    CTqSystemServices* services = GetTqSystemServices();
    if (services == nullptr || name == nullptr || *name == 0)
        return CTqString(L"");
    return services->FindFile(CTqString(name), false, api.GetTqDatabase(), 0);
}

CTqFileData* drawingsFileData(OdDbDatabase* drawing)
{
    auto* program = dynamic_cast<CTqDatabase*>(drawing);
    return program != nullptr ? program->GetFileData() : nullptr;
}

// The new drawing gets its own name, and no file type until it is saved.
void drawingsName(OdDbDatabase* drawing, const CTqString& name)
{
    if (CTqFileData* data = drawingsFileData(drawing))
    {
        data->SetFileName(name);
        data->SetFileType(CTqFileData::kNew);
    }
}

// The identity of a document: its number and its drawing's path.
ksx_resbufW* drawingsIdentity(CTqAPIImpl& api, const CTqDocument* document, const CTqString& path)
{
    return api.ksx_buildlistW(tqres::kRtShort, static_cast<int>(document->GetTqNumber()), tqres::kRtString,
                              path.wide_str(), 0);
}

CTqString drawingsPath(OdDbDatabase* drawing);

// Whether the active document's drawing may be replaced: unchanged, saved, or its
// changes given up, asked as closing a drawing asks. A batch run has nobody to ask
// and keeps a changed drawing (-5001); a cancel gives -5002.
int drawingsMayReplace(CTqAPIImpl& api, CTqDocumentImpl& active)
{
    auto* drawing = dynamic_cast<CTqDatabase*>(active.GetDatabase());
    if (drawing == nullptr || drawing->getDBMOD() == 0)
        return tqres::kOk;
    CTqApplication* application = GetApp();
    if (application != nullptr && !application->GetStartupSwitches().GetScriptAsGiven().empty())
        return tqres::kFailed;
    CTqSystemServices* services = GetTqSystemServices();
    if (services == nullptr)
        return tqres::kFailed;
    const QString name = QFileInfo(drawingsPath(active.GetDatabase()).toQString()).fileName();
    const int answer = services->MessageBox(
        CTqString(QCoreApplication::translate("CTqAPIImpl", "Save changes to %1?").arg(name)),
        CTqString(L""), kDrawingsYesNoCancel);
    if (answer == kDrawingsAnswerNo)
        return tqres::kOk;
    if (answer != kDrawingsAnswerYes)
        return tqres::kCancel;
    return api.ksx_qvxsave() == tqres::kOk ? tqres::kOk : tqres::kFailed;
}

CTqString drawingsPath(OdDbDatabase* drawing)
{
    const CTqFileData* data = drawingsFileData(drawing);
    return data != nullptr ? data->GetFileName() : CTqString(L"");
}
} // namespace

int CTqAPIImpl::ksx_qvxnewW(const wchar_t* name, const wchar_t* templateName)
{
    ResetZVERRNO();
    CTqSystemServices* services = GetTqSystemServices();
    CTqDocumentManager* manager = services != nullptr ? services->GetTqDocumentManager() : nullptr;
    if (manager == nullptr)
        return tqres::kFailed;
    CTqDocument* made = nullptr;
    if (templateName == nullptr || *templateName == 0)
        made = manager->NewDocument(CTqString(L""), 1UL, OdString(), CTqString(L""));
    else
    {
        const CTqString found = drawingsFind(*this, templateName);
        if (found.empty())
        {
            services->Write(CTqString(QStringLiteral("\n") +
                                      QCoreApplication::translate("CTqAPIImpl", "Template \"%1\" cannot be loaded.")
                                          .arg(QString::fromWCharArray(templateName))),
                            nullptr);
            return tqres::kFailed;
        }
        made = manager->NewDocument(found, 0UL, OdString(), CTqString(L""));
        if (made != nullptr)
            if (CTqHostAppServices* host = TqHostServices())
                host->setZVTEMPLATE(OdString(found));
    }
    auto* document = dynamic_cast<CTqDocumentImpl*>(made);
    if (document == nullptr || document->GetDatabase() == nullptr)
        return tqres::kFailed;
    if (name != nullptr && *name != 0)
        drawingsName(document->GetDatabase(), CTqString(name));
    return tqres::kOk;
}

int CTqAPIImpl::ksx_qvxrnewW(const wchar_t* name, const wchar_t* templateName)
{
    ResetZVERRNO();
    CTqDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
    CTqHostAppServices* host = TqHostServices();
    if (active == nullptr || active->GetDatabase() == nullptr || host == nullptr)
        return tqres::kFailed;
    OdDbDatabase* current = active->GetDatabase();
    if (const int may = drawingsMayReplace(*this, *active); may != tqres::kOk)
        return may;
    const CTqString found = drawingsFind(*this, templateName);
    OdDbDatabasePtr drawing;
    try
    {
        drawing = found.empty() ? host->createDatabase(true, current->getMEASUREMENT())
                                : host->readFile(OdString(found), false, false, Oda::kShareDenyNo, OdString());
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
    if (drawing.isNull())
        return tqres::kFailed;
    odDbSetPSTYLEMODE(drawing.get(), current->getPSTYLEMODE());
    drawingsName(drawing.get(), name != nullptr && *name != 0 ? CTqString(name) : CTqFileData::GetAutoName());
    active->AttachDatabase(drawing);
    return active->GetDatabase() == drawing.get() ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_qvxopenW(const wchar_t* file, int mode)
{
    ResetZVERRNO();
    const CTqString found = drawingsFind(*this, file);
    CTqDocumentManager* manager = TqDocumentManager();
    OdRxSystemServices* system = odSystemServices();
    if (found.empty() || manager == nullptr || system == nullptr ||
        !system->accessFile(OdString(found), kDrawingsReadAccess))
        return tqres::kFailed;
    manager->OpenDocument(found, nullptr, mode == 1 ? kDrawingsOpenReadOnly : 0UL, OdString());
    return tqres::kOk;
}

int CTqAPIImpl::ksx_qvxropenW(const wchar_t* file, int mode)
{
    ResetZVERRNO();
    CTqDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
    CTqHostAppServices* host = TqHostServices();
    if (active == nullptr || host == nullptr)
        return tqres::kFailed;
    const CTqString found = drawingsFind(*this, file);
    if (found.empty())
        return tqres::kFailed;
    if (const int may = drawingsMayReplace(*this, *active); may != tqres::kOk)
        return may;
    OdDbDatabasePtr drawing;
    try
    {
        drawing = host->readFile(OdString(found), false, false, Oda::kShareDenyNo, OdString());
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
    if (drawing.isNull())
        return tqres::kFailed;
    if (CTqFileData* data = drawingsFileData(drawing.get()))
        data->SetReadOnly(mode == 1);
    active->AttachDatabase(drawing);
    return active->GetDatabase() == drawing.get() ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_qvxsave()
{
    ResetZVERRNO();
    CTqDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
    auto* drawing = active != nullptr ? dynamic_cast<CTqDatabaseImpl*>(active->GetDatabase()) : nullptr;
    CTqFileData* data = drawing != nullptr ? drawing->GetFileData() : nullptr;
    if (GetTqDatabase() == nullptr || data == nullptr || data->IsReadOnly())
        return tqres::kFailed;
    const int type = data->GetFileType();
    if (data->IsSaveAs() || type < CTqFileData::kDWG || type > CTqFileData::kDXB)
        return ksx_qvxsaveasW(data->GetFileName().wide_str());
    // The drawing's save keeps the previous file as "<name>.bak" beside it when
    // ISAVEBAK is on.
    CTqHostAppServices* host = TqHostServices();
    const bool backup = host != nullptr && host->getISAVEBAK();
    if (!drawing->SaveFile(nullptr, !backup))
        return tqres::kFailed;
    drawing->setDBMOD(0);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_qvxsaveasW(const wchar_t* file)
{
    ResetZVERRNO();
    CTqDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
    auto* drawing = active != nullptr ? dynamic_cast<CTqDatabaseImpl*>(active->GetDatabase()) : nullptr;
    CTqFileData* data = drawing != nullptr ? drawing->GetFileData() : nullptr;
    if (data == nullptr || data->IsReadOnly() || file == nullptr)
        return tqres::kFailed;
    OdSmartPtr<CTqFileData> copy = CTqFileData::Create(CTqString(L""));
    copy->copyFrom(data);
    QString path = QString::fromWCharArray(file);
    if (!QFileInfo(path).isFile())
        return tqres::kFailed;
    const QString suffix = QFileInfo(path).suffix();
    bool known = false;
    for (const DrawingsExtension& extension : kDrawingsExtensions)
    {
        if (suffix.compare(QString::fromWCharArray(extension.suffix), Qt::CaseInsensitive) == 0)
        {
            copy->SetFileType(extension.type);
            known = true;
        }
    }
    if (!known)
        path += QStringLiteral(".dwg");
    copy->SetDwgVersion(kDrawingsSaveAsVersion);
    copy->SetQvxVersion(CTqFileData::kQvxVersion14);
    copy->SetFileName(CTqString(path));
    if (!drawing->SaveFile(copy.get(), true))
        return tqres::kFailed;
    drawing->setDBMOD(0);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_qvxclose(int mode)
{
    ResetZVERRNO();
    CTqDocument* active = ACTIVE_DOCUMENT();
    if (active == nullptr)
        return tqres::kFailed;
    if (mode == 1)
    {
        const int saved = ksx_qvxsave();
        if (saved != tqres::kOk)
            return saved;
    }
    CTqSystemServices* services = GetTqSystemServices();
    auto* frame = dynamic_cast<QObject*>(services != nullptr ? services->GetMainFrame() : nullptr);
    if (frame == nullptr)
        return tqres::kFailed;
    // The event names the document by its serial too: a document made later at the
    // same address is not the one to close.
    auto* impl = dynamic_cast<CTqDocumentImpl*>(active);
    auto* serial = new std::uint64_t(impl != nullptr ? impl->GetSerial() : 0);
    QCoreApplication::postEvent(frame, new CTqCustomEvent(CTqCustomEvent::kCloseDocument, active, serial));
    return tqres::kOk;
}

int CTqAPIImpl::ksx_qvxnamesW(ksx_resbufW** list)
{
    ResetZVERRNO();
    CTqDocumentManager* manager = TqDocumentManager();
    if (list == nullptr || manager == nullptr)
        return tqres::kFailed;
    ksx_resbufW* head = nullptr;
    ksx_resbufW* tail = nullptr;
    const auto fail = [&] {
        if (head != nullptr)
            ksx_relrbW(head);
        return tqres::kFailed;
    };
    for (unsigned short i = 0; i < manager->GetDocumentCount(); ++i)
    {
        auto* document = dynamic_cast<CTqDocumentImpl*>(manager->GetDocumentByIndex(i));
        if (document == nullptr || document->GetTqNumber() < 0)
            continue;
        if (document->GetDatabase() == nullptr)
            return fail();
        const CTqString path = drawingsPath(document->GetDatabase());
        if (path.empty())
            continue;
        ksx_resbufW* identity = drawingsIdentity(*this, document, path);
        if (identity == nullptr)
            return fail();
        (tail != nullptr ? tail->rbnext : head) = identity;
        for (tail = identity; tail->rbnext != nullptr; tail = tail->rbnext)
        {
        }
    }
    *list = head;
    return tqres::kOk;
}

int CTqAPIImpl::ksx_getactivedocumentW(ksx_resbufW** list)
{
    ResetZVERRNO();
    CTqDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
    if (list == nullptr || active == nullptr || active->GetDatabase() == nullptr)
        return tqres::kFailed;
    ksx_resbufW* identity = drawingsIdentity(*this, active, drawingsPath(active->GetDatabase()));
    if (identity == nullptr)
        return tqres::kFailed;
    *list = identity;
    return tqres::kOk;
}

namespace
{
// A wide list handed out as a narrow one; the wide list is released. The wide
// operation's code is passed on, so a failure is no success here either.
int drawingsNarrowList(CTqAPIImpl& api, int status, ksx_resbufW* wide, ksx_resbufA** list)
{
    if (list == nullptr)
        return tqres::kFailed;
    *list = nullptr;
    if (status != tqres::kOk)
        return status;
    if (wide == nullptr)
        return tqres::kOk;
    *list = KsxTakeNarrow(&api, wide);
    return *list != nullptr ? tqres::kOk : tqres::kFailed;
}
} // namespace

int CTqAPIImpl::ksx_qvxnamesA(ksx_resbufA** list)
{
    ksx_resbufW* wide = nullptr;
    const int status = ksx_qvxnamesW(&wide);
    return drawingsNarrowList(*this, status, wide, list);
}

int CTqAPIImpl::ksx_getactivedocumentA(ksx_resbufA** list)
{
    ksx_resbufW* wide = nullptr;
    const int status = ksx_getactivedocumentW(&wide);
    return drawingsNarrowList(*this, status, wide, list);
}

int CTqAPIImpl::ksx_qvxnewA(const char* name, const char* templateName)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_qvxnewW, name, templateName);
}

int CTqAPIImpl::ksx_qvxrnewA(const char* name, const char* templateName)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_qvxrnewW, name, templateName);
}

int CTqAPIImpl::ksx_qvxopenA(const char* file, int mode)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_qvxopenW, file, mode);
}

int CTqAPIImpl::ksx_qvxropenA(const char* file, int mode)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_qvxropenW, file, mode);
}

int CTqAPIImpl::ksx_qvxsaveasA(const char* file)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_qvxsaveasW, file);
}

// Operations of the family with nothing to do in this program.
int CTqAPIImpl::ksx_qvxclosevport(int)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_setqvxinfoA(const ksx_resbufA*)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_setqvxinfoW(const ksx_resbufW*)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_getpreviewbitmapA(const char*, const char*)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_getpreviewbitmapW(const wchar_t*, const wchar_t*)
{
    ResetZVERRNO();
    return tqres::kFailed;
}

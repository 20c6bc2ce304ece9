// The services object's start folders of file dialogs: one application-wide variable
// per kind of dialog remembers the folder last chosen, the current profile's folders
// stand in while it is empty, and a save dialog starts beside the drawing's own file.

#include "app/TqSystemServicesImpl.h"

#include "cadlib/TqHostAppServicesImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesSystem.h"
#include "settings/TqProfileImpl.h"

#include <Tq/CTqFileData.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemFiles.h>

#include <QDir>
#include <QFileInfo>

#include <iterator>

namespace
{
enum class InitialDirFallback
{
    kFirstDrawingsFolder,
    kXRefFolder,
    kFirstSupportFolder
};

struct InitialDirVariable
{
    OdString (CTqHostAppServices::*get)() const;
    void (CTqHostAppServices::*set)(OdString);
    InitialDirFallback fallback;
};

// Indexed by the kind of dialog. The save dialog keeps its folder with the open
// dialog's; its start folder follows a rule of its own.
const InitialDirVariable kInitialDirVariables[] = {
    {&CTqHostAppServices::getLASTOPENFOLDER, &CTqHostAppServices::setLASTOPENFOLDER,
     InitialDirFallback::kFirstDrawingsFolder},
    {&CTqHostAppServices::getLASTATTACHFOLDER, &CTqHostAppServices::setLASTATTACHFOLDER,
     InitialDirFallback::kXRefFolder},
    {&CTqHostAppServices::getLASTINSERTFOLDER, &CTqHostAppServices::setLASTINSERTFOLDER,
     InitialDirFallback::kFirstDrawingsFolder},
    {&CTqHostAppServices::getLASTSHAPEFOLDER, &CTqHostAppServices::setLASTSHAPEFOLDER,
     InitialDirFallback::kFirstSupportFolder},
    {&CTqHostAppServices::getLASTSCRIPTFOLDER, &CTqHostAppServices::setLASTSCRIPTFOLDER,
     InitialDirFallback::kFirstSupportFolder},
    {&CTqHostAppServices::getLASTLISPFOLDER, &CTqHostAppServices::setLASTLISPFOLDER,
     InitialDirFallback::kFirstSupportFolder},
    {&CTqHostAppServices::getLASTOPENFOLDER, &CTqHostAppServices::setLASTOPENFOLDER,
     InitialDirFallback::kFirstDrawingsFolder},
};

const InitialDirVariable* initialDirVariable(CTqSystemServices::InitialDir kind)
{
    const auto index = static_cast<std::size_t>(kind);
    return index < std::size(kInitialDirVariables) ? &kInitialDirVariables[index] : nullptr;
}

// A folder as file dialogs get it: native separators and one trailing separator.
QString initialDirFolderText(const QString& folder)
{
    QString text = QDir::toNativeSeparators(folder);
    if (!text.isEmpty() && !text.endsWith(QDir::separator()))
        text += QDir::separator();
    return text;
}

QString initialDirFirstOf(const CTqSystemFiles::PathList& folders)
{
    return folders.empty() ? QString() : folders.front().toQString();
}
} // namespace

CTqProfileImpl* CTqSystemServicesImpl::CurrentProfileImpl() const
{
    return m_profileManager.GetCurrentProfile();
}

QString CTqSystemServicesImpl::FirstDrawingsFolder() const
{
    CTqProfileImpl* profile = CurrentProfileImpl();
    return profile != nullptr ? initialDirFirstOf(profile->GetSystemFiles()->GetDrawingsPath())
                              : QString();
}

void CTqSystemServicesImpl::SetInitialDirPath(InitialDir kind, const CTqString& path)
{
    if (const InitialDirVariable* variable = initialDirVariable(kind))
    {
        // The folder that holds what was chosen, also when that is a folder itself.
        const QString folder =
            path.empty()
                ? QString()
                : initialDirFolderText(QFileInfo(QDir::cleanPath(path.toQString())).absolutePath());
        if (kind == kOpenDrawing || kind == kSaveDrawing)
            m_lastUsedFolder = CTqString(folder);
        if (m_pHostAppServices != nullptr)
        {
            (m_pHostAppServices->*variable->set)(OdString(CTqString(folder)));
            if (kind == kSaveDrawing)
                m_pHostAppServices->setSAVENAME(OdString(path));
        }
    }
    m_bInitialDirSet = true;
}

void CTqSystemServicesImpl::GetInitialDirPath(InitialDir kind, CTqString& folder,
                                              const CTqFileData* fileData) const
{
    if (kind == kNewDrawingTemplate)
    {
        folder = CTqString(NewDrawingTemplateStart());
        return;
    }
    const InitialDirVariable* variable = initialDirVariable(kind);
    if (variable == nullptr)
        return;
    if (kind == kSaveDrawing)
    {
        if (fileData != nullptr)
            folder = CTqString(SaveDialogFolder(*fileData));
        return;
    }

    const CTqHostAppServices* host = m_pHostAppServices;
    // Until a dialog has been confirmed, REMEMBERFOLDERS 1 starts where the program
    // was started.
    const bool startInCurrentFolder =
        !m_bInitialDirSet && host != nullptr && host->getREMEMBERFOLDERS() == 1;
    QString start;
    if (startInCurrentFolder)
        start = initialDirFolderText(QDir::currentPath());
    else if (host != nullptr)
        start = CTqString((host->*variable->get)()).toQString();
    if (start.isEmpty())
    {
        CTqProfileImpl* profile = CurrentProfileImpl();
        const CTqSystemFiles* files = profile != nullptr ? profile->GetSystemFiles() : nullptr;
        if (files != nullptr)
        {
            switch (variable->fallback)
            {
            case InitialDirFallback::kFirstDrawingsFolder:
                start = initialDirFirstOf(files->GetDrawingsPath());
                break;
            case InitialDirFallback::kXRefFolder:
                start = files->GetXRefPath().toQString();
                break;
            case InitialDirFallback::kFirstSupportFolder:
                start = initialDirFirstOf(files->GetSupportPath());
                break;
            }
        }
    }
    folder = CTqString(start);
}

QString CTqSystemServicesImpl::NewDrawingTemplateStart() const
{
    CTqProfileImpl* profile = CurrentProfileImpl();
    const CTqSystemFiles* files = profile != nullptr ? profile->GetSystemFiles() : nullptr;
    if (files == nullptr)
        return QString();
    // The default template, when it is there, is offered chosen in its folder.
    const QString smartNew = files->GetSmartNewTemplateFile().toQString();
    if (!smartNew.isEmpty() && QFileInfo(smartNew).isFile())
        return QDir::toNativeSeparators(QFileInfo(smartNew).absoluteFilePath());
    const QString templates = files->GetTemplateDWGPath().toQString();
    if (templates.isEmpty())
        return QString();
    // The start-up template's own name, in the template folder only.
    const QString name = m_pHostAppServices != nullptr
                             ? QFileInfo(CTqString(m_pHostAppServices->getZVTEMPLATE()).toQString())
                                   .fileName()
                             : QString();
    if (!name.isEmpty() && QFileInfo(QDir(templates).filePath(name)).isFile())
        return QDir::toNativeSeparators(QDir(templates).absoluteFilePath(name));
    return initialDirFolderText(templates);
}

QString CTqSystemServicesImpl::SaveDialogFolder(const CTqFileData& fileData) const
{
    if (fileData.IsUntitled())
    {
        CTqProfileImpl* profile = CurrentProfileImpl();
        const bool useDefaultLocation =
            profile != nullptr &&
            profile->GetPreferences()->System()->GetUseDefaultFileLocationSetting() != 0;
        return m_lastUsedFolder.empty() || useDefaultLocation ? FirstDrawingsFolder()
                                                              : m_lastUsedFolder.toQString();
    }
    // A drawing whose folder has gone since it was opened gets it back, so that the
    // dialog opens beside the drawing's file.
    const QString drawingFolder = QFileInfo(fileData.GetFileName().toQString()).absolutePath();
    QDir().mkpath(drawingFolder);
    return initialDirFolderText(drawingFolder);
}

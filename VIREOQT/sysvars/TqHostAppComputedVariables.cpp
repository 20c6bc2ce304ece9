#include "TqHostAppComputedVariables.h"

#include "app/TqAccess.h"
#include "app/TqSystemFilesImpl.h"
#include "customization/TqUIImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "documents/TqRefEditHistory.h"
#include "input/TqUserIOImpl.h"
#include "macros/TqActionRecorderImpl.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "TqVariableImpl.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqLanguageManager.h>
#include <Tq/CTqResources.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>
#include <TqCommandsBase/CTqPropertiesWindow.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <OdDb/OdDbFileSearchGeneration.h>
#include <OdDb/OdEditorImpl.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>

namespace
{
// Every link below may be missing (no services object, profile, main window or
// document yet, or any more): each helper answers null then, and the getters their
// empty value.

OdString fileSetting(CTqString (CTqSystemFiles::*get)() const)
{
    const CTqSystemFiles* files = TqCurrentSystemFiles();
    return files ? OdString((files->*get)()) : OdString();
}

bool setFileSetting(void (CTqSystemFiles::*set)(const CTqString&), const OdString& value)
{
    CTqSystemFiles* files = TqCurrentSystemFiles();
    if (files == nullptr)
        return false;
    (files->*set)(CTqString(value));
    return true;
}

OdDbDatabase* hostAppComputedVariablesActiveDrawing()
{
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    return document ? document->GetDatabase() : nullptr;
}

CTqDisplayDeviceImpl* activeDisplayDevice()
{
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    return document ? document->GetTqDisplayDevice() : nullptr;
}

// The main window is the frame the services object hands out.
CTqMainWindowImpl* hostAppComputedVariablesMainWindow()
{
    return dynamic_cast<CTqMainWindowImpl*>(TqMainFrame());
}

CTqRefEditHistory* activeRefEditHistory()
{
    auto* drawing = dynamic_cast<CTqDatabaseImpl*>(hostAppComputedVariablesActiveDrawing());
    CTqDatabaseHistoryImpl* histories = drawing ? drawing->GetDatabaseHistory() : nullptr;
    return histories ? dynamic_cast<CTqRefEditHistory*>(histories->Get(CTqString(L"REFEDIT")))
                     : nullptr;
}

void fireWillChange(const CTqString& name)
{
    OdEditorImplPtr editor = odedEditor();
    if (!editor.isNull())
        editor->fire_sysVarWillChange(nullptr, OdString(name));
}

void fireChanged(const CTqString& name)
{
    OdEditorImplPtr editor = odedEditor();
    if (!editor.isNull())
        editor->fire_sysVarChanged(nullptr, OdString(name));
}

// ADCSTATE and DRSTATE: a "Design Resources" dock that is shown. A hidden one does
// not end the search, so a visible namesake further on still counts.
short designResourcesState()
{
    CTqMainWindowImpl* window = hostAppComputedVariablesMainWindow();
    if (window == nullptr)
        return 0;
    for (CTqDockWidgetImpl* listed : window->GetDockWidgetList())
    {
        CTqDockWidgetImpl* dock = window->GetDockWidget(listed->GetQWidget());
        if (dock == nullptr || dock->GetObjectName().toQString().compare(
                                   QStringLiteral("Design Resources"), Qt::CaseInsensitive) != 0)
            continue;
        if (dock->GetQWidget()->isVisible())
            return 1;
    }
    return 0;
}

// The process's resident memory in bytes, from its own status; 0 when it cannot be
// read, the type's largest value when it does not fit.
int residentMemory()
{
    std::ifstream statm("/proc/self/statm");
    unsigned long long size = 0;
    unsigned long long residentPages = 0;
    if (!(statm >> size >> residentPages))
        return 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return 0;
    const unsigned long long limit = static_cast<unsigned long long>(INT_MAX);
    if (residentPages > limit / static_cast<unsigned long long>(pageSize))
        return INT_MAX;
    return static_cast<int>(residentPages * static_cast<unsigned long long>(pageSize));
}

OdString productName()
{
    const CTqResources* resources = GetTqResources();
    return resources ? OdString(resources->GetProductName()) : OdString();
}
} // namespace

// BUILDVERSION: the services object's version text.
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4462, OdString>&) const
{
    const CTqSystemServices* services = GetTqSystemServices();
    return services ? OdString(services->GetVersion()) : OdString();
}

// MTEXTED, FONTMAP, DCTMAIN and DCTCUST live in the current profile's support-file
// settings; their own stored values are not used, and a change has no events or
// undo record. Without those settings a set is refused.
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4257, OdString>&) const
{
    return fileSetting(&CTqSystemFiles::GetTextEditor);
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4257, OdString>&, OdString value, const CTqString&,
                              bool)
{
    return setFileSetting(&CTqSystemFiles::SetTextEditor, value);
}

template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4211, OdString>&) const
{
    return fileSetting(&CTqSystemFiles::GetFontFileMap);
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4211, OdString>&, OdString value, const CTqString&,
                              bool)
{
    if (!setFileSetting(&CTqSystemFiles::SetFontFileMap, value))
        return false;
    // Text styles keep the font files they were given; another map gives others.
    odDbFileSearchChanged();
    return true;
}

template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4183, OdString>&) const
{
    return fileSetting(&CTqSystemFiles::GetMainDictionary);
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4183, OdString>&, OdString value, const CTqString&,
                              bool)
{
    return setFileSetting(&CTqSystemFiles::SetMainDictionary, value);
}

template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4182, OdString>&) const
{
    return fileSetting(&CTqSystemFiles::GetCustomDictionary);
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4182, OdString>&, OdString value, const CTqString&,
                              bool)
{
    return setFileSetting(&CTqSystemFiles::SetCustomDictionary, value);
}

// TEMPPREFIX: the profile's temporary-files folder as stored.
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4441, OdString>&) const
{
    return fileSetting(&CTqSystemFiles::GetTempPath);
}

// ACADPREFIX: the existing support folders, then the existing driver folders, each
// followed by ";", without the trailing ";". An empty entry names no folder.
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4410, OdString>&) const
{
    const CTqSystemFiles* files = TqCurrentSystemFiles();
    if (files == nullptr)
        return OdString();
    QString joined;
    for (const CTqSystemFiles::PathList& list : {files->GetSupportPath(), files->GetDriversPath()})
    {
        for (const CTqString& entry : list)
        {
            const QString folder = entry.toQString();
            if (!folder.isEmpty() && QDir(folder).exists())
                joined += folder + QLatin1Char(';');
        }
    }
    while (joined.endsWith(QLatin1Char(';')))
        joined.chop(1);
    return OdString(CTqString(joined));
}

// ROAMABLEROOTPREFIX: the per-user folder of the current user version, never
// created here, always ending with a separator.
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4433, OdString>&) const
{
    const QString folder =
        CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, true, false, false)
            .toQString();
    return OdString(CTqString(QDir::toNativeSeparators(folder + QDir::separator())));
}

// CPROFILE: the current profile's name.
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4415, OdString>&) const
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* profiles = services ? services->GetTqProfileManager() : nullptr;
    const CTqProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
    return profile ? OdString(profile->GetName()) : OdString();
}

// LANGUAGE: the language manager must support the language before the common
// setter sees the value. 0 stands for the system's language, which the program
// follows with its fallback, so it needs no record.
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4246, int>& var, int value, const CTqString& name,
                              bool valid)
{
    const CTqLanguageManager* languages = CTqUtils::GetLanguageManager();
    if (value != 0 && languages != nullptr)
    {
        const CTqLanguageInfo info = languages->GetInfoByLangId(value);
        if (!info.supported)
        {
            const CTqString text(QCoreApplication::translate(
                                     "CTqVariableImpl", "Specified language: %1 is not supported.")
                                     .arg(info.name.toQString()));
            if (CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL())
                document->GetTqUserIOImpl()->Write(text);
            else if (CTqSystemServices* services = GetTqSystemServices())
                services->WriteLine(text, nullptr);
            return false;
        }
    }
    return CTqVariableImpl::set_impl(&var, value, name, valid);
}

// ADCSTATE and DRSTATE: the design-resources dock.
template <> short CTqHostAppVariables::Get(const CTqSysVariable<4443, short>&) const
{
    return designResourcesState();
}
template <> short CTqHostAppVariables::Get(const CTqSysVariable<4448, short>&) const
{
    return designResourcesState();
}

// ACTRECORDERSTATE: 1 recording, 2 playing back, else 0.
template <> short CTqHostAppVariables::Get(const CTqSysVariable<4459, short>&) const
{
    const CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    const CTqActionRecorderImpl* recorder = document ? document->GetActionRecorder() : nullptr;
    if (recorder == nullptr)
        return 0;
    if (recorder->IsRecording())
        return 1;
    return recorder->IsPlaying() ? 2 : 0;
}

// ACTDB: the active document's number, -1 without one. Setting it activates the
// document of that number; its events name no drawing and no undo record is written.
template <> short CTqHostAppVariables::Get(const CTqSysVariable<4412, short>&) const
{
    CTqSystemServices* services = GetTqSystemServices();
    const CTqDocumentManager* manager = services ? services->GetTqDocumentManager() : nullptr;
    if (manager == nullptr || manager->GetDocumentCount() == 0)
        return -1;
    const CTqDocument* active = manager->GetActiveDocument();
    return active ? active->GetTqNumber() : short(-1);
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4412, short>& var, short value, const CTqString& name,
                              bool)
{
    CTqDocumentManager* manager = TqDocumentManager();
    if (manager == nullptr || manager->GetDocumentCount() == 0)
        return false;
    CTqDocument* document = manager->GetDocumentByTqNumber(static_cast<unsigned short>(value));
    if (document == nullptr)
        return false;
    fireWillChange(name);
    manager->SetActiveDocument(document);
    var.m_value = value;
    fireChanged(name);
    return true;
}

// CLEANSCREENSTATE: the UI manager's clean-screen state.
template <> short CTqHostAppVariables::Get(const CTqSysVariable<4414, short>&) const
{
    return GetTqSystemServices() && GetTqUIImpl()->GetCleanScreenState() ? 1 : 0;
}

// REFEDITNAME and BEDITNAME: kept by the active drawing's reference-edit history;
// empty, and refused, when there is none. Only REFEDITNAME announces its change.
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4431, OdString>&) const
{
    const CTqRefEditHistory* history = activeRefEditHistory();
    return history ? history->GetREFEDITNAME() : OdString();
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4431, OdString>&, OdString value,
                              const CTqString& name, bool)
{
    CTqRefEditHistory* history = activeRefEditHistory();
    if (history == nullptr)
        return false;
    fireWillChange(name);
    history->SetREFEDITNAME(value);
    fireChanged(name);
    return true;
}

template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4432, OdString>&) const
{
    const CTqRefEditHistory* history = activeRefEditHistory();
    return history ? history->GetBEDITNAME() : OdString();
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4432, OdString>&, OdString value, const CTqString&,
                              bool)
{
    CTqRefEditHistory* history = activeRefEditHistory();
    if (history == nullptr)
        return false;
    history->SetBEDITNAME(value);
    return true;
}

// MYDOCUMENTSPREFIX: the user's documents folder, without a trailing separator.
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4426, OdString>&) const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return OdString(CTqString(folder));
}

// PRODUCT and PROGRAM: the product name the CAD library also gets.
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4451, OdString>&) const
{
    return productName();
}
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4452, OdString>&) const
{
    return productName();
}

// MEMORYSIZE: what the process holds in memory, in bytes.
template <> int CTqHostAppVariables::Get(const CTqSysVariable<4425, int>&) const
{
    return residentMemory();
}

// VPMAXIMIZEDSTATE and SCREENSIZE: the active document's display device.
template <> short CTqHostAppVariables::Get(const CTqSysVariable<4442, short>&) const
{
    const CTqDisplayDeviceImpl* device = activeDisplayDevice();
    return device && device->IsViewportMaximized() ? 1 : 0;
}
template <> OdGePoint2d CTqHostAppVariables::Get(const CTqSysVariable<4436, OdGePoint2d>&) const
{
    const CTqDisplayDeviceImpl* device = activeDisplayDevice();
    return device ? OdGePoint2d(device->Width(), device->Height()) : OdGePoint2d(0.0, 0.0);
}

// DIMFIT belongs to the active drawing: without one it reads 0 and a set is
// refused.
template <> short CTqHostAppVariables::Get(const CTqSysVariable<4188, short>&) const
{
    const OdDbDatabase* drawing = hostAppComputedVariablesActiveDrawing();
    return drawing ? drawing->dimfit() : short(0);
}
template <>
bool CTqHostAppVariables::Set(CTqSysVariable<4188, short>&, short value, const CTqString&,
                              bool valid)
{
    OdDbDatabase* drawing = hostAppComputedVariablesActiveDrawing();
    if (!valid || drawing == nullptr)
        return false;
    drawing->setDimfit(value);
    return true;
}

// PLATFORM: the operating system this program runs on.
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4429, OdString>&) const
{
    return OdString(L"Linux");
}

// LOCALE: the system locale's name, language and country joined by "_".
template <> OdString CTqHostAppVariables::Get(const CTqSysVariable<4424, OdString>&) const
{
    return OdString(CTqString(QLocale::system().name()));
}

// CLISTATE: whether the command window is shown.
template <> short CTqHostAppVariables::Get(const CTqSysVariable<4446, short>&) const
{
    const CTqMainWindowImpl* window = hostAppComputedVariablesMainWindow();
    const QWidget* commandWindow = window ? window->GetCommandWindow() : nullptr;
    return commandWindow && commandWindow->isVisible() ? 1 : 0;
}

// OPMSTATE: the properties window's dock: 1 when it floats and is shown, or is
// docked, shown and on top; else 0.
template <> short CTqHostAppVariables::Get(const CTqSysVariable<4427, short>&) const
{
    CTqMainWindowImpl* window = hostAppComputedVariablesMainWindow();
    CTqPropertiesWindow* properties = window ? window->GetPropertiesWindow() : nullptr;
    if (properties == nullptr)
        return 0;
    CTqDockWidgetImpl* dock = window->GetDockWidget(properties->parentWidget());
    const QWidget* widget = dock ? dock->GetQWidget() : nullptr;
    if (widget == nullptr || !widget->isVisible())
        return 0;
    if (widget->isWindow())
        return 1;
    return dock->IsOnTop() ? 1 : 0;
}

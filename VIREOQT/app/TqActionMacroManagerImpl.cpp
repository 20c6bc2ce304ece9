#include "app/TqActionMacroManagerImpl.h"

#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QDir>
#include <QFileInfo>

namespace
{
CTqHostAppServices* hostServices()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr ? services->GetHostAppServices() : nullptr;
}

QString defaultActionsFolder()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* profiles = services != nullptr ? services->GetTqProfileManager() : nullptr;
    CTqProfile* profile = profiles != nullptr ? profiles->ProfileGetCurrent() : nullptr;
    CTqSystemFiles* files = profile != nullptr ? profile->GetSystemFiles() : nullptr;
    if (files == nullptr)
        return QString();
    return QDir::toNativeSeparators(files->GetUserDataPath().toQString() +
                                    QStringLiteral("/Actions/"));
}
} // namespace

CTqActionMacroManagerImpl::~CTqActionMacroManagerImpl() = default;

CTqString CTqActionMacroManagerImpl::GenerateDefaultName()
{
    return CTqString(QStringLiteral("ActionMacro%1").arg(m_nameCounter++, 3, 10, QLatin1Char('0')));
}

CTqString CTqActionMacroManagerImpl::GetNewCommandSuggestedName() const
{
    return CTqString(QStringLiteral("ActionMacro%1").arg(GetCount() + 1, 3, 10, QLatin1Char('0')));
}

int CTqActionMacroManagerImpl::GetCount() const
{
    return int(m_macros.size());
}

CTqActionMacro* CTqActionMacroManagerImpl::GetAt(unsigned int index)
{
    return index < m_macros.size() ? m_macros[index].get() : nullptr;
}

CTqActionMacro* CTqActionMacroManagerImpl::GetAt(const CTqString& name)
{
    OdSmartPtr<CTqActionMacroImpl> found;
    return GetIndex(name, found) >= 0 ? found.get() : nullptr;
}

int CTqActionMacroManagerImpl::GetIndex(const CTqString& name,
                                        OdSmartPtr<CTqActionMacroImpl>& out) const
{
    out.release();
    const unsigned count = m_macros.size();
    for (unsigned i = 0; i < count; ++i)
    {
        const OdSmartPtr<CTqActionMacroImpl>& macro = m_macros[i];
        if (!macro.isNull() &&
            macro->GetName().toQString().compare(name.toQString(), Qt::CaseInsensitive) == 0)
        {
            out = macro;
            return int(i);
        }
    }
    return -1;
}

QString CTqActionMacroManagerImpl::GetFilePath(const CTqString& name) const
{
    CTqHostAppServices* host = hostServices();
    const QString folder = host != nullptr ? CTqString(host->getACTPATH()).toQString() : QString();
    if (folder.isEmpty())
        return QString();
    return QDir::toNativeSeparators(
        QDir(folder).filePath(name.toQString() + QStringLiteral(".am")));
}

QString CTqActionMacroManagerImpl::ActionsFolder() const
{
    CTqHostAppServices* host = hostServices();
    if (host == nullptr)
        return QString();
    QString folder = CTqString(host->getACTPATH()).toQString();
    if (folder.isEmpty())
    {
        folder = defaultActionsFolder();
        if (!folder.isEmpty())
            host->setACTPATH(OdString(CTqString(folder)));
    }
    return folder;
}

void CTqActionMacroManagerImpl::Initialize()
{
    const QString folder = ActionsFolder();
    if (folder.isEmpty())
        return;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.am")}, QDir::Files,
                                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files)
    {
        OdSmartPtr<CTqActionMacroImpl> macro = OdRxObjectImpl<CTqActionMacroImpl>::createObject();
        if (!macro->Load(CTqString(file.filePath())))
            continue;
        try
        {
            odedRegCmds()->addCommand(macro.get());
        }
        catch (const OdError&)
        {
            // A name the command stack refuses (taken, empty) leaves this macro out.
            continue;
        }
        m_macros.push_back(macro);
    }
}

void CTqActionMacroManagerImpl::Uninitialize()
{
    ActionsFolder();
    OdEdCommandStackPtr stack = odedRegCmds();
    for (const OdSmartPtr<CTqActionMacroImpl>& macro : m_macros)
    {
        try
        {
            stack->removeCmd(macro.get());
        }
        catch (const OdError&)
        {
            // A command already gone is no reason to keep the others registered.
        }
    }
    m_macros.clear();
}

#include "app/TqSystemFilesImpl.h"

#include "settings/TqProfileManagerImpl.h"
#include "settings/TqSettingsImpl.h"

#include <Tq/CTqResources.h>
#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QStandardPaths>

const wchar_t* const CTqSystemFilesImpl::s_GroupName = L"files";

void CTqSystemFilesImpl::Load(const CTqSettingsImpl* settings)
{
    m_menuFile = ReadString(settings, CTqString(L"menu_file"));
    m_aliasPath = ReadString(settings, CTqString(L"alias_path"));
}

void CTqSystemFilesImpl::Save(CTqSettingsImpl* settings) const
{
    const auto native = [](const CTqString& path)
    { return CTqString(QDir::toNativeSeparators(path.toQString())); };
    WriteString(settings, CTqString(L"menu_file"), native(m_menuFile));
    WriteString(settings, CTqString(L"alias_path"), native(m_aliasPath));
}

CTqString CTqSystemFilesImpl::ReadString(const CTqSettingsImpl* settings, const CTqString& key)
{
    if (!settings || !settings->HasGroup(CTqString(s_GroupName)))
        return CTqString(L"");
    return CTqString(settings->Read<QString>(CTqString(s_GroupName), key));
}

void CTqSystemFilesImpl::WriteString(CTqSettingsImpl* settings, const CTqString& key,
                                     const CTqString& value)
{
    if (settings)
        settings->Write<QString>(CTqString(s_GroupName), key, value.toQString());
}

CTqString CTqSystemFilesImpl::GetPath(_PathType type, bool withVersion, bool create,
                                      bool previousVersion)
{
    if (type != kUserDataPath)
        return CTqString(L"");
    const CTqResources* resources = GetTqResources();
    const QString product = resources ? resources->GetProductFolderName().toQString() : QString();
    if (product.isEmpty())
        return CTqString(L"");

    // The folder of the user's configuration files ($XDG_CONFIG_HOME on Linux).
    const QDir settingsFolder(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    if (!settingsFolder.exists(product) && create)
        settingsFolder.mkpath(product);
    const QString productPath = settingsFolder.filePath(product);
    if (!withVersion)
        return CTqString(QDir::toNativeSeparators(productPath));

    CTqString version;
    if (const CTqProfileManagerImpl* manager = CTqProfileManagerImpl::FromServices())
    {
        version = manager->GetUserVersion();
        if (previousVersion && !manager->GetPreviousUserVersion().empty())
            version = manager->GetPreviousUserVersion();
    }
    if (version.empty())
        return CTqString(L"");
    const QDir productFolder(productPath);
    const QString name = version.toQString();
    if (productFolder.exists(name) || (create && productFolder.mkdir(name)))
        return CTqString(QDir::toNativeSeparators(productFolder.filePath(name)));
    return CTqString(L"");
}

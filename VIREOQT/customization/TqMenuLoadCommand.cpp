#include "customization/TqMenuLoadCommand.h"

#include "app/TqBatchRun.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"

#include <Tq/CTqUserIO.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdEdCommandContext.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace
{
OdSmartPtr<CTqMenuLoadCommand> s_menuLoadCommand;

} // namespace

void CTqMenuLoadCommand::Create()
{
    Register(s_menuLoadCommand);
}

void CTqMenuLoadCommand::Destroy()
{
    Unregister(s_menuLoadCommand);
}

bool CTqMenuLoadCommand::IsLegacyMenuFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* known : {"mnu", "mns", "mni", "mnp"})
        if (suffix == QLatin1String(known))
            return true;
    return false;
}

bool CTqMenuLoadCommand::IsCustomizationFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("cui") || suffix == QLatin1String("cuix");
}

void CTqMenuLoadCommand::execute(OdEdCommandContext* context)
{
    auto* io = context ? dynamic_cast<CTqUserIO*>(context->userIO()) : nullptr;
    CTqUIImpl* ui = GetTqUIImpl();
    if (!io || !ui)
        return;
    CTqString path;
    if (io->GetString(true, CTqString(L"\nEnter name of menu file to load: "), CTqString(L""),
                      &path) != tqres::kOk ||
        path.empty())
        return;
    const QString file = path.toQString();
    // A script goes on after a menu file that did not load, but a batch run has not
    // done its work.
    const auto failed = [io](const QString& reason)
    {
        io->Write(CTqString(QLatin1Char('\n') + reason));
        CTqBatchRun::NoteFailure(reason);
    };
    if (IsCustomizationFile(file))
    {
        failed(QStringLiteral("%1 is a customization file, not a menu file: CUIIMPORT loads it.")
                   .arg(file));
        return;
    }
    if (!IsLegacyMenuFile(file))
    {
        failed(QStringLiteral("%1 is not a menu file (.mnu, .mns, .mni or .mnp).").arg(file));
        return;
    }
    CTqUIGroup* group = nullptr;
    ui->TakeAlreadyLoadedGroups();
    if (!ui->LoadResourceFile(path, &group) || !group)
    {
        const QStringList loadedAlready = ui->TakeAlreadyLoadedGroups();
        failed(loadedAlready.isEmpty() ? QStringLiteral("Nothing was loaded from %1.").arg(file)
                                       : AlreadyLoadedReport(loadedAlready, file));
        return;
    }
    auto* loaded = dynamic_cast<CTqUIGroupImpl*>(group);
    io->Write(CTqString(LoadedReport(loaded, file)));
    ui->ShowLoadedGroup(loaded);
    ui->Update(false);
}

QString CTqMenuLoadCommand::LoadedReport(const CTqUIGroupImpl* group, const QString& file)
{
    if (!group)
        return QString();
    return QStringLiteral("\nCustomization group %1 is loaded from %2: %3 menus, %4 tool bars, "
                          "%5 image menus.")
        .arg(group->GetName().toQString(), file)
        .arg(group->GetMenusImpl()->GetCount())
        .arg(group->GetToolbarsImpl()->GetCount())
        .arg(group->GetImageItemsImpl()->GetCount());
}

QString CTqMenuLoadCommand::AlreadyLoadedReport(const QStringList& groups, const QString& file)
{
    if (groups.isEmpty())
        return QString();
    const QString unload = QStringLiteral("(palunload \"%1\")").arg(groups.first());
    if (groups.size() == 1)
        return QStringLiteral("Customization group %1 of %2 is loaded already and was not read "
                              "again. To read it again, unload the group first: %3.")
            .arg(groups.first(), file, unload);
    return QStringLiteral("Customization groups %1 of %2 are loaded already and were not read "
                          "again. To read them again, unload each group first, as %3 does.")
        .arg(groups.join(QStringLiteral(", ")), file, unload);
}

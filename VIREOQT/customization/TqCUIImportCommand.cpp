#include "customization/TqCUIImportCommand.h"

#include "customization/TqMenuLoadCommand.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImpl.h"

#include <Tq/CTqUserIO.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdEdCommandContext.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
OdSmartPtr<CTqCUIImportCommand> s_cuiImportCommand;

} // namespace

void CTqCUIImportCommand::Create()
{
    Register(s_cuiImportCommand);
}

void CTqCUIImportCommand::Destroy()
{
    Unregister(s_cuiImportCommand);
}

void CTqCUIImportCommand::execute(OdEdCommandContext* context)
{
    auto* io = context ? dynamic_cast<CTqUserIO*>(context->userIO()) : nullptr;
    if (!io || !GetTqUIImpl())
        return;
    CTqString path;
    if (io->GetString(true, CTqString(L"\nEnter name of CUI file to import: "), CTqString(L""),
                      &path) != tqres::kOk ||
        path.empty())
        return;
    CTqUIImpl* ui = GetTqUIImpl();
    const auto groups = [ui]
    {
        std::vector<CTqUIGroupImpl*> all;
        std::unique_ptr<CTqUIGroupIterator> it(ui->CreateGroupIterator());
        for (; !it->Done(); it->Next())
            if (auto* group = dynamic_cast<CTqUIGroupImpl*>(it->GetItem()))
                all.push_back(group);
        return all;
    };
    const std::vector<CTqUIGroupImpl*> before = groups();
    // A zipped package becomes a group of its own, written beside it as a group file.
    const bool package = path.toQString().endsWith(QLatin1String(".cuix"), Qt::CaseInsensitive);
    ui->TakeAlreadyLoadedGroups();
    const bool read = package ? ui->LoadResourceFile(path, nullptr) : ui->LoadCUIFile(path, false);
    // Groups of the file that are loaded already are not read again: the person is told
    // why, whether or not the file brought anything else.
    const QStringList loadedAlready = ui->TakeAlreadyLoadedGroups();
    if (read || loadedAlready.isEmpty())
        io->Write(CTqString(
            (read ? QStringLiteral("\n%1 is imported.")
                  : QStringLiteral("\nNothing was imported from %1."))
                .arg(path.toQString())));
    if (!loadedAlready.isEmpty())
        io->Write(CTqString(QLatin1Char('\n') +
                            CTqMenuLoadCommand::AlreadyLoadedReport(loadedAlready, path.toQString())));
    for (CTqUIGroupImpl* group : groups())
    {
        if (std::find(before.begin(), before.end(), group) != before.end())
            continue;
        QString report = CTqMenuLoadCommand::LoadedReport(group, path.toQString());
        if (group->IsRuntimeGroup() && !group->IsEmpty())
            report += QStringLiteral(" Its group file cannot be written beside %1: it is kept "
                                     "for this session only.")
                          .arg(path.toQString());
        io->Write(CTqString(report));
        ui->ShowLoadedGroup(group);
    }
}

#include "TqModuleCommand.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdEdCancel.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdError.h>

#include <Tq/CTqKeywordArray.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>

CTqModuleCommand::CTqModuleCommand(const wchar_t* name, OdInt32 flags)
    : m_name(name), m_globalName(name), m_flags(flags)
{
}

CTqModuleCommand::CTqModuleCommand(const wchar_t* localName, const wchar_t* globalName,
                                   OdInt32 flags)
    : m_name(localName), m_globalName(globalName), m_flags(flags)
{
}

const OdString CTqModuleCommand::groupName() const
{
    return OdString(L"TQCOMMANDS");
}

const OdString CTqModuleCommand::globalName() const
{
    return OdString(CTqString(L"_") + m_globalName);
}

const OdString CTqModuleCommand::localName() const
{
    return OdString(m_name);
}

OdInt32 CTqModuleCommand::flags() const
{
    return m_flags;
}

CTqDocument* CTqModuleCommand::Document(OdEdCommandContext* context)
{
    auto* commandContext = dynamic_cast<CTqCommandContext*>(context);
    CTqDocument* document = commandContext != nullptr ? commandContext->GetTqDocument() : nullptr;
    if (document == nullptr)
        throw OdError(eNotApplicable);
    return document;
}

CTqUserIO* CTqModuleCommand::UserIO(OdEdCommandContext* context)
{
    CTqUserIO* io = Document(context)->GetTqUserIO();
    if (io == nullptr)
        throw OdError(eNotApplicable);
    return io;
}

OdDbDatabase* CTqModuleCommand::Database(OdEdCommandContext* context)
{
    OdDbDatabase* database = context != nullptr ? context->database() : nullptr;
    if (database == nullptr)
        throw OdError(eNotApplicable);
    return database;
}

CTqDatabase* CTqModuleCommand::Drawing(OdEdCommandContext* context)
{
    auto* drawing = dynamic_cast<CTqDatabase*>(Database(context));
    if (drawing == nullptr)
        throw OdError(eNotApplicable);
    return drawing;
}

bool CTqModuleCommand::Accept(int code)
{
    if (code == kCancel)
        throw OdEdCancel();
    if (code == kError)
        throw OdError(eInvalidInput);
    return code == kOk;
}

QString CTqModuleCommand::UnreadableReason(const QString& path, const QString& shown)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("Cannot find the file %1.").arg(shown);
    if (info.isDir())
        return QStringLiteral("%1 is a folder, not a file.").arg(shown);
    // A pipe or a device could keep the reader waiting for ever: never opened.
    if (!info.isFile())
        return QStringLiteral("%1 is not a regular file.").arg(shown);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot read the file %1: %2.").arg(shown, file.errorString());
    return QString();
}

void CTqModuleCommand::Fail(CTqUserIO* io, const QString& reason)
{
    io->Write(CTqString(QLatin1Char('\n') + reason));
    throw OdError(OdString(reason.toStdWString().c_str()));
}

OdDbObjectId CTqModuleCommand::AppendEntity(OdDbDatabase* database, OdDbEntity* entity)
{
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(
        database->getActiveLayoutBTRId().safeOpenObject(OdDb::kForWrite).get());
    if (space.isNull())
        throw OdError(eNotApplicable);
    entity->setDatabaseDefaults(database);
    return space->appendOdDbEntity(entity);
}

OdArray<OdDbObjectId> CTqModuleCommand::SelectObjects(OdEdCommandContext* context, SelectionUse use)
{
    CTqDocument* document = Document(context);
    CTqUserIO* io = UserIO(context);
    OdSmartPtr<CTqSelectionSetImplPrivate> set(
        new CTqSelectionSetImplPrivate(document, false, false), kOdRxObjAttach);
    // What is picked shows highlighted while the selection goes on.
    set->SetHighlightEnabled(true);
    // Every selection keyword but SUbobject and Object is offered.
    const int code = io->DoSSGet(CTqUserIO::kSelectInteractive, set.get(), 0x7F1FF,
                                 io->GetPrompt(CTqString(L"Select objects")),
                                 io->GetPrompt(CTqString(L"Remove objects")), nullptr, nullptr,
                                 false, use == kForChanging ? kLockedLayerRemoveFlag : 0, nullptr);
    set->SetHighlightEnabled(false);
    if (!Accept(code))
        return OdArray<OdDbObjectId>();
    return set->GetIdArray();
}

CTqString CTqModuleCommand::Keyword(const CTqUserIO* io)
{
    CTqString text(L"");
    io->GetUserInput(&text);
    return text;
}

bool CTqModuleCommand::UseFileDialog()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
    return host != nullptr && host->getFILEDIA();
}

CTqString CTqModuleCommand::InitialFolder(CTqSystemServices::InitialDir kind,
                                          const CTqFileData* fileData)
{
    CTqString folder(L"");
    if (CTqSystemServices* services = GetTqSystemServices())
        services->GetInitialDirPath(kind, folder, fileData);
    return folder;
}

void CTqModuleCommand::RememberFolder(CTqSystemServices::InitialDir kind, const CTqString& path)
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->SetInitialDirPath(kind, path);
}

bool CTqModuleCommand::UseDialog(OdEdCommandContext* context)
{
    auto* commandContext = dynamic_cast<CTqCommandContext*>(context);
    if (commandContext != nullptr && commandContext->IsScriptActive())
        return false;
    return UseFileDialog() && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

bool CTqModuleCommand::AsksInBox(OdEdCommandContext* context)
{
    auto* commandContext = dynamic_cast<CTqCommandContext*>(context);
    if (commandContext != nullptr &&
        (commandContext->IsScriptActive() || commandContext->IsLISPActive()))
        return false;
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

CTqString CTqModuleCommand::ChosenWord(CTqUserIO* io, int code, const CTqString& answer)
{
    CTqString chosen = answer;
    if (code == kKeyword || chosen.empty())
        io->GetUserInput(&chosen);
    chosen.trimLeft(L"_");
    return chosen;
}

bool CTqModuleCommand::AskKeyword(CTqUserIO* io, const CTqString& prompt,
                                  const CTqString& byDefault, CTqString& chosen)
{
    CTqString answer;
    const int code = io->GetKeyword(prompt, byDefault, &answer);
    if (code != kOk && code != kKeyword)
    {
        Accept(code);
        return false;
    }
    chosen = ChosenWord(io, code, answer);
    return true;
}

bool CTqModuleCommand::AskYesNo(CTqUserIO* io, const CTqString& question, bool byDefault)
{
    CTqKeywordArray keywords;
    keywords.push_back({CTqString(L"_Yes"), CTqString(L"Yes")});
    keywords.push_back({CTqString(L"_No"), CTqString(L"No")});
    io->Initget(0, keywords);
    const CTqString defaultKeyword(byDefault ? L"Yes" : L"No");
    CTqString answer;
    const int code =
        io->GetKeyword(io->GetPromptKeyword(question, &defaultKeyword), defaultKeyword, &answer);
    if (code == kCancel)
        throw OdEdCancel();
    if (code != kOk && code != kKeyword)
        return byDefault;
    const CTqString chosen = ChosenWord(io, code, answer);
    if (chosen.empty())
        return byDefault;
    return chosen.equalNoCase(CTqString(L"Yes")) || chosen.equalNoCase(CTqString(L"Y"));
}

bool CTqModuleCommand::AskOption(CTqUserIO* io, const CTqString& prompt,
                                 const CTqKeywordArray& keywords, CTqString& answer)
{
    io->Initget(0, keywords);
    answer = CTqString(L"");
    const int code = io->GetKeyword(io->GetPrompt(prompt), CTqString(L""), &answer);
    if (code == kCancel)
        throw OdEdCancel();
    if (code != kOk && code != kKeyword)
        return false;
    if (code == kKeyword || answer.empty())
        io->GetUserInput(&answer);
    return !answer.empty();
}

CTqSelectionSet* CTqModuleCommand::MainSelection(CTqDocument* document, CTqUserIO* io)
{
    CTqSelectionSet* main = document->GetMainSelection();
    if (main == nullptr)
        io->Write(CTqString(L"\nThis document keeps no selection."));
    return main;
}

CTqDocumentManager* CTqModuleCommand::DocumentManager()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr ? services->GetTqDocumentManager() : nullptr;
}

CTqView* CTqModuleCommand::ActiveView(CTqDocument* document)
{
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(document);
    return device != nullptr ? device->GetActiveView() : nullptr;
}

bool CTqModuleCommand::AskDisplacement(CTqUserIO* io, const CTqString& secondPrompt,
                                       OdGeVector3d& displacement)
{
    OdGePoint3d base;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetPoint(io->GetPrompt(CTqString(L"Specify base point or displacement")),
                             nullptr, nullptr, &base)))
        return false;
    OdGePoint3d second;
    io->Initget(0, CTqKeywordArray());
    const int code = io->GetPoint(io->GetPrompt(secondPrompt), nullptr, &base, &second);
    // Enter takes the first point as the displacement itself.
    displacement = base.asVector();
    if (Accept(code))
        displacement = second - base;
    else if (!Keyword(io).empty())
        return false;
    return true;
}

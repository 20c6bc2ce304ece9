#include "macros/TqActionMacroImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqBatchRun.h"
#include "app/TqSystemServicesImpl.h"
#include "commands/TqSendCommand.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqMainSelectionSet.h"
#include "macros/TqActionRecorderImpl.h"
#include "macros/TqActionSaver.h"
#include "macros/TqUserCommandImpl.h"
#include "settings/TqXmlDocumentReader.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqMessageBox.h>
#include <Tq/CTqPropertyBase.h>
#include <Tq/CTqPropertyChanged.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserInteraction.h>
#include <Tq/CTqUserSelection.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbObject.h>
#include <OdRoot/OdError.h>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace
{
const char* const kActionMacroImplContext = "CTqActionMacroImpl";

// Echo and completion text go out unfiltered, as the command line shows them.
void actionMacroImplExactWrite(const CTqString& text)
{
    CTqDocument* active = ACTIVE_DOCUMENT();
    if (CTqApplication* app = GetApp())
        app->GetTqSystemServicesImpl().ExactWrite(text, active);
    else if (CTqSystemServices* services = GetTqSystemServices())
        services->Write(text, active);
}

// The kind of a record by its interface; also while the record classes are not
// registered with the class system.
template <class Interface> bool isKind(const OdSmartPtr<CTqActionRecord>& record)
{
    return dynamic_cast<const Interface*>(record.get()) != nullptr;
}

// Undo recording stays blocked while the records play and is opened again however
// the playback ends; a group the user began (UNDO BEgin) stays open, the playback
// joining it.
class UndoBlock
{
public:
    explicit UndoBlock(OdDbDatabase* database)
        : m_database(database), m_groupOpen(database != nullptr && database->isUndoBlockStarted())
    {
        if (m_database != nullptr)
            m_database->blockUndoRecording(true);
    }
    ~UndoBlock()
    {
        if (m_database != nullptr && !m_groupOpen)
        {
            m_database->startUndoRecord();
            m_database->blockUndoRecording(false);
        }
    }
    UndoBlock(const UndoBlock&) = delete;
    UndoBlock& operator=(const UndoBlock&) = delete;

private:
    OdDbDatabase* m_database;
    bool m_groupOpen;
};
} // namespace

CTqActionMacroImpl::~CTqActionMacroImpl() = default;

void CTqActionMacroImpl::SetName(const CTqString& name, const CTqString& localName)
{
    m_name = name;
    m_localName = localName;
}

const OdString CTqActionMacroImpl::groupName() const
{
    return OdString(CTqActionMacro::GroupName());
}

OdInt32 CTqActionMacroImpl::flags() const
{
    return CTqCommand::flags() | OdEdCommand::kKeepPickfirst;
}

const OdString CTqActionMacroImpl::globalName() const
{
    return OdString(m_name);
}

const OdString CTqActionMacroImpl::localName() const
{
    return OdString(m_localName);
}

void CTqActionMacroImpl::execute(OdEdCommandContext* context)
{
    Execute(dynamic_cast<CTqCommandContext*>(context));
}

CTqActionRecord* CTqActionMacroImpl::GetAt(int index)
{
    if (index < 0 || index >= GetActionCount())
        throw OdError_InvalidIndex();
    return m_actions[unsigned(index)].get();
}

const CTqActionRecord* CTqActionMacroImpl::GetAt(int index) const
{
    if (index < 0 || index >= GetActionCount())
        throw OdError_InvalidIndex();
    return m_actions[unsigned(index)].get();
}

void CTqActionMacroImpl::AddAction(CTqActionRecord* record)
{
    m_actions.append(OdSmartPtr<CTqActionRecord>(record, kOdRxObjAttach));
}

void CTqActionMacroImpl::Initialize(const CTqActionRecordList& records)
{
    CopyActions(records, m_actions);
}

void CTqActionMacroImpl::CopyActions(const CTqActionRecordList& source,
                                     CTqActionRecordList& destination)
{
    for (const OdSmartPtr<CTqActionRecord>& record : source)
    {
        const bool command = isKind<CTqUserCommand>(record);
        if (!command && !isKind<CTqUserInteraction>(record) && !isKind<CTqUserSelection>(record) &&
            !isKind<CTqPropertyChanged>(record))
            continue;
        const OdRxObjectPtr cloned = record->clone();
        OdSmartPtr<CTqActionRecord> copy(dynamic_cast<CTqActionRecord*>(cloned.get()));
        if (copy.isNull())
            continue;
        destination.append(copy);
        if (command)
        {
            auto* to = dynamic_cast<CTqUserCommand*>(copy.get());
            if (to != nullptr)
                CopyActions(dynamic_cast<const CTqUserCommand*>(record.get())->GetNestedActions(),
                            to->GetNestedActions());
        }
    }
}

namespace
{
// The command a record runs, for a message about it; the kind of input otherwise.
QString actionMacroImplRecordName(const OdSmartPtr<CTqActionRecord>& record)
{
    if (auto* command = dynamic_cast<CTqUserCommand*>(record.get()))
    {
        const OdResBufPtr name = command->GetLocalName();
        // As the user knows it, without the prefixes that keep it from being translated.
        if (!name.isNull() && name->restype() == OdResBuf::kRtString)
        {
            QString shown = CTqString(name->getString()).toQString();
            while (shown.startsWith(QLatin1Char('_')) || shown.startsWith(QLatin1Char('.')))
                shown.remove(0, 1);
            return shown;
        }
    }
    return isKind<CTqUserSelection>(record) ? QCoreApplication::translate(kActionMacroImplContext, "selection")
                                            : QCoreApplication::translate(kActionMacroImplContext, "input");
}
} // namespace

int CTqActionMacroImpl::Execute(CTqCommandContext* context)
{
    CTqDocument* document = context != nullptr ? context->GetTqDocument() : nullptr;
    auto* documentImpl = dynamic_cast<CTqDocumentImpl*>(document);
    if (documentImpl == nullptr)
        return tqres::kFailed;
    CTqActionRecorderImpl* recorder = documentImpl->GetActionRecorder();
    UndoBlock undo(documentImpl->GetDatabase());
    recorder->StartPlaying();

    int result = tqres::kOk;
    bool played = false;
    for (int index = 0; index < GetActionCount(); ++index)
    {
        const OdSmartPtr<CTqActionRecord> record = m_actions[unsigned(index)];
        if (record.isNull())
            continue;
        OdResBufPtr outcome;
        if (record->IsExecutable())
        {
            OdResBufPtr chain = record->GetExecutableData();
            OdSmartPtr<CTqUserCommandImpl> command =
                OdSmartPtr<CTqUserCommandImpl>(dynamic_cast<CTqUserCommandImpl*>(record.get()));
            OdSmartPtr<CTqSelectionSet> saved;
            try
            {
                CTqSelectionSetImplPrivate* main = documentImpl->GetTqMainSelectionSet();
                if (!command.isNull() && command->GetRestoreSelection() && main != nullptr)
                {
                    saved = OdSmartPtr<CTqSelectionSet>(
                        new CTqSelectionSetImplPrivate(documentImpl, false, false), kOdRxObjAttach);
                    ss_impl(saved.get())->SetIdArray(main, true, true);
                }
                CTqSystemServices::CTqExpressionParserData settings;
                settings.m_bSuppressSystemOutput = false;
                settings.m_bSuppressCommandOutput = false;
                settings.m_bSuppressCommandNames = false;
                settings.m_bHiddenCommandsNotAllowed = false;
                CTqHostAppServices* host = TqHostServices();
                const QString prompt =
                    host != nullptr ? CTqString(host->getCMDLNTEXT()).toQString() : QString();
                actionMacroImplExactWrite(CTqString(QStringLiteral("\n%1: ").arg(prompt)));
                outcome = TqSendCommand(true, ACTIVE_DOCUMENT(), &settings, chain);
                if (!saved.isNull() && main != nullptr)
                    main->SetIdArray(ss_impl(saved.get()), true, false);
                saved.release();
                played = true;
            }
            catch (const OdError&)
            {
                outcome = OdResBuf::newRb(tqres::kFailed);
            }
        }
        else if (isKind<CTqPropertyChanged>(record))
        {
            outcome = PlaybackPropertyAction(
                context,
                OdSmartPtr<CTqPropertyChanged>(dynamic_cast<CTqPropertyChanged*>(record.get())));
            played = true;
        }
        else
            continue;

        // A step that could not be replayed stopped the playback: what follows was
        // recorded for the state that step would have left.
        const auto stopHere = [&](const CTqString& why)
        {
            QString reason = why.toQString().trimmed();
            while (reason.endsWith(QLatin1Char('.')))
                reason.chop(1);
            const QString text =
                QCoreApplication::translate(kActionMacroImplContext,
                                            "Play of \"%1\" macro stopped at action %2 (%3): %4.")
                    .arg(GetName().toQString())
                    .arg(index + 1)
                    .arg(actionMacroImplRecordName(record), reason);
            actionMacroImplExactWrite(
                CTqString(QStringLiteral("\n** %1 **").arg(text.toHtmlEscaped())));
            CTqBatchRun::Stop(text);
            played = false;
            result = tqres::kFailed;
        };
        if (const CTqString failure = recorder->TakePlaybackFailure(); !failure.empty())
        {
            stopHere(failure);
            break;
        }

        const int code = outcome.isNull() ? tqres::kOk : outcome->restype();
        const CTqString failedStep = recorder->TakeFailedStep();
        if (code == tqres::kCancel)
        {
            if (!recorder->IsPlaying())
            {
                played = false;
                result = tqres::kCancel;
                break;
            }
        }
        else if (code == tqres::kFailed)
        {
            const CTqString why =
                failedStep.empty()
                    ? CTqString(QCoreApplication::translate(kActionMacroImplContext, "the step failed"))
                    : failedStep;
            // Nobody could answer whether to go on: the playback stops at the failed
            // step, and a batch run ends failed.
            if (CTqBatchRun::IsBatchRun() || CTqMessageBox::IsUnattended())
            {
                stopHere(why);
                break;
            }
            const QString question =
                QCoreApplication::translate(kActionMacroImplContext,
                                            "En error occured with '%1' action during playing.\n "
                                            "Would you like to continue playing anyway?")
                    .arg(m_name.toQString());
            CTqHostAppServices* host = TqHostServices();
            const CTqString caption = host != nullptr ? CTqString(host->program()) : CTqString();
            CTqSystemServices* services = GetTqSystemServices();
            const int answer =
                services != nullptr ? services->MessageBox(CTqString(question), caption, 0x44) : 6;
            // Stopped there by the person: said so, not reported as completed.
            if (answer == 7)
            {
                stopHere(why);
                result = tqres::kOk;
                break;
            }
        }
    }

    if (played)
        actionMacroImplExactWrite(CTqString(
            QStringLiteral("\n** Play of \"%1\" macro completed. **").arg(GetName().toQString())));
    recorder->StopPlaying();
    return result;
}

OdResBufPtr CTqActionMacroImpl::PlaybackPropertyAction(CTqCommandContext* context,
                                                       const OdSmartPtr<CTqPropertyChanged>& record)
{
    int code = tqres::kOk;
    CTqDocument* document = context != nullptr ? context->GetTqDocument() : nullptr;
    auto* documentImpl = dynamic_cast<CTqDocumentImpl*>(document);
    CTqSelectionSetImplPrivate* main =
        documentImpl != nullptr ? documentImpl->GetTqMainSelectionSet() : nullptr;
    if (main == nullptr || record.isNull())
        return OdResBuf::newRb(code);
    const CTqVariant value = record->GetValue(document);
    const CTqVariant tag = record->GetTag(document);
    const CTqString name = record->GetName();
    const CTqString category = record->GetCategory();
    const int length = main->GetLength();
    for (int index = 0; index < length; ++index)
    {
        OdSmartPtr<OdDbObject> object = main->GetId(index).openObject(OdDb::kForWrite, false);
        if (object.isNull())
            continue;
        const CTqPropertyBasePtr properties = CTqPropertyBase::GetPropertyPE(object.get());
        if (properties.isNull())
            continue;
        code =
            properties->SetProperty(value, object.get(), name, category, tag, OdDbObjectId::kNull);
        object.release();
        if (code != tqres::kOk)
            break;
    }
    return OdResBuf::newRb(code);
}

CTqActionSaver* CTqActionMacroImpl::GetSaver(const OdSmartPtr<CTqActionRecord>& record)
{
    return TqGetActionSaver(record);
}

bool CTqActionMacroImpl::SaveXML(QDomElement& root)
{
    root.setAttribute(QStringLiteral("name"), m_name.toQString());
    TqSaveActionElements(root, m_actions);
    return true;
}

bool CTqActionMacroImpl::LoadXML(QDomElement& root)
{
    const CTqString name(root.attribute(QStringLiteral("name")));
    SetName(name, name);
    TqLoadActionElements(root, m_actions);
    return true;
}

bool CTqActionMacroImpl::Save(const CTqString& path)
{
    const QString file = path.toQString();
    const QString folder = QFileInfo(file).path();
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        return false;

    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("macro"));
    document.appendChild(root);
    SaveXML(root);

    // A write-protected file in a writable folder is replaced as well; the new text
    // goes to a temporary file first so that a failed write keeps the old file.
    QFile existing(file);
    const QFileDevice::Permissions before = existing.permissions();
    const bool madeWritable = existing.exists() && !QFileInfo(file).isWritable() &&
                              existing.setPermissions(before | QFileDevice::WriteOwner);
    QSaveFile output(file);
    bool written = false;
    if (output.open(QIODevice::WriteOnly | QIODevice::Text))
    {
        QTextStream stream(&output);
        stream.setEncoding(QStringConverter::Utf8);
        document.save(stream, 4, QDomNode::EncodingFromTextStream);
        stream.flush();
        written = output.commit();
    }
    if (!written && madeWritable)
        existing.setPermissions(before);
    if (written)
        m_filePath = QFileInfo(file).absoluteFilePath();
    return written;
}

bool CTqActionMacroImpl::Load(const CTqString& path)
{
    QFile file(path.toQString());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument document;
    if (!CTqXmlDocumentReader::Parse(document, file, true))
        return false;
    QDomElement root = document.documentElement();
    if (!LoadXML(root))
        return false;
    m_filePath = QFileInfo(file).absoluteFilePath();
    return true;
}

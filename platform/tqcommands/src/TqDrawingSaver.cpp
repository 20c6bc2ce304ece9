#include "TqDrawingSaver.h"

#include "TqModuleCommand.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqScriptEngine.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdEdCancel.h>
#include <OdRoot/OdError.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace
{
constexpr int kOk = CTqModuleCommand::kOk;
constexpr int kCancel = CTqModuleCommand::kCancel;

CTqFileData::FileType typeOf(const CTqString& fileName)
{
    return QFileInfo(fileName.toQString())
                       .suffix()
                       .compare(QStringLiteral("dxf"), Qt::CaseInsensitive) == 0
               ? CTqFileData::kDXF
               : CTqFileData::kDWG;
}

// Where the save dialog starts: the drawing's folder (or the folder for new drawings)
// with the drawing's name proposed, as the DXF it is written as.
CTqString proposedPath(const CTqString& current, const CTqFileData* data)
{
    const QString folder =
        CTqModuleCommand::InitialFolder(CTqSystemServices::kSaveDrawing, data).toQString();
    const QFileInfo drawing(current.toQString());
    if (drawing.completeBaseName().isEmpty())
        return CTqString(folder);
    const QString name = drawing.suffix().compare(QStringLiteral("dxf"), Qt::CaseInsensitive) == 0
                             ? drawing.fileName()
                             : drawing.completeBaseName() + QStringLiteral(".dxf");
    return CTqString(folder.isEmpty() ? name : QDir(folder).filePath(name));
}

// The name a save under fileName writes: the drawing is written as DXF, so another
// suffix gives way to ".dxf" (the same rule the save itself follows).
CTqString writtenName(const CTqString& fileName)
{
    return CTqFileData::WrittenFileName(fileName, typeOf(fileName));
}

// Same file for the file system: both made absolute and clean, and followed through
// symbolic links where the file is there.
QString fileIdentity(const CTqString& name)
{
    const QFileInfo info(name.toQString());
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

bool sameFile(const CTqString& a, const CTqString& b)
{
    return fileIdentity(a) == fileIdentity(b);
}

// Yes (true) or No (false) at a keyword prompt with the given default; a cancel
// raises OdEdCancel.
bool askYesNo(CTqUserIO* io, const CTqString& question, bool yesByDefault)
{
    return CTqModuleCommand::AskYesNo(io, question, yesByDefault);
}
} // namespace

bool CTqDrawingSaver::SaveAs()
{
    const CTqFileData* data = m_database->GetFileData();
    const CTqString current = data != nullptr ? data->GetFileName() : CTqString(L"");
    bool dialog = CTqModuleCommand::UseFileDialog();
    CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
    CTqString name;
    const int code =
        m_io->GetFileName(dialog, CTqString(L"Save drawing as"), current, &status, &name, 0,
                          CTqUserIO::kFileSave, CTqString(L"Save Drawing As"), CTqString(L"dxf"),
                          CTqString(L"DXF drawing (*.dxf)&*.dxf&Drawing (*.dwg)&*.dwg"),
                          proposedPath(current, data),
                          nullptr, nullptr, CTqUserIO::kFileFlagsNone, nullptr);
    if (code == kCancel)
        throw OdEdCancel();
    name.trim();
    if (code != kOk || name.empty())
        return false;
    if (QFileInfo(name.toQString()).suffix().isEmpty())
        name += CTqString(L".dxf");
    name = CTqString(QFileInfo(name.toQString()).absoluteFilePath());
    // The question is about the file that the save would replace, which is not the
    // name typed when the drawing goes under a ".dxf" name instead.
    const CTqString written = writtenName(name);
    const bool ownFile = sameFile(written, current);
    if (ownFile && !MayReplaceChangedFile())
        return false;
    if (QFileInfo::exists(written.toQString()) && !ownFile &&
        !askYesNo(m_io,
                  CTqString(QStringLiteral("%1 already exists. Do you want to replace it")
                                .arg(written.toQString())),
                  false))
        return false;
    if (dialog)
        CTqModuleCommand::RememberFolder(CTqSystemServices::kSaveDrawing, name);
    return SaveTo(name);
}

bool CTqDrawingSaver::QuickSave()
{
    const CTqFileData* data = m_database->GetFileData();
    if (data == nullptr || data->IsUntitled() || !m_database->IsTitled())
    {
        // A drawing from a web address has no file of its own: its download goes when
        // the program ends. A script written for it saves it without naming a file,
        // so it goes under its own name where a new drawing's dialog would start.
        const QString address = CTqString(m_database->GetWebAddress()).toQString();
        if (!address.isEmpty() && RunsScript())
            return SaveWebDrawing(address);
        return SaveAs();
    }
    if (data->IsReadOnly())
    {
        const QString name = data->GetFileName().toQString();
        // A script's next line is its next command, never the name to save under.
        if (RunsScript())
        {
            const QString text = QStringLiteral("%1 is read-only and was not saved.").arg(name);
            m_io->Write(CTqString(QLatin1Char('\n') + text));
            throw OdError(OdString(text.toStdWString().c_str()));
        }
        m_io->Write(CTqString(
            QStringLiteral("\n%1 is read-only; save it under another name.").arg(name)));
        return SaveAs();
    }
    if (!MayReplaceChangedFile())
        return false;
    const bool gone = data->IsGoneFromDisk();
    if (gone)
    {
        bool savedElsewhere = false;
        if (!MayWriteWhereFileWent(savedElsewhere))
            return savedElsewhere;
    }
    if (!m_database->SaveFile(nullptr, false))
        Failed(data->GetFileName());
    if (gone)
        m_io->Write(CTqString(QStringLiteral("\nThe drawing is saved anew in %1.")
                                  .arg(data->GetFileName().toQString())));
    // The drawing no longer differs from its file; clearing DBMOD is the saver's job.
    m_database->setDBMOD(0);
    return true;
}

bool CTqDrawingSaver::SaveWebDrawing(const QString& address)
{
    const CTqFileData* data = m_database->GetFileData();
    const CTqString current = data != nullptr ? data->GetFileName() : CTqString(L"");
    QString name = proposedPath(current, data).toQString();
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".dxf");
    name = QFileInfo(name).absoluteFilePath();
    const CTqString written = writtenName(CTqString(name));
    // Another file of that name is somebody's work: never replaced unasked.
    if (QFileInfo::exists(written.toQString()))
    {
        const QString text = QStringLiteral("%1 exists; the drawing from %2 was not saved over "
                                            "it. SAVEAS saves it under another name.")
                                 .arg(written.toQString(), address);
        m_io->Write(CTqString(QLatin1Char('\n') + text));
        throw OdError(OdString(text.toStdWString().c_str()));
    }
    SaveTo(CTqString(name));
    m_io->Write(CTqString(
        QStringLiteral("\nThe drawing from %1 is saved in %2.").arg(address, written.toQString())));
    return true;
}

bool CTqDrawingSaver::AskSaveChanges(bool inBox)
{
    if (m_database->getDBMOD() == 0)
        return true;
    const CTqFileData* data = m_database->GetFileData();
    const QString name =
        data != nullptr ? QFileInfo(data->GetFileName().toQString()).fileName() : QString();
    const CTqString question(QStringLiteral("Save changes to %1?").arg(name));
    if (!inBox)
    {
        if (!askYesNo(m_io, question, true))
            return true;
        return QuickSave();
    }
    // Yes, No and Cancel (MB_YESNOCANCEL) with the question mark; Yes is the default a
    // run without a person takes.
    constexpr unsigned int kYesNoCancelQuestion = 0x03 | 0x20;
    const int code = m_io->MessageBox(
        true, question, CTqString(QCoreApplication::applicationName()), kYesNoCancelQuestion);
    if (code == kCancel)
        throw OdEdCancel();
    CTqString answer(L"");
    m_io->GetUserInput(&answer);
    if (code != CTqModuleCommand::kKeyword || !answer.equalNoCase(CTqString(L"_YES")))
        return code == CTqModuleCommand::kKeyword && answer.equalNoCase(CTqString(L"_NO"));
    return QuickSave();
}

bool CTqDrawingSaver::SaveTo(const CTqString& fileName)
{
    CTqFileDataPtr target = CTqFileData::Create(fileName);
    target->SetFileType(typeOf(fileName));
    target->SetSaveAs(true);
    if (const CTqFileData* data = m_database->GetFileData())
        target->SetDwgVersion(data->GetDwgVersion());
    if (!m_database->SaveFile(target.get(), false))
        Failed(writtenName(fileName));
    m_database->setDBMOD(0);
    return true;
}

bool CTqDrawingSaver::MayReplaceChangedFile()
{
    const CTqFileData* data = m_database->GetFileData();
    if (data == nullptr || !data->IsChangedOnDisk())
        return true;
    const QString name = data->GetFileName().toQString();
    if (RunsScript())
    {
        const QString text = QStringLiteral("%1 was changed by another program since this drawing "
                                            "was read or saved, and was not replaced; SAVEAS saves "
                                            "the drawing under another name.")
                                 .arg(name);
        m_io->Write(CTqString(QLatin1Char('\n') + text));
        throw OdError(OdString(text.toStdWString().c_str()));
    }
    if (askYesNo(m_io,
                 CTqString(QStringLiteral("%1 was changed by another program since this drawing "
                                          "was read or saved. Replace it with this drawing")
                               .arg(name)),
                 false))
        return true;
    m_io->Write(CTqString(QStringLiteral("\n%1 was not replaced.").arg(name)));
    return false;
}

bool CTqDrawingSaver::MayWriteWhereFileWent(bool& saved)
{
    saved = false;
    const QString name = m_database->GetFileData()->GetFileName().toQString();
    if (RunsScript())
    {
        m_io->Write(CTqString(QStringLiteral("\n%1 is no longer there: it was deleted, or its "
                                             "folder was removed or is not mounted.")
                                  .arg(name)));
        return true;
    }
    // Yes, No and Cancel (MB_YESNOCANCEL) with the exclamation mark.
    constexpr unsigned int kYesNoCancelWarning = 0x03 | 0x30;
    // Yes and No (MB_YESNO) with the exclamation mark.
    constexpr unsigned int kYesNoWarning = 0x04 | 0x30;
    // Without its folder the file cannot be made again there: only another name can
    // keep the work, and that is what the box's default does.
    const bool folderGone = !QFileInfo(name).absoluteDir().exists();
    const int code =
        folderGone
            ? m_io->MessageBox(
                  true,
                  CTqString(QStringLiteral("%1 is no longer there: its folder was removed or is "
                                           "not mounted, so the drawing cannot be saved there. "
                                           "Save it under another name?")
                                .arg(name)),
                  CTqString(QCoreApplication::applicationName()), kYesNoWarning)
            : m_io->MessageBox(
                  true,
                  CTqString(QStringLiteral("%1 is no longer there: it was deleted, or its folder "
                                           "was removed or is not mounted. Save the drawing "
                                           "there anyway?\n\n"
                                           "Yes saves it there; No saves it under another name.")
                                .arg(name)),
                  CTqString(QCoreApplication::applicationName()), kYesNoCancelWarning);
    if (code == kCancel)
        throw OdEdCancel();
    CTqString answer(L"");
    m_io->GetUserInput(&answer);
    const bool yes = code == CTqModuleCommand::kKeyword && answer.equalNoCase(CTqString(L"_YES"));
    const bool no = code == CTqModuleCommand::kKeyword && answer.equalNoCase(CTqString(L"_NO"));
    if (yes && !folderGone)
        return true;
    if ((yes && folderGone) || (no && !folderGone))
        saved = SaveAs();
    else
        m_io->Write(CTqString(QStringLiteral("\n%1 was not saved.").arg(name)));
    return false;
}

bool CTqDrawingSaver::RunsScript() const
{
    CTqDocumentManager* manager = CTqModuleCommand::DocumentManager();
    CTqDocument* document = manager != nullptr ? manager->GetTqDocument(m_database) : nullptr;
    CTqScriptEngine* engine = document != nullptr ? document->GetTqScriptEngine() : nullptr;
    return engine != nullptr && engine->IsActive();
}

void CTqDrawingSaver::Failed(const CTqString& fileName)
{
    const QString text =
        QStringLiteral("The drawing could not be saved to %1.").arg(fileName.toQString());
    m_io->Write(CTqString(QLatin1Char('\n') + text));
    // The command fails with it: a script does not go on as if the drawing were saved.
    throw OdError(OdString(text.toStdWString().c_str()));
}

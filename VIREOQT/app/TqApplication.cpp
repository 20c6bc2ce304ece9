#include "app/TqApplication.h"

#include "app/TqAccess.h"
#include "app/TqAutoSave.h"
#include "app/TqBatchRun.h"
#include "app/TqEndSignals.h"
#include "app/TqDocumentBridge.h"
#include "app/TqSideFile.h"
#include "documents/TqDocumentImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <TqCommandsBase/TqCommandsBaseServices.h>
#include <TqCrashRpt/CTqCrashHandler.h>
#include <TqCrashRpt/CTqCrashManager.h>
#include <TqRenderBase/CTqDriverBlacklist.h>
#include <TqRenderBase/CTqEditor.h>

#include <OdDb/OdEdCancel.h>
#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdError.h>

#include <QAbstractEventDispatcher>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

#include <clocale>
#include <csignal>
#include <cstdio>

#include <unistd.h>

bool CTqApplication::s_IsOutOfMemory = false;

namespace
{
// Out of memory the report needs room: each drawing's undo goes, with raster
// previews off meanwhile. Nothing here may stop the report.
void freeMemoryForTheReport(CTqHostAppServices* host)
{
    if (host == nullptr)
        return;
    const bool rasterPreview = host->getRASTERPREVIEW();
    try
    {
        host->setRASTERPREVIEW(false);
        if (CTqDocumentManager* manager = TqDocumentManager())
            for (unsigned short index = 0; index < manager->GetDocumentCount(); ++index)
                if (auto* document =
                        dynamic_cast<CTqDocumentImpl*>(manager->GetDocumentByIndex(index)))
                    if (OdDbDatabase* database = document->GetDatabase())
                        database->clearUndo();
    }
    catch (...)
    {
    }
    try
    {
        host->setRASTERPREVIEW(rasterPreview);
    }
    catch (...)
    {
    }
}

void handToCrashManager(const QString& path, const char* description)
{
    if (CTqCrashManager* manager = GetCrashManager())
        manager->addFile(CTqString(path), CTqString(QString::fromLatin1(description)));
}

// The last template a new drawing was made from under the current profile (named
// by CPROFILE); empty when none is known.
CTqString lastNewFileTemplate(CTqHostAppServices* host)
{
    CTqString folder;
    CTqString fileName;
    GetLastNewFileTemplatePath(CTqString(host->getCPROFILE()), folder, fileName);
    if (fileName.empty())
        return CTqString();
    return CTqString(QDir(folder.toQString()).filePath(fileName.toQString()));
}

// folder and name with exactly one separator between them; a folder set without a
// trailing separator must not put the file beside the folder.
QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return QDir::toNativeSeparators(name);
    const QString native = QDir::toNativeSeparators(folder);
    return native.endsWith(QDir::separator()) ? native + name : native + QDir::separator() + name;
}

void writeHistoryFile(const QString& logFolder)
{
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    CTqDocument* active = ACTIVE_DOCUMENT();
    if (!bridge || !active)
        return;
    const QString path = joinPath(logFolder, QStringLiteral("history.txt"));
    if (bridge->SaveHistory(active, CTqString(path)))
        handToCrashManager(path, "Application's command history");
}

void writeDocumentFile(const QString& tempFolder, CTqDocument* document, bool active)
{
    CTqDocumentCrashInfo info;
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    if (!bridge || !bridge->GetCrashInfo(document, info))
        return;
    const QFileInfo drawing(info.filePath.toQString());
    QFile file(joinPath(tempFolder, drawing.baseName() + QStringLiteral(".txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return;
    {
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        const qint64 size = drawing.size();
        const double megabytes = size == 0 ? 0.0 : double(size) / 1048576.0;
        out << QStringLiteral("File Name : %1\n").arg(drawing.baseName())
            << QStringLiteral("File Path : %1\n")
                   .arg(QDir::toNativeSeparators(drawing.absoluteFilePath()))
            << QStringLiteral("File Extension : %1\n").arg(drawing.suffix())
            << QStringLiteral("File Version: %1\n").arg(info.fileVersion.toQString())
            << QStringLiteral("File SavedByVersion: %1\n").arg(info.savedByVersion.toQString())
            << QStringLiteral("File Size : %1 MB\n").arg(QString::number(megabytes, 'g', 6))
            << QStringLiteral("Was Active : %1\n")
                   .arg(active ? QStringLiteral("True") : QStringLiteral("False"))
            << QStringLiteral("History : \n");
        if (info.hasUnitsFormatter)
        {
            for (const QString& line : info.history)
                out << line << '\n';
        }
    }
    file.close();
    handToCrashManager(file.fileName(), "command history");
}

void writeVariablesFile(const QString& logFolder, CTqHostAppServices* host)
{
    QFile file(joinPath(logFolder, QStringLiteral("variables.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return;
    QString text = QStringLiteral("System locale: ") + QLocale::system().name() + '\n';
    if (host)
    {
        text += QStringLiteral("LANGUAGE = %1\n").arg(host->getLANGUAGE());
        text += QStringLiteral("DEBUGMODE = %1\n").arg(host->getDEBUGMODE());
        text += QStringLiteral("DISPLAYOPTIONS = %1\n").arg(host->getDISPLAYOPTIONS());
        text += QStringLiteral("DEVOPTIONS = %1\n").arg(host->getDEVOPTIONS());
    }
    file.write(text.toLocal8Bit());
    file.close();
    handToCrashManager(file.fileName(), "Application's variables");
}

void writeTestHarnessReport()
{
    // Anyone may make that folder in the shared temporary folder: the report goes only
    // into one of this user's own, and never through a link put there.
    const int descriptor =
        CTqSideFile::CreateInOwnFolder(QDir::tempPath() + QStringLiteral("/VireoATF"),
                                       QStringLiteral("crash.xml"));
    if (descriptor < 0)
        return;
    QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<crash_report "
                       "written_by=\"CTqApplication::CrashCallback()\">\n<time>%1</time>\n")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    CTqString command;
    if (CTqDocument* active = ACTIVE_DOCUMENT();
        active && bridge && bridge->GetActiveCommandName(active, command))
        text += QStringLiteral("<active_command>%1</active_command>\n").arg(command.toQString());
    text += QStringLiteral("</crash_report>\n");
    const QByteArray bytes = text.toUtf8();
    CTqSideFile::WriteAll(descriptor, bytes.constData(), bytes.size());
    ::close(descriptor);
}

} // namespace

CTqApplication::CTqApplication(int& argc, char** argv)
    : CTqSingleApplication(QStringLiteral("CAD Application"), argc, argv, true),
      m_switches(argc, argv, QStringList())
{
    std::setlocale(LC_NUMERIC, "POSIX");
    std::setlocale(LC_CTYPE, "C.UTF-32");
    addLibraryPath(applicationDirPath());
}

CTqApplication::~CTqApplication()
{
    m_endSignals.reset();
    m_autoSave.reset();
    m_postedExpressions.clear();
    // Catalogues still installed (a run that never stood the CAD library down).
    SetTranslators(QList<QTranslator*>());
}

bool CTqApplication::notify(QObject* receiver, QEvent* event)
{
    // A handler may close the active document; the reference keeps it alive until the
    // code still on the stack has returned, whatever way the dispatch ends. Only the
    // program's own services are asked: their document manager lives as long as they do.
    OdRxObjectPtr activeDocument;
    if (GetTqSystemServices() == &m_services)
        if (CTqDocumentManager* manager = m_services.GetTqDocumentManager())
            activeDocument = dynamic_cast<CTqDocumentImpl*>(manager->GetActiveDocument());
    try
    {
        return CTqSingleApplication::notify(receiver, event);
    }
    catch (const OdError&)
    {
        throw;
    }
    catch (const OdEdCancel&)
    {
        throw;
    }
    catch (...)
    {
        // The program's state is still sound here, unlike in the crash reporter's
        // callback after a fatal signal: this is where open drawings can be saved.
        // Nothing of it may escape from here.
        try
        {
            if (!s_IsOutOfMemory)
                m_services.SaveEmergency();
        }
        catch (...)
        {
        }
        CTqCrashHandler::instance()->raiseSignal();
        return false;
    }
}

void CTqApplication::InitializeDWGDirect(CTqExtendedApiModule* extendedApi, CTqMFCUIImpl* mfcUI,
                                         CTqLISPModule* lisp)
{
    m_services.InitializeDWGDirect(extendedApi, mfcUI, lisp);
    installEventFilter(&m_eventFilter);
}

void CTqApplication::UninitializeDWGDirect()
{
    m_services.UninitializeDWGDirect();
}

void CTqApplication::MainWindowCreated(CTqMainWindowImpl* window)
{
    m_services.OnMainFrameCreated();
    if (CTqEditor* editor = CTqEditor::cast(odedEditor().get()).get(); editor && window)
        editor->fire_mainFrameCreated(window->GetQWidget());
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &CTqApplication::OnAboutToBlock, Qt::UniqueConnection);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &CTqApplication::OnAwake,
                Qt::UniqueConnection);
    }
}

void CTqApplication::MainWindowAboutToDestroy(CTqMainWindowImpl* window)
{
    if (CTqEditor* editor = CTqEditor::cast(odedEditor().get()).get(); editor && window)
        editor->fire_mainFrameDestroyed(window->GetQWidget());
    m_services.OnMainFrameAboutToDestroy();
}

void CTqApplication::ArxDllInitialized()
{
    m_services.OnArxDllInitialized();
}

void CTqApplication::ArxDllUninitialized()
{
    m_services.OnArxDllUninitialized();
}

void CTqApplication::OnIdle()
{
    m_services.OnIdle();
}

void CTqApplication::OnAboutToBlock()
{
    OnIdle();
}

void CTqApplication::OnAwake() {}

void CTqApplication::Startup(const CTqString& fileName)
{
    CTqDocumentManager* manager = TqDocumentManager();
    if (!manager)
        return;
    // A batch run whose script or drawing cannot be used ends here, saying why.
    CTqBatchRun batch(GetStartupSwitches(), m_services);
    if (!batch.Prepare(fileName))
        return;
    // After the batch run's echo is on, so that its caller sees the names too.
    if (!m_autoSave)
    {
        m_autoSave = std::make_unique<CTqAutoSave>(m_services);
        m_autoSave->ReportLeftOver();
        m_autoSave->Start();
    }
    if (!fileName.empty())
    {
        if (batch.OpenDrawing(*manager, fileName))
        {
            m_bOpenFileOnStartUp = false;
            return;
        }
        if (batch.HasEnded())
            return;
    }
    // A running instance is opening a handed-over drawing: no empty drawing beside it.
    if (m_bOpenFileOnStartUp)
    {
        m_bOpenFileOnStartUp = false;
        return;
    }
    m_bOpenFileOnStartUp = false;

    CTqHostAppServices* host = TqHostServices();
    const CTqString templateFile =
        host && host->getAUTONEW() ? lastNewFileTemplate(host) : CTqString();
    manager->NewDocument(templateFile, 0, OdString(), CTqString());
}

void CTqApplication::SetTranslators(const QList<QTranslator*>& translators)
{
    for (QTranslator* translator : std::as_const(m_translators))
    {
        removeTranslator(translator);
        delete translator;
    }
    m_translators = translators;
    for (QTranslator* translator : std::as_const(m_translators))
        installTranslator(translator);
}

bool CTqApplication::AddPostedExpr(const OdResBufPtr& expression)
{
    const bool wasEmpty = m_postedExpressions.empty();
    m_postedExpressions.push_back(expression);
    return wasEmpty;
}

OdResBufPtr CTqApplication::GetPostedExpr()
{
    if (m_postedExpressions.empty())
        return OdResBufPtr();
    OdResBufPtr first = m_postedExpressions.front();
    m_postedExpressions.pop_front();
    return first;
}

bool CTqApplication::CrashCallback(void*)
{
    CTqHostAppServices* host = TqHostServices();
    if (s_IsOutOfMemory)
        freeMemoryForTheReport(host);
    // LOGFILEPATH and TEMPPREFIX hold the current profile's log-file and
    // temporary-files folders.
    const QString logFolder = host ? CTqString(host->getLOGFILEPATH()).toQString() : QString();
    const QString tempFolder = host ? CTqString(host->getTEMPPREFIX()).toQString() : QString();

    writeHistoryFile(logFolder);

    if (CTqDocumentManager* manager = TqDocumentManager())
    {
        CTqDocument* active = manager->GetActiveDocument();
        const unsigned short count = manager->GetDocumentCount();
        for (unsigned short index = 0; index < count; ++index)
        {
            CTqDocument* document = manager->GetDocumentByIndex(index);
            if (document)
                writeDocumentFile(tempFolder, document, document == active);
        }
    }

    writeVariablesFile(logFolder, host);
    writeTestHarnessReport();
    // No emergency save from here: after a fatal signal message boxes and the drawing
    // writer may hang or crash again. notify offers it for exceptions it catches.

    if (!CTqDriverBlacklist::WaitForGLInfoFileReady(10000, false))
        CTqDriverBlacklist::WaitForGLInfoFileReady(0, true);
    return true;
}

void CTqApplication::EndAutoSave(bool removeCopies)
{
    if (!m_autoSave)
        return;
    if (removeCopies)
        m_autoSave->RemoveCopies();
    m_autoSave.reset();
}

void CTqApplication::InstallEndSignals()
{
    if (m_endSignals)
        return;
    m_endSignals = std::make_unique<CTqEndSignals>();
    m_endSignals->Install([this](int signal) { EndOnSignal(signal); });
}

bool CTqApplication::TakeEndSignal()
{
    if (m_endSignals && m_endSignal == 0)
        m_endSignals->TakePending();
    return m_endSignal != 0;
}

QStringList CTqApplication::WriteRecoveryCopies()
{
    try
    {
        QStringList written;
        const QStringList lines = m_services.SaveEmergencyCopies(&written);
        // The next start names them where the person sees it.
        if (m_autoSave)
            m_autoSave->NoteRecoveryCopies(written);
        return lines;
    }
    catch (...)
    {
        // What could not be written is not known: the end goes on.
        return QStringList();
    }
}

void CTqApplication::EndOnSignal(int signal)
{
    if (m_endSignal != 0)
        return;
    m_endSignal = signal;
    const char* name = signal == SIGHUP ? "SIGHUP" : signal == SIGTERM ? "SIGTERM" : "SIGINT";
    QStringList lines;
    lines << QCoreApplication::translate("CTqApplication", "Ended by %1.")
                 .arg(QString::fromLatin1(name));
    lines << WriteRecoveryCopies();
    // A batch run echoes its command line on standard error; on a display the lines
    // go there as well, for the terminal that may still be watching.
    const bool batch = CTqBatchRun::IsBatchRun();
    for (const QString& line : std::as_const(lines))
    {
        m_services.WriteLine(CTqString(line.toHtmlEscaped()), nullptr);
        if (!batch)
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
    std::fflush(stderr);
    // A LISP computation that holds the loop stops at its next break test.
    m_services.SetUserBreak(true);
    m_services.ExitApplication(signal == SIGINT ? 130 : 1);
}

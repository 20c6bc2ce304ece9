#include "app/TqBatchRun.h"

#include "app/TqApplication.h"
#include "app/TqStartupSwitches.h"
#include "app/TqSystemServicesImpl.h"
#include "commands/TqScriptEngineImpl.h"
#include "documents/TqDocumentManagerImpl.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDatabase.h>
#include <Tq/CTqDocRequest.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqDocumentManagerReactor.h>
#include <Tq/CTqFileData.h>

#include <OdRoot/OdStaticRxObject.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace
{
const char kBatchRunContext[] = "CTqBatchRun";

bool s_scriptLoaded = false;
// The first failure a line of the script met that the script went on after, and
// whether the run's end has told it.
QString s_failure;
bool s_failureTold = false;

QString batchRunTr(const char* text)
{
    return QCoreApplication::translate(kBatchRunContext, text);
}

// Notes the first document that came into being with its drawing. The start-up script
// runs inside the open that made it and may open, recover or close other drawings, so
// what the open answers at its end says nothing about the first drawing.
class FirstDocumentCreated : public CTqDocumentManagerReactor
{
public:
    void DocumentCreated(CTqDocument*) override { m_created = true; }
    bool IsCreated() const { return m_created; }

private:
    bool m_created = false;
};

// Writes the reason where the user looks and where the run's caller looks, and ends
// the run with code 1.
void endBatchRun(CTqSystemServicesImpl& services, const QString& reason)
{
    const QString text = reason + QLatin1Char(' ') + batchRunTr("The batch run ends.");
    // A batch run echoes its command line on standard error: the reason goes there once.
    services.SetEchoToStandardError(false);
    services.WriteLine(CTqString(text.toHtmlEscaped()), nullptr);
    services.SetEchoToStandardError(true);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    services.ExitApplication(1);
}

// The names of the open drawings whose changes are not saved.
QStringList batchRunUnsavedDrawings(CTqSystemServicesImpl& services)
{
    QStringList names;
    CTqDocumentManager* manager = services.GetTqDocumentManager();
    for (unsigned short i = 0; manager != nullptr && i < manager->GetDocumentCount(); ++i)
    {
        CTqDocument* document = manager->GetDocumentByIndex(i);
        // A drawing whose close waits (the last one, or CLOSE run by LISP, answered No)
        // closes once the script ends.
        if (const auto* impl = dynamic_cast<const CTqDocumentManagerImpl*>(manager);
            impl != nullptr && impl->IsCloseWaiting(document))
            continue;
        CTqCommandContext* context = document ? document->GetTqCommandContext() : nullptr;
        auto* database = context ? dynamic_cast<CTqDatabase*>(context->database()) : nullptr;
        if (database == nullptr || database->getDBMOD() == 0)
            continue;
        const CTqFileData* data = database->GetFileData();
        names << (data != nullptr ? QFileInfo(data->GetFileName().toQString()).fileName()
                                  : QString());
    }
    return names;
}

// A run that ends with changes not saved, for whatever reason, keeps them in recovery
// copies beside their drawings and names them, as an ending signal would; the
// drawings' own files stay as they were.
void keepUnsavedChanges(CTqApplication& application, CTqSystemServicesImpl& services)
{
    // Told as the run's end is told: the command line may be silent by then (a script
    // that ran to its end), standard error is not.
    services.SetEchoToStandardError(false);
    for (const QString& line : application.WriteRecoveryCopies())
    {
        services.WriteLine(CTqString(line.toHtmlEscaped()), nullptr);
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
    services.SetEchoToStandardError(true);
}
} // namespace

CTqBatchRun::CTqBatchRun(CTqStartupSwitches& switches, CTqSystemServicesImpl& services)
    : m_switches(switches), m_services(services)
{
}

bool CTqBatchRun::IsBatch() const
{
    return !m_switches.GetScriptAsGiven().empty();
}

bool CTqBatchRun::Prepare(const CTqString& drawing)
{
    if (!IsBatch())
        return true;
    // Everything the run writes on the command line goes to standard error as well, from
    // the search for its script to its end: nobody sees the command window. What is
    // buffered goes out whenever the program waits.
    m_services.SetEchoToStandardError(true);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                         [] { std::fflush(stderr); });
    const QString named = m_switches.GetScriptAsGiven().toQString();
    const QString script = m_switches.GetScript().toQString();
    if (script.isEmpty())
    {
        End(batchRunTr("Cannot find script %1").arg(named));
        return false;
    }
    QFile file(script);
    if (!QFileInfo(script).isFile())
    {
        End(batchRunTr("%1 is not a script file.").arg(script));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
    {
        End(batchRunTr("Cannot read script %1: %2").arg(script, file.errorString()));
        return false;
    }
    if (!IsScriptHeadText(file))
    {
        End(batchRunTr("%1 is not a script file.").arg(script));
        return false;
    }
    if (drawing.empty() && !m_switches.GetDrawingAsGiven().empty())
    {
        QString reason =
            batchRunTr("Cannot find drawing %1.").arg(m_switches.GetDrawingAsGiven().toQString());
        if (const QString cause = m_services.DownloadFailure(m_switches.GetDrawingAsGiven());
            !cause.isEmpty())
            reason += QLatin1Char(' ') + batchRunTr("The download failed: %1.").arg(cause);
        End(reason);
        return false;
    }
    return true;
}

bool CTqBatchRun::OpenDrawing(CTqDocumentManager& manager, const CTqString& drawing)
{
    OdStaticRxObject<FirstDocumentCreated> created;
    struct Listening
    {
        CTqDocumentManager& manager;
        CTqDocumentManagerReactor* reactor;
        ~Listening() { manager.RemoveReactor(reactor); }
    } listening{manager, &created};
    manager.AddReactor(&created);
    CTqDocRequest request;
    request.mode = CTqDocRequest::kOpenPassOn;
    const bool answered = manager.OpenDocument(drawing, nullptr, request, OdString()) != nullptr;
    const bool opened = answered || created.IsCreated();
    if (!opened && IsBatch())
        End(batchRunTr("Cannot open drawing %1.").arg(drawing.toQString()));
    return opened;
}

void CTqBatchRun::End(const QString& reason)
{
    m_ended = true;
    endBatchRun(m_services, reason);
}

bool CTqBatchRun::IsBatchRun()
{
    CTqApplication* application = GetApp();
    return application != nullptr && !application->GetStartupSwitches().GetScriptAsGiven().empty();
}

void CTqBatchRun::Stop(const QString& reason)
{
    // Lines after the script ended the program, or after the run already failed,
    // change nothing.
    CTqApplication* application = GetApp();
    if (!IsBatchRun() || application->GetTqSystemServicesImpl().IsApplicationExiting())
        return;
    CTqSystemServicesImpl& services = application->GetTqSystemServicesImpl();
    keepUnsavedChanges(*application, services);
    endBatchRun(services, reason);
}

void CTqBatchRun::StopAfterFailedSave(const QString& reason)
{
    Stop(reason);
}

void CTqBatchRun::ScriptFinished()
{
    if (!IsBatchRun())
        return;
    CTqSystemServicesImpl& services = GetApp()->GetTqSystemServicesImpl();
    if (services.IsApplicationExiting())
        return;
    const QStringList unsaved = batchRunUnsavedDrawings(services);
    if (unsaved.isEmpty() && s_failure.isEmpty())
    {
        services.ExitApplication(0);
        return;
    }
    QStringList reasons;
    if (!unsaved.isEmpty())
    {
        keepUnsavedChanges(*GetApp(), services);
        reasons << batchRunTr("The script ended without saving the changes to %1.")
                       .arg(unsaved.join(QStringLiteral(", ")));
    }
    if (!s_failure.isEmpty())
        reasons << batchRunTr("The script went on after an error: %1").arg(s_failure);
    s_failureTold = true;
    endBatchRun(services, reasons.join(QLatin1Char(' ')));
}

void CTqBatchRun::NoteFailure(const QString& reason)
{
    CTqApplication* application = GetApp();
    if (!IsBatchRun() || application->GetTqSystemServicesImpl().IsApplicationExiting() ||
        !s_failure.isEmpty())
        return;
    s_failure = reason;
}

int CTqBatchRun::ExitCode(int code)
{
    if (code != 0 || s_failure.isEmpty())
        return code;
    if (!s_failureTold)
    {
        const QString text = batchRunTr("The script went on after an error: %1").arg(s_failure) +
                             QLatin1Char(' ') + batchRunTr("The batch run ends.");
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        s_failureTold = true;
    }
    return 1;
}

void CTqBatchRun::ScriptLoaded()
{
    s_scriptLoaded = true;
}

void CTqBatchRun::ScriptLoadReturned(const QString& script)
{
    if (s_scriptLoaded)
        ScriptFinished();
    else
        Stop(batchRunTr("Cannot load script %1.").arg(script));
}

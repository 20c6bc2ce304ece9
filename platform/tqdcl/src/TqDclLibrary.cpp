#include "TqDclLibrary.h"

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>
#include <TqDCL/StandInHooks.h>
#include <Tq/CTqMessageBox.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <Tq/TqResultCodes.h>

namespace
{

const bool g_dclResetRegistered = standin::registerReset(
    []
    {
        standin::dcl::script().clear();
        CTqDclLibrary::instance().reset();
    });
} // namespace

namespace standin::dcl
{
standin::Answers<Step>& script()
{
    static standin::Answers<Step> steps;
    return steps;
}
} // namespace standin::dcl

CTqDclLibrary& CTqDclLibrary::instance()
{
    static CTqDclLibrary library;
    return library;
}

void CTqDclLibrary::report(const char* function, const QString& text)
{
    standin::CallLog::add("tqdcl", std::string(function) + " " + text.toStdString());
    // A box waits for a person; on no screen nobody could close it, and the text goes
    // where such a run is watched. An unattended run's box answers itself and says it there.
    const bool screen = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
                        (QGuiApplication::platformName() != QLatin1String("offscreen") ||
                         CTqMessageBox::IsUnattended());
    if (screen)
        CTqMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Dialog file error"),
                               text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

int CTqDclLibrary::load(const QString& path, int& id)
{
    CTqDclParser::Definitions definitions;
    QString error;
    if (!CTqDclParser::parseFile(path, definitions, error))
    {
        report("dlg_load_dialog", QStringLiteral("Error in dialog file %1").arg(error));
        return tqres::kFailed;
    }
    id = m_nextId++;
    m_files[id] = std::move(definitions);
    m_paths[id] = path;
    return tqres::kOk;
}

int CTqDclLibrary::unload(int id)
{
    m_paths.erase(id);
    return m_files.erase(id) != 0 ? tqres::kOk : tqres::kFailed;
}

int CTqDclLibrary::newDialog(const QString& name, int id, dlg_callbackW defaultW, dlg_callbackA defaultA,
                             bool positioned, int x, int y, _dcl_hdlg* out)
{
    const auto file = m_files.find(id);
    if (out == nullptr || file == m_files.end())
        return tqres::kFailed;
    const QString where = QDir::toNativeSeparators(m_paths[id]);
    CTqDclTile root;
    QString error;
    if (file->second.count(name) == 0)
        error = QStringLiteral("\"%1\" has no dialog of that name").arg(where);
    else if (CTqDclParser::resolve(name, file->second, root, error) &&
             root.kind != QLatin1String("dialog"))
        error = QStringLiteral("\"%1\" defines it as a tile of the kind \"%2\", not as a dialog")
                    .arg(where, root.kind);
    if (!error.isEmpty())
    {
        report("dlg_new_dialog",
               QStringLiteral("The dialog \"%1\" cannot be made: %2").arg(name, error));
        return tqres::kFailed;
    }
    m_dialogs.push_back(std::make_unique<CTqDclDialog>(root, defaultW, defaultA, positioned, x, y));
    *out = m_dialogs.back().get();
    return tqres::kOk;
}

int CTqDclLibrary::start(_dcl_hdlg handle, int* status)
{
    CTqDclDialog* running = dialog(handle);
    if (running == nullptr || status == nullptr)
        return tqres::kFailed;
    const int result = running->start(*status);
    // A dialog ends its life with its run, as a person's dialog does.
    forget(running);
    return result;
}

int CTqDclLibrary::term()
{
    // Running dialogs are ended; their records go when their runs return.
    for (const std::unique_ptr<CTqDclDialog>& open : m_dialogs)
        if (open->isRunning())
            open->done(0, nullptr, nullptr);
    std::vector<std::unique_ptr<CTqDclDialog>> kept;
    for (std::unique_ptr<CTqDclDialog>& open : m_dialogs)
        if (open->isRunning())
            kept.push_back(std::move(open));
    m_dialogs = std::move(kept);
    m_list = ListFill();
    m_image = ImageFill();
    return tqres::kOk;
}

void CTqDclLibrary::forget(CTqDclDialog* ended)
{
    if (m_list.dialog == ended)
        m_list = ListFill();
    if (m_image.dialog == ended)
        m_image = ImageFill();
    const auto found = std::find_if(m_dialogs.begin(), m_dialogs.end(),
                                    [ended](const std::unique_ptr<CTqDclDialog>& d) { return d.get() == ended; });
    if (found != m_dialogs.end())
        m_dialogs.erase(found);
}

CTqDclDialog* CTqDclLibrary::dialog(_dcl_hdlg handle) const
{
    for (const std::unique_ptr<CTqDclDialog>& open : m_dialogs)
        if (open.get() == handle)
            return open.get();
    return nullptr;
}

CTqDclDialog::Tile* CTqDclLibrary::tile(_dcl_hdlg handle, const wchar_t* key) const
{
    CTqDclDialog* open = dialog(handle);
    return open == nullptr || key == nullptr ? nullptr : open->find(QString::fromWCharArray(key));
}

CTqDclDialog::Tile* CTqDclLibrary::tileOfHandle(_dcl_htile handle, CTqDclDialog** owner) const
{
    for (const std::unique_ptr<CTqDclDialog>& open : m_dialogs)
        if (open->owns(handle))
        {
            if (owner != nullptr)
                *owner = open.get();
            return static_cast<CTqDclDialog::Tile*>(handle);
        }
    return nullptr;
}

void CTqDclLibrary::reset()
{
    m_files.clear();
    m_paths.clear();
    m_nextId = 1;
    term();
}

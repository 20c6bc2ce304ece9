/*
 * Answers requests for file names from a script or from a person. GetFileName and GetFileNames
 * both go through answer, which takes the next scripted answer, else opens a dialog through
 * askPerson, else cancels, and logs the outcome. The two methods then turn the resulting code into
 * a status and hand over paths only on success. The queue, the last start folder and the created
 * flag live in the shared state; requests do not consult the flag.
 */
#include <TqFileDialogs/CTqFileDialog.h>

#include "FileDialogsState.h"

#include <Tq/StandInHooks.h>
#include <Tq/TqResultCodes.h>

#include <StandIn/CallLog.h>

#include <QApplication>
#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace
{
// Open with the extra bit 256 that some callers (the add-on file dialog) set.
constexpr int kKindOpenWithExtraBit = 258;

// Used for the log text only. The switch works on the plain int because callers also pass 258; a
// kind it does not know is logged as its number.
QString kindName(CTqUserIO::_FileNameType type)
{
    switch (static_cast<int>(type))
    {
    case 2:
    case kKindOpenWithExtraBit:
        return QStringLiteral("open");
    case 4:
        return QStringLiteral("save");
    default:
        return QString::number(static_cast<int>(type));
    }
}

// Has a status of its own only for success and cancel: 5100 gives kFileNameGot and -5002
// kFileNameCancelled, while a code such as -5001 gives kFileNameNone.
CTqUserIO::_FileNameRetVal statusOf(int code)
{
    if (code == tqres::kOk)
        return CTqUserIO::kFileNameGot;
    if (code == tqres::kCancel)
        return CTqUserIO::kFileNameCancelled;
    return CTqUserIO::kFileNameNone;
}

// "DXF drawing (*.dxf)&*.dxf&Drawing&*.dxf;*.dwg&&" as Qt name filters: a description
// and its patterns in pairs, patterns separated by ";".
QStringList nameFilters(const QString& filter)
{
    QStringList filters;
    // "DXF&*.dxf&&" splits into "DXF", "*.dxf" and two empty parts: the first pair becomes "DXF
    // (*.dxf)" and the empty pair ends the list. An empty filter gives a single part, so the loop
    // does not run and the list stays empty.
    const QStringList parts = filter.split(QLatin1Char('&'));
    for (int i = 0; i + 1 < parts.size(); i += 2)
    {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;
        // Qt separates patterns by spaces, so "*.dxf;*.dwg" becomes "*.dxf *.dwg"; empty parts
        // from a stray ";" are dropped.
        const QString patterns =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // A description that shows its patterns already ("DXF drawing (*.dxf)") is the
        // filter's text as it stands.
        if (parts[i].trimmed().endsWith(QLatin1Char(')')) && parts[i].contains(QLatin1Char('(')))
            filters << parts[i].trimmed();
        else
            filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

// A dialog for the person at the screen, opened in the start folder.
standin::filedialogs::Answer askPerson(CTqUserIO::_FileNameType type, bool several,
                                       const CTqString& caption, const CTqString& defaultExtension,
                                       const CTqString& filter, const CTqString& startFolder)
{
    QFileDialog dialog(QApplication::activeWindow(), caption.toQString(), startFolder.toQString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList filters = nameFilters(filter.toQString());
    // Without filters the dialog keeps Qt's default, which shows all files.
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // Qt adds this suffix to a typed name that has none: with "dxf", "plan" becomes "plan.dxf".
    dialog.setDefaultSuffix(defaultExtension.toQString());
    const int kind = static_cast<int>(type);
    // Only a save may name a file that does not exist yet. All other kinds, 258 included, ask for
    // existing files.
    if (kind == CTqUserIO::kFileSave)
    {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    else
        dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // A new Answer already carries the success code 5100, so accepting only fills in the paths.
    // Accepting without a selection counts as a cancel.
    standin::filedialogs::Answer result;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        result.paths = dialog.selectedFiles();
    else
        result.code = tqres::kCancel;
    return result;
}

// Takes the next scripted answer, else asks the person when there is one, and logs
// the request with its outcome.
standin::filedialogs::Answer answer(const char* operation, CTqUserIO::_FileNameType type,
                                    bool several, const CTqString& caption,
                                    const CTqString& defaultExtension, const CTqString& filter,
                                    const CTqString& startFolder)
{
    // Stored before an answer is looked for, so a cancelled request leaves its start folder behind
    // too.
    tqfiledialogs::state().lastStartFolder = startFolder.toQString();
    auto scripted = tqfiledialogs::state().answers.next();
    // A queued answer wins even when scripted mode is off; the dialog opens only when the queue is
    // empty and the mode is off.
    if (!scripted && !standin::kernel::isScriptedMode())
        scripted = askPerson(type, several, caption, defaultExtension, filter, startFolder);
    standin::filedialogs::Answer result;
    QString outcome;
    if (scripted)
    {
        result = *scripted;
        // Two chosen files are logged as "5100 /d/a.dxf|/d/b.dxf". A person's cancel is logged as
        // the code -5002, a headless one as the word "cancelled".
        outcome = QString::number(result.code);
        if (!result.paths.isEmpty())
            outcome += QLatin1Char(' ') + result.paths.join(QLatin1Char('|'));
    }
    else
    {
        result.code = tqres::kCancel;
        outcome = QStringLiteral("cancelled");
    }
    const QString line = QString::fromLatin1(operation) + QLatin1Char(' ') + kindName(type) +
                         QStringLiteral(" \"") + caption.toQString() + QStringLiteral("\" -> ") +
                         outcome;
    standin::CallLog::add(tqfiledialogs::kLogName, line.toStdString());
    return result;
}
} // namespace

void CTqFileDialog::Create()
{
    tqfiledialogs::state().created = true;
    standin::CallLog::add(tqfiledialogs::kLogName, "Create");
}

void CTqFileDialog::Destroy()
{
    tqfiledialogs::state().created = false;
    standin::CallLog::add(tqfiledialogs::kLogName, "Destroy");
}

// The unnamed parameters take no part in the request, so the filter index, the extra text and the
// code page keep the caller's values.
int CTqFileDialog::GetFileName(CTqUserIO::_FileNameRetVal* status, CTqString* fileName, int,
                               CTqUserIO::_FileNameType type, const CTqString& caption,
                               const CTqString& defaultExtension, const CTqString& filter,
                               const CTqString& startFolder, int*, CTqString*,
                               CTqUserIO::_FileNameFlags, OdCodePageId**)
{
    const auto result =
        answer("GetFileName", type, false, caption, defaultExtension, filter, startFolder);
    // The caller's text is replaced only by a successful answer with a path; otherwise it keeps
    // its old value. Both output pointers may be null.
    if (fileName && result.code == tqres::kOk && !result.paths.isEmpty())
        *fileName = CTqString(result.paths.first());
    if (status)
        *status = statusOf(result.code);
    return result.code;
}

int CTqFileDialog::GetFileNames(CTqUserIO::_FileNameRetVal* status,
                                std::vector<CTqString>* fileNames, int,
                                CTqUserIO::_FileNameType type, const CTqString& caption,
                                const CTqString& defaultExtension, const CTqString& filter,
                                const CTqString& startFolder, int*, CTqString*,
                                CTqUserIO::_FileNameFlags, OdCodePageId**)
{
    const auto result =
        answer("GetFileNames", type, true, caption, defaultExtension, filter, startFolder);
    // Success replaces the whole list, so names from an earlier request do not mix with the new
    // ones. With any other code the list is left as it was.
    if (fileNames && result.code == tqres::kOk)
    {
        fileNames->clear();
        for (const QString& path : result.paths)
            fileNames->push_back(CTqString(path));
    }
    if (status)
        *status = statusOf(result.code);
    return result.code;
}

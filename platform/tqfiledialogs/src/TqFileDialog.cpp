#include <TqFileDialogs/CTqFileDialog.h>

#include "FileDialogsState.h"

#include <StandIn/CallLog.h>

#include <QString>

namespace
{
constexpr int kResultNormal = 5100;
constexpr int kResultCancelled = -5002;

QString kindName(CTqUserIO::_FileNameType type)
{
    switch (static_cast<int>(type))
    {
    case 2:
        return QStringLiteral("open");
    case 4:
        return QStringLiteral("save");
    case 258:
        return QStringLiteral("folder");
    default:
        return QString::number(static_cast<int>(type));
    }
}

CTqUserIO::_FileNameRetVal statusOf(int code)
{
    if (code == kResultNormal)
        return CTqUserIO::kFileNameGot;
    if (code == kResultCancelled)
        return CTqUserIO::kFileNameCancelled;
    return CTqUserIO::kFileNameNone;
}

// Takes the next scripted answer and logs the request with its outcome.
standin::filedialogs::Answer answer(const char* operation, CTqUserIO::_FileNameType type,
                                    const CTqString& caption)
{
    const auto scripted = tqfiledialogs::state().answers.next();
    standin::filedialogs::Answer result;
    QString outcome;
    if (scripted)
    {
        result = *scripted;
        outcome = QString::number(result.code);
        if (!result.paths.isEmpty())
            outcome += QLatin1Char(' ') + result.paths.join(QLatin1Char('|'));
    }
    else
    {
        result.code = kResultCancelled;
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

int CTqFileDialog::GetFileName(CTqUserIO::_FileNameRetVal* status, CTqString* fileName, int,
                               CTqUserIO::_FileNameType type, const CTqString& caption,
                               const CTqString&, const CTqString&, const CTqString&, int*,
                               CTqString*, CTqUserIO::_FileNameFlags, OdCodePageId**)
{
    const auto result = answer("GetFileName", type, caption);
    if (fileName && result.code == kResultNormal && !result.paths.isEmpty())
        *fileName = CTqString(result.paths.first());
    if (status)
        *status = statusOf(result.code);
    return result.code;
}

int CTqFileDialog::GetFileNames(CTqUserIO::_FileNameRetVal* status,
                                std::vector<CTqString>* fileNames, int,
                                CTqUserIO::_FileNameType type, const CTqString& caption,
                                const CTqString&, const CTqString&, const CTqString&, int*,
                                CTqString*, CTqUserIO::_FileNameFlags, OdCodePageId**)
{
    const auto result = answer("GetFileNames", type, caption);
    if (fileNames && result.code == kResultNormal)
    {
        fileNames->clear();
        for (const QString& path : result.paths)
            fileNames->push_back(CTqString(path));
    }
    if (status)
        *status = statusOf(result.code);
    return result.code;
}

// The file dialog for add-ons and the LISP engine: its filter built from a list of
// extensions, the chosen name checked against the list and given the default
// extension, the folder remembered for the next request.

#include "api/TqAPIImpl.h"

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>
#include <Tq/ksx_resbuf.h>
#include <Tq/TqResultCodes.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cwchar>

namespace
{
constexpr int kFiledErrnoNoResult = 52;
// One piece of the extension list in the filter.
constexpr int kFiledPieceLength = 255;
// The string a result node holds for flag 8: at most this many characters and a terminator.
constexpr int kFiledSearchedRoom = 516;
// The dialog's kinds: a name to save under, an existing file, and the plain request.
constexpr int kFiledKindSave = 4;
constexpr int kFiledKindOpen = 2;
constexpr int kFiledKindPlain = 258;
// An OK button, no icon.
constexpr unsigned int kFiledMessageStyle = 8192;

int filedDialogKind(int flags)
{
    if ((flags & 1) != 0)
        return kFiledKindSave;
    return (flags & 16) != 0 ? kFiledKindOpen : kFiledKindPlain;
}

// The extension list as one wildcard pattern: its pieces become alternatives.
CTqString filedPattern(const CTqString& extensions)
{
    CTqString pattern = extensions;
    pattern.replace(L'\n', L',');
    pattern.replace(L';', L',');
    return pattern.makeUpper();
}
} // namespace

void CTqAPIImpl::ParseFilter(const wchar_t* extensions, CTqString& filter)
{
    CTqString rest(extensions != nullptr ? extensions : L"");
    if (rest.empty())
    {
        filter = CTqString(L"*.*&*.*&&");
        return;
    }
    filter = CTqString(L"");
    while (!rest.empty())
    {
        int cut = rest.find(L'\n');
        if (cut < 0)
            cut = rest.find(L';');
        if (cut < 0)
            cut = rest.find(L',');
        CTqString piece = cut < 0 ? rest : rest.left(cut);
        rest = cut < 0 ? CTqString(L"") : rest.mid(cut + 1);
        // A longer piece names no extension anyone uses; it is cut rather than refused.
        piece = piece.left(kFiledPieceLength);
        CTqString entry;
        entry.format(L"*.%ls&*.%ls&", piece.wide_str(), piece.wide_str());
        filter += entry;
    }
    filter += L'&';
}

int CTqAPIImpl::ksx_getfiledW(const wchar_t* title, const wchar_t* defaultName,
                              const wchar_t* extensions, int flags, ksx_resbufW* result)
{
    ResetZVERRNO();
    CTqSystemServices* services = GetTqSystemServices();
    if (services == nullptr)
        return tqres::kFailed;
    CTqString filter;
    ParseFilter(extensions, filter);

    const CTqString given(defaultName != nullptr ? defaultName : L"");
    CTqString startPath;
    CTqString baseName(L"");
    CTqString defaultExtension(L"");
    if (!given.empty())
    {
        const QFileInfo info(given.toQString());
        baseName = CTqString(info.baseName());
        defaultExtension = CTqString(info.suffix());
        startPath = given;
        startPath.trimRight(L"/\\");
    }
    else
        services->GetInitialDirPath(CTqSystemServices::kLoadLISP, startPath, nullptr);

    CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
    CTqString chosen;
    const int answer = services->FileDialog(
        &status, &chosen, 0, static_cast<CTqUserIO::_FileNameType>(filedDialogKind(flags)),
        CTqString(title != nullptr ? title : L""), defaultExtension, filter, startPath, nullptr,
        nullptr, CTqUserIO::kFileFlagsNone, nullptr);
    if (answer != tqres::kOk)
        return answer;
    services->SetInitialDirPath(CTqSystemServices::kLoadLISP, chosen);
    if (result == nullptr)
    {
        setERRNO(kFiledErrnoNoResult);
        return tqres::kFailed;
    }

    const CTqString list(extensions != nullptr ? extensions : L"");
    const CTqString suffix(QFileInfo(chosen.toQString()).completeSuffix());
    if (!list.empty() && (flags & 4) == 0 && !suffix.equalNoCase(defaultExtension))
    {
        if (!suffix.empty())
        {
            CTqString upperSuffix = suffix;
            upperSuffix.makeUpper();
            if (ksx_wcmatchW(upperSuffix.wide_str(), filedPattern(list).wide_str()) != tqres::kOk)
            {
                const QString message =
                    QCoreApplication::translate("CTqAPIImpl", "%1 : Invalid file type.").arg(baseName.toQString());
                services->MessageBox(CTqString(message),
                                     CTqString(QCoreApplication::translate("CTqAPIImpl", "WARNING")),
                                     kFiledMessageStyle);
                return tqres::kFailed;
            }
        }
        // A lone dot would name another file than the one chosen.
        else if (!defaultExtension.empty())
            chosen += CTqString(L".") + defaultExtension;
    }

    if ((flags & 8) != 0)
    {
        CTqString found = services->FindFile(CTqString(QFileInfo(chosen.toQString()).absoluteFilePath()),
                                             false, nullptr, 0);
        if (found.empty())
            found = chosen;
        // The caller's string is taken to hold the documented room; a node without one
        // gets its own rather than a write through a null pointer.
        if (result->resval.rstring == nullptr)
            result->resval.rstring = ksx_strmallocW(kFiledSearchedRoom - 1);
        if (result->resval.rstring == nullptr)
            return tqres::kFailed;
        const int length = std::min(found.length(), kFiledSearchedRoom - 1);
        std::wmemcpy(result->resval.rstring, found.wide_str(), static_cast<std::size_t>(length));
        result->resval.rstring[length] = 0;
    }
    else
    {
        result->resval.rstring = string_duplicateW(chosen.wide_str());
        if (result->resval.rstring == nullptr)
            return tqres::kFailed;
    }
    result->restype = tqres::kRtString;
    return tqres::kOk;
}

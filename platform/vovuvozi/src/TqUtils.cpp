/*
 * Small helpers that other code calls without an object of its own: environment and user lookup,
 * program paths, joining and quoting text, byte conversion, DWG release names and font checks. The
 * three getenv variants end in the narrow one, which does the real lookup, and the path getters
 * read the shared kernel state. File checks look at no more than the first four bytes: one matches
 * them against byte order marks, the other against TrueType tags. Font names are resolved through
 * the shared font database, and a single language manager is created here on first use.
 */
#include <Tq/CTqUtils.h>

#include "KernelState.h"

#include <Tq/CTqLanguageManager.h>
#include <Tq/CTqTTFDatabase.h>

#include <OdDb/OdTtfDescriptor.h>

#include <QFile>

#include <algorithm>
#include <QFileInfo>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace
{

struct DwgVersionName
{
    int version;
    const wchar_t* shortName;
    const wchar_t* code;
};

// OdDb::DwgVersion values and the release that introduced the format.
constexpr DwgVersionName kDwgVersions[] = {
    {16, L"R12", L"AC1009"},  {19, L"R13", L"AC1012"},  {21, L"R14", L"AC1014"},
    {23, L"2000", L"AC1015"}, {25, L"2004", L"AC1018"}, {27, L"2007", L"AC1021"},
    {29, L"2010", L"AC1024"}, {31, L"2013", L"AC1027"},
};

struct ByteOrderMark
{
    // Built with an explicit length, because the UTF-32 marks contain zero bytes at which a plain
    // C string would end.
    QByteArray bytes;
    const char* name;
};

// Longer marks first: the UTF-32LE mark begins with the UTF-16LE one.
const ByteOrderMark kByteOrderMarks[] = {
    {QByteArray("\xFF\xFE\x00\x00", 4), "UTF-32LE"},
    {QByteArray("\x00\x00\xFE\xFF", 4), "UTF-32BE"},
    {QByteArray("\xEF\xBB\xBF", 3), "UTF-8"},
    {QByteArray("\xFF\xFE", 2), "UTF-16LE"},
    {QByteArray("\xFE\xFF", 2), "UTF-16BE"},
};

bool isTrueTypeHeader(const QByteArray& head)
{
    // The first tag needs its length spelled out because it starts with a zero byte. A head
    // shorter than four bytes matches none of the tags, so an empty file is not TrueType.
    static const QByteArray kTags[] = {QByteArray("\x00\x01\x00\x00", 4), QByteArray("true"),
                                       QByteArray("OTTO"), QByteArray("ttcf")};
    for (const QByteArray& tag : kTags)
    {
        if (head.startsWith(tag))
            return true;
    }
    return false;
}

} // namespace

CTqString CTqUtilsBase::getenv(const CTqString& name, bool* found)
{
    bool isSet = false;
    std::string value = getenvA(name.ansi_str().c_str(), &isSet);
    if (found != nullptr)
        *found = isSet;
    return CTqString(value);
}

// A null name becomes an empty one, which getenvA reports as not set.
CTqString CTqUtilsBase::getenvW(const wchar_t* name, bool* found)
{
    return getenv(CTqString(name != nullptr ? name : L""), found);
}

// Unset and set-but-empty variables both return an empty string; only found tells them apart. The
// text is copied at once, since a later change to the environment may invalidate the pointer from
// std::getenv.
std::string CTqUtilsBase::getenvA(const char* name, bool* found)
{
    const char* value = (name != nullptr && *name != '\0') ? std::getenv(name) : nullptr;
    if (found != nullptr)
        *found = value != nullptr;
    return value != nullptr ? std::string(value) : std::string();
}

CTqString CTqUtilsBase::getUserName()
{
    // The account database is asked first, by real user ID, so the USER variable counts only when
    // that lookup yields no name.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name != nullptr)
        return CTqString(entry->pw_name);
    return getenv(CTqString(L"USER"));
}

CTqString CTqUtils::applicationDirPath()
{
    return tqkernel::state().applicationDirPath;
}

CTqString CTqUtils::applicationFilePath()
{
    return tqkernel::state().applicationFilePath;
}

CTqString CTqUtils::workingDirPath()
{
    return tqkernel::state().workingDirPath;
}

CTqString CTqUtils::quoteString(const CTqString& text, bool asterisks)
{
    const CTqString mark(asterisks ? L"*" : L"\"");
    return mark + text + mark;
}

CTqString CTqUtils::ConvertFromArray(const std::vector<CTqString>& list, const CTqString& separator)
{
    CTqString joined(L"");
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        // The separator goes before every item but the first, so there is none at the end. Empty
        // items keep theirs: "a", "", "b" joined with "," gives "a,,b", and an empty list gives an
        // empty string.
        if (i > 0)
            joined += separator;
        joined += list[i];
    }
    return joined;
}

OdBinaryData CTqUtils::ConvertToBinaryData(const QByteArray& bytes)
{
    OdBinaryData data;
    // std::copy writes over existing elements, so the target must have its full size first.
    data.resize(static_cast<OdBinaryData::size_type>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), data.begin());
    return data;
}

QByteArray CTqUtils::ConvertToByteArray(const OdBinaryData& data)
{
    // The constructor makes a deep copy, so the result does not depend on the lifetime of data.
    return QByteArray(reinterpret_cast<const char*>(data.asArrayPtr()),
                      static_cast<qsizetype>(data.size()));
}

bool CTqUtils::IsShapeFile(const CTqString& fileName)
{
    // Only the text after the last dot counts, in either case, and the file need not exist:
    // "txt.SHX" passes.
    return QFileInfo(fileName.toQString()).suffix().compare("shx", Qt::CaseInsensitive) == 0;
}

CTqString CTqUtils::getDWGVersion(int version, bool bShort)
{
    // Only exact values match. 25 gives "2004" in short form and "2004 (AC1018)" otherwise, while
    // 24 falls through to "Unknown".
    for (const DwgVersionName& entry : kDwgVersions)
    {
        if (entry.version != version)
            continue;
        if (bShort)
            return CTqString(entry.shortName);
        return CTqString(entry.shortName) + CTqString(L" (") + CTqString(entry.code) +
               CTqString(L")");
    }
    return CTqString(L"Unknown");
}

// An empty result means either that the file could not be opened or that it has no known mark;
// callers cannot tell which.
QString CTqUtils::DetermineCharFormat(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray head = file.read(4);
    // The first match wins: FF FE 00 00 is UTF-32LE, while FF FE 41 00 fails that test and goes on
    // to UTF-16LE.
    for (const ByteOrderMark& mark : kByteOrderMarks)
    {
        if (head.startsWith(mark.bytes))
            return QString::fromLatin1(mark.name);
    }
    return QString();
}

CTqUtils::ErrorType::Type CTqUtils::ValidateFontType(int fontType, const CTqString& path)
{
    const QString fileName = path.toQString();
    QFileInfo info(fileName);
    // isFile() is false for directories too, so they are reported as not found.
    if (fileName.isEmpty() || !info.isFile())
        return ErrorType::kFileNotFound;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorType::kCannotRead;
    const QByteArray head = file.read(4);
    switch (fontType)
    {
    // This type is judged by content alone; the file extension plays no part.
    case 2:
        return isTrueTypeHeader(head) ? ErrorType::kOk : ErrorType::kWrongFontType;
    case 1:
    case 3:
    case 4:
        // Both tests are needed: a TrueType file renamed to .shx passes the first and is refused
        // by the second.
        return info.suffix().compare("shx", Qt::CaseInsensitive) == 0 && !isTrueTypeHeader(head)
                   ? ErrorType::kOk
                   : ErrorType::kWrongFontType;
    // Other types get no content check, but the file must still exist and open for reading.
    default:
        return ErrorType::kOk;
    }
}

bool CTqUtils::ResolveFontName(const CTqString& name, const CTqTTFStyle*& style,
                               CTqString& fileName, OdDbDatabase*)
{
    // Cleared before the first return, so style is null after any failure; fileName is written
    // only on success.
    style = nullptr;
    CTqTTFDatabase* database = CTqTTFDatabase::instance();
    if (database == nullptr || name.empty())
        return false;
    const CTqTTFStyle* found = database->getFamily(OdString(name));
    // The name is tried as a font family first and only then as a file name, so a family wins when
    // both would match.
    if (found == nullptr)
    {
        const OdTtfDescriptor byFile{OdString(), OdString(name)};
        found = database->findByDescriptor(byFile, true);
    }
    if (found == nullptr)
        return false;
    style = found;
    fileName = CTqString(found->fileName);
    return true;
}

CTqLanguageManager* CTqUtils::GetLanguageManager()
{
    // Built on the first call and kept until the program ends. Callers share this one object and
    // must not delete it.
    static CTqLanguageManager manager;
    return &manager;
}

CTqString CTqUtilsResources::resourceStringSimplified(const CTqString& text)
{
    return CTqString(text.toQString().simplified());
}

CTqString CTqUtilsResources::resourceStringUrl4PList(const CTqString& text)
{
    // simplified() turns tabs and line breaks into plain spaces, so removing the space character
    // afterwards drops all white space: "My\tKey  Name" becomes "mykeyname".
    QString simplified = text.toQString().simplified().toLower();
    simplified.remove(QLatin1Char(' '));
    return CTqString(simplified);
}

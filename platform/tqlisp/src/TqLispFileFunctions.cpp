#include "TqLispLanguageFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispFileText.h"
#include "TqLispPrinter.h"

#include <Tq/CTqString.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace
{
using LispFileValue = CTqLispValue;
using LispFileArgs = CTqLispValue::Args;

enum class LispFileEncoding
{
    Utf8,
    Utf16,
    Latin1,
    // The system code page: a file read or written without an encoding asked whose
    // bytes are not UTF-8.
    CodePage
};

// How much of a file decides whether it is UTF-8: one block of reading.
constexpr std::size_t kLispFileBlock = std::size_t(1) << 16;

// An open file of (open ...): read files are read in blocks as read-line and
// read-char ask for their text, so that a large file costs what is read; written ones
// are written through. Closed by close, or when the last value that holds it goes.
struct LispOpenFile
{
    std::FILE* output = nullptr;
    std::FILE* input = nullptr;
    bool reading = false;
    bool open = true;
    LispFileEncoding encoding = LispFileEncoding::Utf8;
    // No encoding asked and no byte-order mark: UTF-8 until bytes come that are not,
    // from then on the system code page.
    bool guessing = false;
    std::string partLine; // bytes of a line not read to its end yet, while guessing
    std::optional<QStringDecoder> decoder;
    std::wstring content; // read and not yet handed out, from position on
    std::size_t position = 0;
    QString held; // a first half of a surrogate pair, waiting for its second

    ~LispOpenFile() { close(); }
    bool close()
    {
        if (!open)
            return false;
        open = false;
        if (output != nullptr)
            std::fclose(output);
        output = nullptr;
        if (input != nullptr)
            std::fclose(input);
        input = nullptr;
        return true;
    }

    // At least count characters from position on, unless the file ends first: false
    // when none are left at all.
    bool want(std::size_t count)
    {
        while (content.size() - position < count && input != nullptr)
            readBlock();
        return position < content.size();
    }
    // Up to the next line feed (or the end of the file): its offset, npos when none.
    std::size_t lineEnd()
    {
        std::size_t searched = 0; // characters after position known to hold none
        for (;;)
        {
            const std::size_t end = content.find(L'\n', position + searched);
            if (end != std::wstring::npos || input == nullptr)
                return end;
            searched = content.size() - position;
            readBlock();
        }
    }

private:
    void readBlock()
    {
        // What was handed out goes before the buffer grows.
        if (position > 0)
        {
            content.erase(0, position);
            position = 0;
        }
        char block[kLispFileBlock];
        const std::size_t count = std::fread(block, 1, sizeof(block), input);
        if (guessing)
        {
            readGuessed(block, count);
            return;
        }
        QString text = held + decoder->decode(QByteArrayView(block, qsizetype(count)));
        held.clear();
        if (count < sizeof(block))
        {
            std::fclose(input);
            input = nullptr;
        }
        else if (!text.isEmpty() && text.back().isHighSurrogate())
        {
            held = text.back();
            text.chop(1);
        }
        content += CTqString(text).std_wstr();
    }

    // Whole lines are decoded at once: a line feed is never part of a character of a
    // code page, so no character is cut between two blocks.
    void readGuessed(const char* block, std::size_t count)
    {
        std::string bytes = std::move(partLine);
        partLine.clear();
        bytes.append(block, count);
        if (count < kLispFileBlock)
        {
            std::fclose(input);
            input = nullptr;
        }
        else
        {
            const std::size_t lastLine = bytes.rfind('\n');
            const std::size_t cut = lastLine == std::string::npos ? 0 : lastLine + 1;
            partLine = bytes.substr(cut);
            bytes.resize(cut);
        }
        if (encoding == LispFileEncoding::Utf8 && !TqLispIsUtf8(bytes.data(), bytes.size()))
            encoding = LispFileEncoding::CodePage;
        content += encoding == LispFileEncoding::CodePage ? TqLispFromCodePage(bytes)
                                                          : CTqString(bytes).std_wstr();
    }
};

std::wstring lispFileLower(std::wstring text)
{
    for (wchar_t& ch : text)
        ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
    return text;
}

bool lispFileEncodingOf(const std::wstring& name, LispFileEncoding& encoding)
{
    std::wstring key;
    for (const wchar_t ch : lispFileLower(name))
        if (ch != L'-' && ch != L'_')
            key += ch;
    if (key == L"utf8")
        encoding = LispFileEncoding::Utf8;
    else if (key == L"utf16" || key == L"utf16le" || key == L"ucs2" || key == L"unicode")
        encoding = LispFileEncoding::Utf16;
    else if (key == L"ansi" || key == L"latin1" || key == L"iso88591" || key == L"cp1252" ||
             key == L"windows1252")
        encoding = LispFileEncoding::Latin1;
    else
        return false;
    return true;
}

// Opens a file for reading: regular files only, since a device or a pipe may never
// end or never answer; null otherwise.
std::FILE* lispFileOpenRegular(const std::string& path)
{
    // Not blocking on a pipe while it is looked at.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(descriptor);
        return nullptr;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(descriptor, "rb");
    if (file == nullptr)
        ::close(descriptor);
    return file;
}

// Whether a file there is not UTF-8 (judged by its first block, as reading judges it).
bool lispFileHoldsCodePage(const std::string& path)
{
    std::FILE* input = lispFileOpenRegular(path);
    if (input == nullptr)
        return false;
    std::string bytes(kLispFileBlock, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), input));
    const bool whole = std::fgetc(input) == EOF;
    std::fclose(input);
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 || bytes.compare(0, 2, "\xFF\xFE") == 0)
        return false;
    if (!whole)
    {
        const std::size_t lastLine = bytes.rfind('\n');
        bytes.resize(lastLine == std::string::npos ? 0 : lastLine + 1);
    }
    return !TqLispIsUtf8(bytes.data(), bytes.size());
}

// Sets up the decoding of a file opened for reading: a byte-order mark of UTF-16
// chooses that encoding whatever was asked, one of UTF-8 is passed over.
void lispFileStartReading(LispOpenFile& file)
{
    unsigned char mark[3] = {};
    const std::size_t count = std::fread(mark, 1, sizeof(mark), file.input);
    std::size_t skipped = 0;
    if (count >= 2 && mark[0] == 0xFF && mark[1] == 0xFE)
    {
        file.encoding = LispFileEncoding::Utf16;
        skipped = 2;
    }
    else if (file.encoding == LispFileEncoding::Utf8 && count == 3 && mark[0] == 0xEF &&
             mark[1] == 0xBB && mark[2] == 0xBF)
        skipped = 3;
    std::fseek(file.input, long(skipped), SEEK_SET);
    file.guessing = file.guessing && skipped == 0;
    const QStringConverter::Encoding encoding =
        file.encoding == LispFileEncoding::Utf16    ? QStringConverter::Utf16LE
        : file.encoding == LispFileEncoding::Latin1 ? QStringConverter::Latin1
                                                    : QStringConverter::Utf8;
    file.decoder.emplace(encoding, QStringConverter::Flag::ConvertInitialBom);
}

std::string lispFileEncode(const std::wstring& text, LispFileEncoding encoding)
{
    const QString qtext = CTqString(text).toQString();
    switch (encoding)
    {
    case LispFileEncoding::Utf16:
    {
        std::string bytes;
        for (const QChar unit : qtext)
        {
            bytes += static_cast<char>(unit.unicode() & 0xFF);
            bytes += static_cast<char>(unit.unicode() >> 8);
        }
        return bytes;
    }
    case LispFileEncoding::Latin1:
    {
        std::string bytes;
        for (const wchar_t ch : text)
            bytes += ch < 256 ? static_cast<char>(ch) : '?';
        return bytes;
    }
    case LispFileEncoding::CodePage:
        return TqLispToCodePage(text);
    case LispFileEncoding::Utf8:
        break;
    }
    return qtext.toUtf8().toStdString();
}

// The open file a value holds; another value, or a file closed already, is an error.
LispOpenFile& lispFileOf(const LispFileValue& value, bool wantOutput)
{
    auto* file = static_cast<LispOpenFile*>(value.handle());
    if (value.type() != LispFileValue::Type::File || file == nullptr || !file->open ||
        file->reading == wantOutput)
        throw CTqLispError::badArgument(wantOutput ? L"output-streamp" : L"input-streamp", value);
    return *file;
}

void lispFileWrite(LispOpenFile& file, const std::wstring& text)
{
    const std::string bytes = lispFileEncode(text, file.encoding);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.output) != bytes.size())
        throw CTqLispError(L"file write failed");
}

// (open name mode [encoding]): the file opened for reading ("r"), writing ("w", made
// empty) or adding ("a"); nil when it cannot be opened.
LispFileValue lispFileOpen(CTqLispEvaluator&, const LispFileArgs& args)
{
    const std::wstring& name = args[0].str();
    const std::wstring mode = lispFileLower(args[1].str());
    if (mode != L"r" && mode != L"w" && mode != L"a")
        throw CTqLispError::badValue(args[1]);
    auto file = std::make_shared<LispOpenFile>();
    const bool asked = args.size() > 2 && !args[2].isNil();
    if (asked && !lispFileEncodingOf(args[2].str(), file->encoding))
        throw CTqLispError::badValue(args[2]);
    file->guessing = !asked;
    if (name.empty())
        return LispFileValue();
    const std::string path = CTqString(name).toQString().toLocal8Bit().toStdString();
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return LispFileValue();
    if (mode == L"r")
    {
        file->input = lispFileOpenRegular(path);
        if (file->input == nullptr)
            return LispFileValue();
        file->reading = true;
        lispFileStartReading(*file);
    }
    else
    {
        // Writing to a device or a pipe could block for ever or never fill a file.
        struct stat status = {};
        if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            return LispFileValue();
        const bool fresh = mode == L"w" || !std::filesystem::exists(path, error) ||
                           std::filesystem::file_size(path, error) == 0;
        // A file that holds text of the system code page gets its lines back in it.
        if (!asked && lispFileHoldsCodePage(path))
            file->encoding = LispFileEncoding::CodePage;
        file->output = std::fopen(path.c_str(), mode == L"w" ? "wb" : "ab");
        if (file->output == nullptr)
            return LispFileValue();
        if (fresh && file->encoding == LispFileEncoding::Utf16)
            std::fwrite("\xFF\xFE", 1, 2, file->output);
    }
    return LispFileValue::opaque(LispFileValue::Type::File, name, file);
}

// (close file): nil; an error for a file closed already.
LispFileValue lispFileClose(CTqLispEvaluator&, const LispFileArgs& args)
{
    auto* file = static_cast<LispOpenFile*>(args[0].handle());
    if (args[0].type() != LispFileValue::Type::File || file == nullptr || !file->close())
        throw CTqLispError::badArgument(L"streamp", args[0]);
    return LispFileValue();
}

// (read-line file): the next line without its line end; nil at the end.
LispFileValue lispFileReadLine(CTqLispEvaluator&, const LispFileArgs& args)
{
    LispOpenFile& file = lispFileOf(args[0], false);
    if (!file.want(1))
        return LispFileValue();
    const std::size_t end = file.lineEnd();
    std::wstring line = file.content.substr(file.position, end == std::wstring::npos ? std::wstring::npos
                                                                                     : end - file.position);
    file.position = end == std::wstring::npos ? file.content.size() : end + 1;
    if (!line.empty() && line.back() == L'\r')
        line.pop_back();
    return LispFileValue::string(std::move(line));
}

// (read-char file): the next character's code (10 for a line end); nil at the end.
LispFileValue lispFileReadChar(CTqLispEvaluator&, const LispFileArgs& args)
{
    LispOpenFile& file = lispFileOf(args[0], false);
    file.want(2);
    if (file.position < file.content.size() && file.content[file.position] == L'\r' &&
        file.position + 1 < file.content.size() && file.content[file.position + 1] == L'\n')
        ++file.position;
    if (file.position >= file.content.size())
        return LispFileValue();
    return LispFileValue::integer(std::int32_t(file.content[file.position++]));
}

// (write-line text [file]): the text and a line end, to the file or the command line.
LispFileValue lispFileWriteLine(CTqLispEvaluator& lisp, const LispFileArgs& args)
{
    const std::wstring& text = args[0].str();
    if (args.size() > 1 && !args[1].isNil())
        lispFileWrite(lispFileOf(args[1], true), text + L"\n");
    else
        lisp.write(text + L"\n");
    return args[0];
}

LispFileValue lispFileWriteChar(CTqLispEvaluator& lisp, const LispFileArgs& args)
{
    const std::int32_t code = args[0].fixnum();
    if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        throw CTqLispError::badValue(args[0]);
    const std::wstring text(1, static_cast<wchar_t>(code));
    if (args.size() > 1 && !args[1].isNil())
        lispFileWrite(lispFileOf(args[1], true), text);
    else
        lisp.write(text);
    return args[0];
}

// (vl-mkdir name): T when the folder was made; nil when it exists already or cannot be.
LispFileValue lispFileMakeFolder(CTqLispEvaluator&, const LispFileArgs& args)
{
    const std::wstring& name = args[0].str();
    if (name.empty())
        return LispFileValue();
    std::error_code error;
    const std::string path = CTqString(name).toQString().toLocal8Bit().toStdString();
    return LispFileValue::boolean(std::filesystem::create_directory(path, error) && !error);
}

const CTqLispValue::Builtin kLispFileFunctions[] = {
    {L"VL-MKDIR", lispFileMakeFolder, 1, 1},
    {L"OPEN", lispFileOpen, 2, 3},
    {L"CLOSE", lispFileClose, 1, 1},
    {L"READ-LINE", lispFileReadLine, 1, 1},
    {L"READ-CHAR", lispFileReadChar, 1, 1},
    {L"WRITE-LINE", lispFileWriteLine, 1, 2},
    {L"WRITE-CHAR", lispFileWriteChar, 1, 2},
};
} // namespace

void CTqLispLanguageFunctions::defineFiles(CTqLispEvaluator& lisp)
{
    lisp.define(kLispFileFunctions);
}

void CTqLispLanguageFunctions::print(CTqLispEvaluator& lisp, const CTqLispValue& file, const std::wstring& text)
{
    if (file.isNil())
        lisp.write(text);
    else
        lispFileWrite(lispFileOf(file, true), text);
}

void CTqLispLanguageFunctions::define(CTqLispEvaluator& lisp)
{
    defineNumbers(lisp);
    defineLists(lisp);
    defineTexts(lisp);
    defineSymbols(lisp);
    defineFiles(lisp);
    defineDrawingLists(lisp);
}

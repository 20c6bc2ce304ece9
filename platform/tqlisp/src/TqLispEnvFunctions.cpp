/*
 * Gives LISP programs the environment, the configuration values, the settings store, files and
 * file names by handing their calls to the drawing's interface object. A function here takes
 * arguments that are already evaluated, passes their texts on, and turns the result code and the
 * filled buffer or node chain into a LISP value, nil mostly standing for failure. The table at the
 * end ties each LISP name to its function and its argument counts. The evaluator checks those
 * counts before the call, so the functions index the required arguments without a test and use
 * lispEnvGiven for the optional ones.
 */
#include "TqLispEnvFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispKsxChain.h"
#include "TqLispCodes.h"

#include <Tq/CTqAPI.h>

#include <string>
#include <vector>

namespace
{
using LispEnvValue = CTqLispValue;
using LispEnvArgs = CTqLispValue::Args;

// Room for an environment or configuration value; a longer one reads as nil.
constexpr int kLispEnvValueRoom = 32768;
// Room for a file name.
constexpr int kLispEnvNameRoom = 4096;

// An explicit nil counts as left out, so a program can skip a middle argument: in
// (vl-filename-mktemp nil "work") the pattern is missing and the folder is given.
bool lispEnvGiven(const LispEnvArgs& args, std::size_t at)
{
    return args.size() > at && !args[at].isNil();
}

// The text of an optional argument; null when it is missing or nil.
const wchar_t* lispEnvOptional(const LispEnvArgs& args, std::size_t at)
{
    // The pointer belongs to the argument's text and must not be used after args is gone.
    return lispEnvGiven(args, at) ? args[at].str().c_str() : nullptr;
}

// The buffer is read up to its first zero, which is why callers fill it with zeros beforehand. A
// call that succeeds without writing gives "" and not nil.
LispEnvValue lispEnvTextOrNil(int result, const std::vector<wchar_t>& room)
{
    return result == kLispOk ? LispEnvValue::string(room.data()) : LispEnvValue();
}

// The texts of a chain of string nodes, as a list.
LispEnvValue lispEnvStrings(CTqAPI& api, ksx_resbufW* list)
{
    // Nodes that are no strings are passed over without an error, and a null chain leaves the list
    // empty.
    CTqLispKsxChain owned(api, list);
    LispEnvArgs items;
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        if (node->restype == kLispString)
            items.push_back(CTqLispKsxChain::toValue(*node));
    return LispEnvValue::list(items);
}

LispEnvValue lispEnvGetenv(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    // Kept on the heap: 32768 characters take 64 or 128 KB depending on the width of wchar_t, too
    // much to put on a stack that nested LISP calls also use.
    std::vector<wchar_t> room(kLispEnvValueRoom, 0);
    return lispEnvTextOrNil(lisp.drawingApi().ksx_getenvW(args[0].str().c_str(), nullptr, nullptr,
                                                          kLispEnvValueRoom, room.data()),
                            room);
}

LispEnvValue lispEnvSetenv(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    // On success the second argument itself is the result, not a text read back from the
    // interface.
    return lisp.drawingApi().ksx_setenvW(args[0].str().c_str(), args[1].str().c_str()) == kLispOk
               ? args[1]
               : LispEnvValue();
}

LispEnvValue lispEnvGetcfg(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    std::vector<wchar_t> room(kLispEnvValueRoom, 0);
    return lispEnvTextOrNil(
        lisp.drawingApi().ksx_getcfgW(args[0].str().c_str(), room.data(), kLispEnvValueRoom), room);
}

LispEnvValue lispEnvSetcfg(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    // As with setenv, the result shows only that the interface accepted the value; nil means it
    // did not.
    return lisp.drawingApi().ksx_setcfgW(args[0].str().c_str(), args[1].str().c_str()) == kLispOk
               ? args[1]
               : LispEnvValue();
}

// (vl-registry-read key [name]): a text, an integer or a list of texts; nil for none.
LispEnvValue lispEnvRegistryRead(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    // A name left out and a nil name both go to the interface as an empty text, not as null.
    const std::wstring name = lispEnvGiven(args, 1) ? args[1].str() : std::wstring();
    ksx_resbufW* list = api.ksx_registry_readW(args[0].str().c_str(), name.c_str());
    CTqLispKsxChain owned(api, list);
    // The first node is a header with a number for the kind of value, and the data starts at the
    // second. A chain without such a header, or with nothing after it, reads as nil.
    if (list == nullptr || list->restype != kLispShort || list->rbnext == nullptr)
        return LispEnvValue();
    const ksx_resbufW* value = list->rbnext;
    // LISP integers have 32 bits, so only the low half of the 64-bit number is kept: 4294967295
    // reads as -1.
    if (value->restype == kLispLong)
        return LispEnvValue::integer(static_cast<std::int32_t>(value->resval.rlong64));
    // A lone data node is returned as a plain value, except under header number 11, which gives a
    // list even for one entry: the single text "a" comes back as ("a").
    if (value->rbnext == nullptr && list->resval.rint != 11)
        return CTqLispKsxChain::toValue(*value);
    LispEnvArgs items;
    for (; value != nullptr; value = value->rbnext)
        items.push_back(CTqLispKsxChain::toValue(*value));
    return LispEnvValue::list(items);
}

// (vl-registry-write key [name] value): the value, or nil.
LispEnvValue lispEnvRegistryWrite(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    // The number of arguments decides where the value stands: (key value) has it at index 1, (key
    // name value) at index 2 with the name between them.
    const bool named = args.size() > 2;
    const std::wstring name = named && !args[1].isNil() ? args[1].str() : std::wstring();
    const LispEnvValue& value = args[named ? 2 : 1];
    // The store is given text in either case, so the integer 12 is written as "12", while the LISP
    // result below is still the original value.
    const std::wstring text = value.isNumber() ? std::to_wstring(value.fixnum()) : value.str();
    return lisp.drawingApi().ksx_registry_writeW(args[0].str().c_str(), name.c_str(),
                                                 text.c_str()) == kLispOk
               ? value
               : LispEnvValue();
}

LispEnvValue lispEnvRegistryDelete(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    // A missing name goes on as null here, not as the empty text that reading and writing use, so
    // the interface can tell it from a given "".
    return lispTrueWhenOk(
        lisp.drawingApi().ksx_registry_deleteW(args[0].str().c_str(), lispEnvOptional(args, 1)));
}

LispEnvValue lispEnvRegistryDescendents(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    return lispEnvStrings(api, api.ksx_registry_descendentsW(args[0].str().c_str(), 0));
}

LispEnvValue lispEnvFileDelete(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    return lispTrueWhenOk(lisp.drawingApi().ksx_file_deleteW(args[0].str().c_str()));
}

// (vl-file-copy source destination [append]): the bytes copied, or nil.
LispEnvValue lispEnvFileCopy(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    int size = 0;
    // A third argument other than nil turns appending on, 0 included, since 0 is not nil in LISP.
    const int result = lisp.drawingApi().ksx_file_copyW(
        args[0].str().c_str(), args[1].str().c_str(), lispEnvGiven(args, 2) ? 1 : 0, &size);
    return result == kLispOk ? LispEnvValue::integer(size) : LispEnvValue();
}

LispEnvValue lispEnvFileRename(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    return lispTrueWhenOk(
        lisp.drawingApi().ksx_file_renameW(args[0].str().c_str(), args[1].str().c_str()));
}

LispEnvValue lispEnvFileSize(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    int size = 0;
    return lisp.drawingApi().ksx_file_sizeW(args[0].str().c_str(), &size) == kLispOk
               ? LispEnvValue::integer(size)
               : LispEnvValue();
}

// (vl-file-systime file): (year month day-of-week day hour minute second millisecond).
LispEnvValue lispEnvFileSystime(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    int parts[8] = {};
    if (lisp.drawingApi().ksx_file_systimeW(args[0].str().c_str(), &parts[0], &parts[1], &parts[2],
                                            &parts[3], &parts[4], &parts[5], &parts[6],
                                            &parts[7]) != kLispOk)
        return LispEnvValue();
    LispEnvArgs items;
    for (int part : parts)
        items.push_back(LispEnvValue::integer(part));
    return LispEnvValue::list(items);
}

LispEnvValue lispEnvDirectoryP(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    return lispTrueWhenOk(lisp.drawingApi().ksx_file_directory_pW(args[0].str().c_str()));
}

// (vl-directory-files [folder pattern mode]).
LispEnvValue lispEnvDirectoryFiles(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    ksx_resbufW* list = nullptr;
    // A missing folder or pattern is passed as null and a missing mode as 0, which leaves the
    // choice of defaults to the interface.
    if (api.ksx_directory_filesW(lispEnvOptional(args, 0), lispEnvOptional(args, 1),
                                 lispEnvGiven(args, 2) ? args[2].fixnum() : 0, &list) != kLispOk)
        return LispEnvValue();
    return lispEnvStrings(api, list);
}

// One body for the three interface functions with this signature, picked by the member pointer
// given as template argument. Unlike lispEnvTextOrNil it also gives nil when the call succeeds but
// leaves the text empty.
template <int (CTqAPI::*Part)(const wchar_t*, wchar_t*, int)>
LispEnvValue lispEnvNamePart(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    std::vector<wchar_t> room(kLispEnvNameRoom, 0);
    const int result =
        (lisp.drawingApi().*Part)(args[0].str().c_str(), room.data(), kLispEnvNameRoom);
    return result == kLispOk && room[0] != 0 ? LispEnvValue::string(room.data()) : LispEnvValue();
}

// (vl-filename-extension name): the extension with its leading period, as programs
// join it back onto a base name or compare it with ".dwg"; nil when there is none.
LispEnvValue lispEnvExtension(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    // The interface's text gets the period put in front, so "dwg" becomes ".dwg"; nil passes
    // through unchanged and gets no period.
    const LispEnvValue extension = lispEnvNamePart<&CTqAPI::ksx_filename_extensionW>(lisp, args);
    return extension.isNil() ? extension : LispEnvValue::string(L"." + extension.str());
}

// (vl-filename-base name): the file name without its folder and without its last
// extension only, so that base and extension put together name the same file again.
LispEnvValue lispEnvBase(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    const LispEnvValue first = lispEnvNamePart<&CTqAPI::ksx_filename_baseW>(lisp, args);
    const std::wstring& path = args[0].str();
    // A colon ends the folder part as well as either slash does, so "C:plan.dwg" leaves
    // "plan.dwg".
    const std::size_t folderEnd = path.find_last_of(L"/\\:");
    const std::wstring name = folderEnd == std::wstring::npos ? path : path.substr(folderEnd + 1);
    const std::size_t dot = name.rfind(L'.');
    // The interface's base is kept unless the last dot lies beyond its end. For "plan.dwg" the dot
    // is at 4 and "plan" has 4 characters, so "plan" stays. For "a.b.dwg" with a base of "a" the
    // dot is at 3, beyond 1, and the result is "a.b".
    if (first.isNil() || dot == std::wstring::npos || dot <= first.str().size())
        return first;
    return LispEnvValue::string(name.substr(0, dot));
}

// (vl-filename-directory name): "" for a bare file name, so that a program that tests
// for it puts the file into a folder of its choosing, not into the working folder.
LispEnvValue lispEnvDirectory(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    // A drive colon alone counts as a folder, so "C:plan.dwg" goes to the interface and does not
    // give "".
    if (args[0].str().find_first_of(L"/\\:") == std::wstring::npos)
        return LispEnvValue::string(std::wstring());
    return lispEnvNamePart<&CTqAPI::ksx_filename_directoryW>(lisp, args);
}

// (vl-filename-mktemp [pattern folder extension]): the name of a new empty file.
LispEnvValue lispEnvMktemp(CTqLispEvaluator& lisp, const LispEnvArgs& args)
{
    std::vector<wchar_t> room(kLispEnvNameRoom, 0);
    return lispEnvTextOrNil(lisp.drawingApi().ksx_filename_mktempW(
                                lispEnvOptional(args, 0), lispEnvOptional(args, 1),
                                lispEnvOptional(args, 2), room.data(), kLispEnvNameRoom),
                            room);
}

// Each row holds the LISP name, the function and the least and greatest number of arguments.
// Before lowering a minimum or raising a maximum, make sure the function tests for the argument
// with lispEnvGiven, because it may index it directly.
const LispEnvValue::Builtin kLispEnvFunctions[] = {
    {L"GETENV", lispEnvGetenv, 1, 1},
    {L"SETENV", lispEnvSetenv, 2, 2},
    {L"GETCFG", lispEnvGetcfg, 1, 1},
    {L"SETCFG", lispEnvSetcfg, 2, 2},
    {L"VL-REGISTRY-READ", lispEnvRegistryRead, 1, 2},
    {L"VL-REGISTRY-WRITE", lispEnvRegistryWrite, 2, 3},
    {L"VL-REGISTRY-DELETE", lispEnvRegistryDelete, 1, 2},
    {L"VL-REGISTRY-DESCENDENTS", lispEnvRegistryDescendents, 1, 2},
    {L"VL-FILE-DELETE", lispEnvFileDelete, 1, 1},
    {L"VL-FILE-COPY", lispEnvFileCopy, 2, 3},
    {L"VL-FILE-RENAME", lispEnvFileRename, 2, 2},
    {L"VL-FILE-SIZE", lispEnvFileSize, 1, 1},
    {L"VL-FILE-SYSTIME", lispEnvFileSystime, 1, 1},
    {L"VL-FILE-DIRECTORY-P", lispEnvDirectoryP, 1, 1},
    {L"VL-DIRECTORY-FILES", lispEnvDirectoryFiles, 0, 3},
    {L"VL-FILENAME-DIRECTORY", lispEnvDirectory, 1, 1},
    {L"VL-FILENAME-BASE", lispEnvBase, 1, 1},
    {L"VL-FILENAME-EXTENSION", lispEnvExtension, 1, 1},
    {L"VL-FILENAME-MKTEMP", lispEnvMktemp, 0, 3},
};
} // namespace

void CTqLispEnvFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispEnvFunctions);
}

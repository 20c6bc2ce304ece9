#include "TqLispLanguageFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispPrinter.h"
#include "TqLispReader.h"

#include <cwctype>
#include <string>

namespace
{
using LispTextValue = CTqLispValue;
using LispTextArgs = CTqLispValue::Args;

// An optional start position (0-based) of the vl-string functions; nil means 0.
std::size_t lispTextStart(const LispTextArgs& args, std::size_t index)
{
    if (args.size() <= index || args[index].isNil())
        return 0;
    const std::int32_t start = args[index].fixnum();
    return start < 0 ? 0 : std::size_t(start);
}

LispTextValue lispTextPosition(std::size_t position)
{
    return position == std::wstring::npos ? LispTextValue() : LispTextValue::integer(std::int32_t(position));
}

// (vl-string-search pattern text [start]): where pattern first stands in text, or nil.
LispTextValue lispTextSearch(CTqLispEvaluator&, const LispTextArgs& args)
{
    const std::wstring& pattern = args[0].str();
    const std::wstring& text = args[1].str();
    const std::size_t start = lispTextStart(args, 2);
    return lispTextPosition(start > text.size() ? std::wstring::npos : text.find(pattern, start));
}

// (vl-string-subst new pattern text [start]): text with the first pattern replaced.
LispTextValue lispTextSubst(CTqLispEvaluator&, const LispTextArgs& args)
{
    const std::wstring& replacement = args[0].str();
    const std::wstring& pattern = args[1].str();
    std::wstring text = args[2].str();
    const std::size_t start = lispTextStart(args, 3);
    const std::size_t found = start > text.size() ? std::wstring::npos : text.find(pattern, start);
    if (found != std::wstring::npos)
        text.replace(found, pattern.size(), replacement);
    return LispTextValue::string(std::move(text));
}

LispTextValue lispTextTrim(const LispTextArgs& args, bool left, bool right)
{
    const std::wstring& characters = args[0].str();
    const std::wstring& text = args[1].str();
    std::size_t begin = 0;
    std::size_t end = text.size();
    if (left)
        while (begin < end && characters.find(text[begin]) != std::wstring::npos)
            ++begin;
    if (right)
        while (end > begin && characters.find(text[end - 1]) != std::wstring::npos)
            --end;
    return LispTextValue::string(text.substr(begin, end - begin));
}

LispTextValue lispTextTrimBoth(CTqLispEvaluator&, const LispTextArgs& args)
{
    return lispTextTrim(args, true, true);
}

LispTextValue lispTextTrimLeft(CTqLispEvaluator&, const LispTextArgs& args)
{
    return lispTextTrim(args, true, false);
}

LispTextValue lispTextTrimRight(CTqLispEvaluator&, const LispTextArgs& args)
{
    return lispTextTrim(args, false, true);
}

// (vl-string-translate from to text): each character of from in text becomes the
// character at its place in to (or stays when to is shorter).
LispTextValue lispTextTranslate(CTqLispEvaluator&, const LispTextArgs& args)
{
    const std::wstring& from = args[0].str();
    const std::wstring& to = args[1].str();
    std::wstring text = args[2].str();
    for (wchar_t& ch : text)
    {
        const std::size_t at = from.find(ch);
        if (at != std::wstring::npos && at < to.size())
            ch = to[at];
    }
    return LispTextValue::string(std::move(text));
}

LispTextValue lispTextToList(CTqLispEvaluator&, const LispTextArgs& args)
{
    LispTextArgs codes;
    for (const wchar_t ch : args[0].str())
        codes.push_back(LispTextValue::integer(std::int32_t(ch)));
    return LispTextValue::list(codes);
}

LispTextValue lispTextFromList(CTqLispEvaluator&, const LispTextArgs& args)
{
    std::wstring text;
    for (const LispTextValue& code : args[0].items())
    {
        const std::int32_t value = code.fixnum();
        if (value <= 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            throw CTqLispError::badValue(code);
        text += static_cast<wchar_t>(value);
    }
    return LispTextValue::string(std::move(text));
}

LispTextValue lispTextPrin1(CTqLispEvaluator&, const LispTextArgs& args)
{
    return LispTextValue::string(CTqLispPrinter::prin1(args[0]));
}

LispTextValue lispTextPrinc(CTqLispEvaluator&, const LispTextArgs& args)
{
    return LispTextValue::string(CTqLispPrinter::princ(args[0]));
}

// (vl-string-position code text [start [from-end]]): where the character stands, or nil.
LispTextValue lispTextCharacterPosition(CTqLispEvaluator&, const LispTextArgs& args)
{
    const wchar_t ch = static_cast<wchar_t>(args[0].fixnum());
    const std::wstring& text = args[1].str();
    const bool fromEnd = args.size() > 3 && !args[3].isNil();
    if (fromEnd)
    {
        const std::size_t before = args.size() > 2 && !args[2].isNil() ? lispTextStart(args, 2) : std::wstring::npos;
        return lispTextPosition(text.rfind(ch, before));
    }
    const std::size_t start = lispTextStart(args, 2);
    return lispTextPosition(start > text.size() ? std::wstring::npos : text.find(ch, start));
}

LispTextValue lispTextElement(CTqLispEvaluator&, const LispTextArgs& args)
{
    const std::wstring& text = args[0].str();
    const std::int32_t position = args[1].fixnum();
    if (position < 0 || std::size_t(position) >= text.size())
        throw CTqLispError::badValue(args[1]);
    return LispTextValue::integer(std::int32_t(text[std::size_t(position)]));
}

// (vl-string-mismatch a b [start-a start-b ignore-case]): how many characters from the
// two positions on are the same.
LispTextValue lispTextMismatch(CTqLispEvaluator&, const LispTextArgs& args)
{
    const std::wstring& first = args[0].str();
    const std::wstring& second = args[1].str();
    std::size_t a = lispTextStart(args, 2);
    std::size_t b = lispTextStart(args, 3);
    const bool ignoreCase = args.size() > 4 && !args[4].isNil();
    std::int32_t same = 0;
    for (; a < first.size() && b < second.size(); ++a, ++b, ++same)
    {
        const wchar_t x = ignoreCase ? static_cast<wchar_t>(std::towupper(static_cast<wint_t>(first[a]))) : first[a];
        const wchar_t y = ignoreCase ? static_cast<wchar_t>(std::towupper(static_cast<wint_t>(second[b]))) : second[b];
        if (x != y)
            break;
    }
    return LispTextValue::integer(same);
}

// (read text): the first expression of text, unevaluated; nil for an empty text.
LispTextValue lispTextRead(CTqLispEvaluator&, const LispTextArgs& args)
{
    if (args.empty())
        return LispTextValue();
    return CTqLispReader::readFirst(args[0].str());
}

const CTqLispValue::Builtin kLispTextFunctions[] = {
    {L"VL-STRING-SEARCH", lispTextSearch, 2, 3},
    {L"VL-STRING-SUBST", lispTextSubst, 3, 4},
    {L"VL-STRING-TRIM", lispTextTrimBoth, 2, 2},
    {L"VL-STRING-LEFT-TRIM", lispTextTrimLeft, 2, 2},
    {L"VL-STRING-RIGHT-TRIM", lispTextTrimRight, 2, 2},
    {L"VL-STRING-TRANSLATE", lispTextTranslate, 3, 3},
    {L"VL-STRING->LIST", lispTextToList, 1, 1},
    {L"VL-LIST->STRING", lispTextFromList, 1, 1},
    {L"VL-PRIN1-TO-STRING", lispTextPrin1, 1, 1},
    {L"VL-PRINC-TO-STRING", lispTextPrinc, 1, 1},
    {L"VL-STRING-POSITION", lispTextCharacterPosition, 2, 4},
    {L"VL-STRING-ELT", lispTextElement, 2, 2},
    {L"VL-STRING-MISMATCH", lispTextMismatch, 2, 5},
    {L"READ", lispTextRead, 0, 1},
};
} // namespace

void CTqLispLanguageFunctions::defineTexts(CTqLispEvaluator& lisp)
{
    lisp.define(kLispTextFunctions);
}

#include "TqLispStringFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispHostFunctions.h"

#include <Tq/CTqAPI.h>
#include <Tq/CTqString.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cwctype>

namespace
{
using LispStringFunctionsValue = CTqLispValue;
using LispStringFunctionsArgs = CTqLispValue::Args;
using LispStringFunctionsType = CTqLispValue::Type;

LispStringFunctionsValue concatenate(CTqLispEvaluator&, const LispStringFunctionsArgs& args)
{
    std::wstring text;
    for (const LispStringFunctionsValue& arg : args)
        text += arg.str();
    return LispStringFunctionsValue::string(std::move(text));
}

LispStringFunctionsValue substring(CTqLispEvaluator&, const LispStringFunctionsArgs& args)
{
    const std::wstring& text = args[0].str();
    const std::int32_t start = args[1].fixnum();
    if (start < 1)
        throw CTqLispError::badValue(args[1]);
    std::size_t count = std::wstring::npos;
    if (args.size() > 2)
    {
        if (args[2].fixnum() < 0)
            throw CTqLispError::badValue(args[2]);
        count = std::size_t(args[2].integerValue());
    }
    const std::size_t from = std::size_t(start) - 1;
    return LispStringFunctionsValue::string(from < text.size() ? text.substr(from, count) : std::wstring());
}

LispStringFunctionsValue lispStringFunctionsLength(CTqLispEvaluator&, const LispStringFunctionsArgs& args)
{
    std::size_t total = 0;
    for (const LispStringFunctionsValue& arg : args)
        total += arg.str().size();
    return LispStringFunctionsValue::integer(total > INT32_MAX ? INT32_MAX : std::int32_t(total));
}

LispStringFunctionsValue changeCase(CTqLispEvaluator&, const LispStringFunctionsArgs& args)
{
    CTqString text(args[0].str());
    if (args.size() > 1 && !args[1].isNil())
        text.makeLower();
    else
        text.makeUpper();
    return LispStringFunctionsValue::string(text.std_wstr());
}

LispStringFunctionsValue integerToString(CTqLispEvaluator&, const LispStringFunctionsArgs& args)
{
    return LispStringFunctionsValue::string(std::to_wstring(args[0].fixnum()));
}

// The text after leading blanks, as 8-bit characters (non-ASCII ends a number anyway).
std::string numberPrefix(const std::wstring& text)
{
    std::size_t start = 0;
    while (start < text.size() && std::iswspace(static_cast<wint_t>(text[start])))
        ++start;
    std::string narrow;
    for (std::size_t i = start; i < text.size() && text[i] > 0 && text[i] < 128; ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

LispStringFunctionsValue stringToInteger(CTqLispEvaluator&, const LispStringFunctionsArgs& args)
{
    std::string text = numberPrefix(args[0].str());
    if (!text.empty() && text[0] == '+')
        text.erase(0, 1);
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = text[0] == '-' ? INT32_MIN : INT32_MAX;
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    return LispStringFunctionsValue::integer(static_cast<std::int32_t>(value));
}

LispStringFunctionsValue stringToReal(CTqLispEvaluator&, const LispStringFunctionsArgs& args)
{
    std::string text = numberPrefix(args[0].str());
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        text.erase(0, 1);
    double value = 0.0;
    // Only digits or a decimal point start a number: no "inf" or "nan".
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.'))
        std::from_chars(text.data(), text.data() + text.size(), value);
    return LispStringFunctionsValue::real(negative ? -value : value);
}

LispStringFunctionsValue realToString(CTqLispEvaluator& lisp, const LispStringFunctionsArgs& args)
{
    const double number = args[0].number();
    std::int32_t mode = 2;
    std::int32_t precision = 4;
    const LispStringFunctionsValue units = CTqLispHostFunctions::variable(lisp, L"LUNITS");
    const LispStringFunctionsValue digits = CTqLispHostFunctions::variable(lisp, L"LUPREC");
    if (units.type() == LispStringFunctionsType::Integer)
        mode = units.integerValue();
    if (digits.type() == LispStringFunctionsType::Integer && digits.integerValue() >= 0 && digits.integerValue() <= 16)
        precision = digits.integerValue();
    if (args.size() > 1)
    {
        mode = args[1].fixnum();
        if (mode < 1 || mode > 5)
            throw CTqLispError::badValue(args[1]);
    }
    if (args.size() > 2)
    {
        precision = args[2].fixnum();
        if (precision < 0 || precision > 16)
            throw CTqLispError::badValue(args[2]);
    }
    // The drawing's units formatter writes every form; without an interface object
    // that formats, scientific for mode 1 and decimal for the others.
    if (CTqAPI* api = lisp.api())
    {
        wchar_t formatted[400] = {};
        if (api->ksx_rtosW(number, mode, precision, formatted, 400) == 5100)
            return LispStringFunctionsValue::string(formatted);
    }
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number,
                                   mode == 1 ? std::chars_format::scientific : std::chars_format::fixed,
                                   precision)
                         .ptr;
    std::wstring text(buffer, end);
    for (wchar_t& ch : text)
        ch = ch == L'e' ? L'E' : ch;
    return LispStringFunctionsValue::string(std::move(text));
}

LispStringFunctionsValue characterCode(CTqLispEvaluator&, const LispStringFunctionsArgs& args)
{
    const std::wstring& text = args[0].str();
    return LispStringFunctionsValue::integer(text.empty() ? 0 : std::int32_t(text[0]));
}

LispStringFunctionsValue codeToCharacter(CTqLispEvaluator&, const LispStringFunctionsArgs& args)
{
    const std::int32_t code = args[0].fixnum();
    if (code == 0)
        return LispStringFunctionsValue::string(std::wstring());
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        throw CTqLispError::badValue(args[0]);
    return LispStringFunctionsValue::string(std::wstring(1, static_cast<wchar_t>(code)));
}

const CTqLispValue::Builtin kLispStringFunctionsFunctions[] = {
    {L"STRCAT", concatenate, 0, -1},
    {L"SUBSTR", substring, 2, 3},
    {L"STRLEN", lispStringFunctionsLength, 0, -1},
    {L"STRCASE", changeCase, 1, 2},
    {L"ITOA", integerToString, 1, 1},
    {L"ATOI", stringToInteger, 1, 1},
    {L"RTOS", realToString, 1, 3},
    {L"ATOF", stringToReal, 1, 1},
    {L"ASCII", characterCode, 1, 1},
    {L"CHR", codeToCharacter, 1, 1},
};
} // namespace

void CTqLispStringFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispStringFunctionsFunctions);
}

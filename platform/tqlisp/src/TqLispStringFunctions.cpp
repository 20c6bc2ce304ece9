#include "TqLispStringFunctions.h"

#include "TqLispCodes.h"
#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispHostFunctions.h"
#include "TqLispReader.h"

#include <Tq/CTqAPI.h>
#include <Tq/CTqString.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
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
    // Only digits or a decimal point start a number: no "inf" or "nan". One out of
    // range reads as the reader reads it.
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.'))
        CTqLispReader::readReal(text.data(), text.data() + text.size(), value);
    return LispStringFunctionsValue::real(negative ? -value : value);
}

// DIMZIN's zero suppression of a decimal number's text: 4 drops the zero before the
// point, 8 the zeros after the last significant digit (and the point they leave).
// The exponent of a scientific text is kept as it is.
std::wstring withoutDecimalZeros(const std::wstring& text, int dimzin)
{
    const std::size_t exponent = text.find_first_of(L"Ee");
    std::wstring number = text.substr(0, exponent);
    const std::wstring rest = exponent == std::wstring::npos ? std::wstring() : text.substr(exponent);
    const std::size_t digits = number.find_first_not_of(L"+-");
    if ((dimzin & 8) != 0 && number.find(L'.') != std::wstring::npos)
    {
        number.erase(number.find_last_not_of(L'0') + 1);
        if (!number.empty() && number.back() == L'.')
            number.pop_back();
    }
    if ((dimzin & 4) != 0 && digits != std::wstring::npos && number.compare(digits, 2, L"0.") == 0)
        number.erase(digits, 1);
    if (number.find_first_of(L"0123456789") == std::wstring::npos)
        number = L"0";
    return number + rest;
}

// DIMZIN's treatment of the feet and inches of engineering and architectural texts
// ("2'-0\"", "6\""): its two low bits include or drop zero feet and zero inches, and
// the decimal inches of engineering texts lose zeros as a decimal number does.
std::wstring withoutFeetInchZeros(const std::wstring& text, int mode, int dimzin)
{
    std::wstring sign = !text.empty() && text[0] == L'-' ? L"-" : L"";
    std::wstring body = text.substr(sign.size());
    std::wstring feet = L"0";
    const std::size_t mark = body.find(L"'-");
    if (mark != std::wstring::npos)
    {
        feet = body.substr(0, mark);
        body.erase(0, mark + 2);
    }
    if (body.empty() || body.back() != L'"')
        return text;
    std::wstring inches = body.substr(0, body.size() - 1);
    if (mode == 3)
        inches = withoutDecimalZeros(inches, dimzin);
    const bool zeroInches = inches.find_first_not_of(L"0. /") == std::wstring::npos;
    const bool zeroFeet = feet == L"0";
    const int feetInches = dimzin & 3;
    const bool showFeet = !zeroFeet || feetInches == 1 || feetInches == 2 || zeroInches;
    const bool showInches = !zeroInches || feetInches == 1 || feetInches == 3 || (zeroFeet && !showFeet);
    if (zeroFeet && zeroInches && feetInches != 1 && feetInches != 2)
        return sign + inches + L"\"";
    std::wstring result = sign;
    if (showFeet)
        result += feet + L"'";
    if (showFeet && showInches)
        result += L"-";
    if (showInches)
        result += inches + L"\"";
    return result;
}

// rtos's text as DIMZIN has it (the language's rtos follows that variable).
std::wstring withDimensionZeros(CTqLispEvaluator& lisp, const std::wstring& text, int mode)
{
    const LispStringFunctionsValue dimzin = CTqLispHostFunctions::variable(lisp, L"DIMZIN");
    if (dimzin.type() != LispStringFunctionsType::Integer)
        return text;
    const int zin = dimzin.integerValue();
    if (mode == 1 || mode == 2)
        return withoutDecimalZeros(text, zin);
    if (mode == 3 || mode == 4)
        return withoutFeetInchZeros(text, mode, zin);
    return text;
}

// DIMZIN as the language reads it; 0 (no suppression) when it has no integer value.
int dimensionZeros(CTqLispEvaluator& lisp)
{
    const LispStringFunctionsValue dimzin = CTqLispHostFunctions::variable(lisp, L"DIMZIN");
    return dimzin.type() == LispStringFunctionsType::Integer ? dimzin.integerValue() : 0;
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
        precision = lispUnitsPrecision(args[2]);
    // The drawing's units formatter writes every form; without an interface object
    // that formats, scientific for mode 1 and decimal for the others.
    if (CTqAPI* api = lisp.api())
    {
        wchar_t formatted[400] = {};
        if (api->ksx_rtosW(number, mode, precision, formatted, 400) == 5100)
            return LispStringFunctionsValue::string(withDimensionZeros(lisp, formatted, mode));
    }
    mode = mode == 1 ? 1 : 2;
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number,
                                   mode == 1 ? std::chars_format::scientific : std::chars_format::fixed,
                                   precision)
                         .ptr;
    std::wstring text(buffer, end);
    for (wchar_t& ch : text)
        ch = ch == L'e' ? L'E' : ch;
    // "inf" and "nan" have no zeros to suppress: the suppression would leave "0".
    if (!std::isfinite(number))
        return LispStringFunctionsValue::string(text);
    return LispStringFunctionsValue::string(withDimensionZeros(lisp, text, mode));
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

// The zero suppression governs angles as it governs distances: the decimal forms
// (degrees, grads, radians) lose their zeros before the unit letter; degrees, minutes
// and seconds and the surveyor's form are written whole.
std::wstring CTqLispStringFunctions::angleWithDimensionZeros(CTqLispEvaluator& lisp,
                                                            const std::wstring& text, int mode)
{
    if (mode < 0)
    {
        const LispStringFunctionsValue aunits = CTqLispHostFunctions::variable(lisp, L"AUNITS");
        mode = aunits.type() == LispStringFunctionsType::Integer ? aunits.integerValue() : 0;
    }
    if (mode != 0 && mode != 2 && mode != 3)
        return text;
    const int zin = dimensionZeros(lisp);
    const std::size_t letter = mode == 0 ? text.size() : text.size() - 1;
    if (zin == 0 || text.empty() || (mode != 0 && std::iswalpha(text.back()) == 0))
        return text;
    return withoutDecimalZeros(text.substr(0, letter), zin) + text.substr(letter);
}

void CTqLispStringFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispStringFunctionsFunctions);
}

#include "TqLispPrinter.h"

#include <cwchar>

#include "TqLispStackGuard.h"

#include <charconv>

std::wstring CTqLispPrinter::prin1(const CTqLispValue& value)
{
    std::wstring out;
    print(value, true, out);
    return out;
}

std::wstring CTqLispPrinter::princ(const CTqLispValue& value)
{
    std::wstring out;
    print(value, false, out);
    return out;
}

std::wstring CTqLispPrinter::real(double value)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::general, 6).ptr;
    std::string text(buffer, end);
    const bool finite = text.find_first_of("ni") == std::string::npos;
    if (finite && text.find('.') == std::string::npos)
    {
        const std::size_t exponent = text.find('e');
        text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
    }
    return std::wstring(text.begin(), text.end());
}

void CTqLispPrinter::printString(const std::wstring& text, std::wstring& out)
{
    // Room for the text at once and the plain stretches copied whole: a string of
    // megabytes is printed without growing the output step by step.
    out.reserve(out.size() + text.size() + 2);
    out += L'"';
    std::size_t plainFrom = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        const wchar_t ch = text[at];
        if (ch != L'\\' && ch != L'"' && !(ch >= 0 && ch < 32))
            continue;
        out.append(text, plainFrom, at - plainFrom);
        plainFrom = at + 1;
        switch (ch)
        {
        case L'\\': out += L"\\\\"; break;
        case L'"': out += L"\\\""; break;
        case L'\n': out += L"\\n"; break;
        case L'\t': out += L"\\t"; break;
        case L'\r': out += L"\\r"; break;
        case 27: out += L"\\e"; break;
        default:
            out += L'\\';
            out += static_cast<wchar_t>(L'0' + ((ch >> 6) & 7));
            out += static_cast<wchar_t>(L'0' + ((ch >> 3) & 7));
            out += static_cast<wchar_t>(L'0' + (ch & 7));
        }
    }
    out.append(text, plainFrom, std::wstring::npos);
    out += L'"';
}

void CTqLispPrinter::print(const CTqLispValue& value, bool quoted, std::wstring& out)
{
    switch (value.type())
    {
    case CTqLispValue::Type::Nil:
        out += L"nil";
        return;
    case CTqLispValue::Type::True:
        out += L"T";
        return;
    case CTqLispValue::Type::Integer:
        out += std::to_wstring(value.integerValue());
        return;
    case CTqLispValue::Type::Real:
        out += real(value.realValue());
        return;
    case CTqLispValue::Type::String:
        if (quoted)
            printString(value.text(), out);
        else
            out += value.text();
        return;
    case CTqLispValue::Type::Symbol:
        out += value.text();
        return;
    case CTqLispValue::Type::Builtin:
        out += L"#<SUBR ";
        out += value.builtinEntry().name;
        out += L'>';
        return;
    case CTqLispValue::Type::Function:
        out += value.text().empty() ? L"#<USUBR>" : L"#<USUBR " + value.text() + L'>';
        return;
    case CTqLispValue::Type::Ename:
    {
        unsigned long name[2] = {0, 0};
        value.entityNameOf(name);
        wchar_t hex[32] = {};
        std::swprintf(hex, 32, L"%lx", name[0]);
        out += value.isSelectionSet() ? L"<Selection set: " : L"<Entity name: ";
        out += hex;
        out += L'>';
        return;
    }
    case CTqLispValue::Type::File:
        out += L"#<file ";
        printString(value.text(), out);
        out += L'>';
        return;
    case CTqLispValue::Type::CatchError:
        out += L"#<%catch-all-apply-error%>";
        return;
    case CTqLispValue::Type::Pair:
        break;
    }
    CTqLispStackGuard::check();
    out += L'(';
    const CTqLispValue* rest = &value;
    for (bool first = true; rest->isPair(); rest = &rest->cdr(), first = false)
    {
        if (!first)
            out += L' ';
        print(rest->car(), quoted, out);
    }
    if (!rest->isNil())
    {
        out += L" . ";
        print(*rest, quoted, out);
    }
    out += L')';
}

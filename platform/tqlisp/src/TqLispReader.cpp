#include "TqLispReader.h"

#include "TqLispError.h"
#include "TqLispStackGuard.h"

#include <Tq/CTqString.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <string_view>

namespace
{
const wchar_t* const kMalformedList = L"malformed list on input";

bool isDelimiter(wchar_t ch)
{
    return std::iswspace(static_cast<wint_t>(ch)) || ch == L'(' || ch == L')' || ch == L'\'' ||
           ch == L'"' || ch == L';';
}

bool isDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

// Length of the digit run at pos.
std::size_t digits(const std::wstring& token, std::size_t pos)
{
    std::size_t end = pos;
    while (end < token.size() && isDigit(token[end]))
        ++end;
    return end - pos;
}
} // namespace

CTqLispReader::CTqLispReader(std::wstring_view text, const OdString* source) : m_text(text)
{
    if (source != nullptr && !text.empty())
    {
        const wchar_t* begin = source->c_str();
        const wchar_t* end = begin + source->getLength();
        if (text.data() >= begin && text.data() + text.size() <= end)
            m_source = source;
    }
}

std::vector<CTqLispValue> CTqLispReader::readAll(std::wstring_view text, const OdString* source)
{
    CTqLispReader reader(text, source);
    std::vector<CTqLispValue> forms;
    while (reader.skipBlanks())
    {
        if (text[reader.m_pos] == L')')
            throw CTqLispError(L"extra right paren on input");
        forms.push_back(reader.read());
    }
    return forms;
}

std::vector<CTqLispValue> CTqLispReader::readFile(std::wstring_view text,
                                                  const std::wstring& fileName)
{
    CTqLispReader reader(text);
    std::vector<CTqLispValue> forms;
    std::size_t start = 0;
    try
    {
        while (reader.skipBlanks())
        {
            start = reader.m_pos;
            if (text[reader.m_pos] == L')')
                throw CTqLispError(L"extra right paren on input");
            forms.push_back(reader.read());
        }
    }
    catch (const CTqLispError& error)
    {
        if (error.cancelled())
            throw;
        // The line of the text that failed, not that of the form it stands in.
        const std::size_t at = reader.m_failedAt < text.size() ? reader.m_failedAt : start;
        const std::size_t line =
            1 + std::size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), L'\n'));
        throw CTqLispError(error.message() + L" in " + fileName + L" at line " +
                           std::to_wstring(line));
    }
    return forms;
}

CTqLispValue CTqLispReader::readFirst(std::wstring_view text)
{
    CTqLispReader reader(text);
    if (!reader.skipBlanks())
        return CTqLispValue();
    if (text[reader.m_pos] == L')')
        throw CTqLispError(L"extra right paren on input");
    return reader.read();
}

bool CTqLispReader::skipBlanks()
{
    while (m_pos < m_text.size())
    {
        const wchar_t ch = m_text[m_pos];
        if (ch == L';' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == L'|')
        {
            // An inline comment, which may span lines.
            const std::size_t end = m_text.find(L"|;", m_pos + 2);
            m_pos = end == std::wstring::npos ? m_text.size() : end + 2;
        }
        else if (ch == L';')
        {
            const std::size_t end = m_text.find(L'\n', m_pos);
            m_pos = end == std::wstring::npos ? m_text.size() : end + 1;
        }
        else if (std::iswspace(static_cast<wint_t>(ch)))
            ++m_pos;
        else
            return true;
    }
    return false;
}

CTqLispValue CTqLispReader::read()
{
    if (!skipBlanks())
        throw CTqLispError(kMalformedList);
    switch (m_text[m_pos])
    {
    case L'(':
        ++m_pos;
        return readList();
    case L')':
        m_failedAt = m_pos;
        throw CTqLispError(kMalformedList);
    case L'\'':
    {
        ++m_pos;
        CTqLispStackGuard::check();
        CTqLispValue quoted = read();
        return CTqLispValue::list({CTqLispValue::symbol(L"QUOTE"), std::move(quoted)});
    }
    case L'"':
        ++m_pos;
        return readString();
    default:
        return readAtom();
    }
}

CTqLispValue CTqLispReader::readList()
{
    CTqLispStackGuard::check();
    const std::size_t open = m_pos - 1;
    CTqLispValue::Args items;
    CTqLispValue tail;
    while (true)
    {
        if (!skipBlanks())
        {
            // The innermost list left open; an inner failure already said where.
            if (m_failedAt == std::size_t(-1))
                m_failedAt = open;
            throw CTqLispError(kMalformedList);
        }
        const wchar_t ch = m_text[m_pos];
        if (ch == L')')
        {
            ++m_pos;
            break;
        }
        const bool dot = ch == L'.' && m_pos + 1 < m_text.size() && isDelimiter(m_text[m_pos + 1]);
        if (!dot)
        {
            items.push_back(read());
            continue;
        }
        // A dotted pair: exactly one item after the dot, then the closing parenthesis.
        ++m_pos;
        if (items.empty())
        {
            m_failedAt = m_pos - 1;
            throw CTqLispError(kMalformedList);
        }
        tail = read();
        if (!skipBlanks() || m_text[m_pos] != L')')
        {
            if (m_failedAt == std::size_t(-1))
                m_failedAt = m_pos < m_text.size() ? m_pos : open;
            throw CTqLispError(kMalformedList);
        }
        ++m_pos;
        break;
    }
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        tail = CTqLispValue::cons(std::move(*item), std::move(tail));
    return tail;
}

CTqLispValue CTqLispReader::readString()
{
    const std::size_t opening = m_pos - 1;
    static const std::wstring kEscapes = L"nter";
    static const std::wstring kEscaped = L"\n\t\x1b\r";
    std::wstring text;
    // Made once at its size up to the closing quote, not grown: a string of megabytes
    // is not copied over and over on the way.
    std::size_t close = m_pos;
    bool escaped = false;
    while (close < m_text.size() && m_text[close] != L'"')
    {
        escaped = escaped || m_text[close] == L'\\';
        close += m_text[close] == L'\\' && close + 1 < m_text.size() ? 2 : 1;
    }
    // A long text as written that is most of the line it is read from stays in the
    // line's buffer; a short one, or one that would keep a much longer line alive, is
    // copied.
    constexpr std::size_t kSharedText = std::size_t(1) << 16;
    const std::size_t length = close - m_pos;
    if (m_source != nullptr && !escaped && close < m_text.size() && length >= kSharedText &&
        length >= std::size_t(m_source->getLength()) / 2)
    {
        const std::size_t offset = std::size_t(m_text.data() + m_pos - m_source->c_str());
        m_pos = close + 1;
        return CTqLispValue::stringIn(*m_source, offset, length);
    }
    text.reserve(length);
    while (m_pos < m_text.size())
    {
        wchar_t ch = m_text[m_pos++];
        if (ch == L'"')
            return CTqLispValue::string(std::move(text));
        if (ch == L'\\' && m_pos < m_text.size())
        {
            ch = m_text[m_pos++];
            const std::size_t escape = kEscapes.find(ch);
            if (escape != std::wstring::npos)
                ch = kEscaped[escape];
            else if (ch >= L'0' && ch <= L'7')
            {
                int code = ch - L'0';
                for (int more = 0; more < 2 && m_pos < m_text.size() && m_text[m_pos] >= L'0' &&
                                   m_text[m_pos] <= L'7';
                     ++more)
                    code = code * 8 + (m_text[m_pos++] - L'0');
                ch = static_cast<wchar_t>(code);
            }
        }
        text += ch;
    }
    m_failedAt = opening;
    throw CTqLispError(L"malformed string on input");
}

CTqLispValue CTqLispReader::readAtom()
{
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && !isDelimiter(m_text[m_pos]))
        ++m_pos;
    return parseAtom(std::wstring(m_text.substr(start, m_pos - start)));
}

CTqLispValue CTqLispReader::parseAtom(const std::wstring& token)
{
    // Numbers: [+-]digits, or [+-]digits.digits / .digits / digits. with an optional
    // exponent; everything else names a symbol.
    std::size_t pos = token[0] == L'+' || token[0] == L'-' ? 1 : 0;
    const std::size_t whole = digits(token, pos);
    pos += whole;
    bool isReal = false;
    std::size_t fraction = 0;
    if (pos < token.size() && token[pos] == L'.')
    {
        fraction = digits(token, pos + 1);
        pos += 1 + fraction;
        isReal = true;
    }
    bool numeric = whole + fraction > 0;
    if (numeric && pos < token.size() && (token[pos] == L'e' || token[pos] == L'E'))
    {
        std::size_t exponent = pos + 1;
        if (exponent < token.size() && (token[exponent] == L'+' || token[exponent] == L'-'))
            ++exponent;
        const std::size_t count = digits(token, exponent);
        numeric = count > 0;
        pos = exponent + count;
        isReal = true;
    }
    if (numeric && pos == token.size())
    {
        const std::string narrow(token.begin() + (token[0] == L'+' ? 1 : 0), token.end());
        if (!isReal)
        {
            long long integer = 0;
            const auto [end, error] =
                std::from_chars(narrow.data(), narrow.data() + narrow.size(), integer);
            if (error == std::errc() && integer >= INT32_MIN && integer <= INT32_MAX)
                return CTqLispValue::integer(static_cast<std::int32_t>(integer));
        }
        // Integers beyond 32 bits are read as reals.
        double real = 0.0;
        readReal(narrow.data(), narrow.data() + narrow.size(), real);
        return CTqLispValue::real(real);
    }
    CTqString name(token);
    name.makeUpper();
    if (name == L"NIL")
        return CTqLispValue();
    if (name == L"T")
        return CTqLispValue::t();
    return CTqLispValue::symbol(name.std_wstr());
}

const char* CTqLispReader::readReal(const char* first, const char* last, double& value)
{
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range)
    {
        // from_chars leaves the value as it was: it is whichever bound the exponent's
        // sign points to.
        const std::string_view read(first, std::size_t(end - first));
        const std::size_t exponent = read.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < read.size() &&
                          read[exponent + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
        if (first != last && *first == '-')
            value = -value;
    }
    else if (error != std::errc())
    {
        value = 0.0;
        return first;
    }
    return end;
}

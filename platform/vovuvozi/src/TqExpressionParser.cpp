#include <Tq/CTqExpressionParser.h>

namespace
{
CTqExpressionParser* s_staticParser = nullptr;

OdResBufPtr copyNode(const OdResBuf* node)
{
    OdResBufPtr copy = OdResBuf::newRb(node->restype());
    copy->copyFrom(node);
    return copy;
}

bool isTerminator(wchar_t ch, bool ignoreWhiteSpace)
{
    return ch == L'\n' || (!ignoreWhiteSpace && ch == L' ');
}

// Index one past the terminator that follows position, or position itself when
// none follows there.
int takeTerminator(std::wstring_view text, int position, bool ignoreWhiteSpace)
{
    if (position < static_cast<int>(text.size()) && isTerminator(text[position], ignoreWhiteSpace))
        return position + 1;
    return position;
}

// Index one past the ")" that closes the "(" at start, or -1 when it is not closed.
// A LISP expression is read as its reader reads it: a backslash escapes the next
// character of a string, and ";" starts a comment to the line's end (";|" one to "|;"),
// so that an expression over several lines is cut where it really closes.
int matchParenthesis(std::wstring_view text, int start = 0, bool lisp = true)
{
    int depth = 0;
    bool quoted = false;
    const int size = static_cast<int>(text.size());
    for (int i = start; i < size; ++i)
    {
        const wchar_t ch = text[i];
        if (quoted)
        {
            if (lisp && ch == L'\\')
                ++i;
            else if (ch == L'"')
                quoted = false;
        }
        else if (ch == L'"')
            quoted = true;
        else if (lisp && depth > 0 && ch == L';')
        {
            if (i + 1 < size && text[i + 1] == L'|')
            {
                const std::size_t end = text.find(L"|;", std::size_t(i) + 2);
                if (end == std::wstring_view::npos)
                    return -1;
                i = int(end) + 1;
            }
            else
            {
                const std::size_t end = text.find(L'\n', std::size_t(i));
                if (end == std::wstring_view::npos)
                    return -1;
                i = int(end);
            }
        }
        else if (ch == L'(')
            ++depth;
        else if (ch == L')' && --depth == 0)
            return i + 1;
    }
    return -1;
}

// End of a token that runs to its closing ")" or quote at close, its terminator
// included; -1 while it is not closed or nothing follows the close yet, since the
// terminator that ends it (a typed line's Enter) may still come.
int exprParserClosedTokenEnd(std::wstring_view text, int close, bool ignoreWhiteSpace)
{
    if (close <= 0 || close >= static_cast<int>(text.size()))
        return -1;
    return takeTerminator(text, close, ignoreWhiteSpace);
}

wchar_t upper(wchar_t ch)
{
    return ch >= L'a' && ch <= L'z' ? wchar_t(ch - L'a' + L'A') : ch;
}

// Length of the control sequence that starts at position: ";", "\\" or a caret and
// one of the letters below; 0 when none starts there.
int controlSequenceAt(std::wstring_view text, std::size_t position)
{
    static const std::wstring kCaretLetters = L"CPODEGBTVQHIM^";
    const wchar_t ch = text[position];
    if (ch == L';' || ch == L'\\')
        return 1;
    if (ch == L'^' && position + 1 < text.size() &&
        kCaretLetters.find(upper(text[position + 1])) != std::wstring::npos)
        return 2;
    return 0;
}

bool caretZAt(std::wstring_view text, std::size_t position)
{
    return text[position] == L'^' && position + 1 < text.size() &&
           upper(text[position + 1]) == L'Z';
}

// Length of the macro-symbol token at the start of text; 0 when none starts there,
// -1 when one starts there but is not complete yet.
int macroSymbolLength(std::wstring_view text, bool ignoreWhiteSpace)
{
    if (const int length = controlSequenceAt(text, 0))
        return length;
    if (text[0] == L'*' && text.size() > 1 && text[1] == L'^')
        return 1;
    if (text.compare(0, 3, L"$M=") == 0)
    {
        const std::size_t call = text.find(L"$(", 3);
        if (call == std::wstring::npos)
            return -1;
        return matchParenthesis(text, int(call) + 1, false);
    }
    if (text.size() > 2 && text[0] == L'$' && upper(text[1]) == L'P')
    {
        const std::size_t equals = text.find(L'=', 2);
        if (equals == std::wstring::npos)
            return 0;
        for (std::size_t i = 2; i < equals; ++i)
            if (isTerminator(text[i], ignoreWhiteSpace))
                return 0;
        for (std::size_t i = equals + 1; i < text.size(); ++i)
            if (isTerminator(text[i], ignoreWhiteSpace))
                return int(i) + 1;
        return int(text.size());
    }
    return 0;
}

// End of the plain token at the start of text, macro symbols considered: after its
// terminator or "^Z", or before a control sequence; -1 when the text ends first.
int plainMacroTokenEnd(std::wstring_view text, bool ignoreWhiteSpace)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (isTerminator(text[i], ignoreWhiteSpace))
            return int(i) + 1;
        if (caretZAt(text, i))
            return int(i) + 2;
        if (i > 0 && controlSequenceAt(text, i) > 0)
            return int(i);
    }
    return -1;
}
} // namespace

CTqInputSource::~CTqInputSource() = default;

CTqExpressionParser::CTqExpressionParser(CTqDocument* document, const OdResBufPtr& input)
    : m_document(document), m_input(input)
{
}

CTqExpressionParser::~CTqExpressionParser()
{
    if (s_staticParser == this)
        s_staticParser = nullptr;
    delete m_next;
}

CTqString CTqExpressionParser::ParseString(const CTqString& text, OdResBufPtr& token)
{
    CTqString rest = text;
    const CTqString cut = ExtractToken(rest, IsWhiteSpaceIgnored(), IsMacroSymbolsIgnored(),
                                       IsDoubleQuotesIgnored(), true, IsLISPIgnored());
    token = OdResBuf::newRb(OdResBuf::kRtString, OdString(cut));
    return cut;
}

bool CTqExpressionParser::IsEmpty() const
{
    if (m_next != nullptr && !m_next->IsEmpty())
        return false;
    return (!m_hasText || m_text.empty()) && m_input.isNull();
}

CTqString CTqExpressionParser::TakeLISPOnLine()
{
    if (!m_hasText)
        return CTqString(L"");
    const std::wstring_view s = m_text.view();
    std::size_t end = 0;
    for (;;)
    {
        const std::size_t open = s.find_first_not_of(L' ', end);
        if (open == std::wstring::npos || s[open] != L'(')
            break;
        const int close = matchParenthesis(s, int(open));
        if (close < 0)
            break;
        end = std::size_t(takeTerminator(s, close, IsWhiteSpaceIgnored()));
    }
    if (end == 0)
        return CTqString(L"");
    CTqString cut = m_text.left(int(end));
    m_text = m_text.mid(int(end));
    if (m_text.empty())
        m_hasText = false;
    return cut;
}

bool CTqExpressionParser::PrepareStringToParse(CTqString&)
{
    return false;
}

bool CTqExpressionParser::GetToken(OdResBufPtr& token)
{
    while (CTqExpressionParser* last = GetLastParser())
    {
        if (last->GetToken(token))
            return true;
        if (last->IsProcessing())
            break;
        PopLastParser();
    }
    for (;;)
    {
        if (m_hasText)
        {
            if (!m_text.empty())
            {
                const CTqString cut = ParseString(m_text, token);
                if (cut.empty())
                {
                    // Text that ends without a terminator is the node's last token.
                    token = OdResBuf::newRb(OdResBuf::kRtString, OdString(m_text));
                    m_text = CTqString(L"");
                }
                else
                {
                    m_text = m_text.mid(cut.length());
                }
                if (m_text.empty())
                    m_hasText = false;
                return true;
            }
            m_hasText = false;
        }
        if (m_input.isNull())
            return false;
        OdResBufPtr node = m_input;
        m_input = node->next();
        if (node->restype() == CTqInputSource::kRtReadOn)
        {
            // The source's next part goes in front of whatever followed it.
            const OdRxObjectPtr held = node->getRxObject();
            auto* source = dynamic_cast<CTqInputSource*>(held.get());
            node = OdResBufPtr();
            OdResBufPtr more = source != nullptr ? source->ReadMore() : OdResBufPtr();
            if (!more.isNull())
            {
                more->last()->setNext(m_input.get());
                m_input = more;
            }
            continue;
        }
        if (node->restype() == 1000)
        {
            CTqString text(node->getString());
            // The node's own copy of the text goes at once: a long line is held once.
            node = OdResBufPtr();
            PrepareStringToParse(text);
            m_text = std::move(text);
            m_hasText = true;
            continue;
        }
        token = copyNode(node.get());
        return true;
    }
}

OdResBufPtr CTqExpressionParser::GetBuffer() const
{
    OdResBufPtr head;
    OdResBufPtr tail;
    auto append = [&](const OdResBufPtr& node)
    {
        if (head.isNull())
            head = node;
        else
            tail->setNext(node.get());
        tail = node;
    };
    if (m_hasText && !m_text.empty())
        append(OdResBuf::newRb(1000, OdString(m_text)));
    for (OdResBufPtr node = m_input; !node.isNull(); node = node->next())
        append(copyNode(node.get()));
    return head;
}

void CTqExpressionParser::SetBuffer(const OdResBufPtr& input)
{
    m_input = input;
    m_text = CTqString(L"");
    m_hasText = false;
}

void CTqExpressionParser::ClearBuffer()
{
    SetBuffer(OdResBufPtr());
}

void CTqExpressionParser::SetNextParser(CTqExpressionParser* parser)
{
    if (parser == nullptr || parser == this)
        return;
    if (m_next == nullptr)
        m_next = parser;
    else
        m_next->SetNextParser(parser);
}

CTqExpressionParser* CTqExpressionParser::GetLastParser() const
{
    CTqExpressionParser* last = m_next;
    while (last != nullptr && last->m_next != nullptr)
        last = last->m_next;
    return last;
}

void CTqExpressionParser::PopLastParser()
{
    if (m_next == nullptr)
        return;
    CTqExpressionParser* owner = this;
    while (owner->m_next->m_next != nullptr)
        owner = owner->m_next;
    delete owner->m_next;
    owner->m_next = nullptr;
}

CTqExpressionParser* CTqExpressionParser::GetStaticExpressionParser()
{
    return s_staticParser;
}

void CTqExpressionParser::SetStaticExpressionParser(CTqExpressionParser* parser)
{
    s_staticParser = parser;
}

CTqString CTqExpressionParser::ExtractToken(CTqString& text, bool ignoreWhiteSpace,
                                            bool ignoreMacroSymbols, bool ignoreDoubleQuotes, bool,
                                            bool ignoreLISP)
{
    const std::wstring_view s = text.view();
    if (s.empty())
        return CTqString(L"");
    int end = -1;
    const int symbol = ignoreMacroSymbols ? 0 : macroSymbolLength(s, ignoreWhiteSpace);
    if (symbol != 0)
    {
        end = symbol;
    }
    else if (isTerminator(s[0], ignoreWhiteSpace))
    {
        end = 1;
    }
    else if (!ignoreLISP && s[0] == L'(')
    {
        end = exprParserClosedTokenEnd(s, matchParenthesis(s), ignoreWhiteSpace);
    }
    else if (!ignoreDoubleQuotes && s[0] == L'"')
    {
        const std::size_t close = s.find(L'"', 1);
        if (close != std::wstring::npos)
            end = exprParserClosedTokenEnd(s, static_cast<int>(close) + 1, ignoreWhiteSpace);
    }
    else if (!ignoreMacroSymbols)
    {
        end = plainMacroTokenEnd(s, ignoreWhiteSpace);
    }
    else
    {
        for (int i = 0; i < static_cast<int>(s.size()); ++i)
        {
            if (isTerminator(s[i], ignoreWhiteSpace))
            {
                end = i + 1;
                break;
            }
        }
    }
    if (end <= 0)
        return CTqString(L"");
    // A token that takes the whole text (a script line of megabytes) is handed over, not
    // copied.
    if (static_cast<std::size_t>(end) >= s.size())
    {
        CTqString whole = std::move(text);
        text = CTqString(L"");
        return whole;
    }
    CTqString token = text.left(end);
    text = text.mid(end);
    return token;
}

bool CTqExpressionParser::IsLISPOpen(std::wstring_view text, int* depth, bool* inString)
{
    const auto blank = [](wchar_t ch) { return ch == L' ' || ch == L'\t' || ch == L'\n' || ch == L'\r'; };
    std::size_t i = 0;
    while (i < text.size())
    {
        if (blank(text[i]))
        {
            ++i;
            continue;
        }
        if (text[i] == L'"')
        {
            // A quoted answer is a token of its own.
            const std::size_t close = text.find(L'"', i + 1);
            if (close == std::wstring_view::npos)
                return false;
            i = close + 1;
            continue;
        }
        if (text[i] != L'(')
        {
            while (i < text.size() && !blank(text[i]))
                ++i;
            continue;
        }
        const int close = matchParenthesis(text, int(i));
        if (close >= 0)
        {
            i = std::size_t(close);
            continue;
        }
        // Open: how deep, read as the reader would.
        int open = 0;
        bool quoted = false;
        for (std::size_t k = i; k < text.size(); ++k)
        {
            const wchar_t ch = text[k];
            if (quoted)
            {
                if (ch == L'\\')
                    ++k;
                else if (ch == L'"')
                    quoted = false;
            }
            else if (ch == L'"')
                quoted = true;
            else if (ch == L';')
            {
                const bool block = k + 1 < text.size() && text[k + 1] == L'|';
                const std::size_t end = block ? text.find(L"|;", k + 2) : text.find(L'\n', k);
                if (end == std::wstring_view::npos)
                    break;
                k = block ? end + 1 : end;
            }
            else if (ch == L'(')
                ++open;
            else if (ch == L')')
                --open;
        }
        if (depth != nullptr)
            *depth = open;
        if (inString != nullptr)
            *inString = quoted;
        return true;
    }
    return false;
}

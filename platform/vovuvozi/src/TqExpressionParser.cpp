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
int takeTerminator(const std::wstring& text, int position, bool ignoreWhiteSpace)
{
    if (position < static_cast<int>(text.size()) && isTerminator(text[position], ignoreWhiteSpace))
        return position + 1;
    return position;
}

// Index one past the ")" that closes the "(" at 0, or -1 when it is not closed.
int matchParenthesis(const std::wstring& text)
{
    int depth = 0;
    bool quoted = false;
    for (int i = 0; i < static_cast<int>(text.size()); ++i)
    {
        const wchar_t ch = text[i];
        if (ch == L'"')
            quoted = !quoted;
        else if (!quoted && ch == L'(')
            ++depth;
        else if (!quoted && ch == L')' && --depth == 0)
            return i + 1;
    }
    return -1;
}
} // namespace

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

CTqString CTqExpressionParser::PrepareStringToParse(const CTqString& text)
{
    return text;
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
        if (node->restype() == 1000)
        {
            m_text = PrepareStringToParse(CTqString(node->getString()));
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

CTqString CTqExpressionParser::ExtractToken(CTqString& text, bool ignoreWhiteSpace, bool,
                                            bool ignoreDoubleQuotes, bool, bool ignoreLISP)
{
    const std::wstring& s = text.std_wstr();
    if (s.empty())
        return CTqString(L"");
    int end = -1;
    if (isTerminator(s[0], ignoreWhiteSpace))
    {
        end = 1;
    }
    else if (!ignoreLISP && s[0] == L'(')
    {
        const int close = matchParenthesis(s);
        if (close > 0)
            end = takeTerminator(s, close, ignoreWhiteSpace);
    }
    else if (!ignoreDoubleQuotes && s[0] == L'"')
    {
        const std::size_t close = s.find(L'"', 1);
        if (close != std::wstring::npos)
            end = takeTerminator(s, static_cast<int>(close) + 1, ignoreWhiteSpace);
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
    CTqString token = text.left(end);
    text = text.mid(end);
    return token;
}

/*
 * Matches a string against a comma-separated list of wildcard patterns, with or without regard to
 * case. parse turns the pattern into alternatives, each a list of tokens with a negation flag, and
 * wcMatch accepts the string as soon as one alternative succeeds. matchTokens walks text and
 * tokens together and asks matchOne about single characters. Parsing and matching must get the
 * same noCase value, because literals and set bounds are folded while parsing and the text only
 * while comparing.
 */
#include <OdRoot/OdString.h>
#include <OdRoot/OdWildcard.h>

#include <QChar>

#include <utility>
#include <vector>

namespace
{

// One pattern element; every kind except Star matches exactly one character.
struct Token
{
    enum Kind
    {
        Literal,
        AnyOne,
        Digit,
        Letter,
        NonAlnum,
        Star,
        Set
    };
    Kind kind = Literal;
    char32_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;
};

struct Alternative
{
    bool negated = false;
    std::vector<Token> tokens;
};

char32_t fold(char32_t c, bool noCase)
{
    return noCase ? QChar::toLower(c) : c;
}

// Parses a bracket set starting after '['; returns false when it is not closed.
bool parseSet(const wchar_t*& p, Token& token, bool noCase)
{
    const wchar_t* q = p;
    token.kind = Token::Set;
    if (*q == L'~')
    {
        token.negated = true;
        ++q;
    }
    // A ']' in first place, also after '~', is a member and not the end, so []a] holds ']' and
    // 'a'.
    bool first = true;
    while (*q && (*q != L']' || first))
    {
        first = false;
        char32_t low = *q++;
        // A back quote makes the next character a plain member, which lets ']' stand anywhere in
        // the set.
        if (low == U'`' && *q)
            low = *q++;
        char32_t high = low;
        // A dash makes a range only if a character other than ']' follows it; in [a-] it becomes a
        // member of its own.
        if (*q == L'-' && q[1] && q[1] != L']')
        {
            ++q;
            high = *q++;
            if (high == U'`' && *q)
                high = *q++;
        }
        token.ranges.emplace_back(fold(low, noCase), fold(high, noCase));
    }
    // p moves only on success, so after an unclosed set the caller reads on right behind the '['.
    if (*q != L']')
        return false;
    p = q + 1;
    return true;
}

// The wild characters that stand for one character of a class, or for any run.
bool classKind(wchar_t c, Token::Kind& kind)
{
    static constexpr std::pair<wchar_t, Token::Kind> kClasses[] = {
        {L'#', Token::Digit}, {L'@', Token::Letter}, {L'.', Token::NonAlnum},
        {L'*', Token::Star},  {L'?', Token::AnyOne},
    };
    for (const auto& [wild, classOf] : kClasses)
    {
        if (wild == c)
        {
            kind = classOf;
            return true;
        }
    }
    return false;
}

std::vector<Alternative> parse(const OdChar* pattern, bool noCase)
{
    // One alternative exists from the start, so an empty pattern gives one without tokens, which
    // matches only an empty string.
    std::vector<Alternative> alternatives(1);
    bool atStart = true;
    for (const wchar_t* p = pattern; *p;)
    {
        Alternative& alt = alternatives.back();
        const wchar_t c = *p++;
        Token token;
        switch (c)
        {
        case L',':
            // Growing the vector may move its elements and leave alt dangling, so the loop goes
            // round at once and fetches the new last element.
            alternatives.emplace_back();
            atStart = true;
            continue;
        case L'~':
            // Only a tilde at the start of an alternative negates it; in ~a~ the second one is a
            // literal.
            if (atStart)
            {
                alt.negated = true;
                atStart = false;
                continue;
            }
            token.ch = fold(c, noCase);
            break;
        case L'`':
            // A back quote at the very end has nothing to quote and stands for itself.
            token.ch = fold(*p ? *p++ : c, noCase);
            break;
        case L'[':
            if (!parseSet(p, token, noCase))
            {
                // parseSet may have changed the kind and added ranges before it failed, so the
                // token is made afresh as a literal '['.
                token = Token();
                token.ch = U'[';
            }
            break;
        default:
            if (!classKind(c, token.kind))
                token.ch = fold(c, noCase);
        }
        atStart = false;
        alt.tokens.push_back(std::move(token));
    }
    return alternatives;
}

bool matchOne(const Token& token, char32_t c, bool noCase)
{
    switch (token.kind)
    {
    case Token::Literal:
        return fold(c, noCase) == token.ch;
    case Token::AnyOne:
        return true;
    case Token::Digit:
        return c >= U'0' && c <= U'9';
    case Token::Letter:
        return QChar::isLetter(c);
    case Token::NonAlnum:
        return !QChar::isLetterOrNumber(c);
    case Token::Set:
    {
        const char32_t f = fold(c, noCase);
        bool in = false;
        for (const auto& [low, high] : token.ranges)
            in = in || (f >= low && f <= high);
        return in != token.negated;
    }
    case Token::Star:
        break;
    }
    return false;
}

// Classic star backtracking: every other token consumes exactly one character.
bool matchTokens(const std::vector<Token>& tokens, const OdChar* text, bool noCase)
{
    std::size_t t = 0;
    const OdChar* s = text;
    std::size_t starToken = std::size_t(-1);
    const OdChar* starText = nullptr;
    while (*s)
    {
        if (t < tokens.size() && tokens[t].kind == Token::Star)
        {
            // The star first matches nothing. On a later mismatch it takes in one more character
            // and the tokens after it are tried again: with *ab on aab, b fails on the second a,
            // starText moves on to index 1, and ab then fits. Only the latest star needs
            // remembering.
            starToken = t++;
            starText = s;
        }
        else if (t < tokens.size() && matchOne(tokens[t], char32_t(*s), noCase))
        {
            ++t;
            ++s;
        }
        else if (starText)
        {
            t = starToken + 1;
            s = ++starText;
        }
        else
            return false;
    }
    // Trailing stars match the empty rest; any other token left over means that the text was too
    // short.
    while (t < tokens.size() && tokens[t].kind == Token::Star)
        ++t;
    return t == tokens.size();
}

bool wcMatch(const OdString& string, const OdString& pattern, bool noCase)
{
    for (const Alternative& alt : parse(pattern.c_str(), noCase))
        if (matchTokens(alt.tokens, string.c_str(), noCase) != alt.negated)
            return true;
    return false;
}

} // namespace

bool odutWcMatch(const OdString& string, const OdString& pattern)
{
    return wcMatch(string, pattern, false);
}

bool odutWcMatchNoCase(const OdString& name, const OdString& pattern)
{
    return wcMatch(name, pattern, true);
}

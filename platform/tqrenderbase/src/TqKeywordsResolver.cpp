#include <TqRenderBase/CTqKeywordsResolver.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace
{

// The part of a keyword that is matched and shown: up to its first comma.
QString matchedPart(const CTqString& word)
{
    const QString text = word;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    return comma < 0 ? text : text.left(comma);
}

QString withoutUnderscore(const QString& word)
{
    return word.startsWith(QLatin1Char('_')) ? word.mid(1) : word;
}

QString abbreviationOf(const QString& word)
{
    QString abbreviation;
    for (QChar ch : word)
        if (!ch.isLower())
            abbreviation += ch;
    if (abbreviation.isEmpty() && !word.isEmpty())
        abbreviation = word.left(1);
    return abbreviation;
}

CTqString keywordList(const std::vector<CTqString>& locals)
{
    QStringList words;
    for (const CTqString& local : locals)
        words << matchedPart(local);
    return CTqString(QLatin1Char('[') + words.join(QLatin1Char('/')) + QLatin1Char(']'));
}

bool hasText(const CTqString* text)
{
    return text != nullptr && !text->empty();
}

} // namespace

void CTqKeywordsResolver::SetKeywords(const std::vector<CTqString>& globals,
                                      const std::vector<CTqString>& locals)
{
    const std::size_t count = std::max(globals.size(), locals.size());
    m_globals.clear();
    m_locals.clear();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i < globals.size() && i < locals.size())
        {
            m_globals.push_back(globals[i]);
            m_locals.push_back(locals[i]);
        }
        else if (i < globals.size())
        {
            m_globals.push_back(globals[i]);
            m_locals.emplace_back(withoutUnderscore(globals[i]));
        }
        else
        {
            m_globals.emplace_back(QLatin1Char('_') + QString(locals[i]));
            m_locals.push_back(locals[i]);
        }
    }
}

std::vector<CTqString> CTqKeywordsResolver::GetAbbreviations() const
{
    std::vector<CTqString> abbreviations;
    for (const CTqString& local : m_locals)
        abbreviations.emplace_back(abbreviationOf(matchedPart(local)));
    return abbreviations;
}

int CTqKeywordsResolver::FindKeyword(const CTqString& text, CTqString& found,
                                     OdArray<int>& matches) const
{
    matches.clear();
    QString typed = text;
    const bool global = typed.startsWith(QLatin1Char('_'));
    if (global)
        typed = typed.mid(1);
    if (typed.isEmpty())
        return 0;

    const std::vector<CTqString>& source = global ? m_globals : m_locals;
    QStringList words;
    for (const CTqString& keyword : source)
        words << (global ? withoutUnderscore(matchedPart(keyword)) : matchedPart(keyword));

    // Exact words win over abbreviations, abbreviations over beginnings.
    const auto passes = {
        +[](const QString& word, const QString& t)
        { return word.compare(t, Qt::CaseInsensitive) == 0; },
        +[](const QString& word, const QString& t)
        { return abbreviationOf(word).compare(t, Qt::CaseInsensitive) == 0; },
        +[](const QString& word, const QString& t)
        { return word.startsWith(t, Qt::CaseInsensitive); },
    };
    for (auto matchesText : passes)
    {
        for (qsizetype i = 0; i < words.size(); ++i)
            if (matchesText(words[i], typed))
                matches.append(static_cast<int>(i));
        if (!matches.isEmpty())
            break;
    }
    if (matches.size() == 1)
        found = m_globals[static_cast<std::size_t>(matches[0])];
    return static_cast<int>(matches.size());
}

bool CTqKeywordsResolver::GetLocalKeyword(const CTqString& text, CTqString& local) const
{
    CTqString found;
    OdArray<int> matches;
    if (FindKeyword(text, found, matches) != 1)
        return false;
    local = m_locals[static_cast<std::size_t>(matches[0])];
    return true;
}

CTqString CTqKeywordsResolver::GetKeywordsPrompt(const CTqString* explanation) const
{
    if (m_locals.empty())
        return CTqString(L"");
    CTqString prompt = keywordList(m_locals);
    if (hasText(explanation))
        prompt += CTqString(L" (") + *explanation + CTqString(L")");
    return prompt;
}

CTqString CTqKeywordsResolver::GetKeywordsPromptInclOr(const CTqString* explanation) const
{
    if (m_locals.empty())
        return CTqString(L"");
    CTqString prompt = keywordList(m_locals);
    if (hasText(explanation))
        prompt +=
            CTqString(QLatin1Char(' ') + QCoreApplication::translate("CTqKeywordsResolver", "or") +
                      QLatin1Char(' ')) +
            *explanation;
    return prompt;
}

bool CTqKeywordsResolver::GetKeywordsFromPrompt(const CTqString& prompt,
                                                std::vector<CTqString>& list, bool bLocal) const
{
    list.clear();
    const QString text = prompt;
    const qsizetype open = text.lastIndexOf(QLatin1Char('['));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open);
    if (close < 0)
        return false;
    const QStringList words = text.mid(open + 1, close - open - 1).split(QLatin1Char('/'));
    for (const QString& part : words)
    {
        const QString word = part.trimmed();
        if (word.isEmpty())
            continue;
        CTqString entry(word);
        if (!bLocal)
        {
            for (std::size_t i = 0; i < m_locals.size(); ++i)
                if (matchedPart(m_locals[i]).compare(word, Qt::CaseInsensitive) == 0)
                {
                    entry = m_globals[i];
                    break;
                }
        }
        list.push_back(entry);
    }
    return !list.empty();
}

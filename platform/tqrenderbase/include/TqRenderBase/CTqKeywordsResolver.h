#pragma once
// The keywords of one prompt and the rules that turn typed text into one of them.
// Each user input object owns one for its current prompt; command parsing, the
// command history, the keyword menu and the action recorder read it.
//
// Keywords come in pairs: a global word (leading "_", e.g. "_ENDpoint") and a local
// word (e.g. "ENDpoint"). A word may carry a comma part ("_.X,.X"); only the part
// before the comma is matched and shown. Typed text starting with "_" is matched
// against the global words, other text against the local words, case ignored:
// first exact words, then abbreviations, then words the text begins.

#include <OdRoot/OdArray.h>
#include <Tq/CTqString.h>

#include <vector>

class CTqKeywordsResolver
{
public:
    CTqKeywordsResolver() = default;

    // Pairs by position. A missing local word is its global word without "_"; a
    // missing global word is "_" followed by its local word.
    void SetKeywords(const std::vector<CTqString>& globals, const std::vector<CTqString>& locals);

    const std::vector<CTqString>& GetKeywords() const { return m_globals; }
    const std::vector<CTqString>& GetKeywordsLocal() const { return m_locals; }

    // One entry per keyword position: the upper-case letters, digits and signs of the
    // local word ("ENDpoint" gives "END", "eXit" gives "X"); a word without any gives
    // its first letter.
    std::vector<CTqString> GetAbbreviations() const;

    // Fills matches with the positions of the keywords the text stands for and
    // returns their number. With exactly one, found becomes its global word;
    // otherwise found is left alone.
    int FindKeyword(const CTqString& text, CTqString& found, OdArray<int>& matches) const;

    // The local word of the one keyword text stands for; false when none or several.
    bool GetLocalKeyword(const CTqString& text, CTqString& local) const;

    // "[Word1/Word2/...]" of the local words, followed by " (explanation)" when an
    // explanation is given and not empty; empty without keywords.
    CTqString GetKeywordsPrompt(const CTqString* explanation) const;
    // The same list followed by " or explanation" when an explanation is given and
    // not empty; empty without keywords.
    CTqString GetKeywordsPromptInclOr(const CTqString* explanation) const;

    // Reads the words of the last "[...]" of a prompt back into list. With bLocal the
    // words come as written; without, a word that is one of this resolver's local
    // words is replaced by its global word. False (and an empty list) when the
    // prompt holds no keyword list.
    bool GetKeywordsFromPrompt(const CTqString& prompt, std::vector<CTqString>& list,
                               bool bLocal) const;

private:
    std::vector<CTqString> m_globals;
    std::vector<CTqString> m_locals;
};

// Keyword resolution: which keyword typed text stands for, and the keyword list
// text of a prompt read back by the keyword menu.

#include <TqRenderBase/CTqKeywordsResolver.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

std::vector<CTqString> words(std::initializer_list<const wchar_t*> list)
{
    std::vector<CTqString> result;
    for (const wchar_t* w : list)
        result.emplace_back(w);
    return result;
}

// Nine keywords whose positions, 0 for Undo to 8 for linetype, are the match indices the tests
// expect. Global words carry a leading underscore, local ones do not, and the capitals mark the
// abbreviation.
CTqKeywordsResolver drawingKeywords()
{
    CTqKeywordsResolver resolver;
    resolver.SetKeywords(words({L"_Undo", L"_Close", L"_eXit", L"_ENDpoint", L"_EXTension",
                                L"_.X,.X", L"_LWeight", L"_LAyer", L"_linetype"}),
                         words({L"Undo", L"Close", L"eXit", L"ENDpoint", L"EXTension", L".X,.X",
                                L"LWeight", L"LAyer", L"linetype"}));
    return resolver;
}

struct FindCase
{
    const wchar_t* typed;
    // Positions in the keyword list, in ascending order; the comparison is order-sensitive.
    std::vector<int> expectedMatches;
    const wchar_t* expectedFound; // the text is left when there is not one match
};

// An exact word or abbreviation wins over mere beginnings: "l" is the abbreviation of linetype and
// gives 8 alone, although LWeight and LAyer start with it too. Without such a match all beginnings
// count, so "e" gives 2, 3 and 4. A leading underscore turns the search to the global words.
// Whichever list was searched, the answer is the global word.
TEST(KeywordsResolver, FindKeywordTable)
{
    const CTqKeywordsResolver resolver = drawingKeywords();
    const FindCase cases[] = {
        {L"close", {1}, L"_Close"}, // exact, case ignored
        {L"CLOSE", {1}, L"_Close"},
        {L"u", {0}, L"_Undo"}, // abbreviation
        {L"x", {2}, L"_eXit"}, // abbreviation inside the word
        {L"end", {3}, L"_ENDpoint"},
        {L"endp", {3}, L"_ENDpoint"}, // unique beginning
        {L"exi", {2}, L"_eXit"},
        {L"ex", {2, 4}, L"ex"}, // two beginnings: ambiguous
        {L"e", {2, 3, 4}, L"e"},
        {L"l", {8}, L"_linetype"}, // abbreviation beats the three beginnings
        {L"la", {7}, L"_LAyer"},
        {L"lw", {6}, L"_LWeight"},
        {L".x", {5}, L"_.X,.X"}, // comma part not matched, kept in the answer
        {L".X,.X", {}, L".X,.X"},
        {L"zoom", {}, L"zoom"}, // none
        {L"", {}, L""},
        {L"_close", {1}, L"_Close"}, // global words
        {L"_END", {3}, L"_ENDpoint"},
        {L"_ex", {2, 4}, L"_ex"},
        {L"_", {}, L"_"},
    };
    for (const FindCase& c : cases)
    {
        // Starts as the typed text, because the resolver writes to it only on a single match. Rows
        // with no match or several expect that text back.
        CTqString found(c.typed);
        OdArray<int> matches;
        matches.append(99); // stale content must go
        const int count = resolver.FindKeyword(CTqString(c.typed), found, matches);
        std::vector<int> got(matches.begin(), matches.end());
        EXPECT_EQ(got, c.expectedMatches) << CTqString(c.typed).ansi_str();
        EXPECT_EQ(count, static_cast<int>(c.expectedMatches.size()));
        EXPECT_EQ(found.ansi_str(), CTqString(c.expectedFound).ansi_str())
            << CTqString(c.typed).ansi_str();
    }
}

// The local words differ from the global ones here, so a mix-up of the two lists would show. "ja"
// finds _Yes and "_n" finds _No by its beginning, but "yes" without the underscore finds nothing.
TEST(KeywordsResolver, LocalTextNeverMatchesGlobalWords)
{
    CTqKeywordsResolver resolver;
    resolver.SetKeywords(words({L"_Yes", L"_No"}), words({L"Ja", L"Nein"}));
    CTqString found;
    OdArray<int> matches;
    EXPECT_EQ(resolver.FindKeyword(CTqString(L"ja"), found, matches), 1);
    EXPECT_TRUE(found == CTqString(L"_Yes"));
    EXPECT_EQ(resolver.FindKeyword(CTqString(L"_n"), found, matches), 1);
    EXPECT_TRUE(found == CTqString(L"_No"));
    // Set again because the last call left _No in it; the check below needs to see that a failed
    // search keeps the text.
    found = CTqString(L"yes");
    EXPECT_EQ(resolver.FindKeyword(CTqString(L"yes"), found, matches), 0);
    EXPECT_TRUE(found == CTqString(L"yes"));
}

// The capitals of a word form its abbreviation, wherever they stand: eXit gives X and EXTension
// gives EXT. A word without capitals gives its first letter, so linetype gives l. For ".X,.X" only
// the part before the comma counts.
TEST(KeywordsResolver, AbbreviationsFollowTheLocalWords)
{
    const std::vector<CTqString> expected =
        words({L"U", L"C", L"X", L"END", L"EXT", L".X", L"LW", L"LA", L"l"});
    EXPECT_EQ(drawingKeywords().GetAbbreviations(), expected);
}

// Typed text may be global or local, but the answer is the local word: "_close" gives Close.
TEST(KeywordsResolver, LocalKeywordOfTypedText)
{
    const CTqKeywordsResolver resolver = drawingKeywords();
    CTqString local(L"unchanged");
    EXPECT_TRUE(resolver.GetLocalKeyword(CTqString(L"_close"), local));
    EXPECT_TRUE(local == CTqString(L"Close"));
    EXPECT_TRUE(resolver.GetLocalKeyword(CTqString(L"END"), local));
    EXPECT_TRUE(local == CTqString(L"ENDpoint"));
    local = CTqString(L"unchanged");
    // "e" fits three keywords and "zoom" none. Both return false and leave the output argument
    // alone.
    EXPECT_FALSE(resolver.GetLocalKeyword(CTqString(L"e"), local));
    EXPECT_FALSE(resolver.GetLocalKeyword(CTqString(L"zoom"), local));
    EXPECT_TRUE(local == CTqString(L"unchanged"));
}

// A missing partner is made from the word that is there: the local one by dropping the underscore,
// as _Window gives Window, the global one by adding it, as Back gives _Back.
TEST(KeywordsResolver, UnevenListsArePairedByPosition)
{
    CTqKeywordsResolver resolver;
    resolver.SetKeywords(words({L"_Fit", L"_Window"}), words({L"Fit"}));
    EXPECT_EQ(resolver.GetKeywordsLocal(), words({L"Fit", L"Window"}));
    // A second call replaces both lists, so nothing of Fit or Window remains.
    resolver.SetKeywords(words({}), words({L"Back", L"Mark"}));
    EXPECT_EQ(resolver.GetKeywords(), words({L"_Back", L"_Mark"}));
    EXPECT_EQ(resolver.GetKeywordsLocal(), words({L"Back", L"Mark"}));
}

TEST(KeywordsResolver, PromptTexts)
{
    CTqKeywordsResolver resolver;
    const CTqString explanation(L"Enter to finish");
    const CTqString empty(L"");
    // Without keywords the prompt stays empty even when an explanation is given.
    EXPECT_TRUE(resolver.GetKeywordsPrompt(&explanation).empty());
    EXPECT_TRUE(resolver.GetKeywordsPromptInclOr(&explanation).empty());

    // Words are joined by slashes inside brackets, and ".X,.X" shows only its part before the
    // comma. The two methods differ only in how they attach the explanation: in parentheses, or
    // after "or".
    resolver.SetKeywords(words({L"_Undo", L"_.X,.X"}), words({L"Undo", L".X,.X"}));
    EXPECT_EQ(resolver.GetKeywordsPrompt(nullptr).ansi_str(), "[Undo/.X]");
    EXPECT_EQ(resolver.GetKeywordsPrompt(&empty).ansi_str(), "[Undo/.X]");
    EXPECT_EQ(resolver.GetKeywordsPrompt(&explanation).ansi_str(), "[Undo/.X] (Enter to finish)");
    EXPECT_EQ(resolver.GetKeywordsPromptInclOr(nullptr).ansi_str(), "[Undo/.X]");
    EXPECT_EQ(resolver.GetKeywordsPromptInclOr(&explanation).ansi_str(),
              "[Undo/.X] or Enter to finish");
}

// Reads back all three forms of the list text, so a change to the way prompts are written must be
// matched in the code that parses them.
TEST(KeywordsResolver, PromptRoundTrip)
{
    const CTqKeywordsResolver resolver = drawingKeywords();
    const CTqString explanation(L"Enter to finish");
    for (const CTqString& list :
         {resolver.GetKeywordsPrompt(nullptr), resolver.GetKeywordsPrompt(&explanation),
          resolver.GetKeywordsPromptInclOr(&explanation)})
    {
        // Text before the list and markup after it surround the brackets as in a full prompt; none
        // of it may turn up among the keywords.
        const CTqString prompt = CTqString(L"\nOptions: ") + list +
                                 CTqString(L" or<br><b>Specify next point&raquo;</b> ");
        std::vector<CTqString> local;
        ASSERT_TRUE(resolver.GetKeywordsFromPrompt(prompt, local, true));
        // The local reading gives ".X", since the prompt holds no more than that. The global
        // reading below looks each word up and so regains the full "_.X,.X".
        EXPECT_EQ(local, words({L"Undo", L"Close", L"eXit", L"ENDpoint", L"EXTension", L".X",
                                L"LWeight", L"LAyer", L"linetype"}));
        std::vector<CTqString> global;
        ASSERT_TRUE(resolver.GetKeywordsFromPrompt(prompt, global, false));
        EXPECT_EQ(global, resolver.GetKeywords());
    }
}

TEST(KeywordsResolver, KeywordsFromForeignPrompts)
{
    const CTqKeywordsResolver resolver = drawingKeywords();
    // Filled beforehand to show that a failed reading also empties the list.
    std::vector<CTqString> list = words({L"stale"});
    EXPECT_FALSE(resolver.GetKeywordsFromPrompt(CTqString(L"Specify a point"), list, true));
    EXPECT_TRUE(list.empty());
    // A list needs its closing bracket and at least one word; otherwise the reading fails.
    EXPECT_FALSE(resolver.GetKeywordsFromPrompt(CTqString(L"broken [Undo/Close"), list, true));
    EXPECT_FALSE(resolver.GetKeywordsFromPrompt(CTqString(L"[]"), list, true));

    // The last list counts; blanks and empty words go; unknown words stay as typed.
    EXPECT_TRUE(
        resolver.GetKeywordsFromPrompt(CTqString(L"[Old] now [ undo / /Zoom ]"), list, false));
    // " undo " is trimmed and found whatever its case, so it comes back as the global _Undo. Zoom
    // matches no keyword and gets no underscore.
    EXPECT_EQ(list, words({L"_Undo", L"Zoom"}));
}

} // namespace

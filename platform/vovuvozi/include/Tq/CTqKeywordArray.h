#pragma once
// The keywords of one prompt as (global, local) pairs: the global form starts with
// "_" and is the same in every language, the local form is what the person reads
// and types. Prompt code builds it and hands it to the user input object's Initget.

#include <Tq/CTqString.h>

#include <utility>
#include <vector>

class CTqKeywordArray : public std::vector<std::pair<CTqString, CTqString>>
{
public:
    using std::vector<std::pair<CTqString, CTqString>>::push_back;

    void push_back(const CTqString& global, const CTqString& local) { emplace_back(global, local); }
};

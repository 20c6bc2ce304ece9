#pragma once
// Whether the result chains an operation is given end: a chain whose last node links
// back would have it walk (or free) for ever.

#include <Tq/ksx_resbuf.h>

#include <cstddef>
#include <type_traits>

// Chains longer than this are refused as if they looped: no list an add-on means to
// hand over comes near it.
constexpr std::size_t kKsxDoorLongestChain = std::size_t(1) << 24;

// Whether a chain ends, within the bound (the tortoise and the hare: no memory, and a
// loop of any length is met).
template <class Node> bool KsxChainEnds(const Node* list)
{
    const Node* slow = list;
    const Node* fast = list;
    std::size_t walked = 0;
    while (fast != nullptr && fast->rbnext != nullptr)
    {
        fast = fast->rbnext->rbnext;
        slow = slow->rbnext;
        walked += 2;
        if (fast == slow || walked > kKsxDoorLongestChain)
            return false;
    }
    return true;
}

// Whether every chain among an operation's arguments that it reads ends. Chains passed
// without const are the caller's nodes to be filled, or are checked by the operation.
template <class... Args> bool KsxChainsEnd(const Args&... args)
{
    auto ends = [](const auto& arg)
    {
        using Arg = std::decay_t<decltype(arg)>;
        if constexpr (std::is_same_v<Arg, const ksx_resbufW*> || std::is_same_v<Arg, const ksx_resbufA*>)
            return KsxChainEnds(arg);
        else
            return true;
    };
    return (ends(args) && ...);
}
